// Actions: sequence and call-back order within a step, zero-length actions finishing at once,
// jumps that end where they started, simultaneous actions on one node, repeats and tags.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"

using namespace enginetest;
using testsupport::stepFrames;

namespace {

// Starts actions on nodes in the fixture's running scene, steps the engine by whole frames, then
// checks positions, counters and what is still running. Sixty frames make one second, so durations
// turn into step counts: 0.1 s is six steps. Call-backs write to the test's locals by reference,
// so those must outlive the stepping that fires them. The fixture resets the engine for each test,
// so nodes and frame counts do not carry over.
class ActionTest : public EngineTest {
protected:
    eng::Node* addNode(eng::Vec2 at = eng::Vec2()) {
        eng::Node* n = eng::Node::create();
        n->setPosition(at);
        scene->addChild(n);
        return n;
    }
    // Read inside a step, this counts the steps finished before it, so a call-back in the first
    // step sees 0.
    unsigned frame() const { return eng::Director::instance().getTotalFrames(); }
};

TEST_F(ActionTest, SequenceRunsInOrderAndCallbacksFollowInTheStepTheirPredecessorEnds) {
    eng::Node* n = addNode();
    std::vector<std::string> events;
    auto mark = [&](const char* what) {
        // The pointer what is captured by value because the call-back runs long after mark has
        // returned.
        return eng::CallFunc::create([&events, what, this] { events.push_back(what + std::string("@") + std::to_string(frame())); });
    };
    n->runAction(eng::Sequence::create(mark("a"), eng::MoveBy::create(0.1f, eng::Vec2(6, 0)), mark("b"), mark("c"),
                                       eng::DelayTime::create(0.05f), mark("d"), nullptr));
    stepFrames(12);
    // The move fills steps 0 to 5, so b and c both fire in step 5. The delay takes the next three
    // steps, 6 to 8, and d fires in the last of them.
    EXPECT_EQ(events, (std::vector<std::string>{"a@0", "b@5", "c@5", "d@8"}));
    EXPECT_FLOAT_EQ(n->getPositionX(), 6.0f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ZeroDurationActionsFinishInTheFirstStepExactly) {
    struct Case {
        const char* name;
        // A factory rather than a ready action, so each one is created in its own pass of the
        // loop, just before a node runs it.
        eng::FiniteTimeAction* (*make)();
        eng::Vec2 expected;
    } cases[] = {
        {"move by", [] { return static_cast<eng::FiniteTimeAction*>(eng::MoveBy::create(0, eng::Vec2(3, 4))); }, {13, 14}},
        {"move to", [] { return static_cast<eng::FiniteTimeAction*>(eng::MoveTo::create(0, eng::Vec2(-5, 2))); }, {-5, 2}},
        {"jump, no jumps", [] { return static_cast<eng::FiniteTimeAction*>(eng::JumpBy::create(0, eng::Vec2(), -10, 0)); }, {10, 10}},
        {"jump by", [] { return static_cast<eng::FiniteTimeAction*>(eng::JumpBy::create(0, eng::Vec2(1, 1), -10, 3)); }, {11, 11}},
    };
    for (const Case& c : cases) {
        eng::Node* n = addNode(eng::Vec2(10, 10));
        bool after = false;
        n->runAction(eng::Sequence::create(c.make(), eng::CallFunc::create([&after] { after = true; })));
        stepFrames(1);
        EXPECT_EQ(n->getPosition(), c.expected) << c.name;
        // The call-back sits behind the zero-length action, so it fires within this single step
        // only if that action hands over at once.
        EXPECT_TRUE(after) << c.name;
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(ActionTest, JumpsInPlaceEndExactlyWhereTheyStartedAfterManyShakes) {
    eng::Node* n = addNode(eng::Vec2(288.5f, 162.25f));
    std::vector<eng::FiniteTimeAction*> shakes;
    for (int i = 0; i < 25; ++i) shakes.push_back(eng::JumpBy::create(0.25f, eng::Vec2(), -8, 2));
    // Twenty-five shakes of 0.25 s last 6.25 s, or 375 frames; the 404 stepped below run past the
    // end. Any rounding error left by one shake would add up over the rest.
    n->runAction(eng::Sequence::createWithVector(shakes));
    stepFrames(4);
    // Four frames are 0.067 s, about the middle of the first 0.125 s bounce, where the node is
    // near its lowest point.
    EXPECT_LT(n->getPositionY(), 162.25f);  // negative height: bounces downwards
    stepFrames(400);
    EXPECT_EQ(n->getPosition(), eng::Vec2(288.5f, 162.25f));
}

TEST_F(ActionTest, TwoActionsOnOneNodeAddUp) {
    eng::Node* wing = addNode(eng::Vec2(100, 100));
    wing->runAction(eng::MoveBy::create(0.5f, eng::Vec2(70, 0)));
    // Both moves write the same position, so each must add its own change. If each set start plus
    // progress, the later one would wipe out the other's 70 along x.
    wing->runAction(eng::MoveBy::create(0.5f, eng::Vec2(0, 30)));
    wing->runAction(eng::RotateBy::create(0.5f, 35));
    stepFrames(30);
    EXPECT_NEAR(wing->getPositionX(), 170.0f, 1e-3);
    EXPECT_NEAR(wing->getPositionY(), 130.0f, 1e-3);
    EXPECT_NEAR(wing->getRotation(), 35.0f, 1e-3);
}

TEST_F(ActionTest, RepeatsTagsAndRepeatForever) {
    eng::Node* n = addNode();
    int flashes = 0;
    // Three rounds of 0.1 s end after 18 frames, so the remaining steps show that no fourth round
    // starts.
    n->runAction(eng::Repeat::create(eng::Sequence::create(eng::MoveBy::create(0.1f, eng::Vec2(1, 0)),
                                                           eng::CallFunc::create([&flashes] { ++flashes; })),
                                     3));
    int beats = 0;
    eng::Action* forever = eng::RepeatForever::create(
        eng::Sequence::create(eng::DelayTime::create(0.1f), eng::CallFunc::create([&beats] { ++beats; })));
    forever->setTag(12);
    n->runAction(forever);
    stepFrames(60);
    EXPECT_EQ(flashes, 3);
    EXPECT_FLOAT_EQ(n->getPositionX(), 3.0f);
    // Sixty frames hold ten rounds of six. A frame lost at each restart would give fewer beats.
    EXPECT_EQ(beats, 10);
    // The pointer is compared while the action still runs; after the stop below it is not used
    // again.
    EXPECT_EQ(n->getActionByTag(12), forever);
    n->stopActionByTag(12);
    stepFrames(60);
    EXPECT_EQ(beats, 10);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CallbackStartingANewActionOnItsNodeAndStoppingAllFromInside) {
    eng::Node* effect = addNode();
    int explosions = 0;
    effect->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.1f), eng::CallFuncN::create([&explosions](eng::Node* node) {
            // This adds an action to the node while that node's own sequence is being stepped. The
            // inner lambda's reference is bound to the test's local, so it stays valid once the
            // outer sequence has ended.
            node->runAction(eng::Repeat::create(
                eng::Sequence::create(eng::DelayTime::create(0.05f), eng::CallFunc::create([&explosions] { ++explosions; })),
                2));
        })));
    eng::Node* flash = addNode();
    bool after = false;
    flash->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f),
                                           eng::CallFuncN::create([](eng::Node* node) {
                                               // The sequence stops itself while it is running. The
                                               // next call-back would be due in this same step, so
                                               // the stop has to hold at once, not from the next
                                               // step.
                                               node->stopAllActions();
                                               node->setVisible(false);
                                           }),
                                           eng::CallFunc::create([&after] { after = true; })));
    stepFrames(30);
    EXPECT_EQ(explosions, 2);
    EXPECT_FALSE(flash->isVisible());
    EXPECT_FALSE(after);  // stopped by its own call-back
}

