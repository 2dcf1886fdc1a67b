// The instructions scene: the controls picture over the arena grid, a back button, the version,
// and below the picture the host's controls text (the desktop names the pad's buttons).
#include "GInstructionScene.h"

#include <algorithm>

#include "VQFrontendUi.h"
#include "VQOptionsHost.h"
#include "GSceneSwitchEvents.h"

const char* const version_str = "V1.1.5g";

namespace {
constexpr const char* kGridSheet = "sceneBG/bguigrid2.plist";
constexpr const char* kPicture = "VQSpriteSheet/instruct01_672_o2.png";
// The layout is made for at least 480 x 320 and shown at 0.7 of that fit.
constexpr float kMinWidth = 480.0f;
constexpr float kMinHeight = 320.0f;
constexpr float kLayoutShrink = 0.7f;
constexpr double kPictureShrink = 0.2;
constexpr float kBackScale = 0.5f;
constexpr float kBackInset = 60.0f;
constexpr float kBackDrop = 50.0f;
constexpr float kVersionWidth = 88.0f;
constexpr float kVersionHeight = 20.0f;
constexpr float kVersionMargin = 5.0f;
constexpr float kVersionSize = 11.0f;
constexpr int kVersionZ = 4;
// The host's controls text under the picture, one label per line.
constexpr float kControlsSize = 9.0f;
constexpr float kControlsLineGap = 11.0f;
constexpr float kControlsBottom = 7.0f;
constexpr eng::Color3B kControlsColour{200, 225, 255};
}  // namespace

eng::Scene* GInstructionScene::scene() {
    eng::Scene* scene = eng::Scene::create();
    GInstructionScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

GInstructionScene* GInstructionScene::create() {
    return eng::createAndInit<GInstructionScene>();
}

float GInstructionScene::layoutFactor(float width, float height) {
    float g = 1.0f;
    if (width < kMinWidth) {
        g = width / kMinWidth;
    } else if (height < kMinHeight) {
        g = height / kMinHeight;
    }
    return g * kLayoutShrink;
}

bool GInstructionScene::init() {
    if (!eng::Layer::init()) return false;
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kGridSheet);
    VQFrontendUi::loadSheet();
    const eng::Size win = VQFrontendUi::winSize();
    const eng::Vec2 centre(win.width / 2, win.height / 2);

    if (eng::Sprite* outer = eng::Sprite::createWithSpriteFrameName("mbgbrid_o01.png")) {
        outer->setPosition(centre);
        addChild(outer, 0);
    }
    if (eng::Sprite* grid = eng::Sprite::createWithSpriteFrameName("bg_grid_to3.png")) {
        grid->setPosition(centre);
        addChild(grid, 1);
    }

    const float g = layoutFactor(win.width, win.height);
    if (eng::Sprite* picture = eng::Sprite::create(kPicture)) {
        picture->setPosition(centre);
        picture->setScale(float(double(g) - double(g) * kPictureShrink));
        addChild(picture, 2);
    }

    if (auto* back = eng::MenuItemSprite::createWithFrames("uiicon_backbtn_o02.png", "uiicon_backbtn_o03.png", this,
                                                           &GInstructionScene::back)) {
        back->setScale(kBackScale);
        back->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        back->setPosition((back->getContentSize().width * 0.5f * kBackScale + kBackInset) * 0.5f * g,
                          win.height - g * kBackDrop);
        eng::Menu* menu = eng::Menu::create(back);
        menu->setPosition(0, 0);
        // Shrunk for a narrow window the inset would put the button partly outside it.
        VQFrontendUi::keepInWindow(back);
        addChild(menu, 3);
    }

    // The desktop names its keys and the pad's own buttons beside the picture's touch controls.
    if (const VQOptionsHost* host = VQOptionsHost::get()) {
        const std::string text = host->controlsText();
        // Below the picture, clear of the version in the corner.
        const float limit = win.width - 2 * (kVersionWidth + 2 * kVersionMargin);
        const auto lines = static_cast<float>(std::count(text.begin(), text.end(), '\n'));
        float y = kControlsBottom + lines * kControlsLineGap;
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            if (eng::LabelTTF* line = VQFrontendUi::addLabel(this, text.substr(at, end - at), kControlsSize, kControlsColour,
                                                            eng::Vec2(centre.x, y), kVersionZ)) {
                if (line->getContentSize().width > limit) line->setScale(limit / line->getContentSize().width);
            }
            y -= kControlsLineGap;
            at = end + 1;
        }
    }

    if (eng::LabelTTF* version = eng::LabelTTF::create(version_str, "Helvetica", kVersionSize)) {
        version->setTextureRect(eng::Rect(0, 0, kVersionWidth, kVersionHeight));
        version->setColor(eng::Color3B::WHITE);
        version->setPosition(kVersionWidth / 2 + kVersionMargin, kVersionHeight / 2 + kVersionMargin);
        // Above every picture: the grid is opaque and fills the window.
        addChild(version, kVersionZ);
    }
    return true;
}

void GInstructionScene::back(eng::Ref* /*sender*/) {
    GSceneSwitchEvents::startFlipInterface(GSceneSwitchEvents::kSceneMainMenu);
}
