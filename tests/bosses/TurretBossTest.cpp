// The turret boss: its body and eight born turrets in their places, the entry flight, the chase
// with its smoothed facing, the tail rings, salvos and escorts, the player's weapons reaching
// its turrets (never its body), and its death once the last turret is gone.
#include "BattleTally.h"
#include "BossWaveArena.h"
#include "KXPlayerBulletSprite.h"
#include "PlayerTargets.h"

using namespace bosswavetest;
using testsupport::kFrame;
using testsupport::stepFrames;

namespace {

// Turret mounts: tag, born type, forward a, right b (before the body's scale).
struct Mount {
    int tag, type;
    float a, b;
};
// Tags 1 and 2 are the two lasers of the ring test, and tag 8 is the neck, the turret with two
// collide rectangles. Tags 6 and 7 mirror each other across the body's axis (b = -38 and 38); the
// other six sit on it.
constexpr Mount kMounts[8] = {{1, 3, 120, 0},  {2, 3, -150, 0},   {3, 1, 85, 0},    {4, 1, -105, 0},
                              {5, 1, -196, 0}, {6, 2, -124, -38}, {7, 2, -124, 38}, {8, 4, 16, 0}};

class TurretBossTest : public BossWaveArena {
protected:
    // None of the tests that use this calls spawnAnimate, so chase, rings and deaths are checked
    // without an entry flight.
    BoidBossCRoleSprite2* stillBoss(const eng::Vec2& at) { return addStill(BoidBossCRoleSprite2::create(1), at); }

    // Arena point (a, b) along the forward and right axes of a body turned by 'rotation'.
    static eng::Vec2 onBody(const eng::Vec2& p, float rotation, float a, float b) {
        // Rotation is in degrees, clockwise from +y, so forward is (sin, cos) and right is (cos,
        // -sin). With a = 120 and b = 0, rotation 0 gives p + (0, 120) and rotation 90 gives p +
        // (120, 0).
        const double r = double(rotation) * 3.14159265358979323846 / 180.0;
        const float s = float(std::sin(r)), c = float(std::cos(r));
        return eng::Vec2(p.x + a * s + b * c, p.y + a * c - b * s);
    }
    // Counts whatever the batch holds at the moment, so callers compare two readings instead of
    // expecting a total.
    static int bossBullets(const KXBossBulletManager* m) { return int(m->m_bulletBatch->getChildrenCount()); }
};

TEST_F(TurretBossTest, CarriesEightBornTurretsOnABodyThatCannotBeHurt) {
    BoidBossCRoleSprite2* boss = BoidBossCRoleSprite2::create(1);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->m_type, 1);
    EXPECT_EQ(boss->m_level, 1);
    EXPECT_EQ(boss->m_maxHP, 60);
    EXPECT_EQ(boss->m_HP, 60);
    EXPECT_FLOAT_EQ(boss->m_sprite->getScale(), kScale);
    EXPECT_FLOAT_EQ(boss->m_stopDistance, 360.0f);
    EXPECT_FLOAT_EQ(boss->m_maxSpeed, 1.2f);
    // The square is stored beside the speed and must change with it: 1.2 x 1.2 = 1.44.
    EXPECT_FLOAT_EQ(boss->m_maxSpeedSq, 1.44f);
    EXPECT_EQ(boss->m_salvoMissileType, 2);
    EXPECT_EQ(boss->m_salvoMissileCount, 4);
    EXPECT_EQ(boss->m_salvoInterval, 3);
    EXPECT_FLOAT_EQ(boss->m_random1, 0.0f);
    EXPECT_FLOAT_EQ(boss->m_random2, 0.0f);
    EXPECT_EQ(boss->m_hpBarFrame, nullptr);
    EXPECT_TRUE(boss->m_isSpawning);
    EXPECT_TRUE(boss->m_sprite->isVisible());
    ASSERT_NE(boss->m_turretPart, nullptr);
    ASSERT_NE(boss->m_tailPart, nullptr);
    // The content width is the unscaled one, although the sprite itself is drawn at kScale.
    const float halfWidth = boss->m_sprite->getContentSize().width * 0.5f;
    EXPECT_EQ(boss->m_turretPart->getPosition(), eng::Vec2(halfWidth, 200.0f));
    EXPECT_EQ(boss->m_tailPart->getPosition(), eng::Vec2(halfWidth, 3.0f));
    EXPECT_EQ(boss->m_turretBatch->getChildrenCount(), 8u);
    for (const Mount& m : kMounts) {
        KXTurretSprite* t = boss->turretAt(m.tag);
        ASSERT_NE(t, nullptr) << "tag " << m.tag;
        EXPECT_EQ(t->m_type, m.type);
        EXPECT_TRUE(t->m_isBorn);
        // The batch files each turret sprite under its mount's tag, so a lookup there and turretAt
        // must lead to the same sprite.
        EXPECT_EQ(boss->m_turretBatch->getChildByTag(m.tag), t->m_sprite);
    }
}

