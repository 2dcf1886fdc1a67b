// The switcher: each id brings in its scene through its transition and duration; other ids
// leave the running scene alone.
#include <functional>
#include <typeinfo>

#include "BoidGameManager.h"
#include "FrontendFixture.h"
#include "GGameMenuScene.h"
#include "GGameNewStartScene.h"
#include "GGameResumeScene.h"
#include "GInstructionScene.h"
#include "GSceneSwitchEvents.h"

namespace {
// One row of the switch table: the id to send and what must follow. isTransition judges the
// running scene during the switch; holdsLayer is asked twice, first about the incoming scene and
// then about the scene left running.
struct SwitchCase {
    int id;
    const char* name;
    std::function<bool(eng::Scene*)> isTransition;
    float duration;
    std::function<bool(eng::Node*)> holdsLayer;
};

template <class T>
bool is(eng::Node* n) {
    return dynamic_cast<T*>(n) != nullptr;
}

// A null or childless scene gives false before front() is reached.
bool firstChildIs(eng::Node* scene, bool (*test)(eng::Node*)) {
    return scene && !scene->getChildren().empty() && test(scene->getChildren().front());
}
}  // namespace

class SceneSwitchTest : public FrontendTest {};

TEST_F(SceneSwitchTest, EachIdBringsItsSceneThroughItsTransition) {
    const SwitchCase cases[] = {
        {1, "menu", is<eng::TransitionSlideInL>, 0.25f, [](eng::Node* s) { return firstChildIs(s, is<GGameMenuScene>); }},
        {3, "resume", is<eng::TransitionCrossFade>, 0.5f, [](eng::Node* s) { return firstChildIs(s, is<GGameResumeScene>); }},
        {4, "start", is<eng::TransitionSlideInR>, 0.25f, [](eng::Node* s) { return firstChildIs(s, is<GGameNewStartScene>); }},
        {5, "game", is<eng::TransitionCrossFade>, 0.8f,
         [](eng::Node* s) { return s != nullptr && s == BoidGameManager::m_Scene; }},
        {7, "instructions", is<eng::TransitionCrossFade>, 0.25f,
         [](eng::Node* s) { return firstChildIs(s, is<GInstructionScene>); }},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh fixture. The test framework also runs SetUp before the loop and
        // TearDown after it, so both must bear repeating.
        SetUp();
        runHostLayer();
        GSceneSwitchEvents::startFlipInterface(c.id);
        testsupport::stepFrames(1);
        eng::Scene* running = eng::Director::instance().getRunningScene();
        // Must stop the test on failure, since the static_cast below relies on this being a
        // transition.
        ASSERT_TRUE(c.isTransition(running)) << typeid(*running).name();
        EXPECT_FLOAT_EQ(static_cast<eng::TransitionScene*>(running)->getDuration(), c.duration);
        EXPECT_TRUE(c.holdsLayer(incomingScene()));
        // The transition ends and leaves the target scene running on its own.
        testsupport::stepFrames(int(c.duration * 60) + 3);
        // The wait is the duration at 60 frames a second plus three spare: 0.25 s gives 15 + 3 =
        // 18 frames, 0.8 s gives 48 + 3 = 51.
        EXPECT_TRUE(c.holdsLayer(eng::Director::instance().getRunningScene()));
        TearDown();
    }
}

TEST_F(SceneSwitchTest, OtherIdsChangeNothing) {
    // Covers the gaps between the known ids as well as values below and above them.
    for (int id : {0, 2, 6, 8, -1, 99}) {
        SCOPED_TRACE(id);
        runHostLayer();
        eng::Scene* before = eng::Director::instance().getRunningScene();
        GSceneSwitchEvents::startFlipInterface(id);
        testsupport::stepFrames(2);
        EXPECT_EQ(eng::Director::instance().getRunningScene(), before);
    }
}
