// Window state in "window.cfg" of the data directory. Sizes out of range or junk make the whole
// saved state unusable, and the window opens at its default.
#include "WindowState.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "KeyValueFile.h"

namespace host {

namespace {
// Loads, checks and saves the window's state, and fits it to a screen area. Loading needs a valid
// width and height, while the place and fullscreen flag fall back to defaults. The minimum side
// applies both when reading and when clamping, so clamping does not produce a size that loading
// would refuse as too small.
constexpr int kMinWindowSide = 64;
// Writes out only on success, so the caller's default survives a missing or bad value. The whole
// text must be a number: "800px" stops at the p and is refused.
bool readInt(const std::map<std::string, std::string>& kv, const char* key, int lo, int hi, int& out) {
    const auto it = kv.find(key);
    if (it == kv.end() || it->second.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(it->second.c_str(), &end, 10);
    if (*end != '\0' || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

WindowState clampToScreen(const WindowState& state, const ScreenArea& area, int top, int side) {
    WindowState s = state;
    if (area.width <= 0 || area.height <= 0) return s;
    // The minimum is applied last and wins: an area 60 wide still gives a width of 64. With an
    // area 1920 wide and side 2, a saved 3000 becomes 1916.
    s.width = std::max(kMinWindowSide, std::min(s.width, area.width - 2 * side));
    s.height = std::max(kMinWindowSide, std::min(s.height, area.height - top - side));
    // The saved place is that of the frame's corner.
    const int frameW = s.width + 2 * side, frameH = s.height + top + side;
    // Only both values at -1 mean centred; x at -1 with y at 40 is a real place and gets clamped.
    if (s.x != -1 || s.y != -1) {
        // The outer max makes the left edge win when the frame is wider than the area; the next
        // line does the same for the top.
        s.x = std::max(area.x, std::min(s.x, area.x + area.width - frameW));
        s.y = std::max(area.y, std::min(s.y, area.y + area.height - frameH));
    }
    return s;
}

std::string windowStateFile(const std::string& dataDir) { return dataDir + "/window.cfg"; }

bool loadWindowState(const std::string& dataDir, WindowState& state) {
    std::map<std::string, std::string> kv;
    if (!readKeyValueFile(windowStateFile(dataDir), kv)) return false;
    WindowState s;
    if (!readInt(kv, "width", kMinWindowSide, 16384, s.width) || !readInt(kv, "height", kMinWindowSide, 16384, s.height))
        return false;
    // The results are ignored on purpose: a missing or bad coordinate keeps its -1.
    readInt(kv, "x", -100000, 100000, s.x);
    readInt(kv, "y", -100000, 100000, s.y);
    // A missing key yields an empty string here, which reads as windowed.
    s.fullscreen = kv["fullscreen"] == "1";
    state = s;
    return true;
}

// Sizes are written as given; loadWindowState refuses the file if a side lies outside 64 to 16384.
bool saveWindowState(const std::string& dataDir, const WindowState& state) {
    return writeKeyValueFile(windowStateFile(dataDir), {{"x", std::to_string(state.x)},
                                                        {"y", std::to_string(state.y)},
                                                        {"width", std::to_string(state.width)},
                                                        {"height", std::to_string(state.height)},
                                                        {"fullscreen", state.fullscreen ? "1" : "0"}});
}

}  // namespace host