TEST_F(TurretBossTest, TurretsRideOnTheBodyAndTheNeckTurnsWithTheHeading) {
    BoidBossCRoleSprite2* boss = stillBoss(eng::Vec2(100.0f, 100.0f));
    placePlayer(eng::Vec2(700.0f, 500.0f));
    stepFrames(30);
    // Position and rotation are read after the last step, and the turrets must match them to 0.01:
    // outside the entry flight they do not lag behind the body.
    const eng::Vec2 p = boss->m_sprite->getPosition();
    const float r = boss->m_sprite->getRotation();
    EXPECT_NEAR(r, boss->m_headingAngle, 0.001f);
    for (const Mount& m : kMounts) {
        // The mount table is unscaled, so both offsets take kScale here: the nose turret sits 120
        // * kScale ahead of the body's centre.
        const eng::Vec2 expected = onBody(p, r, m.a * kScale, m.b * kScale);
        const eng::Vec2 at = boss->turretAt(m.tag)->m_sprite->getPosition();
        EXPECT_NEAR(at.x, expected.x, 0.01f) << "tag " << m.tag;
        EXPECT_NEAR(at.y, expected.y, 0.01f) << "tag " << m.tag;
    }
    EXPECT_NEAR(boss->turretAt(8)->m_sprite->getRotation(), boss->m_headingAngle, 0.001f);
    // The rear point lies 50 arena units behind the centre; unlike the mounts, this distance is
    // not multiplied by kScale.
    EXPECT_NEAR(boss->m_rearPoint.x, onBody(p, r, -50.0f, 0.0f).x, 0.01f);
    EXPECT_NEAR(boss->m_rearPoint.y, onBody(p, r, -50.0f, 0.0f).y, 0.01f);
}

