// Object lifetimes and removal: the autorelease drain, nodes held only by their action, call-back
// actions keeping their object alive, removal that is visible at once, clean-up of whole subtrees,
// and removal while the engine is walking the nodes (updating or drawing them).
#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace enginetest;
using testsupport::stepFrames;

namespace {

using LifetimeTest = EngineTest;

TEST_F(LifetimeTest, CreatedObjectsNobodyAdoptsDieAtTheDrain) {
    bool orphanGone = false, adoptedGone = false;
    DeathFlagNode::create(&orphanGone);
    scene->addChild(DeathFlagNode::create(&adoptedGone));
    EXPECT_FALSE(orphanGone);
    stepFrames(1);
    EXPECT_TRUE(orphanGone);
    EXPECT_FALSE(adoptedGone);
}

TEST_F(LifetimeTest, NodeHeldOnlyByItsRunningActionLivesUntilTheActionEnds) {
    // The node removes itself from the tree in its own sequence's call-back (with clean-up).
    bool gone = false;
    DeathFlagNode* sprite = DeathFlagNode::create(&gone);
    scene->addChild(sprite);
    sprite->runAction(eng::Sequence::create(eng::MoveBy::create(0.25f, eng::Vec2(10, 0)),
                                            eng::CallFuncN::create([](eng::Node* n) { n->removeFromParent(); }),
                                            eng::MoveBy::create(0.25f, eng::Vec2(10, 0))));
    stepFrames(14);
    EXPECT_FALSE(gone);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    stepFrames(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(gone);

    // A node outside the tree kept only by the call-back that will use it (a blast object).
    bool blastGone = false;
    DeathFlagNode* blast = DeathFlagNode::create(&blastGone);
    eng::Node* blastSprite = eng::Node::create();
    scene->addChild(blastSprite);
    bool destroyed = false;
    blastSprite->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.5f), eng::CallFunc::create([&destroyed, blast] { destroyed = blast != nullptr; }, blast)));
    stepFrames(29);
    EXPECT_FALSE(blastGone);
    stepFrames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(blastGone);
}

TEST_F(LifetimeTest, RemovalIsVisibleAtOnceAndRemovingANonChildIsHarmless) {
    eng::Node* batch = eng::Node::create();
    scene->addChild(batch);
    for (int tag = 0; tag < 3; ++tag) batch->addChild(eng::Node::create(), 1, tag);
    batch->removeChildByTag(1);
    EXPECT_EQ(batch->getChildrenCount(), 2u);
    EXPECT_EQ(batch->getChildByTag(1), nullptr);

    eng::Node* stranger = eng::Node::create();
    scene->addChild(stranger);
    batch->removeChild(stranger);
    batch->removeChildByTag(99);
    EXPECT_EQ(stranger->getParent(), scene);
    EXPECT_EQ(batch->getChildrenCount(), 2u);
}

TEST_F(LifetimeTest, CleanupStopsActionsAndSchedulesOfTheWholeSubtree) {
    bool gone[3] = {false, false, false};
    eng::Node* unit = DeathFlagNode::create(&gone[0]);
    eng::Node* sprite = DeathFlagNode::create(&gone[1]);
    eng::Node* part = DeathFlagNode::create(&gone[2]);
    scene->addChild(unit);
    unit->addChild(sprite);
    sprite->addChild(part);
    int calls = 0;
    for (eng::Node* n : {unit, sprite, part}) {
        n->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 90)));
        n->schedule("t", [&calls](float) { ++calls; });
    }
    stepFrames(1);
    EXPECT_EQ(calls, 3);
    // Their actions held them; with the actions stopped, removal frees all three at once.
    unit->removeFromParent();
    EXPECT_TRUE(gone[0] && gone[1] && gone[2]);
    stepFrames(2);
    EXPECT_EQ(calls, 3);
}

TEST_F(LifetimeTest, RemovalWithoutCleanupKeepsActionsForWhenTheNodeReturns) {
    eng::Node* item = eng::Node::create();
    scene->addChild(item);
    item->runAction(eng::MoveBy::create(0.5f, eng::Vec2(30, 0)));
    stepFrames(10);
    item->retain();
    item->removeFromParentAndCleanup(false);
    EXPECT_EQ(item->getNumberOfRunningActions(), 1u);
    stepFrames(10);
    scene->addChild(item);
    item->release();
    stepFrames(20);
    EXPECT_FLOAT_EQ(item->getPositionX(), 30.0f);
}

