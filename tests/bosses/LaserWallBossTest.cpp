// The laser-wall boss: its turret sets by level and death when they are gone, the state changes
// (three turrets lost, the wall timer, a wall fired), the turn to the player, the beam that becomes
// a wall across the line of fire, and the side tests that keep a wall between boss and player.
#include "BattleTally.h"
#include "BossWaveArena.h"
#include "KXLaserWall.h"
#include "LaserWallHits.h"

using namespace bosswavetest;
using testsupport::kFrame;
using testsupport::stepFrames;

namespace {

// Builds on the boss-wave arena with a quick way to place a boss and two ways to look at the
// walls. Both use the visitor of LaserWallHits.h, where returning false goes on to the next wall
// and returning true stops.
class LaserWallBossTest : public BossWaveArena {
protected:
    BoidBossCRoleSprite3* stillBoss(const eng::Vec2& at, int level = 1) {
        return addStill(BoidBossCRoleSprite3::create(2, level), at);
    }
    int walls() const {
        int n = 0;
        forEachBlockingLaserWall([&](KXLaserWall*, int) {
            ++n;
            return false;
        });
        return n;
    }
    // Stops at the first wall visited and gives null when there is none, so tests assert the wall
    // count before using the result.
    KXLaserWall* firstWall() const {
        KXLaserWall* found = nullptr;
        forEachBlockingLaserWall([&](KXLaserWall* w, int) {
            found = w;
            return true;
        });
        return found;
    }
};

// Turret tags start at 1, so tag 4 is checked against variants[3], which is 37. Levels 1 and 2
// stop at tag 5, and the sixth entry is read for level 3 alone.
TEST_F(LaserWallBossTest, TurretSetsByLevel) {
    struct Case {
        int level;
        std::size_t turrets;
    };
    for (const Case c : {Case{1, 5}, Case{2, 5}, Case{3, 6}}) {
        BoidBossCRoleSprite3* boss = BoidBossCRoleSprite3::create(2, c.level);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->m_waveLevel, c.level);
        EXPECT_EQ(boss->m_turretBatch->getChildrenCount(), c.turrets) << "level " << c.level;
        const int variants[6] = {11, 1, 1, 37, 37, 8};
        for (int tag = 1; tag <= int(c.turrets); ++tag) {
            KXTurretSprite* t = boss->turretAt(tag);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->m_type, 5);
            EXPECT_EQ(t->m_variant, variants[tag - 1]) << "tag " << tag;
        }
        EXPECT_EQ(boss->m_behaviorState, BoidBossCRoleSprite3::kStateApproach);
        // This boss is already visible while it spawns, unlike the first-kind boss, whose body
        // stays hidden until its spawn ends.
        EXPECT_TRUE(boss->m_isSpawning);
        EXPECT_TRUE(boss->m_sprite->isVisible());
        EXPECT_FLOAT_EQ(boss->m_sprite->getScale(), kScale);
        EXPECT_FLOAT_EQ(boss->m_maxSpeed, 1.2f);
    }
}

TEST_F(LaserWallBossTest, TurretsRideOnTheBody) {
    BoidBossCRoleSprite3* boss = stillBoss(eng::Vec2(100.0f, 100.0f), 3);
    placePlayer(eng::Vec2(100.0f, 900.0f));  // straight up: the body keeps rotation 0
    stepFrames(1);
    // The points are made before the frame's move, from the body's place at the frame's start.
    const eng::Vec2 p = boss->m_sprite->getPosition();
    stepFrames(1);
    // Offsets from the body's centre before scaling. With the body at rotation 0 they only need
    // multiplying by kScale, without being turned.
    const eng::Vec2 expected[6] = {{0, 69}, {-23, 14}, {23, 14}, {-23, -43}, {23, -43}, {0, -81}};
    for (int tag = 1; tag <= 6; ++tag) {
        const eng::Vec2 at = boss->m_turretPoints[tag - 1];
        EXPECT_NEAR(at.x, p.x + expected[tag - 1].x * kScale, 0.01f) << "tag " << tag;
        EXPECT_NEAR(at.y, p.y + expected[tag - 1].y * kScale, 0.01f) << "tag " << tag;
    }
}