TEST_F(TurretBossTest, EntryFlightOvershootsThePlayersPositionAndStartsTheWeaponsAt2Point5s) {
    BoidBossCRoleSprite2* boss = BoidBossCRoleSprite2::create(1);
    // The boss is put into the manager by hand: sprite into the body batch and node into the
    // manager under the same tag 0, with m_tagCount raised to match.
    m_bosses->m_bodyBatch->addChild(boss->m_sprite, 1, 0);
    m_bosses->addChild(boss, 1, 0);
    m_bosses->m_tagCount = 1;
    // 1280 to the left of the player: a 2 s run and 0.4 s of slowing, ending 1.2 x 1280 along.
    const eng::Vec2 s = playerPos() - eng::Vec2(1280.0f, 0.0f);
    boss->spawnAnimate(s.x, s.y, 1280.0f, 0.0f, playerPos().x, playerPos().y);
    // The flight runs along +x, which is bearing 90 when angles are counted clockwise from +y.
    EXPECT_NEAR(boss->m_headingAngle, 90.0f, 0.001f);
    // One second in, the boss covers 1280 / 2 = 640 units a second, about 10.7 a frame, so the
    // tolerance of 12 below admits a lag of one step but not of two.
    stepFrames(60);
    EXPECT_TRUE(boss->m_isSpawning);
    // While entering, the turrets follow the body (placed before the frame's move: one step behind).
    EXPECT_NEAR(boss->turretAt(1)->m_sprite->getPosition().x, boss->m_sprite->getPosition().x + 120.0f * kScale, 12.0f);
    // 140 frames have now passed, or 2.33 s of the 2.4 s flight; the wait of up to 10 more frames
    // covers its end at about frame 144.
    stepFrames(80);
    EXPECT_TRUE(boss->m_isSpawning) << "still slowing at 2.33 s";
    EXPECT_FALSE(boss->isScheduled(&BoidBossCRoleSprite2::makeTurretPartShoot360));
    ASSERT_TRUE(testsupport::stepUntil([&] { return !boss->m_isSpawning; }, 10));
    EXPECT_NEAR(boss->m_spawnPos.x, s.x + 1.2f * 1280.0f, 0.5f);
    EXPECT_NEAR(boss->m_spawnPos.y, s.y, 0.01f);
    // Twelve frames after the landing at about 2.4 s the clock stands near 2.6 s, just past the
    // 2.5 s at which ring and salvo get scheduled.
    stepFrames(12);
    EXPECT_TRUE(boss->isScheduled(&BoidBossCRoleSprite2::makeTurretPartShoot360));
    EXPECT_TRUE(boss->isScheduled(&BoidBossCRoleSprite::shootDelayMissile));
}

TEST_F(TurretBossTest, SmoothedHeadingStepsTowardsTheVelocitysBearing) {
    struct Case {
        float heading;
        eng::Vec2 velocity;
        float expected;
    };
    // The step of 0.4 applies only when turning away from 0 towards the bearing: up to a positive
    // one, down to a negative one. Coming from the far side, the heading jumps straight onto it,
    // as 120 to 90 and -90 to -45 show.
    const Case cases[] = {
        {0.0f, eng::Vec2(1.2f, 0.0f), 0.4f},      // bearing 90, approached from below
        {120.0f, eng::Vec2(1.2f, 0.0f), 90.0f},   // from above: taken at once
        {0.0f, eng::Vec2(-0.85f, 0.85f), -0.4f},  // left and up (bearing -45): turns down by 0.4
        {-90.0f, eng::Vec2(-0.85f, 0.85f), -45.0f},
        {10.0f, eng::Vec2(0.0f, 1.2f), 10.0f},  // bearing 0 (within +-0.4): unchanged
        {10.0f, eng::Vec2(0.9f, 0.0f), 10.0f},  // squared speed not above 1: unchanged
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(BoidBossCRoleSprite2::smoothedHeading(c.heading, c.velocity), c.expected, 1e-4f)
            << c.heading << " towards (" << c.velocity.x << ", " << c.velocity.y << ")";
    }
}

TEST_F(TurretBossTest, ChasesFromBeyondTheStopDistanceTurningByPointFourAFrame) {
    // The offset to the player is (-500, 400), about 640 units long, so the boss starts well
    // outside its stop distance of 360.
    BoidBossCRoleSprite2* boss = stillBoss(eng::Vec2(600.0f, 100.0f));
    placePlayer(eng::Vec2(100.0f, 500.0f));
    stepFrames(1);
    const eng::Vec2 toPlayer = playerPos() - boss->m_spawnPos;
    EXPECT_NEAR(boss->m_velocity.length(), 1.2f, 1e-3f);
    EXPECT_NEAR(bearingOf(boss->m_velocity), bearingOf(toPlayer), 0.5f);
    // Moving left and up (bearing about -51): the heading turns down from 0 by 0.4 a frame.
    EXPECT_NEAR(boss->m_headingAngle, -0.4f, 1e-4f);
    // Ten frames in all make 10 x 0.4 = 4 degrees, still far short of the bearing of about -51, so
    // the heading is still stepping.
    stepFrames(9);
    EXPECT_NEAR(boss->m_headingAngle, -4.0f, 1e-3f);
    EXPECT_NEAR(boss->m_sprite->getRotation(), -4.0f, 1e-3f);
}

