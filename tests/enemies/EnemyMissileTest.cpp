// Enemy missiles of both kinds: the parallel row, the homing cut-off, turning only towards a live
// player, hits with and without the shield (the second kind's burst), leaving the arena, the life
// timer, the wave-clear sweep of the second kind, the special skill and the game scene's managers.
#include <cmath>
#include <vector>

#include "BattleTally.h"
#include "EnemyArena.h"
#include "ExpectNear.h"
#include "KXEnemyMissileManager.h"
#include "KXEnemyMissileManager2.h"
#include "KXEnemyMissileSprite.h"
#include "KXEnemyMissileSprite2.h"
#include "KXSpecUnitManager.h"

namespace enemytest {
namespace {

using eng::Vec2;
using testsupport::stepFrames;

class EnemyMissiles : public EnemyArena {
protected:
    void SetUp() override {
        EnemyArena::SetUp();
        m_missiles = add(KXEnemyMissileManager::create(), 47);
        m_missiles2 = add(KXEnemyMissileManager2::create(), 76);
        BoidGameManager::enemyMissilemanager = m_missiles;
        BoidGameManager::enemyMissileManager2 = m_missiles2;
        ASSERT_TRUE(m_missiles && m_missiles2);
        // With the shield down by default, a hit costs HP unless a test raises it.
        m_player->m_hasShield = false;
    }
    void TearDown() override {
        // The registry pointers are static and outlive the test, so they are cleared before the
        // arena that holds the managers is torn down.
        BoidGameManager::enemyMissilemanager = nullptr;
        BoidGameManager::enemyMissileManager2 = nullptr;
        EnemyArena::TearDown();
    }

    // The first-kind missiles of one launch, in index order (new children come last).
    std::vector<eng::RefPtr<KXEnemyMissileSprite>> launch(int type, int count, Vec2 from, Vec2 direction) {
        // Missiles of earlier launches may still be children, so only those after this count
        // belong to the new row.
        const std::size_t before = m_missiles->getChildrenCount();
        m_missiles->createMissileByVector(1, type, count, from.x, from.y, direction);
        std::vector<eng::RefPtr<KXEnemyMissileSprite>> out;
        const auto& children = m_missiles->getChildren();
        for (std::size_t i = before; i < children.size(); ++i)
            out.emplace_back(static_cast<KXEnemyMissileSprite*>(children[i]));
        return out;
    }
    eng::RefPtr<KXEnemyMissileSprite2> launch2(int type, Vec2 from, Vec2 direction) {
        m_missiles2->createMissileByVector(1, type, from.x, from.y, direction);
        // The second kind is launched one at a time and the newest child is last. The returned
        // reference keeps the missile readable after the manager has removed it.
        return static_cast<KXEnemyMissileSprite2*>(m_missiles2->getChildren().back());
    }

    void movePlayer(Vec2 p) {
        m_player->setPos(p);
        // Velocity and acceleration are cleared so that the ship does not drift away from the
        // position that the tests measure against.
        m_player->m_velocity = Vec2();
        m_player->m_acceleration = Vec2();
    }
    // Hides every first-kind missile and lets the manager sweep them.
    void clearMissiles() {
        // The manager removes missiles whose sprite is hidden in its next step, so hiding the
        // sprites in the batch is enough to empty it between cases.
        for (eng::Node* child : m_missiles->m_missileBatch->getChildren()) child->setVisible(false);
        stepFrames(1);
        // A fatal failure here ends only this helper; the calling test goes on.
        ASSERT_EQ(m_missiles->m_missileBatch->getChildrenCount(), 0u);
    }