// The boss dies when the count of lost turrets reaches 6 at every level. With five turrets the
// absent sixth is counted from the start, so four kills give 5 and the last one gives 6.
TEST_F(LaserWallBossTest, ALevelOneBossDiesWhenItsFiveTurretsAreGone) {
    BoidBossCRoleSprite3* boss = stillBoss(eng::Vec2(300.0f, 300.0f), 1);
    const long bossKills = BattleTally::kills(BattleTally::kBoss);
    for (int tag = 1; tag <= 4; ++tag) killTurret(boss->turretAt(tag));
    // 65 frames are a little over a second, which gives the killed turrets time to be removed and
    // counted before the checks.
    stepFrames(65);
    EXPECT_TRUE(boss->m_sprite->isVisible());
    EXPECT_EQ(boss->m_deadTurretCount, 5) << "the missing sixth counts as lost";
    // With two or fewer turret sprites left, the survivors take the born value of few turrets.
    EXPECT_EQ(boss->turretAt(5)->m_variant, 3);

    const std::size_t items = m_items->m_itemBatch->getChildrenCount();
    killTurret(boss->turretAt(5));
    ASSERT_TRUE(testsupport::stepUntil([&] { return !boss->m_sprite->isVisible(); }, 70));
    EXPECT_EQ(boss->m_deadTurretCount, 6);
    EXPECT_EQ(BattleTally::kills(BattleTally::kBoss), bossKills + 1);
    EXPECT_EQ(m_items->m_itemBatch->getChildrenCount(), items + 2);
    // Death has two stages: the body is hidden and the score and items are given first, then
    // m_isDead is set. One more frame lets the arena remove the body.
    ASSERT_TRUE(testsupport::stepUntil([&] { return boss->m_isDead; }, 65));
    stepFrames(1);
    EXPECT_EQ(bodies(), 0);
}

// At level 3 all six turrets exist, so the count equals the number killed. With two lost the boss
// is still approaching, and the third changes the state.
TEST_F(LaserWallBossTest, TheThirdLostTurretStartsTheWallTactics) {
    BoidBossCRoleSprite3* boss = stillBoss(eng::Vec2(300.0f, 300.0f), 3);
    killTurret(boss->turretAt(1));
    killTurret(boss->turretAt(2));
    stepFrames(65);
    EXPECT_EQ(boss->m_deadTurretCount, 2);
    EXPECT_EQ(boss->m_behaviorState, BoidBossCRoleSprite3::kStateApproach);
    killTurret(boss->turretAt(3));
    stepFrames(65);
    EXPECT_EQ(boss->m_behaviorState, BoidBossCRoleSprite3::kStateWallTactics);
}

// Drives turnFaceToPlayer by hand, frame by frame, until it reports that the boss is facing the
// player. The time limit in the loop keeps a turn that never settles from hanging the test.
TEST_F(LaserWallBossTest, TurnsInStepsOf11Point2AndFiresOnceFacingThePlayer) {
    BoidBossCRoleSprite3* boss = stillBoss(eng::Vec2(100.0f, 100.0f));
    placePlayer(eng::Vec2(500.0f, 100.0f));  // straight to the right: bearing 90
    boss->m_headingAngle = 0.0f;
    float t = 0.0f;
    int steps = 0;
    float last = boss->m_headingAngle;
    while (!boss->turnFaceToPlayer(kFrame) && t < 2.0f) {
        t += kFrame;
        if (boss->m_headingAngle != last) {
            EXPECT_NEAR(boss->m_headingAngle - last, 11.2f, 1e-4f);
            last = boss->m_headingAngle;
            ++steps;
        }
    }
    // Eight steps of 11.2 make 89.6. The 0.4 left to the bearing of 90 is less than a step, so the
    // boss counts as facing and does not turn past the player.
    EXPECT_EQ(steps, 8);
    EXPECT_NEAR(boss->m_headingAngle, 89.6f, 1e-3f);
    // A step every 0.05 s: with 1/60 s frames, every fourth frame.
    EXPECT_GE(t, 8 * 3 * kFrame - 1e-4f);
    // Eight steps of three to four frames each take 24 to 32 frames, or 0.4 to about 0.53 s. The
    // range leaves room for rounding in the summed frame times.
    EXPECT_LE(t, 8 * 4 * kFrame + 1e-4f);
}

// The turn has to pass from negative to positive angles. Three steps of 11.2 take the heading from
// -30 to 3.6, within one step of the bearing, so the 120 frames allowed are ample.
TEST_F(LaserWallBossTest, ABearingNearZeroIsStillReached) {
    BoidBossCRoleSprite3* boss = stillBoss(eng::Vec2(100.0f, 100.0f));
    placePlayer(eng::Vec2(130.0f, 500.0f));  // bearing about 4.3
    boss->m_headingAngle = -30.0f;
    bool facing = false;
    for (int i = 0; i < 120 && !facing; ++i) facing = boss->turnFaceToPlayer(kFrame);
    EXPECT_TRUE(facing);
}