TEST_F(TurretBossTest, RingsGrowFrom8To18OnceBothLasersAreGone) {
    BoidBossCRoleSprite2* boss = stillBoss(eng::Vec2(300.0f, 300.0f));
    // The count is read again before each ring because bullets may come and go while frames are
    // stepped in between.
    int before = bossBullets(m_bossBullets);
    boss->makeTurretPartShoot360(0.0f);
    EXPECT_EQ(bossBullets(m_bossBullets) - before, 8);

    killTurret(boss->turretAt(1));
    // A killed turret stays in place for a while; 61 frames, just over a second, are enough for
    // its removal, which the check on tag 2 below confirms.
    stepFrames(61);
    before = bossBullets(m_bossBullets);
    boss->makeTurretPartShoot360(0.0f);
    EXPECT_EQ(bossBullets(m_bossBullets) - before, 8) << "one laser left";

    killTurret(boss->turretAt(2));
    stepFrames(61);
    ASSERT_EQ(boss->turretAt(2), nullptr) << "dead turrets are removed";
    before = bossBullets(m_bossBullets);
    boss->makeTurretPartShoot360(0.0f);
    EXPECT_EQ(bossBullets(m_bossBullets) - before, 18);
    EXPECT_TRUE(boss->m_sprite->isVisible()) << "the other turrets still fight";
}

TEST_F(TurretBossTest, ReleasesTwoEscortsBehindTheBodyEvery5Seconds) {
    BoidBossCRoleSprite2* boss = stillBoss(eng::Vec2(300.0f, 300.0f));
    const std::size_t before = m_elites->m_newbornBatch->getChildrenCount();
    // The timer adds up the passed times and must exceed 5 s: exactly 5.0 releases nothing, 5.01
    // releases two. It then restarts from 0 and drops the 0.01 left over.
    boss->makeNewBorn(5.0f);
    EXPECT_EQ(m_elites->m_newbornBatch->getChildrenCount(), before) << "not above 5 s yet";
    boss->makeNewBorn(0.01f);
    EXPECT_EQ(m_elites->m_newbornBatch->getChildrenCount(), before + 2);
    EXPECT_FLOAT_EQ(boss->m_escortTimer, 0.0f);
}

TEST_F(TurretBossTest, DiesWhenTheLastTurretGoesAndNotBefore) {
    BoidBossCRoleSprite2* boss = stillBoss(eng::Vec2(300.0f, 300.0f));
    const long bossKills = BattleTally::kills(BattleTally::kBoss);
    for (int tag = 1; tag <= 7; ++tag) killTurret(boss->turretAt(tag));
    // Ninety frames let all seven dead turrets leave the batch, so the count of 1 below is the
    // neck.
    stepFrames(90);
    EXPECT_TRUE(boss->m_sprite->isVisible()) << "the neck turret alone keeps it alive";
    EXPECT_EQ(boss->m_turretBatch->getChildrenCount(), 1u);

    // Items are counted only now, so that anything dropped during the first seven deaths stays out
    // of the difference.
    const std::size_t items = m_items->m_itemBatch->getChildrenCount();
    killTurret(boss->turretAt(8));
    ASSERT_TRUE(testsupport::stepUntil([&] { return !boss->m_sprite->isVisible(); }, 70));
    // The kill is booked by the time the body hides, about a second before m_isDead is set. The
    // same check at the end shows that the removal does not book it again.
    EXPECT_EQ(BattleTally::kills(BattleTally::kBoss), bossKills + 1);
    EXPECT_EQ(m_items->m_itemBatch->getChildrenCount(), items + 3) << "three bonus items";
    stepFrames(55);
    EXPECT_FALSE(boss->m_isDead) << "dead 1 s after the explosion";
    ASSERT_TRUE(testsupport::stepUntil([&] { return boss->m_isDead; }, 10));
    // The manager needs one more frame to drop a boss marked dead; the pointer must not be used
    // after this step.
    stepFrames(1);
    EXPECT_EQ(bodies(), 0) << "the manager removed it";
    EXPECT_EQ(BattleTally::kills(BattleTally::kBoss), bossKills + 1);
}

