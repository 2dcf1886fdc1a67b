// Headless screenshots: the running scene drawn at the design resolution into an off-screen
// target and saved as PNG, exactly what a window would show before scaling.
#pragma once

#include <string>

namespace host {

// "DIR/shot_000060.png" for frame 60.
std::string screenshotFileName(const std::string& dir, long long frame);
bool saveDesignScreenshot(const std::string& path);

}  // namespace host
