// The scheduler's timing rules: countdowns that survive re-scheduling, interval catch-up with
// exact reported intervals, first delays, repeat counts, order, and changes made from call-backs.
#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace enginetest;
using testsupport::stepFrames;

namespace {

// Checks timers by stepping a known number of frames of 1/60 s and counting calls. The probe node
// records the interval passed to each timer call and the director's frame counter at that moment,
// and counts its per-frame updates, with an optional hook that lets a test act from inside one.
// Probes usually hang in the fixture's scene, because timers, updates and actions of nodes outside
// the running scene wait; the last test relies on that.
class TimerProbe : public eng::Node {
public:
    static TimerProbe* create() {
        auto* p = new TimerProbe();
        p->autorelease();
        return p;
    }
    void tick(float dt) {
        calls.push_back(dt);
        frames.push_back(eng::Director::instance().getTotalFrames());
    }
    void update(float dt) override {
        ++updates;
        (void)dt;
        if (onUpdate) onUpdate();
    }
    std::vector<float> calls;
    std::vector<unsigned> frames;  // frame counter before the step that made the call
    int updates = 0;
    std::function<void()> onUpdate;
};

class SchedulerTest : public EngineTest {
protected:
    TimerProbe* addProbe() {
        TimerProbe* p = TimerProbe::create();
        scene->addChild(p);
        return p;
    }
};

TEST_F(SchedulerTest, ReschedulingKeepsTheCountdownOfRepeatingAndPendingOneShotTimers) {
    TimerProbe* repeating = addProbe();
    repeating->schedule(&TimerProbe::tick, 1.0f);
    stepFrames(30);
    repeating->schedule(&TimerProbe::tick, 1.0f);  // must not restart the second
    // 30 + 30 frames make one second; a restarted countdown would have reached only half of it
    // here.
    stepFrames(30);
    EXPECT_EQ(repeating->calls.size(), 1u);

    // A one-shot asked for again on every frame still fires once, 1.5 s after the first request.
    TimerProbe* once = addProbe();
    // 89 frames are 1.483 s, one short of the 90 that make 1.5 s.
    for (int i = 0; i < 89; ++i) {
        once->scheduleOnce(&TimerProbe::tick, 1.5f);
        stepFrames(1);
    }
    EXPECT_TRUE(once->calls.empty());
    once->scheduleOnce(&TimerProbe::tick, 1.5f);
    stepFrames(1);
    ASSERT_EQ(once->calls.size(), 1u);
    EXPECT_FALSE(once->isScheduled(&TimerProbe::tick));
    // Once fired it is gone; a new request arms a new one.
    once->scheduleOnce(&TimerProbe::tick, 1.5f);
    stepFrames(89);
    EXPECT_EQ(once->calls.size(), 1u);
    stepFrames(1);
    EXPECT_EQ(once->calls.size(), 2u);
}

TEST_F(SchedulerTest, ShortIntervalsCatchUpAndReportExactlyTheirInterval) {
    TimerProbe* p = addProbe();
    p->schedule(&TimerProbe::tick, 0.01f);
    stepFrames(3);
    EXPECT_EQ(p->calls.size(), 5u);  // 0.05 s in three frames of 1/60 s
    stepFrames(57);
    EXPECT_EQ(p->calls.size(), 100u);  // one second
    // A catch-up call still reports 0.01, not the 1/60 s that the frame took.
    for (float dt : p->calls) EXPECT_EQ(dt, 0.01f);
}

TEST_F(SchedulerTest, OneSecondTimerFiresEverySixtiethFrame) {
    TimerProbe* p = addProbe();
    p->schedule(&TimerProbe::tick, 1.0f);
    stepFrames(600);
    ASSERT_EQ(p->frames.size(), 10u);
    for (std::size_t i = 0; i < p->frames.size(); ++i) {
        // The first call comes in step 60, when the counter still reads 59; the second in step
        // 120, at 119.
        EXPECT_EQ(p->frames[i], 60u * unsigned(i + 1) - 1u) << "call " << i;
        EXPECT_EQ(p->calls[i], 1.0f);
    }
}

TEST_F(SchedulerTest, FirstDelayRepeatCountAndEveryFrameTimers) {
    TimerProbe* delayed = addProbe();
    delayed->schedule(&TimerProbe::tick, 1.0f, eng::kRepeatForever, 0.5f);
    TimerProbe* counted = addProbe();
    counted->schedule(&TimerProbe::tick, 0.1f, 2);  // first call plus two repeats
    TimerProbe* everyFrame = addProbe();
    everyFrame->schedule(&TimerProbe::tick);
    stepFrames(120);

    ASSERT_EQ(delayed->frames.size(), 2u);
    // The 0.5 s delay replaces the first interval: step 30, then 60 steps on, step 90. The next
    // would be step 150, past the 120 run.
    EXPECT_EQ(delayed->frames[0], 29u);
    EXPECT_EQ(delayed->frames[1], 89u);
    // The reported value is the interval, not the shorter first wait.
    EXPECT_EQ(delayed->calls[0], 1.0f);
    EXPECT_EQ(counted->calls.size(), 3u);
    EXPECT_FALSE(counted->isScheduled(&TimerProbe::tick));
    ASSERT_EQ(everyFrame->calls.size(), 120u);
    EXPECT_EQ(everyFrame->calls[0], testsupport::kFrame);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenInSchedulingOrderBeforeTimers) {
    std::vector<std::string> order;
    auto make = [&](const std::string& name, int priority) {
        TimerProbe* p = addProbe();
        p->onUpdate = [&order, name] { order.push_back(name); };
        p->scheduleUpdateWithPriority(priority);
        return p;
    };
    make("a", 0);
    make("b", -1);
    make("c", 0);
    TimerProbe* t = addProbe();
    t->schedule("timer", [&order](float) { order.push_back("timer"); });
    stepFrames(1);
    // b leads through its lower priority; a and c tie and keep their scheduling order.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "c", "timer"}));
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesAndScheduleOthers) {
    TimerProbe* p = addProbe();
    int salvo = 0;
    int added = 0;
    p->schedule("salvo", [&](float) {
        if (++salvo == 3) p->unschedule("salvo");
        // Scheduled from inside a call-back: waits for the next step.
        p->schedule("added", [&](float) { ++added; });
    }, 0.1f);
    stepFrames(6);
    EXPECT_EQ(salvo, 1);
    EXPECT_EQ(added, 0);
    // Salvo calls fall in steps 6, 12 and 18, and the third one stops the timer. The added timer
    // runs in steps 7 to 66, 60 calls, though it is scheduled again under the same name twice.
    stepFrames(60);
    EXPECT_EQ(salvo, 3);
    EXPECT_EQ(added, 60);
}

TEST_F(SchedulerTest, UnscheduleAllIncludesTheUpdateAndSchedulingRightAfterWorks) {
    TimerProbe* p = addProbe();
    p->scheduleUpdate();
    p->schedule(&TimerProbe::tick, 0.5f);
    bool deathMarked = false;
    p->onUpdate = [&] {
        if (p->updates != 10) return;
        p->unscheduleAllSelectors();
        // Interval 0, no repeats and a 1 s delay make a one-shot. Armed in step 10, it fires 60
        // steps later, in step 70.
        p->schedule("mark", [&](float) { deathMarked = true; }, 0.0f, 0, 1.0f);
    };
    stepFrames(69);
    EXPECT_EQ(p->updates, 10);
    EXPECT_TRUE(p->calls.empty());
    EXPECT_FALSE(deathMarked);
    stepFrames(1);
    EXPECT_TRUE(deathMarked);
}

// Each node's timers are found through an index of the nodes: removing one timer of a node from
// the middle, or every timer of many nodes, leaves the others found and firing in order.
TEST_F(SchedulerTest, NodesKeepTheirOtherTimersWhenOneGoesOrManyNodesGo) {
    std::vector<TimerProbe*> probes;
    std::vector<std::string> fired;
    for (int i = 0; i < 300; ++i) {
        TimerProbe* p = addProbe();
        probes.push_back(p);
        for (const char* name : {"a", "b", "c"})
            p->schedule(
                name,
                [&fired, i, name](float) {
                    if (i == 1) fired.push_back(name);
                },
                0.1f);
    }
    probes[1]->unschedule("b");  // from the middle
    probes[1]->unschedule("c");  // the last
    for (int i = 2; i < 300; i += 2) probes[std::size_t(i)]->unscheduleAllSelectors();
    EXPECT_TRUE(probes[1]->isCallbackScheduled(eng::ScheduleKey::named("a")));
    EXPECT_FALSE(probes[1]->isCallbackScheduled(eng::ScheduleKey::named("b")));
    EXPECT_FALSE(probes[1]->isCallbackScheduled(eng::ScheduleKey::named("c")));
    // Scheduled again, the timers go after the node's others.
    probes[1]->schedule("c", [&fired](float) { fired.push_back("c"); }, 0.1f);
    probes[1]->schedule("b", [&fired](float) { fired.push_back("b"); }, 0.1f);
    for (const char* name : {"a", "b", "c"})
        EXPECT_TRUE(probes[1]->isCallbackScheduled(eng::ScheduleKey::named(name))) << name;
    stepFrames(6);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "c", "b"}));
    for (int i = 0; i < 300; ++i) {
        const bool kept = i % 2 == 1 || i == 0;
        EXPECT_EQ(probes[std::size_t(i)]->isCallbackScheduled(eng::ScheduleKey::named("c")), kept) << i;
    }
    EXPECT_EQ(eng::Scheduler::instance().entryCount(), 151u * 3);
}

