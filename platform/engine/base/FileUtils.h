// Resource lookup by relative name across the search paths, and whole-file reads and writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils& instance();

    // Folders searched in order for relative names ("VQSpriteSheet/pbullet.plist").
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    // Absolute or found path of a resource; empty when it exists nowhere.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // Reads a resource (or an absolute path). False, with nothing logged, when it is missing.
    bool getData(const std::string& name, std::vector<std::uint8_t>& out) const;
    bool getString(const std::string& name, std::string& out) const;

    // Writes a file by temporary file, flush and rename, so a crash leaves the old or the new file.
    // The temporary file has a unique name and is created exclusively (never through a link), so
    // two writers cannot truncate each other's; a replaced file keeps its mode. 'why' (optional)
    // receives the reason of a failure.
    static bool writeFileAtomically(const std::string& path, const std::string& contents, std::string* why = nullptr);
    // Creates the missing folders of a path with mode 0700 (whatever the umask) and makes each
    // creation durable by syncing its parent.
    static bool createDirectories(const std::string& path);
    // "a/b/c.plist" -> "a/b/" ("" when there is no folder).
    static std::string directoryOf(const std::string& path);

private:
    std::vector<std::string> m_searchPaths;
};

}  // namespace eng