// A manager that removes its dead units (and sometimes a unit removes a sibling) during updates.
class Manager : public eng::Node {
public:
    static Manager* create() {
        auto* m = new Manager();
        m->autorelease();
        return m;
    }
    void update(float) override {
        for (int tag = 0; tag < 10; ++tag)
            if (eng::Node* unit = getChildByTag(tag); unit && !unit->isVisible()) removeChild(unit, true);
    }
};

TEST_F(LifetimeTest, RemovingNodesWhileTheirParentIsUpdatedOrDrawnIsSafe) {
    Manager* manager = Manager::create();
    scene->addChild(manager);
    manager->scheduleUpdate();
    for (int tag = 0; tag < 10; ++tag) {
        eng::Node* unit = eng::Node::create();
        manager->addChild(unit, 0, tag);
        unit->schedule("die", [unit, manager, tag](float) {
            unit->setVisible(false);
            // Every third unit also takes its right-hand sibling out at once.
            if (tag % 3 == 0) manager->removeChildByTag(tag + 1);
        }, 0.1f * float(tag + 1), 0);
    }
    stepFrames(70);
    EXPECT_EQ(manager->getChildrenCount(), 0u);

    // A node whose drawing removes itself and its next sibling while the parent is visited.
    class SelfRemover : public eng::Node {
    public:
        void draw(const eng::AffineTransform&, std::uint8_t) override {
            if (eng::Node* p = getParent()) {
                p->removeChildByTag(getTag() + 1);
                p->removeChild(this, true);
            }
        }
    };
    for (int tag = 0; tag < 4; ++tag) {
        auto* n = new SelfRemover();
        n->autorelease();
        scene->addChild(n, 0, 10 * tag);
        scene->addChild(eng::Node::create(), 0, 10 * tag + 1);
    }
    stepFrames(1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // only the manager is left
}

// A long run in small: bullets come every frame and go by every route the game uses (their own
// sequence's call-back, the manager removing them by tag, a cleared batch). Nothing may be left of
// them afterwards: no node, no schedule entry, no action entry.
TEST_F(LifetimeTest, UnitsThatComeAndGoLeaveNoEntriesBehind) {
    eng::Scheduler& scheduler = eng::Scheduler::instance();
    eng::ActionManager& actions = eng::ActionManager::instance();
    eng::Node* batch = eng::Node::create();
    scene->addChild(batch);
    stepFrames(1);
    const std::size_t nodes = eng::Node::liveNodeCount();
    const std::size_t schedules = scheduler.entryCount(), running = actions.entryCount();

    int frame = 0, nextTag = 0;
    batch->schedule("spawn", [&](float) {
        for (int i = 0; i < 4; ++i) {
            eng::Node* bullet = eng::Node::create();
            // Scheduled and started before it is added, as bullets are.
            bullet->scheduleUpdate();
            bullet->schedule("fire", [](float) {}, 0.05f);
            bullet->runAction(eng::Sequence::create(
                eng::MoveBy::create(0.1f * float(1 + (i + frame) % 5), eng::Vec2(100, 0)),
                eng::CallFuncN::create([](eng::Node* n) { n->removeFromParent(); })));
            batch->addChild(bullet, 0, nextTag++);
        }
        // The manager takes some out early, by tag.
        if (eng::Node* early = batch->getChildByTag(nextTag - 3)) early->removeFromParent();
        if (++frame % 150 == 75) batch->removeAllChildren();
    });
    stepFrames(600);
    EXPECT_GT(batch->getChildrenCount(), 0u);
    EXPECT_LT(batch->getChildrenCount(), 120u);  // at most half a second's bullets are alive
    batch->unschedule("spawn");
    stepFrames(40);
    EXPECT_EQ(batch->getChildrenCount(), 0u);
    EXPECT_EQ(eng::Node::liveNodeCount(), nodes);
    EXPECT_EQ(scheduler.entryCount(), schedules);
    EXPECT_EQ(actions.entryCount(), running);
}

}  // namespace
