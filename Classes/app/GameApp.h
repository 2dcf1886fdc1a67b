// The application object: the engine calls it at launch and when the program goes to or returns
// from the background. Launch hands the engine the sheet key, fits the design resolution to the
// frame, sets 60 frames per second and shows the logo.
#pragma once

#include "base/Application.h"
#include "math/Geometry.h"

// True while a popup the player opened holds play paused (pause popup, in-game quit popup);
// returning from the background then leaves the game paused behind it.
extern bool g_isPlayingPause;

class GameApp : public eng::Application {
public:
    GameApp() = default;
    ~GameApp() override = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Hands the engine the 128-bit key of the enciphered sprite sheets, parts 0..3 in order.
    void initDecodeSpriteSheet();
    // Attaches the view, reads the frame size and sets the design resolution that keeps its aspect.
    void initResolution_universal();

    // The design size for a frame of fw x fh pixels (the table both orientations follow).
    static eng::Size designSizeForFrame(float fw, float fh);
};
