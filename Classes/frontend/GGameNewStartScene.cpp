// The start scene: a new game from wave 1 with a score of 0.
#include "GGameNewStartScene.h"

#include "VQFrontendGameLink.h"
#include "VQFrontendUi.h"
#include "GSceneSwitchEvents.h"

// Fills the ship selection layer's hooks for a fresh game, showing fixed zero labels and starting
// with zero values. The instance pointer is set in create() and cleared only by the layer it still
// names.
GGameNewStartScene* GGameNewStartScene::sInstance = nullptr;

eng::Scene* GGameNewStartScene::scene() {
    eng::Scene* scene = eng::Scene::create();
    GGameNewStartScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

GGameNewStartScene* GGameNewStartScene::create() {
    GGameNewStartScene* layer = eng::createAndInit<GGameNewStartScene>();
    if (layer) sInstance = layer;
    return layer;
}

GGameNewStartScene::~GGameNewStartScene() {
    if (sInstance == this) sInstance = nullptr;
}

void GGameNewStartScene::displayScoreWaveInfo(float sx, float sy) {
    addInfoLabels("Wave :  0", "Score :  0", sx, sy);
}

void GGameNewStartScene::startGame(eng::Ref* /*sender*/) {
    VQFrontendUi::playClick();
    // The first value is the last completed wave, so 0 means none; both are set before the switch
    // begins.
    VQFrontendGameLink::setStartValues(0, 0);
    GSceneSwitchEvents::startFlipInterface(GSceneSwitchEvents::kSceneGame);
}