TEST_F(TurretBossTest, ALastTurretLostInFlightKillsTheBossOnlyWhenTheFlightEnds) {
    BoidBossCRoleSprite2* boss = BoidBossCRoleSprite2::create(1);
    m_bosses->m_bodyBatch->addChild(boss->m_sprite, 1, 0);
    m_bosses->addChild(boss, 1, 0);
    m_bosses->m_tagCount = 1;
    const eng::Vec2 s = playerPos() - eng::Vec2(1280.0f, 0.0f);
    boss->spawnAnimate(s.x, s.y, 1280.0f, 0.0f, playerPos().x, playerPos().y);
    // All eight turrets go before the first frame of the flight, so the boss has none left for its
    // whole entry.
    for (int tag = 1; tag <= 8; ++tag) killTurret(boss->turretAt(tag));
    stepFrames(100);
    EXPECT_TRUE(boss->m_isSpawning);
    EXPECT_TRUE(boss->m_sprite->isVisible());
    // 150 frames are 2.5 s, past the end of the 2.4 s flight; the death held back until then has
    // already hidden the body.
    stepFrames(50);
    EXPECT_FALSE(boss->m_isSpawning);
    EXPECT_FALSE(boss->m_sprite->isVisible());
}

TEST_F(TurretBossTest, PlayerWeaponsHitTheTurretsNeverTheBody) {
    // The frames of the bullet sheet have to be in the cache before a bullet sprite is created
    // from them.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile("VQSpriteSheet/pbullet.plist");
    BoidBossCRoleSprite2* boss = stillBoss(eng::Vec2(300.0f, 300.0f));
    // One frame puts the turrets in their places on the body; their positions are read right after
    // it.
    stepFrames(1);
    KXTurretSprite* nose = boss->turretAt(1);
    const int hp = nose->m_HP;
    // A bullet on the nose turret hits it; a bullet on the bare body between turrets hits nothing.
    const eng::Vec2 at = nose->m_sprite->getPosition();
    auto* bullet = KXPlayerBulletSprite::create(0, 1, 1, 1, at.x, at.y, 1, 1, 1, eng::Vec2(0.0f, 1.0f));
    ASSERT_NE(bullet, nullptr);
    // An update with zero time runs the hit test without moving the bullet off the turret.
    bullet->update(0.0f);
    EXPECT_FALSE(bullet->m_sprite->isVisible());
    EXPECT_EQ(nose->m_HP, hp - 1);

    // The neck is tested by its two rectangles along its axis.
    KXTurretSprite* neck = boss->turretAt(8);
    const int neckHP = neck->m_HP;
    // The bullet is aimed at the middle of the second rectangle, to show that the neck is not
    // tested by its first one alone.
    const eng::Rect back = neck->getCollideBoxList()[1];
    auto* second =
        KXPlayerBulletSprite::create(0, 1, 1, 1, back.getMidX(), back.getMidY(), 1, 1, 1, eng::Vec2(0.0f, 1.0f));
    second->update(0.0f);
    EXPECT_EQ(neck->m_HP, neckHP - 1);
    EXPECT_EQ(boss->m_HP, 60) << "the body itself is never hurt";

    // The weapons' walk offers every living turret, the neck by its two rectangles.
    int walked = 0;
    forEachVisibleBossWaveBoss([&](BoidBossCRoleSprite* b) {
        forEachLivingBossTurret(b, [&](KXTurretSprite*, const BossTurretBoxes& boxes) {
            walked += boxes.count;
            return false;
        });
        // Returning false keeps both walks going, so the sum covers all turrets: seven with one
        // box and the neck with two make 9.
        return false;
    });
    EXPECT_EQ(walked, 9);
}

}  // namespace
