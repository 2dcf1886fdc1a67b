// The director's step: pausing (a flag; logic stops, input and drawing go on; paused time does not
// count), pauses asked for inside a step, and scene replacement with and without a transition
// (input held back while one runs).
#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace enginetest;
using testsupport::stepFrames;

namespace {

class DeathFlagScene : public eng::Scene {
public:
    static DeathFlagScene* create(bool* destroyed) {
        auto* s = new DeathFlagScene();
        s->init();
        s->m_destroyed = destroyed;
        s->autorelease();
        return s;
    }
    ~DeathFlagScene() override { *m_destroyed = true; }

private:
    bool* m_destroyed = nullptr;
};

using DirectorTest = EngineTest;

TEST_F(DirectorTest, PausedDirectorRunsNoLogicButDeliversTouchesAndTheBackKeyAndDraws) {
    eng::Director& d = eng::Director::instance();
    std::vector<std::string> log;
    TouchProbe* popup = TouchProbe::create(&log, "popup", -1000, true);
    popup->setKeypadEnabled(true);
    scene->addChild(popup);
    eng::Node* unit = eng::Node::create();
    scene->addChild(unit);
    int ticks = 0;
    unit->schedule("tick", [&](float) { ++ticks; }, 1.0f);
    unit->runAction(eng::MoveBy::create(1.0f, eng::Vec2(60, 0)));

    stepFrames(30);
    d.pause();
    d.pause();  // a flag, not a count
    int drawn = testsupport::nullBackend().framesDrawn();
    stepFrames(100);
    EXPECT_EQ(ticks, 0);
    EXPECT_NEAR(unit->getPositionX(), 30.0f, 1e-3);
    EXPECT_EQ(testsupport::nullBackend().framesDrawn(), drawn + 100);
    testsupport::tap(10, 10);
    testsupport::pressBack();
    EXPECT_EQ(log, (std::vector<std::string>{"popup:began", "popup:ended", "popup:back"}));

    d.resume();
    // Paused time is not elapsed time: the timer still needs its last 30 frames.
    stepFrames(29);
    EXPECT_EQ(ticks, 0);
    stepFrames(1);
    EXPECT_EQ(ticks, 1);
    EXPECT_FLOAT_EQ(unit->getPositionX(), 60.0f);
}

TEST_F(DirectorTest, PauseAskedForInsideAStepTakesEffectFromTheNextStep) {
    eng::Node* unit = eng::Node::create();
    scene->addChild(unit);
    unit->schedule("pause", [](float) { eng::Director::instance().pause(); }, 0.0f, 0, 0.5f);
    unit->runAction(eng::MoveBy::create(1.0f, eng::Vec2(60, 0)));
    stepFrames(30);  // the pause comes from the timer in step 30; that step's actions still run
    EXPECT_TRUE(eng::Director::instance().isPaused());
    EXPECT_NEAR(unit->getPositionX(), 30.0f, 1e-3);
    stepFrames(5);
    EXPECT_NEAR(unit->getPositionX(), 30.0f, 1e-3);
}

TEST_F(DirectorTest, PlainReplacementTakesEffectAtTheNextStepAndReleasesTheOldScene) {
    eng::Director& d = eng::Director::instance();
    bool oldGone = false;
    auto* first = DeathFlagScene::create(&oldGone);
    d.replaceScene(first);
    stepFrames(1);
    ASSERT_EQ(d.getRunningScene(), first);

    eng::Scene* next = eng::Scene::create();
    d.replaceScene(next);
    EXPECT_EQ(d.getRunningScene(), first);  // built first, switched at the next step
    EXPECT_TRUE(first->isRunning());
    stepFrames(1);
    EXPECT_EQ(d.getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
    EXPECT_TRUE(oldGone);
}

TEST_F(DirectorTest, TransitionRunsTheIncomingSceneAtOnceAndReleasesTheOutgoingAtTheEnd) {
    eng::Director& d = eng::Director::instance();
    bool outGone = false;
    auto* out = DeathFlagScene::create(&outGone);
    d.replaceScene(out);
    stepFrames(1);
    std::vector<std::string> log;
    TouchProbe* oldLayer = TouchProbe::create(&log, "old", 0, false);
    out->addChild(oldLayer);
    int outTicks = 0;
    out->schedule("tick", [&](float) { ++outTicks; });

    eng::Scene* in = eng::Scene::create();
    TouchProbe* newLayer = TouchProbe::create(&log, "new", 0, false);
    newLayer->setKeypadEnabled(true);
    in->addChild(newLayer);
    int inTicks = 0;
    in->schedule("tick", [&](float) { ++inTicks; });
    d.replaceScene(eng::TransitionCrossFade::create(0.5f, in));
    stepFrames(1);

    EXPECT_TRUE(d.isInTransition());
    EXPECT_TRUE(in->isRunning());
    EXPECT_FALSE(out->isRunning());
    EXPECT_FALSE(outGone);  // still drawn until the end
    EXPECT_EQ(inTicks, 1);
    int outTicksAtSwitch = outTicks;
    eng::TouchDispatcher::instance().touchBegan(1, eng::Vec2(5, 5));  // held back
    eng::TouchDispatcher::instance().touchEnded(1, eng::Vec2(5, 5));
    // So is the back key: a popup opened now (pausing the director) would freeze the transition,
    // and with it every touch that could close the popup.
    testsupport::pressBack();
    EXPECT_TRUE(log.empty());

    // A paused director holds the transition still.
    d.pause();
    stepFrames(60);
    EXPECT_TRUE(d.isInTransition());
    d.resume();
    stepFrames(30);
    EXPECT_FALSE(d.isInTransition());
    EXPECT_EQ(d.getRunningScene(), in);
    EXPECT_TRUE(outGone);
    EXPECT_EQ(outTicks, outTicksAtSwitch);
    eng::TouchDispatcher::instance().touchBegan(2, eng::Vec2(5, 5));
    testsupport::pressBack();
    EXPECT_EQ(log, (std::vector<std::string>{"new:began", "new:back"}));
}

TEST_F(DirectorTest, ResetLeavesNoLiveObjectsBehind) {
    std::size_t before = eng::Ref::liveCount();
    eng::Scene* s = eng::Scene::create();
    eng::Layer* layer = eng::Layer::create();
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    s->addChild(layer);
    eng::Node* spinner = eng::Node::create();
    layer->addChild(spinner);
    spinner->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 360)));
    spinner->scheduleUpdate();
    eng::Director::instance().replaceScene(eng::TransitionSlideInL::create(0.25f, s));
    stepFrames(3);
    eng::Director::instance().reset();
    EXPECT_EQ(eng::Ref::liveCount(), before - 1);  // the fixture's scene went too
}