    KXEnemyMissileManager* m_missiles = nullptr;
    KXEnemyMissileManager2* m_missiles2 = nullptr;
};

using testsupport::expectNear;

Vec2 at(const eng::RefPtr<KXEnemyMissileSprite>& m) { return m->m_sprite->getPosition(); }

TEST_F(EnemyMissiles, ParallelRowsStandSideBySideAndRunTheirMove) {
    // The ship is kept away from the rows so that they fly their full second without hitting it.
    movePlayer({600, 600});
    struct RowCase {
        int count;
        Vec2 from;
        Vec2 direction;
        std::vector<Vec2> starts;
    };
    // Neighbours are 4 apart: missile i of n is shifted to the right of the flight by 4 * (i - 1)
    // - 2 * (n - 1). For three missiles flying along +x the shifts are -4, 0 and 4, and since
    // right is -y there, they start at y = 104, 100 and 96.
    const std::vector<RowCase> cases = {
        {3, {100, 100}, {1, 0}, {{100, 104}, {100, 100}, {100, 96}}},
        {1, {50, -20}, {0, 7}, {{50, -20}}},
        // Offsets lie to the right of the flight: flying up, right is +x.
        {2, {0, 0}, {0, 1}, {{-2, 0}, {2, 0}}},
    };
    for (const RowCase& c : cases) {
        const auto row = launch(2, c.count, c.from, c.direction);
        ASSERT_EQ(row.size(), c.starts.size());
        for (std::size_t i = 0; i < row.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "count " << c.count << " missile " << i + 1);
            expectNear(at(row[i]), c.starts[i]);
            EXPECT_FLOAT_EQ(row[i]->m_sprite->getScale(), 0.2f);
        }
        // 1700 units in 5 s: 340 in the first second, along the direction.
        const Vec2 start = at(row[0]);
        stepFrames(60);
        // One case passes the direction (0, 7), so the direction is normalized here: its length
        // must not change the distance flown.
        const Vec2 d = BoidWithSprite::normalize(c.direction);
        expectNear(at(row[0]) - start, d * 340.0f, 0.5f);
        EXPECT_TRUE(row[0]->m_sprite->isVisible());
        clearMissiles();
    }
}

TEST_F(EnemyMissiles, SalvosUseTheIndexAsGiven) {
    movePlayer({600, 600});
    // Index 0 lies before the first missile of a normal row, which counts from 1. It must be used
    // unchanged and not raised to 1.
    m_missiles->createMissileWithIndex(1, 2, 2, 0, 100, 100, Vec2(1, 0));
    auto* m = static_cast<KXEnemyMissileSprite*>(m_missiles->getChildByTag(0));
    ASSERT_NE(m, nullptr);
    // o = 4 * (0 - 1) - 2 * (2 - 1) = -6: six units to the left of a flight along +x.
    expectNear(m->m_sprite->getPosition(), {100, 106});
    // The missile node in the manager and its sprite in the batch carry the same tag.
    EXPECT_EQ(m_missiles->m_missileBatch->getChildByTag(0), m->m_sprite);
}

TEST_F(EnemyMissiles, HomingStopsForGoodWithin70UnitsThenCoasts) {
    const Vec2 p(300, 300);
    movePlayer(p);
    // Launched 300 units below the ship and sideways, so the seek bends its path.
    const auto one = launch(1, 1, p + Vec2(0, -300), {1, 0});
    KXEnemyMissileSprite* m = one[0].get();
    EXPECT_TRUE(m->m_isHoming);
    bool closeYet = false;
    int coastingSteps = 0;
    Vec2 coastVelocity;
    float coastRotation = 0.0f;
    for (int frame = 0; frame < 200 && m->m_sprite->isVisible(); ++frame) {
        // Measured before the step, because the missile decides about homing from the position it
        // has before moving. Measured afterwards, the expectation would switch one frame early.
        // The limit 4900 is 70 squared.
        const bool close = BoidWithSprite::getDistanceSquared(m->m_position, p) < 4900.0f;
        // Once set, this stays set, so the check below also fails if homing ever resumes after the
        // missile has moved away again.
        closeYet = closeYet || close;
        stepFrames(1);
        ASSERT_EQ(m->m_isHoming, !closeYet) << "frame " << frame;
        if (!closeYet) continue;
        // The first step without homing supplies the reference; the later ones must keep exactly
        // that velocity and rotation while the missile is visible.
        if (coastingSteps == 0) {
            coastVelocity = m->m_velocity;
            coastRotation = m->m_sprite->getRotation();
        } else if (m->m_sprite->isVisible()) {
            expectNear(m->m_velocity, coastVelocity, 1e-5f);
            EXPECT_FLOAT_EQ(m->m_sprite->getRotation(), coastRotation);
        }
        ++coastingSteps;
    }
    EXPECT_TRUE(closeYet);
    // At least three coasting steps are required, so that there was something to compare with the
    // reference.
    EXPECT_GT(coastingSteps, 2);
}

TEST_F(EnemyMissiles, TurnTowardsALivePlayerOnly) {
    // A dead player still attracts the missile, but the sprite no longer turns with the flight.
    for (bool dead : {false, true}) {
        SCOPED_TRACE(dead ? "player dead" : "player alive");
        const Vec2 p(300, 300);
        movePlayer(p);
        m_player->m_isDead = dead;
        // The missile starts 250 left of and 250 below the ship but is launched down and to the
        // right, so its facing (45 degrees) and its velocity differ at first.
        const auto one = launch(1, 1, p + Vec2(-250, -250), {1, -1});
        KXEnemyMissileSprite* m = one[0].get();
        const float launchRotation = m->m_sprite->getRotation();
        EXPECT_NEAR(launchRotation, 45.0f, 1e-3f);  // faces the ship from the start
        const Vec2 launchVelocity = m->m_velocity;
        stepFrames(20);
        // The missile must still be more than 70 units away, or homing would have ended and the
        // steering checks would prove nothing.
        ASSERT_TRUE(m->m_isHoming);
        // Either way it steers towards the ship's position.
        EXPECT_GT(m->m_velocity.y, launchVelocity.y + 1.0f);
        if (dead) {
            EXPECT_FLOAT_EQ(m->m_sprite->getRotation(), launchRotation);
        } else {
            const Vec2 to = p - m->m_sprite->getPosition();
            // The heading is worked out from the position after the last step, so a small
            // difference from the rotation set during the flight is allowed.
            EXPECT_NEAR(m->m_sprite->getRotation(), unitHeadingOfVector(to.x, to.y), 2.0f);
        }
        clearMissiles();
    }
    m_player->m_isDead = false;
}

TEST_F(EnemyMissiles, HitsOnTheShipCostTwoUnlessTheShieldAbsorbsThem) {
    struct HitCase {
        int kind;
        int type;
        bool shield;
    };
    // Both kinds cost 2 HP whatever their type, and the shield takes that to 0 without keeping the
    // missile alive.
    const std::vector<HitCase> cases = {{1, 1, false}, {1, 2, false}, {1, 3, true}, {2, 1, false}, {2, 2, true}};
    for (const HitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " type " << c.type << " shield " << c.shield);
        m_player->m_hasShield = c.shield;
        const int hp = m_player->m_HP;
        if (c.kind == 1) {
            const auto one = launch(c.type, 1, playerPos(), {0, 1});
            stepFrames(1);
            EXPECT_FALSE(one[0]->m_sprite->isVisible());
            EXPECT_EQ(m_player->m_HP, hp - (c.shield ? 0 : 2));
            // The first kind is hidden on impact and swept in the next step, which also frees its
            // tag 0 for the next case.
            stepFrames(1);
            EXPECT_EQ(m_missiles->m_missileBatch->getChildrenCount(), 0u);
            EXPECT_EQ(m_missiles->getChildByTag(0), nullptr);
        } else {
            const auto m = launch2(c.type, playerPos(), {0, 1});
            stepFrames(1);
            EXPECT_FALSE(m->m_sprite->isVisible());
            EXPECT_EQ(m_player->m_HP, hp - (c.shield ? 0 : 2));
            // The burst plays for a second on the kept missile layer, without its trail.
            EXPECT_TRUE(m->m_burst);
            EXPECT_FALSE(m->m_trail);
            EXPECT_FALSE(m->m_isSpent);
            // With the step above this makes 51 frames, still inside the burst of one second. The
            // 20 frames allowed next reach past its end at about frame 60.
            stepFrames(50);
            EXPECT_EQ(m->getParent(), m_missiles2);
            ASSERT_TRUE(testsupport::stepUntil([&] { return m->getParent() == nullptr; }, 20));
            // Only the end of the burst marks the missile as spent, and that lets the manager drop
            // it. If it were spent on impact, the burst would be cut off.
            EXPECT_TRUE(m->m_isSpent);
            EXPECT_EQ(m_missiles2->m_missileBatch->getChildrenCount(), 0u);
        }
    }
}

