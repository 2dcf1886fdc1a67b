// The logo scene: the start picture that fits the screen's aspect ratio, shown for a quarter of
// a second before the menu music starts and the main menu slides in.
#pragma once

#include <string>

#include "scene/Layer.h"

namespace eng {
class Scene;
}

class GLoadLogoScene : public eng::Layer {
public:
    static eng::Scene* scene();
    static GLoadLogoScene* create();
    bool init() override;

    // Timer call-back: menu music, its volume, then the switch to the main menu.
    void makeTransition(float dt);

    // Which picture a window of w x h shows, and whether it is a portrait picture turned by -90.
    struct Picture {
        std::string file;
        float rotation;
        bool turned;
    };
    static Picture pictureForWindow(float width, float height);

private:
    GLoadLogoScene() = default;
};