// Menu, game, menu, game ... for a long session: each scene switch must take everything of the old
// scene with it (objects, textures, schedules, actions), with and without a transition.
TEST_F(DirectorTest, ScenesReplacedOverAndOverLeaveNothingBehind) {
    eng::Director& d = eng::Director::instance();
    auto buildScene = [] {
        eng::Scene* s = eng::Scene::create();
        eng::Layer* layer = eng::Layer::create();
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        s->addChild(layer);
        eng::Node* spinner = eng::Node::create();
        layer->addChild(spinner);
        spinner->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 360)));
        spinner->scheduleUpdate();
        spinner->schedule("tick", [](float) {}, 0.1f);
        layer->addChild(eng::LabelTTF::create("Wave 1", "Helvetica", 20));
        // An object kept only by a pending call-back, as a blast is.
        eng::Node* blast = eng::Node::create();
        spinner->runAction(eng::Sequence::create(eng::DelayTime::create(5.0f), eng::CallFunc::create([] {}, blast)));
        return s;
    };
    auto cycle = [&](int i) {
        eng::Scene* next = buildScene();
        if (i % 2 == 0)
            d.replaceScene(eng::TransitionCrossFade::create(0.25f, next));
        else
            d.replaceScene(next);
        stepFrames(20);
    };
    cycle(0);
    cycle(1);
    const std::size_t objects = eng::Ref::liveCount();
    const std::size_t textures = testsupport::nullBackend().liveTextures();
    const std::size_t schedules = eng::Scheduler::instance().entryCount();
    const std::size_t actions = eng::ActionManager::instance().entryCount();
    for (int i = 2; i < 40; ++i) cycle(i);
    EXPECT_FALSE(d.isInTransition());
    EXPECT_EQ(eng::Ref::liveCount(), objects);
    EXPECT_EQ(testsupport::nullBackend().liveTextures(), textures);
    EXPECT_EQ(eng::Scheduler::instance().entryCount(), schedules);
    EXPECT_EQ(eng::ActionManager::instance().entryCount(), actions);
}

}  // namespace