TEST_F(EnemyMissiles, LeavingTheWalkableRectangleEndsAFirstKindMissile) {
    movePlayer({0, 0});
    // Ten units inside the right edge and flying outwards, so the crossing falls within the few
    // frames allowed.
    const auto one = launch(3, 1, {float(kRight) - 10.0f, 0.0f}, {1, 0});
    KXEnemyMissileSprite* m = one[0].get();
    ASSERT_TRUE(testsupport::stepUntil([&] { return !m->m_sprite->isVisible(); }, 10));
    // Hidden in the step it is found outside (the edge itself counts as inside), gone the next.
    EXPECT_GT(m->m_sprite->getPositionX(), float(kRight));
    EXPECT_EQ(m->getParent(), m_missiles);
    stepFrames(1);
    EXPECT_EQ(m->getParent(), nullptr);
    EXPECT_EQ(m_missiles->m_missileBatch->getChildrenCount(), 0u);
}

TEST_F(EnemyMissiles, StraightMissilesLiveFiveAndAHalfSeconds) {
    // The ship waits in the lower-right corner, away from the diagonal that the missile follows.
    movePlayer({float(kRight) - 20.0f, float(kBottom) + 20.0f});
    // From the lower-left corner along the diagonal: 5.5 s at 3.375 a step stays in the arena.
    const auto one = launch(4, 1, {float(kLeft) + 20.0f, float(kBottom) + 20.0f}, {1, 1});
    KXEnemyMissileSprite* m = one[0].get();
    // The life of 5.5 s is 330 frames, so the missile is still visible after 328 and has to end
    // within the next four.
    stepFrames(328);
    EXPECT_TRUE(m->m_sprite->isVisible());
    EXPECT_LT(m->m_lifeTime, 5.5f);
    ASSERT_TRUE(testsupport::stepUntil([&] { return !m->m_sprite->isVisible(); }, 4));
    EXPECT_GE(m->m_lifeTime, 5.5f);
    // Still inside the map, which shows that the life timer ended the flight and not the edge.
    EXPECT_TRUE(m->m_mapRect.containsPoint(m->m_sprite->getPosition()));
}

