// Window state in "window.cfg" of the data directory. Sizes out of range or junk make the whole
// saved state unusable, and the window opens at its default.
#include "WindowState.h"

#include <cstdlib>
#include <map>

#include "KeyValueFile.h"

namespace host {

namespace {
// Saves the window state as key-value text and loads it back through a strict integer parser.
// Loading fills a local copy and assigns it to the caller's state only at the end, so a failed
// load changes nothing. Width and height must both parse and be in range; the other keys are
// optional.
bool readInt(const std::map<std::string, std::string>& kv, const char* key, int lo, int hi, int& out) {
    const auto it = kv.find(key);
    // Empty text must be refused here: strtol would give 0 with end at the terminator, which is in
    // range for x and y.
    if (it == kv.end() || it->second.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(it->second.c_str(), &end, 10);
    if (*end != '\0' || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

std::string windowStateFile(const std::string& dataDir) { return dataDir + "/window.cfg"; }

bool loadWindowState(const std::string& dataDir, WindowState& state) {
    std::map<std::string, std::string> kv;
    if (!readKeyValueFile(windowStateFile(dataDir), kv)) return false;
    WindowState s;
    if (!readInt(kv, "width", 64, 16384, s.width) || !readInt(kv, "height", 64, 16384, s.height)) return false;
    // A missing or bad x or y keeps the default -1 and does not fail the load.
    readInt(kv, "x", -100000, 100000, s.x);
    readInt(kv, "y", -100000, 100000, s.y);
    s.fullscreen = kv["fullscreen"] == "1";
    state = s;
    return true;
}

bool saveWindowState(const std::string& dataDir, const WindowState& state) {
    return writeKeyValueFile(windowStateFile(dataDir), {{"x", std::to_string(state.x)},
                                                        {"y", std::to_string(state.y)},
                                                        {"width", std::to_string(state.width)},
                                                        {"height", std::to_string(state.height)},
                                                        {"fullscreen", state.fullscreen ? "1" : "0"}});
}

}  // namespace host
