// The engine the fuzz targets run in: the null backend, a private folder as the only resource
// path (inputs are written there under the names the loaders are given), a captured log, and
// the companion images that the seed files name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzzing {

class FuzzSandbox {
public:
    // Built on first use; the folder is removed at process exit.
    static FuzzSandbox& instance();

    const std::string& root() const { return m_root; }
    // Writes bytes as root()/name (folders made as needed) and returns the full path.
    std::string put(const std::string& name, const std::uint8_t* data, std::size_t size);
    std::string put(const std::string& name, const std::string& text);
    void remove(const std::string& name);

    // Around each input: what it left in the caches, the autorelease pool and the settings store
    // is dropped at its end, and the log is cleared at its start (so tests can read it after), so
    // inputs never see each other and nothing piles up across a long run.
    void beginInput();
    void endInput();
    struct Input {
        Input() { FuzzSandbox::instance().beginInput(); }
        ~Input() { FuzzSandbox::instance().endInput(); }
        Input(const Input&) = delete;
        Input& operator=(const Input&) = delete;
    };
    const std::vector<std::string>& log() const { return m_log; }
    bool logContains(const std::string& text) const;

    // The images the seeds name as their texture (a PNG header the null backend reads, and a
    // real texture container under the build's key).
    static constexpr const char* kPngName = "fuzz.png";
    static constexpr const char* kContainerName = "fuzz.pvr.ccz";

    FuzzSandbox(const FuzzSandbox&) = delete;
    FuzzSandbox& operator=(const FuzzSandbox&) = delete;
    ~FuzzSandbox();

private:
    FuzzSandbox();
    void clearCaches();

    std::string m_root;
    std::vector<std::string> m_log;
};

}  // namespace fuzzing