TEST_F(EnemyMissiles, SecondKindFliesItsThreeStageCourse) {
    movePlayer({-200, -300});
    const Vec2 from(100, 100);
    const auto m = launch2(1, from, {3, 0});
    EXPECT_FLOAT_EQ(m->m_sprite->getRotation(), 90.0f);
    EXPECT_FLOAT_EQ(m->m_cruiseSpeed, 460.0f);
    // 46 back with up to 8 of jitter on each axis in 0.31 s, then 300 ahead in 0.86 s.
    stepFrames(70);
    // The net move is -46 + 300 = 254. The margin of 16 covers the jitter and the fraction of a
    // frame by which the second stage may still be unfinished, since 0.31 s + 0.86 s is just over
    // 70 frames.
    EXPECT_NEAR(m->m_sprite->getPositionX(), from.x - 46.0f + 300.0f, 16.0f);
    EXPECT_TRUE(m->m_sprite->isVisible());
    // Then 1200 at 460 a second: about 3.77 s in all, well before the 5.5 s life runs out.
    int frames = 70;
    while (!m->m_isSpent && frames < 300) {
        stepFrames(1);
        ++frames;
    }
    // The last stage takes 1200 / 460 = 2.61 s; with 1.17 s for the first two stages that makes
    // 3.78 s, or nearly 227 frames.
    EXPECT_NEAR(frames, 226, 3);
    const Vec2 moved = m->m_sprite->getPosition() - from;
    // 254 from the first two stages and 1200 from the last add up to 1454, give or take the jitter
    // of up to 8.
    EXPECT_NEAR(moved.x, 1454.0f, 8.01f);
    EXPECT_NEAR(moved.y, 0.0f, 8.01f);
    EXPECT_FALSE(m->m_sprite->isVisible());
    EXPECT_FALSE(m->m_burst);  // the end of the course is not a burst
    stepFrames(1);
    EXPECT_EQ(m->getParent(), nullptr);
}

