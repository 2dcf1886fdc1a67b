// The window's size, place and fullscreen state, remembered between runs in the data directory
// so the game opens where the player left it.
#pragma once

#include <string>

namespace host {

struct WindowState {
    int x = -1, y = -1;  // both -1 = centred
    int width = 1280, height = 720;
    bool fullscreen = false;
};

// The usable part of the display (without panels), in screen pixels.
struct ScreenArea {
    int x = 0, y = 0, width = 0, height = 0;
};
// Keeps a window inside the area: the size no larger than the area less the frame (title bar
// 'top', side borders 'side'), a remembered place moved so the whole frame shows. A centred
// window (-1) stays centred. An empty area changes nothing.
WindowState clampToScreen(const WindowState& state, const ScreenArea& area, int top, int side);

std::string windowStateFile(const std::string& dataDir);
// False (and 'state' untouched) when there is no usable saved state.
bool loadWindowState(const std::string& dataDir, WindowState& state);
bool saveWindowState(const std::string& dataDir, const WindowState& state);

}  // namespace host
