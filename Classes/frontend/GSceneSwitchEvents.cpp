// The scene switcher: one table of target scenes, transitions and durations.
#include "GSceneSwitchEvents.h"

#include "BoidGameManager.h"
#include "GGameMenuScene.h"
#include "GGameNewStartScene.h"
#include "GGameResumeScene.h"
#include "GInstructionScene.h"
#include "engine/Engine.h"

namespace {
// Durations in seconds, one per target. The target alone decides the transition, wherever the
// switch starts from.
constexpr float kMenuSlide = 0.25f;
constexpr float kResumeFade = 0.5f;
constexpr float kStartSlide = 0.25f;
constexpr float kGameFade = 0.8f;
constexpr float kInstructionsFade = 0.25f;
}  // namespace

// Only the requested scene is built, inside its own case. If it cannot be built, next stays null
// and the running scene remains. Callers get no result, so they cannot tell whether the switch
// took place.
void GSceneSwitchEvents::startFlipInterface(int id) {
    eng::Scene* next = nullptr;
    switch (id) {
        case kSceneMainMenu:
            if (eng::Scene* s = GGameMenuScene::scene()) next = eng::TransitionSlideInL::create(kMenuSlide, s);
            break;
        case kSceneResume:
            if (eng::Scene* s = GGameResumeScene::scene()) next = eng::TransitionCrossFade::create(kResumeFade, s);
            break;
        case kSceneNewStart:
            if (eng::Scene* s = GGameNewStartScene::scene()) next = eng::TransitionSlideInR::create(kStartSlide, s);
            break;
        case kSceneGame:
            if (eng::Scene* s = BoidGameManager::scene()) next = eng::TransitionCrossFade::create(kGameFade, s);
            break;
        case kSceneInstructions:
            if (eng::Scene* s = GInstructionScene::scene())
                next = eng::TransitionCrossFade::create(kInstructionsFade, s);
            break;
        default:
            return;
    }
    // The old scene is replaced and not stacked, so going back means building the earlier scene
    // anew through its own id.
    if (next) eng::Director::instance().replaceScene(next);
}