TEST_F(EnemyMissiles, AClearedWaveSweepsTheSecondKindOnly) {
    movePlayer({-200, -300});
    KXEnemy* holder = addEnemy(1);
    place(holder, {700, 600});
    sceneInfo(3);
    const auto first = launch(1, 2, {0, 0}, {1, 0});
    launch2(1, {0, 0}, {1, 0});
    launch2(2, {10, 0}, {1, 0});
    EXPECT_EQ(m_missiles2->m_tagCount, 2);
    stepFrames(1);
    // An enemy still in the arena keeps the wave going.
    EXPECT_EQ(m_missiles2->m_missileBatch->getChildrenCount(), 2u);

    // Hidden and marked dead by hand, so the flock drops the enemy without the second of dying.
    holder->m_sprite->setVisible(false);
    holder->m_isDead = true;
    ASSERT_TRUE(testsupport::stepUntil([&] { return m_flock->m_flockHead == nullptr; }, 5));
    // The wave has to count as cleared before the step in which the sweep is expected.
    ASSERT_TRUE(BoidGameManager::playSceneInfo->checkNextWaveStart());
    stepFrames(1);
    EXPECT_EQ(m_missiles2->m_missileBatch->getChildrenCount(), 0u);
    EXPECT_EQ(m_missiles2->getChildrenCount(), 1u);  // only the fresh batch
    EXPECT_EQ(m_missiles2->m_missileBatch->getParent(), m_missiles2);
    // The sweep leaves the tag counter alone, so the next missile has to reuse a freed tag.
    EXPECT_EQ(m_missiles2->m_tagCount, 2);
    for (const auto& m : first) EXPECT_TRUE(m->m_sprite->isVisible());
    EXPECT_EQ(m_missiles->m_missileBatch->getChildrenCount(), 2u);
    // The new batch takes new missiles, lowest tag first.
    launch2(1, {0, 0}, {1, 0});
    EXPECT_NE(m_missiles2->m_missileBatch->getChildByTag(0), nullptr);
}

TEST_F(EnemyMissiles, TheSpecialSkillDestroysMissilesUnderItsBlast) {
    m_player->m_specSkillCount = 1;
    const Vec2 p = playerPos();
    // No frame is stepped between the launches and the skill, so these offsets are the distances
    // at the blast: 120 to the side is under it and 300 above is beyond it.
    const auto under = launch(1, 1, p + Vec2(120, 0), {1, 0});
    const auto beyond = launch(1, 1, p + Vec2(0, 300), {0, 1});
    const auto under2 = launch2(2, p + Vec2(-120, 60), {-1, 0});
    const auto beyond2 = launch2(2, p + Vec2(-320, 0), {-1, 0});
    // The tally is a running total, so the test checks the increase: two, one for each kind
    // destroyed.
    const long killsBefore = BattleTally::kills(BattleTally::kEnemyMissile);
    m_player->shootSpecSkill1();
    EXPECT_FALSE(under[0]->m_sprite->isVisible());
    EXPECT_TRUE(beyond[0]->m_sprite->isVisible());
    EXPECT_FALSE(under2->m_sprite->isVisible());
    // The blast marks the second kind as spent at once, so it is removed in the next step and not
    // after a burst.
    EXPECT_TRUE(under2->m_isSpent);
    EXPECT_TRUE(beyond2->m_sprite->isVisible());
    EXPECT_FALSE(beyond2->m_isSpent);
    EXPECT_EQ(BattleTally::kills(BattleTally::kEnemyMissile), killsBefore + 2);
    stepFrames(1);
    EXPECT_EQ(under[0]->getParent(), nullptr);
    EXPECT_EQ(under2->getParent(), nullptr);
}

