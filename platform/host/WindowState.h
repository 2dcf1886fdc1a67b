// The window's size, place and fullscreen state, remembered between runs in the data directory
// so the game opens where the player left it.
#pragma once

#include <string>

namespace host {

struct WindowState {
    int x = -1, y = -1;  // -1 = centred
    int width = 1280, height = 720;
    bool fullscreen = false;
};

std::string windowStateFile(const std::string& dataDir);
// False (and 'state' untouched) when there is no usable saved state.
bool loadWindowState(const std::string& dataDir, WindowState& state);
bool saveWindowState(const std::string& dataDir, const WindowState& state);

}  // namespace host
