// The instructions scene: one picture explaining the controls over the arena grid, a back button
// to the main menu and the version label.
#pragma once

#include "engine/Engine.h"

// The version shown in the corner of the instructions scene.
extern const char* const version_str;

class GInstructionScene : public eng::Layer {
public:
    static eng::Scene* scene();
    static GInstructionScene* create();
    bool init() override;

    // Back button: to the main menu, without a click.
    void back(eng::Ref* sender);

    // Scale factor of the layout for a window size (0.7 of the fit to 480 x 320).
    static float layoutFactor(float width, float height);

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    GInstructionScene() = default;
};