// Each node's actions are found through an index of the nodes: stopping one action of a node
// from the middle, or every action of many nodes, leaves the others found and running.
TEST_F(ActionTest, NodesKeepTheirOtherActionsWhenOneStopsOrManyNodesStop) {
    std::vector<eng::Node*> nodes;
    std::vector<eng::Action*> middles;
    for (int i = 0; i < 300; ++i) {
        eng::Node* n = addNode();
        nodes.push_back(n);
        for (int tag = 1; tag <= 3; ++tag) {
            eng::Action* a = n->runAction(eng::MoveBy::create(1.0f, eng::Vec2(float(tag), 0)));
            // The tag is set after the action has started, so look-ups by tag must see later
            // changes.
            a->setTag(tag);
            // One entry per node, so middles[i] is the action tagged 2 on nodes[i].
            if (tag == 2) middles.push_back(a);
        }
    }
    nodes[0]->stopAction(middles[0]);
    nodes[1]->stopActionByTag(2);
    nodes[1]->stopActionByTag(3);  // the last: a new one goes after the first
    nodes[1]->runAction(eng::MoveBy::create(1.0f, eng::Vec2(5, 0)))->setTag(3);
    // Even nodes from 2 up lose all their actions. Nothing has been stepped yet, so they stay at x
    // = 0.
    for (int i = 2; i < 300; i += 2) nodes[std::size_t(i)]->stopAllActions();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(nodes[std::size_t(i)]->getNumberOfRunningActions(), 2u);
        EXPECT_NE(nodes[std::size_t(i)]->getActionByTag(1), nullptr);
        EXPECT_EQ(nodes[std::size_t(i)]->getActionByTag(2), nullptr);
        EXPECT_NE(nodes[std::size_t(i)]->getActionByTag(3), nullptr);
    }
    for (int i = 2; i < 300; ++i) {
        EXPECT_EQ(nodes[std::size_t(i)]->getNumberOfRunningActions(), i % 2 ? 3u : 0u) << i;
        // Only odd entries of middles are read here, as those actions still run; the even ones
        // were stopped above.
        EXPECT_EQ(nodes[std::size_t(i)]->getActionByTag(2), i % 2 ? middles[std::size_t(i)] : nullptr) << i;
    }
    // Running the same action again on its node changes nothing.
    nodes[3]->runAction(middles[3]);
    // A second entry for the same action would make this 4.
    EXPECT_EQ(nodes[3]->getNumberOfRunningActions(), 3u);
    stepFrames(60);
    // The distance left is the sum of the surviving tags: 1 + 3 here, 1 + 5 for node 1 with its
    // replacement, and 1 + 2 + 3 for the untouched node 3.
    EXPECT_FLOAT_EQ(nodes[0]->getPositionX(), 4.0f);
    EXPECT_FLOAT_EQ(nodes[1]->getPositionX(), 6.0f);
    EXPECT_FLOAT_EQ(nodes[2]->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(nodes[3]->getPositionX(), 6.0f);
    EXPECT_EQ(nodes[3]->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, FadesScalesAndCurvesReachTheirEnds) {
    eng::Node* n = addNode(eng::Vec2(0, 0));
    n->runAction(eng::FadeOut::create(0.25f));
    n->runAction(eng::ScaleBy::create(0.5f, 1.5f, 2.0f));
    // The last point is the end and the first two are controls. Halfway, y is 0.375 * 100 + 0.375
    // * 100 = 75, above the 50 checked below.
    n->runAction(eng::BezierTo::create(0.5f, {eng::Vec2(0, 100), eng::Vec2(100, 100), eng::Vec2(100, 0)}));
    stepFrames(15);
    // Fifteen frames are the whole 0.25 s of the fade but only half of the scale and the curve.
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_GT(n->getPositionY(), 50.0f);
    stepFrames(15);
    EXPECT_FLOAT_EQ(n->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(n->getScaleY(), 2.0f);
    EXPECT_EQ(n->getPosition(), eng::Vec2(100, 0));
}

}  // namespace
