// The key/value settings store: text values by key in one file, replaced atomically on flush.
// A corrupt file is kept aside under another name, reported once, and the store starts empty.
#pragma once

#include <map>
#include <string>

namespace eng {

class SettingsStore {
public:
    static SettingsStore& instance();

    // Where the store lives; loads it at once. Without a file the store only keeps memory.
    void setStorageFile(const std::string& path);
    const std::string& getStorageFile() const { return m_path; }

    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    void setStringForKey(const std::string& key, const std::string& value);
    // Makes every write so far durable. Skips the disk when nothing changed since the last
    // flush and the file is still there. False when the file could not be written.
    bool flush();

    // Drops everything in memory (tests use it to simulate a restart before setStorageFile).
    void reset();

private:
    void load();

    std::string m_path;
    std::map<std::string, std::string> m_values;
    bool m_dirty = false;
};

}  // namespace eng