TEST_F(SchedulerTest, TargetsOutsideTheRunningSceneWaitAndResumeWhenTheyEnter) {
    TimerProbe* p = TimerProbe::create();
    p->scheduleUpdate();
    p->schedule(&TimerProbe::tick, 0.5f);
    p->setPosition(10, 0);
    p->runAction(eng::MoveBy::create(0.5f, eng::Vec2(30, 0)));
    // The test holds its own reference while the probe has no parent, and gives it back after the
    // scene has taken it.
    p->retain();
    stepFrames(45);
    EXPECT_EQ(p->updates, 0);
    EXPECT_TRUE(p->calls.empty());
    EXPECT_EQ(p->getPosition(), eng::Vec2(10, 0));

    scene->addChild(p);
    p->release();
    stepFrames(30);
    EXPECT_EQ(p->updates, 30);
    EXPECT_EQ(p->calls.size(), 1u);
    EXPECT_FLOAT_EQ(p->getPositionX(), 40.0f);

    // Removed without clean-up: it waits again, then goes on where it stopped.
    p->retain();
    p->removeFromParentAndCleanup(false);
    stepFrames(100);
    EXPECT_EQ(p->updates, 30);
    scene->addChild(p);
    p->release();
    // The 100 frames outside must not count: 30 more make the second half second.
    stepFrames(30);
    EXPECT_EQ(p->calls.size(), 2u);
}