TEST_F(EnemyMissiles, LaserWallsStopBothKindsWithoutABurst) {
    movePlayer({-200, 500});
    KXSpecUnitManager* walls = add(KXSpecUnitManager::create(), 75);
    ASSERT_NE(walls, nullptr);
    // Registered by this test alone, so the pointer is cleared again at its end; TearDown resets
    // only the two missile managers.
    BoidGameManager::m_specUnitManager = walls;
    // A wall across fire along +x stands upright at x = 300.
    walls->createUnitByVector(1, 1, 300, 0, Vec2(1, 0));
    // Three courses, 20 units apart, run towards the same wall: a type 3 and a type 2 missile of
    // the first kind and one of the second kind.
    const auto straight = launch(3, 1, {200, 0}, {1, 0});
    const auto row = launch(2, 1, {200, 20}, {1, 0});
    const auto second = launch2(2, {150, -20}, {1, 0});
    // The first kind is checked by its hidden sprite, the second by its spent flag, which after a
    // hit on the ship would be set only when the burst is over.
    ASSERT_TRUE(testsupport::stepUntil(
        [&] { return !straight[0]->m_sprite->isVisible() && !row[0]->m_sprite->isVisible() && second->m_isSpent; },
        120));
    // Each missile must stop on its own side of the wall and not pass through before it is
    // noticed.
    for (float x : {straight[0]->m_sprite->getPositionX(), row[0]->m_sprite->getPositionX(),
                    second->m_sprite->getPositionX()})
        EXPECT_LT(x, 300.0f);
    EXPECT_FALSE(second->m_burst);
    stepFrames(1);
    EXPECT_EQ(m_missiles->m_missileBatch->getChildrenCount(), 0u);
    EXPECT_EQ(m_missiles2->m_missileBatch->getChildrenCount(), 0u);
    BoidGameManager::m_specUnitManager = nullptr;
}

TEST(EnemyMissileScene, BothManagersJoinTheGameSceneUnderTheirZOrderAndTag) {
    testsupport::resetEngine(576, 324);
    // Globals keep the values that earlier tests gave them, so they are set before the scene is
    // built.
    g_sType = 1;
    g_resumeWaveIndex = 0;
    g_prev_topScore = 0;
    eng::Director::instance().runWithScene(BoidGameManager::scene());
    ASSERT_NE(BoidGameManager::enemyMissilemanager, nullptr);
    ASSERT_NE(BoidGameManager::enemyMissileManager2, nullptr);
    // The ship is a direct child of the game layer, so its parent is the node in which to look up
    // the managers.
    eng::Node* game = BoidGameManager::m_pPlayer->getParent();
    EXPECT_EQ(game->getChildByTag(47), BoidGameManager::enemyMissilemanager);
    EXPECT_EQ(BoidGameManager::enemyMissilemanager->getZOrder(), 47);
    EXPECT_EQ(game->getChildByTag(76), BoidGameManager::enemyMissileManager2);
    EXPECT_EQ(BoidGameManager::enemyMissileManager2->getZOrder(), 76);
    eng::Director::instance().reset();
}

}  // namespace
}  // namespace enemytest
