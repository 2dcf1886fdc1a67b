// Game utilities: the screenshot the share buttons hand to the host.
#pragma once

#include <string>

class VQGameUtility {
public:
    // Renders the running scene (popups included) at the design size and saves it as a JPEG at
    // the host's storage path + "/zlvdir/screenshot_zlvk1.jpg". False when nothing was saved.
    static bool saveScreenShotToSD();
    // Where saveScreenShotToSD writes, for the host's messages.
    static std::string screenShotPath();
};