// A subtree leaving and entering again: every timer, the update and every action of a node deep
// in it wait and resume (each entry of the node follows, not only its first).
TEST_F(SchedulerTest, EveryScheduleAndActionOfANodeInASubtreeWaitsWhileTheSubtreeIsOut) {
    eng::Node* parent = eng::Node::create();
    scene->addChild(parent);
    TimerProbe* p = TimerProbe::create();
    parent->addChild(p);
    int slow = 0;
    p->scheduleUpdate();
    p->schedule(&TimerProbe::tick, 0.0f);
    p->schedule("slow", [&slow](float) { ++slow; }, 0.1f);
    p->runAction(eng::MoveBy::create(1.0f, eng::Vec2(60, 0)));
    p->runAction(eng::MoveBy::create(1.0f, eng::Vec2(0, 60)));
    stepFrames(30);
    EXPECT_EQ(p->updates, 30);
    EXPECT_EQ(p->calls.size(), 30u);
    EXPECT_EQ(slow, 5);
    EXPECT_NEAR(p->getPositionX(), 30.0f, 1e-3f);

    parent->retain();
    parent->removeFromParentAndCleanup(false);
    EXPECT_FALSE(p->isRunning());
    stepFrames(40);
    EXPECT_EQ(p->updates, 30);
    EXPECT_EQ(p->calls.size(), 30u);
    EXPECT_EQ(slow, 5);
    EXPECT_NEAR(p->getPositionY(), 30.0f, 1e-3f);

    scene->addChild(parent);
    parent->release();
    stepFrames(40);
    EXPECT_EQ(p->updates, 70);
    EXPECT_EQ(p->calls.size(), 70u);
    EXPECT_EQ(slow, 11);
    EXPECT_EQ(p->getPosition(), eng::Vec2(60, 60));
}

}  // namespace
