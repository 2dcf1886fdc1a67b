// Boss steering: the guarded normalise, the steering force, braking at the stop distance, the
// type-1 two-phase behaviour, wandering, fleeing, separation between bosses, the border rule,
// facing, and the three movement patterns through the frame update.
#include "BossWorld.h"
#include "KXBossManager.h"

namespace bosstest {
namespace {

using BossSteering = BossWorld;
using testsupport::stepFrames;

TEST_F(BossSteering, NormalizeAndSteerForce) {
    expectNear(BoidBossCRoleSprite::normalize(Vec2(3, 4)), Vec2(0.6f, 0.8f));
    // A zero vector stays zero instead of dividing by zero.
    EXPECT_EQ(BoidBossCRoleSprite::normalize(Vec2()), Vec2());
    EXPECT_FLOAT_EQ(BoidBossCRoleSprite::getDistanceSquared(Vec2(1, 2), Vec2(4, 6)), 25.0f);

    BoidBossCRoleSprite* b = addStillBoss(2, Vec2(100, 100));
    ASSERT_NE(b, nullptr);
    // Far target: the unnormalised offset always asks for more than the force limit.
    const Vec2 far = b->steer_bbcs(Vec2(400, 500), false, 1.0f);
    EXPECT_NEAR(far.length(), 1.5f, 1e-4f);
    expectNear(far, Vec2(0.9f, 1.2f));
    // Near target with slow-down: offset 0.5 within distance 100 gives 0.5 x (0.005 x 1.6).
    const Vec2 near = b->steer_bbcs(Vec2(100.5f, 100), true, 100.0f);
    expectNear(near, Vec2(0.5f * 0.005f * 1.6f, 0), 1e-6f);
    // On the target itself the offset comes back unchanged.
    EXPECT_EQ(b->steer_bbcs(Vec2(100, 100), false, 1.0f), Vec2());
}

TEST_F(BossSteering, BrakingOnlyActsOnAMovingBossAndStopsItBelowTheThreshold) {
    placePlayer(Vec2(300, 100));
    BoidBossCRoleSprite* b = addStillBoss(2, Vec2(100, 100));
    ASSERT_NE(b, nullptr);
    // Stationary inside the stop distance: stays stationary.
    b->updateWithStopDistance(0.0f);
    EXPECT_EQ(b->m_velocity, Vec2());

    // Moving toward the player inside the stop distance: the push away slows it each frame
    // until the squared speed drops below 0.5, then it stops at once.
    b->m_velocity = Vec2(1.0f, 0.0f);
    b->updateWithStopDistance(0.0f);
    const float push = 3.5f / 200.0f;
    EXPECT_NEAR(b->m_velocity.x, 1.0f - push, 1e-5f);
    int frames = 0;
    while (b->m_velocity != Vec2() && frames < 100) {
        b->updateWithStopDistance(0.0f);
        ++frames;
    }
    EXPECT_EQ(b->m_velocity, Vec2());
    EXPECT_GT(frames, 10);

    // Outside the stop distance it heads straight for the player at full speed.
    placePlayer(Vec2(600, 100));
    b->updateWithStopDistance(0.0f);
    expectNear(b->m_velocity, Vec2(1.6f, 0));
}

TEST_F(BossSteering, TypeOneChasesUntilBelowHalfThenFleesAndWanders) {
    placePlayer(Vec2(600, 100));
    BoidBossCRoleSprite* b = addStillBoss(1, Vec2(100, 100));
    ASSERT_NE(b, nullptr);
    b->m_HP = 255;  // exactly half: still chases
    b->updateAction2(0.0f);
    expectNear(b->m_velocity, Vec2(1.6f, 0));
    EXPECT_NEAR(b->m_sprite->getRotation(), 90.0f, 1e-3f);  // faces the player

    b->m_HP = 254;
    b->m_velocity = Vec2();
    b->updateWithStopDistance(0.0f);  // a wounded type 1 no longer closes in
    EXPECT_EQ(b->m_velocity, Vec2());

    // Player within 320: pushed away from him (acceleration and velocity both).
    placePlayer(Vec2(300, 100));
    b->updateAction2(0.0f);
    EXPECT_LT(b->m_velocity.x, 0.0f);
    EXPECT_NEAR(b->m_velocity.x, -3.5f / 200.0f, 1e-6f);
    EXPECT_LT(b->m_acceleration.x, 0.0f);

    // Player beyond 320: wandering takes over (no flee push on the velocity).
    b->m_velocity = Vec2();
    b->m_acceleration = Vec2();
    placePlayer(Vec2(600, 100));
    b->updateAction2(0.0f);
    EXPECT_EQ(b->m_velocity, Vec2());
    EXPECT_GT(b->m_acceleration.length(), 0.0f);
}

TEST_F(BossSteering, ABossStandingOnThePlayerNeitherFleesNorBrakesIntoNaN) {
    // The push is a unit vector over the distance: at distance 0 there is nothing to push along.
    placePlayer(Vec2(100, 100));
    BoidBossCRoleSprite* b = addStillBoss(1, Vec2(100, 100));
    ASSERT_NE(b, nullptr);
    b->fleeBehavior(playerPos(), 320.0f, 3.5f);
    EXPECT_EQ(b->m_velocity, Vec2());
    EXPECT_EQ(b->m_acceleration, Vec2());
    b->m_velocity = Vec2(1.0f, 0.5f);
    b->steeringToStopFromTarget(playerPos(), 3.5f);
    EXPECT_EQ(b->m_velocity, Vec2(1.0f, 0.5f));
}

TEST_F(BossSteering, WanderingAtRestCirclesTheBodyItself) {
    BoidBossCRoleSprite* b = addStillBoss(3, Vec2(100, 100));
    ASSERT_NE(b, nullptr);
    // Zero velocity: the circle centre is the body; theta 0 puts the target at +100 x.
    b->wander_bbcs(0.0f, 0.5f);
    const Vec2 full = b->steer_bbcs(Vec2(200, 100), false, 1.0f);
    expectNear(b->m_acceleration, full * 0.5f);

    // The angle only changes once more than 3 s have gathered.
    b->m_acceleration = Vec2();
    b->wander_bbcs(2.9f, 1.0f);
    EXPECT_FLOAT_EQ(b->m_wanderTheta, 0.0f);
    b->wander_bbcs(0.2f, 1.0f);
    EXPECT_FLOAT_EQ(b->m_wanderTimer, 0.0f);
    EXPECT_NE(b->m_wanderTheta, 0.0f);
    EXPECT_LE(std::fabs(b->m_wanderTheta), 6.0f);
}

TEST_F(BossSteering, SeparationPushesNearVisibleBossesApart) {
    BoidBossCRoleSprite* a = addStillBoss(2, Vec2(100, 100));
    BoidBossCRoleSprite* other = addStillBoss(2, Vec2(150, 100));
    BoidBossCRoleSprite* far = addStillBoss(2, Vec2(100, 300));
    ASSERT_TRUE(a && other && far);

    a->separateFromOther(85.0f, 3.0f);
    // One neighbour 50 away: (-1, 0) / 50, times 3.
    expectNear(a->m_acceleration, Vec2(-3.0f / 50.0f, 0), 1e-6f);

    // updateSeparateBehavior applies it to the velocity in the same frame.
    a->m_acceleration = Vec2();
    a->updateSeparateBehavior(0.0f);
    expectNear(a->m_velocity, Vec2(-3.0f / 50.0f, 0), 1e-6f);
    EXPECT_EQ(a->m_acceleration, Vec2());

    // Hidden bosses and bosses at the same point exert nothing.
    a->m_velocity = Vec2();
    other->m_sprite->setVisible(false);
    a->separateFromOther(85.0f, 3.0f);
    EXPECT_EQ(a->m_acceleration, Vec2());
    other->m_sprite->setVisible(true);
    place(other, Vec2(100, 100));
    a->separateFromOther(85.0f, 3.0f);
    EXPECT_EQ(a->m_acceleration, Vec2());
}

TEST_F(BossSteering, SeparationAlsoReachesTheBossWaveBossesAFurtherTwentyUnits) {
    KXBossManager* waves = add(KXBossManager::create(), 32);
    ASSERT_NE(waves, nullptr);
    BoidGameManager::m_kxBossManager = waves;
    BoidBossCRoleSprite* a = addStillBoss(2, Vec2(100, 100));
    ASSERT_NE(a, nullptr);
    // A boss of the boss-wave manager 95 away: beyond 85, within 105.
    BoidBossCRoleSprite* big = BoidBossCRoleSprite::create(2);
    ASSERT_NE(big, nullptr);
    big->clearSpawnAnimate(0.0f);
    big->unscheduleAllSelectors();
    waves->addChild(big, 1, 0);
    waves->m_tagCount = 1;
    place(big, Vec2(195, 100));
    a->separateFromOther(85.0f, 3.0f);
    expectNear(a->m_acceleration, Vec2(-3.0f / 95.0f, 0), 1e-6f);

    // With a first-kind neighbour too, the running sum carries the first pass's weighted result
    // into the second average: (-0.06 - 1/95) / 2 x 3 on top of the first pass's -0.06.
    a->m_acceleration = Vec2();
    BoidBossCRoleSprite* near = addStillBoss(2, Vec2(150, 100));
    ASSERT_NE(near, nullptr);
    a->separateFromOther(85.0f, 3.0f);
    const float first = -3.0f / 50.0f;
    expectNear(a->m_acceleration, Vec2(first + (first - 1.0f / 95.0f) / 2.0f * 3.0f, 0), 1e-6f);
    BoidGameManager::m_kxBossManager = nullptr;
}

TEST_F(BossSteering, BorderPutsTheBossBackAndReversesAQuarterOfItsSpeed) {
    BoidBossCRoleSprite* b = addStillBoss(2, Vec2(100, 100));
    ASSERT_NE(b, nullptr);
    struct Case {
        Vec2 p, v, wantP, wantV;
    };
    const Case cases[] = {
        {Vec2(kLeft - 5, 0), Vec2(-1.2f, 0.4f), Vec2(kLeft, 0), Vec2(0.3f, 0.4f)},
        {Vec2(kRight + 5, kTop + 3), Vec2(1.0f, 1.0f), Vec2(kRight, kTop), Vec2(-0.25f, -0.25f)},
        {Vec2(0, kBottom - 1), Vec2(0.5f, -0.8f), Vec2(0, kBottom), Vec2(0.5f, 0.2f)},
        {Vec2(10, 10), Vec2(1.0f, 1.0f), Vec2(10, 10), Vec2(1.0f, 1.0f)},
    };
    for (const Case& c : cases) {
        b->m_spawnPos = c.p;
        b->m_velocity = c.v;
        b->handleBorder();
        expectNear(b->m_spawnPos, c.wantP);
        expectNear(b->m_velocity, c.wantV);
        expectNear(b->adjustPointInBorder(c.p), c.wantP);
    }
}

TEST_F(BossSteering, IntegrationMovesTheBodyAndKeepsTheLastDiagonalHeading) {
    BoidBossCRoleSprite* b = addStillBoss(2, Vec2(100, 100));
    ASSERT_NE(b, nullptr);
    b->m_velocity = Vec2(1.0f, 1.0f);
    b->m_acceleration = Vec2(2.0f, 0.0f);
    b->updatePosWithVelAcc();
    // (3, 1) is above the speed limit and comes back at 1.6.
    expectNear(b->m_velocity, Vec2(3, 1) * (1.6f / std::sqrt(10.0f)));
    expectNear(b->m_spawnPos, Vec2(100, 100) + b->m_velocity);
    EXPECT_EQ(b->m_sprite->getPosition(), b->m_spawnPos);
    EXPECT_EQ(b->m_heading, b->m_velocity);
    EXPECT_EQ(b->m_acceleration, Vec2());
    const Vec2 heading = b->m_heading;
    b->m_velocity = Vec2(1.0f, 0.0f);
    b->updatePosWithVelAcc();
    EXPECT_EQ(b->m_heading, heading);  // one component zero: the heading stays
}

TEST_F(BossSteering, FacingThePlayerOrTheVelocity) {
    placePlayer(Vec2(100, 300));
    BoidBossCRoleSprite* b = addStillBoss(3, Vec2(100, 100));
    ASSERT_NE(b, nullptr);
    b->updateHeadingAngle(true);
    EXPECT_NEAR(b->m_sprite->getRotation(), 0.0f, 1e-4f);
    b->m_velocity = Vec2(0.9f, 0.0f);  // too slow to turn the body
    b->updateHeadingAngle(false);
    EXPECT_NEAR(b->m_sprite->getRotation(), 0.0f, 1e-4f);
    b->m_velocity = Vec2(-1.5f, 0.0f);
    b->updateHeadingAngle(false);
    EXPECT_NEAR(b->m_headingAngle, -90.0f, 1e-4f);
    EXPECT_NEAR(b->m_sprite->getRotation(), -90.0f, 1e-4f);
}

TEST_F(BossSteering, TheThreeMovementPatternsInPlay) {
    placePlayer(Vec2(-200, -300));
    BoidBossCRoleSprite* chaser = addFightingBoss(1, Vec2(500, 400));
    BoidBossCRoleSprite* stopper = addFightingBoss(2, Vec2(-100, 400));
    BoidBossCRoleSprite* wanderer = addFightingBoss(3, Vec2(600, -200));
    ASSERT_TRUE(chaser && stopper && wanderer);
    for (auto* b : {chaser, stopper, wanderer}) {
        b->unscheduleAllSelectors();
        b->scheduleUpdate();  // movement only, no weapons
    }
    const float d1 = chaser->m_sprite->getPosition().distance(playerPos());
    const float d2 = stopper->m_sprite->getPosition().distance(playerPos());
    stepFrames(60);
    // The chasers close in at full speed, facing the player.
    EXPECT_NEAR(chaser->m_sprite->getPosition().distance(playerPos()), d1 - 60 * 1.6f, 1.0f);
    EXPECT_NEAR(stopper->m_sprite->getPosition().distance(playerPos()), d2 - 60 * 1.6f, 1.0f);
    EXPECT_NEAR(stopper->m_sprite->getRotation(), stopper->getAngle(playerPos().x, playerPos().y), 1e-3f);
    // The wanderer picks up speed and turns toward its own motion.
    EXPECT_GT(wanderer->m_velocity.lengthSquared(), 1.0f);
    EXPECT_NEAR(wanderer->m_sprite->getRotation(), wanderer->getAngleByVector(wanderer->m_velocity), 1e-3f);

    // Left to run, a chaser drifts on past the stop distance while it brakes, then halts.
    stepFrames(900);
    const float held = stopper->m_sprite->getPosition().distance(playerPos());
    EXPECT_LT(held, 260.0f);
    EXPECT_GT(held, 150.0f);
    EXPECT_EQ(stopper->m_velocity, Vec2());
}

}  // namespace
}  // namespace bosstest
