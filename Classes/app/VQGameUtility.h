// Game utilities: the screenshot the share buttons save before handing it to the host, which
// finds it under its own storage path.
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
