// The logo scene: picks the start picture by aspect ratio, stretches it over the window and a
// quarter of a second later starts the menu music and hands over to the main menu.
#include "GLoadLogoScene.h"

#include <cmath>

#include "GSceneSwitchEvents.h"
#include "audio/AudioEngine.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

namespace {
constexpr const char* kLandscape = "defaultpage/Default-Landscape.png";
constexpr const char* kPortrait = "defaultpage/Default@2x.png";
constexpr const char* kTallPortrait = "defaultpage/Default-568h@2x.png";
constexpr float kTurned = -90.0f;
constexpr float kLogoSeconds = 0.25f;
constexpr float kMenuMusicVolume = 1.36f;
constexpr int kMainMenu = 1;

// The difference is taken in single precision and compared in double, as the devices did.
bool matches(float ratio, float known) {
    const float diff = std::fabs(ratio - known);
    return static_cast<double>(diff) < 0.01;
}
}  // namespace

GLoadLogoScene::Picture GLoadLogoScene::pictureForWindow(float width, float height) {
    const float r = width / height;
    if (matches(r, 1.3333334f)) return {kLandscape, 0.0f, false};
    if (matches(r, 1.5f)) return {kPortrait, kTurned, true};
    if (matches(r, 1.775f) || matches(r, 1.7777778f)) return {kTallPortrait, kTurned, true};
    if (matches(r, 1.512f)) return {kPortrait, kTurned, true};
    if (r <= 1.6f) return {kLandscape, 0.0f, false};
    return {kTallPortrait, kTurned, true};
}

eng::Scene* GLoadLogoScene::scene() {
    eng::Scene* scene = eng::Scene::create();
    GLoadLogoScene* layer = GLoadLogoScene::create();
    if (scene && layer) scene->addChild(layer);
    return scene;
}

GLoadLogoScene* GLoadLogoScene::create() {
    auto* layer = new GLoadLogoScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool GLoadLogoScene::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size win = eng::Director::instance().getWinSize();
    const Picture picture = pictureForWindow(win.width, win.height);

    // A missing picture leaves a dark logo screen; the switch to the menu still happens.
    if (eng::Sprite* sprite = eng::Sprite::create(picture.file)) {
        sprite->setPosition(win.width * 0.5f, win.height * 0.5f);
        const eng::Size content = sprite->getContentSize();
        if (content.width > 0 && content.height > 0) {
            if (picture.turned)
                sprite->setScale(win.height / content.width, win.width / content.height);
            else
                sprite->setScale(win.width / content.width, win.height / content.height);
        }
        sprite->setRotation(picture.rotation);
        addChild(sprite, 0);
    }
    scheduleOnce(&GLoadLogoScene::makeTransition, kLogoSeconds);
    return true;
}

void GLoadLogoScene::makeTransition(float dt) {
    (void)dt;
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.playBackgroundMusic("Music/kxmenubg.mp3", true);
    audio.setBackgroundMusicVolume(kMenuMusicVolume);
    GSceneSwitchEvents::startFlipInterface(kMainMenu);
}
