// The resume scene: the saved wave and score, and a game resumed where the last one ended.
#include "GGameResumeScene.h"

#include <cstdio>
#include <cstdlib>

#include "VQFrontendGameLink.h"
#include "VQFrontendUi.h"
#include "GSceneSwitchEvents.h"
#include "KXDataStoreWrapper_Andr.h"

namespace {
// Store key of the score saved when the arena was last cleared.
constexpr const char* kLastScoreKey = "f888e838f4468f3c3f28952614a3d2e3";
}  // namespace

// Fills the ship selection layer's hooks for a saved game. displayScoreWaveInfo must run before
// startGame, because it reads the stored score into m_resumeScore, which startGame passes on; the
// wave is read from the store again at the start.
GGameResumeScene* GGameResumeScene::sInstance = nullptr;

eng::Scene* GGameResumeScene::scene() {
    eng::Scene* scene = eng::Scene::create();
    GGameResumeScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

GGameResumeScene* GGameResumeScene::create() {
    GGameResumeScene* layer = eng::createAndInit<GGameResumeScene>();
    if (layer) sInstance = layer;
    return layer;
}

GGameResumeScene::~GGameResumeScene() {
    if (sInstance == this) sInstance = nullptr;
}

void GGameResumeScene::displayScoreWaveInfo(float sx, float sy) {
    const std::string score = KXDataStoreWrapper_Andr::instance()->getStringFromNSDictionary(kLastScoreKey);
    // With nothing stored the score stays 0. Text such as "1200" becomes 1200, and text without
    // leading digits becomes 0, while the label below shows the stored text as it is.
    if (!score.empty()) m_resumeScore = int(std::strtol(score.c_str(), nullptr, 10));
    char wave[128];
    char last[128];
    // Longer text is cut to fit the 128 bytes, including the terminator.
    std::snprintf(wave, sizeof wave, "Last Complete Wave :  %s", storedLastWaveText().c_str());
    std::snprintf(last, sizeof last, "Last Score :  %s", score.empty() ? "0" : score.c_str());
    addInfoLabels(wave, last, sx, sy);
}

void GGameResumeScene::startGame(eng::Ref* /*sender*/) {
    VQFrontendUi::playClick();
    VQFrontendGameLink::setStartValues(storedLastWave(), m_resumeScore);
    GSceneSwitchEvents::startFlipInterface(GSceneSwitchEvents::kSceneGame);
}