// Forces the launch state with the heading already on the player, so a single call fires without
// turning. It then follows the beam until the wall takes its place.
TEST_F(LaserWallBossTest, AFiredWallLiesAcrossTheLineOfFireAheadOfTheGun) {
    BoidBossCRoleSprite3* boss = stillBoss(eng::Vec2(100.0f, 100.0f));
    placePlayer(eng::Vec2(100.0f, 600.0f));  // straight up
    stepFrames(1);
    boss->m_headingAngle = 0.0f;
    boss->m_sprite->setRotation(0.0f);
    boss->m_behaviorState = BoidBossCRoleSprite3::kStateWallLaunch;
    // A value well above 0, so that the check below proves the shot itself reset the timer.
    boss->m_wallTimer = 30.0f;
    boss->turnFaceMakeLaserWall(kFrame);
    EXPECT_EQ(boss->m_behaviorState, BoidBossCRoleSprite3::kStateWallTactics);
    EXPECT_FLOAT_EQ(boss->m_wallTimer, 0.0f);
    EXPECT_FALSE(boss->m_hasLaunchPoint);
    const eng::Vec2 gun = boss->m_sprite->getPosition() + eng::Vec2(0.0f, 123.0f * kScale);
    EXPECT_NEAR(boss->m_gunPoint.x, gun.x, 0.01f);
    EXPECT_NEAR(boss->m_gunPoint.y, gun.y, 0.01f);
    eng::Node* beam = boss->getChildByTag(BoidBossCRoleSprite3::kTagBeam);
    ASSERT_NE(beam, nullptr);
    EXPECT_NEAR(beam->getRotation(), 90.0f, 1e-3f);
    // The beam's length is its content width, so the rotation of 90 lays it along the upward line
    // of fire. The wall's centre lies three quarters of that length ahead of the gun: a beam of
    // 200 would put it 150 ahead.
    const float length = beam->getContentSize().width;
    EXPECT_NEAR(boss->m_wallCentre.y, gun.y + 0.75f * length, 0.01f);
    EXPECT_EQ(walls(), 0);

    // 14 frames are about 0.23 s, just past the stretch. The beam node must be gone by then,
    // leaving the wall alone.
    stepFrames(14);  // the beam stretches for 0.2 s, then becomes the wall
    EXPECT_EQ(boss->getChildByTag(BoidBossCRoleSprite3::kTagBeam), nullptr);
    ASSERT_EQ(walls(), 1);
    KXLaserWall* wall = firstWall();
    EXPECT_NEAR(wall->m_centreX, boss->m_wallCentre.x, 0.01f);
    EXPECT_NEAR(wall->m_centreY, boss->m_wallCentre.y, 0.01f);
    // Fired about straight up (the boss drifts a little while the beam stretches).
    EXPECT_NEAR(bearingOf(wall->m_direction), 0.0f, 5.0f);
}

// Sets the timer to where one more frame moves the boss from tactics to launch, then lets the
// whole cycle run: choosing a point, flying there, turning and firing.
TEST_F(LaserWallBossTest, TheWallTimerSendsTheBossToALaunchPointNearTheCentre) {
    BoidBossCRoleSprite3* boss = stillBoss(eng::Vec2(-100.0f, 500.0f));
    boss->m_behaviorState = BoidBossCRoleSprite3::kStateWallTactics;
    boss->m_wallTimer = 22.2f;
    stepFrames(1);
    EXPECT_EQ(boss->m_behaviorState, BoidBossCRoleSprite3::kStateWallLaunch);
    ASSERT_TRUE(boss->m_hasLaunchPoint);
    EXPECT_LE(std::fabs(boss->m_launchPoint.x - kWinWidth * 0.5f), 150.0f);
    EXPECT_LE(std::fabs(boss->m_launchPoint.y - kWinHeight * 0.5f), 150.0f);
    EXPECT_EQ(boss->m_launchPoint.x, std::floor(boss->m_launchPoint.x)) << "whole-number offsets";
    // The flight to the launch point is at 1.8, one and a half times the top speed of 1.2 set at
    // creation.
    EXPECT_NEAR(boss->m_velocity.length(), 1.8f, 1e-3f);
    // It flies there, turns to the player and fires; the timer restarts.
    ASSERT_TRUE(testsupport::stepUntil([&] { return walls() == 1; }, 60 * 30));
    EXPECT_LT(boss->m_wallTimer, 1.0f);
    // The boss may fire from up to 30 units off the point and moves on while the beam stretches.
    // 14 frames at 1.44 add about 20, so the limit is roughly 50.
    EXPECT_LE(boss->m_spawnPos.distance(boss->m_launchPoint), 30.0f + 14 * 1.44f);
}

