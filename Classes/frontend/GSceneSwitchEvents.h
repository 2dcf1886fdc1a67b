// The one switcher every change of scene goes through: it builds the scene of an id and replaces
// the running scene with it through that id's transition. Unknown ids change nothing.
#pragma once

class GSceneSwitchEvents {
public:
    static constexpr int kSceneMainMenu = 1;
    static constexpr int kSceneResume = 3;
    static constexpr int kSceneNewStart = 4;
    static constexpr int kSceneGame = 5;
    static constexpr int kSceneInstructions = 7;

    static void startFlipInterface(int id);
};