// One wall serves all the tests here: the side test first with the player below and then above it,
// then the two destinations the boss can head for.
TEST_F(LaserWallBossTest, SideTestsAgainstAWall) {
    // A wall along x through (300, 300), fired upwards.
    m_walls->createUnitByVector(0, 1, 300.0f, 300.0f, eng::Vec2(0.0f, 400.0f));
    ASSERT_EQ(walls(), 1);
    BoidBossCRoleSprite3* boss = stillBoss(eng::Vec2(300.0f, 100.0f));
    placePlayer(eng::Vec2(200.0f, 150.0f));
    EXPECT_TRUE(boss->detectOnWallOneSide()) << "both below the wall";
    placePlayer(eng::Vec2(200.0f, 500.0f));
    EXPECT_FALSE(boss->detectOnWallOneSide()) << "the wall separates them";

    // Across: 350 beyond the wall on the far side from the boss, within 50 on each axis.
    boss->calcOn1SideDestPos();
    ASSERT_TRUE(boss->m_hasCrossPoint);
    EXPECT_LE(std::fabs(boss->m_crossPoint.x - 300.0f), 50.0f);
    // The wall is at y 300 and the boss below it, so the point lies around 300 + 350 = 650, or at
    // the arena's top edge if that is lower.
    EXPECT_LE(std::fabs(boss->m_crossPoint.y - std::min(650.0f, float(kTop))), 50.0f);
    const eng::Vec2 cross = boss->m_crossPoint;
    boss->calcOn1SideDestPos();
    EXPECT_EQ(boss->m_crossPoint, cross) << "computed once";

    // Away: 380 from the wall on the boss's own side, held inside the arena.
    boss->calcNotOn1SideDestPos();
    ASSERT_TRUE(boss->m_hasAwayPoint);
    EXPECT_LE(std::fabs(boss->m_awayPoint.x - 300.0f), 50.0f);
    // The boss is at y 100, below the wall, so moving away leads down to about 300 - 380 = -80.
    EXPECT_LE(std::fabs(boss->m_awayPoint.y - (300.0f - 380.0f)), 50.0f);
}

// Without a wall the side test answers true, and the tactics steer for the stored cross point
// without computing one. On a new boss that point is still the origin, so from (400, 300) the
// velocity must point at (0, 0).
TEST_F(LaserWallBossTest, WithNoWallTheTacticsHeadForTheLastCrossPoint) {
    BoidBossCRoleSprite3* boss = stillBoss(eng::Vec2(400.0f, 300.0f));
    boss->m_behaviorState = BoidBossCRoleSprite3::kStateWallTactics;
    EXPECT_TRUE(boss->detectOnWallOneSide());
    stepFrames(2);
    EXPECT_FALSE(boss->m_hasCrossPoint);
    EXPECT_NEAR(bearingOf(boss->m_velocity), bearingOf(eng::Vec2() - boss->m_spawnPos), 0.5f);
    EXPECT_NEAR(boss->m_velocity.length(), 1.44f, 1e-3f);
}

// The push has the given strength divided by the distance and points away from the neighbour: 2
// over 40 gives 0.05, to the left because b stands on the right.
TEST_F(LaserWallBossTest, SeparatesFromAnotherBossWaveBoss) {
    BoidBossCRoleSprite3* a = stillBoss(eng::Vec2(300.0f, 300.0f));
    BoidBossCRoleSprite3* b = stillBoss(eng::Vec2(340.0f, 300.0f));
    a->m_acceleration = eng::Vec2();
    const float h = a->m_sprite->getContentSize().height * a->m_sprite->getScaleY();
    a->separateFromOtherKXBoss(h, 2.0f);
    // The push works within the range h, here the body's scaled height. The gap of 40 has to be
    // smaller than that, or the values below would not apply.
    ASSERT_GT(h, 40.0f);
    EXPECT_NEAR(a->m_acceleration.x, -2.0f / 40.0f, 1e-4f);
    EXPECT_NEAR(a->m_acceleration.y, 0.0f, 1e-6f);
    (void)b;
}

}  // namespace
