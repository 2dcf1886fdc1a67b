// Turrets: the wave's turrets rise at the corners with the right counts, tags, levels and
// timing; turning and the lead rule; contact, death, score and drops; the born turrets a boss
// mounts (bar, armour against the shield, collision rectangles); and the wave chain.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "BattleTally.h"
#include "TurretArena.h"

namespace enemytest {
namespace {

using Turrets = TurretArena;

// Raises turrets through their manager or creates them directly, steps frames, and reads back
// their fields, sprites and effects on the ship, the items and the tallies. Wave turrets pass
// through a hidden spawning phase before they can be hurt, while born turrets stand ready at once
// and have no platform. A killed turret is hidden first and removed about a second later, so a
// test that counts turrets must step past that delay. Wave creation depends on the tag counter,
// which starts at 0 and returns to 0 when the wave's turrets are gone.
TEST_F(Turrets, AWaveRaisesItsCountsUnderFreshTagsWithSpawnSprites) {
    // Record 48 asks for 4, 4 and 3 turrets of types 1, 2 and 3; level 2 past index 40.
    sceneInfo(49);
    // Tags follow creation order, so with 4, 4 and 3 turrets the types 1, 2 and 3 hold tags 0 to
    // 3, 4 to 7 and 8 to 10. The same tag finds a turret in the manager and its gun in the batch;
    // adding 2000 finds its spawn sprite, so turret 10 pairs with 2010.
    m_turrets->createNewEnemysWithWave();
    EXPECT_EQ(m_turrets->m_turretTotal, 11);
    ASSERT_EQ(m_turrets->m_tagCount, 11);
    const int expectedTypes[11] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3};
    for (int t = 0; t < 11; ++t) {
        auto* turret = dynamic_cast<KXTurretSprite*>(m_turrets->getChildByTag(t));
        ASSERT_NE(turret, nullptr) << t;
        EXPECT_EQ(turret->m_type, expectedTypes[t]);
        EXPECT_EQ(turret->m_level, 2);
        EXPECT_EQ(turret->m_variant, 1);
        EXPECT_EQ(m_turrets->m_turretBatch->getChildByTag(t), turret->m_sprite);
        EXPECT_EQ(m_turrets->getChildByTag(t + 2000), turret->m_spawnSprite);
        EXPECT_TRUE(turret->m_isSpawning);
        EXPECT_FALSE(turret->m_sprite->isVisible());
    }
    // A second request for the same wave finds every tag handed out and adds nothing.
    m_turrets->createNewEnemysWithWave();
    EXPECT_EQ(m_turrets->m_turretBatch->getChildrenCount(), 11u);
}

// The four indexes sit on both sides of the two level changes: 40 is still level 1, 41 and 100 are
// level 2, 101 is level 3. Type 1 then has 4 * 1 + 5 = 9 hit points at level 1 and 4 * 3 + 5 = 17
// at level 3.
TEST_F(Turrets, LevelFollowsTheWaveIndexAndSetsHitPointsAndBulletLevel) {
    struct Case {
        int index, level;
    };
    for (const Case c : {Case{40, 1}, Case{41, 2}, Case{100, 2}, Case{101, 3}}) {
        // The number passed is one above the record index, so record 40 is reached with 41.
        // Overwriting the three counts gives one turret of each type, whatever the record asked
        // for.
        BoidGamePlaySceneInfo& info = sceneInfo(c.index + 1);
        BoidGamePlaySceneWave* wave = info.getWaveAtIndex(c.index);
        wave->turretType1Count = 1;
        wave->turretType2Count = 1;
        wave->turretType3Count = 1;
        // The pass before left the counter at 3, which equals this wave's total, so without the
        // reset no turret would be made. Clearing the children also drops the gun batch, so a new
        // one must be in place before the wave is requested.
        m_turrets->m_tagCount = 0;
        m_turrets->removeAllChildrenWithCleanup(true);
        m_turrets->m_turretBatch = eng::SpriteBatchNode::create("VQSpriteSheet/elites.pvr.ccz", 29);
        m_turrets->addChild(m_turrets->m_turretBatch, 10);
        m_turrets->createNewEnemysWithWave();
        const std::vector<KXTurretSprite*> made = turrets();
        ASSERT_EQ(made.size(), 3u) << c.index;
        const int L = c.level;
        EXPECT_EQ(made[0]->m_level, L) << c.index;
        EXPECT_EQ(made[0]->m_maxHP, 4 * L + 5);
        EXPECT_EQ(made[1]->m_maxHP, 4 * L + 7);
        EXPECT_EQ(made[2]->m_maxHP, 4 * L + 8);
        // The burst count is the level plus 5, kept in a float field: 6, 7 and 8 for levels 1 to
        // 3.
        EXPECT_EQ(made[0]->m_seqCount, float(L + 5));
        EXPECT_EQ(made[0]->m_bulletType, 6);
        // Bullet level starts at the turret's own level and rises by one with the type: at level 2
        // the three types carry 2, 3 and 4.
        EXPECT_EQ(made[0]->m_bulletLevel, L);
        EXPECT_EQ(made[1]->m_bulletLevel, L + 1);
        EXPECT_EQ(made[2]->m_bulletLevel, L + 2);
    }
}

TEST_F(Turrets, TurretsStandInTheFourCornerRegionsOnTheirPlatforms) {
    std::set<int> corners;
    // Twenty turrets of each type give the placement enough tries to reach all four corners, which
    // the set confirms at the end.
    for (int i = 0; i < 60; ++i) {
        KXTurretSprite* t = KXTurretSprite::create(1 + i % 3, 1, 1);
        ASSERT_NE(t, nullptr);
        const eng::Vec2 p = t->m_sprite->getPosition();
        EXPECT_EQ(p, t->m_spawnPos);
        // Distances to the nearer side and the nearer end are checked separately, so a turret must
        // stand 100 to 300 units in from both. The small tolerance covers float rounding.
        const float side = std::min(p.x - kLeft, kRight - p.x);
        const float end = std::min(p.y - kBottom, kTop - p.y);
        EXPECT_GT(side, 100.0f - 1e-3f);
        EXPECT_LE(side, 300.0f + 1e-3f);
        EXPECT_GT(end, 100.0f - 1e-3f);
        EXPECT_LE(end, 300.0f + 1e-3f);
        // Bit 0 marks the right half and bit 1 the upper half, so the corners become 0 to 3; a
        // turret at (400, 300) gives 1 + 2 = 3.
        corners.insert((p.x > 288.0f ? 1 : 0) + (p.y > 162.0f ? 2 : 0));

        // Platform under the gun, smaller than it: one unit up for the laser, lower for the others.
        ASSERT_NE(t->m_platform, nullptr);
        EXPECT_EQ(t->m_platform->getParent(), t);
        EXPECT_EQ(t->m_platform->getZOrder(), -2);
        EXPECT_FLOAT_EQ(t->m_platform->getScale(), 0.27f);
        // The division is done on whole numbers before the cast, so a collision height of 47
        // lowers the platform by 4, not 4.7.
        const float dy = t->m_type == 3 ? 1.0f : -float(t->m_collideHeight / 10);
        EXPECT_EQ(t->m_platform->getPosition(), eng::Vec2(p.x, p.y + dy));
        EXPECT_FLOAT_EQ(t->m_sprite->getScale(), 0.32f);
        const eng::Size frame = t->m_sprite->getContentSize();
        // Collision sizes are the unscaled frame times the scale, cut to whole units: a frame 110
        // wide gives 35.2 and so 35.
        EXPECT_EQ(t->m_collideWidth, int(frame.width * 0.32f));
        EXPECT_EQ(t->m_collideHeight, int(frame.height * 0.32f));
    }
    EXPECT_EQ(corners.size(), 4u);
    // An unknown type yields null instead of a turret, so callers must check the result. Wave
    // creation accepts types 1 to 3, and born creation 1 to 5.
    EXPECT_EQ(KXTurretSprite::create(4, 1, 1), nullptr);
    EXPECT_EQ(KXTurretSprite::createByBorn(6, 1, 1, eng::Vec2()), nullptr);
}

// The spawn is stepped in three parts: 60 frames, then on to 118, just short of two seconds, and
// then to kSpawnFrames, by which time the turret must be standing.
TEST_F(Turrets, ASpawningTurretIsHiddenAndUnhurtForTwoSecondsThenStands) {
    m_turrets->addEnemyWithAnimate(2, 1);
    auto* t = dynamic_cast<KXTurretSprite*>(m_turrets->getChildByTag(0));
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->m_spawnSprite, nullptr);
    EXPECT_EQ(t->m_spawnSprite->getPosition(), t->m_sprite->getPosition());
    EXPECT_FALSE(t->m_platform->isVisible());
    // A ship parked on it is not touched while it spawns.
    movePlayer(t->m_sprite->getPosition());
    const int hp = m_player->m_HP;
    testsupport::stepFrames(60);
    // Wave turrets in these tests have at most 20 hit points, so 100 would kill; an unchanged m_HP
    // shows that the hit was ignored, not survived.
    t->hurt(100);
    EXPECT_EQ(t->m_HP, t->m_maxHP);
    EXPECT_EQ(m_player->m_HP, hp);
    testsupport::stepFrames(118 - 60);
    EXPECT_TRUE(t->m_isSpawning);
    testsupport::stepFrames(kSpawnFrames - 118);
    EXPECT_FALSE(t->m_isSpawning);
    EXPECT_TRUE(t->m_sprite->isVisible());
    EXPECT_TRUE(t->m_platform->isVisible());
    // The spawn sprite of tag 0 sat at 2000 and must be gone once the turret stands, or it would
    // stay on screen over the gun.
    EXPECT_EQ(m_turrets->getChildByTag(2000), nullptr);
}

// The aim point is the ship's position plus its step times the lead factor: (0, 300) with step
// (30, 0) and factor 2 gives (60, 300).
TEST_F(Turrets, TheLeadRuleAimsAtTheShipWhenItComesStraightOnElseLeads) {
    KXTurretSprite* t = addActiveTurret(1, 1, eng::Vec2(0.0f, 0.0f));
    ASSERT_NE(t, nullptr);
    // Ship 300 above, moving straight down at the turret: no lead.
    movePlayer(eng::Vec2(0.0f, 300.0f), eng::Vec2(0.0f, -3.0f));
    testsupport::stepFrames(1);
    EXPECT_EQ(t->m_leadFactor, 0);
    EXPECT_FLOAT_EQ(t->m_sprite->getRotation(), 0.0f);
    // Moving right: lead by two steps, and the gun turns to the led point.
    movePlayer(eng::Vec2(0.0f, 300.0f), eng::Vec2(30.0f, 0.0f));
    testsupport::stepFrames(1);
    EXPECT_EQ(t->m_leadFactor, 2);
    // Rotation is measured in degrees from straight up: atan(60 / 300) is 0.1974 radians, which
    // times 57.29578 makes about 11.3.
    EXPECT_NEAR(t->m_sprite->getRotation(), std::atan(60.0 / 300.0) * 57.29578, 1e-3);
    EXPECT_EQ(t->getAimPoint(), eng::Vec2(60.0f, 300.0f));
    const eng::Vec2 dir = t->getAimDirection();
    EXPECT_NEAR(dir.length(), 1.0f, 1e-6f);
    EXPECT_NEAR(dir.x / dir.y, 0.2f, 1e-6f);

    KXTurretSprite* missile = addActiveTurret(2, 1, eng::Vec2(0.0f, 0.0f));
    KXTurretSprite* laser = addActiveTurret(3, 1, eng::Vec2(0.0f, 0.0f));
    testsupport::stepFrames(1);
    // The factor depends on the turret's type. For the same ship step of 30, factor 3 leads by 90
    // units and factor 6 by 180.
    EXPECT_EQ(missile->m_leadFactor, 3);
    EXPECT_EQ(laser->m_leadFactor, 6);
}

// For a ship crossing the line of fire the expected leads fit 5 * variant - 4: variant 1 gives 1,
// 3 gives 11 and 37 gives 181. A step of (1, -3) is about 18.4 degrees off the line to the turret;
// there variants 8 and 11 still have 36 and 51 by that formula, while 21 and 37 drop to 1.
TEST_F(Turrets, LaserWallTurretsLeadByTheirBornValue) {
    struct Case {
        int variant;
        eng::Vec2 step;
        int lead;
    };
    // The ship is straight above the turret; (0, -3) heads at it, (1, -3) within 20 degrees of
    // that, (3, 0) across it.
    const Case cases[] = {
        {37, eng::Vec2(0.0f, -3.0f), 0}, {37, eng::Vec2(1.0f, -3.0f), 1}, {37, eng::Vec2(3.0f, 0.0f), 181},
        {11, eng::Vec2(1.0f, -3.0f), 51}, {21, eng::Vec2(1.0f, -3.0f), 1}, {8, eng::Vec2(1.0f, -3.0f), 36}, {1, eng::Vec2(3.0f, 0.0f), 1},
        {3, eng::Vec2(3.0f, 0.0f), 11},
    };
    int tag = 1;
    for (const Case& c : cases) {
        KXTurretSprite* t = mountBorn(5, c.variant, tag++, eng::Vec2(0.0f, 0.0f));
        ASSERT_NE(t, nullptr);
        movePlayer(eng::Vec2(0.0f, 300.0f), c.step);
        // The rule is called directly, without stepping a frame, so it works on exactly the
        // position and step just set.
        t->updateLeadFactor();
        EXPECT_EQ(t->m_leadFactor, c.lead) << "variant " << c.variant << " step " << c.step.x << "," << c.step.y;
        t->removeFromParentAndCleanup(true);
    }
}

// The turrets stand 300 units apart, so a ship parked on one leaves the other alone and their hit
// points can be followed separately.
TEST_F(Turrets, ContactHurtsBothSidesAndTheShieldGrindsOnlyWaveTurrets) {
    KXTurretSprite* wave = addActiveTurret(1, 1, eng::Vec2(100.0f, 100.0f));
    KXTurretSprite* born = mountBorn(1, 1, 1, eng::Vec2(400.0f, 100.0f));
    ASSERT_TRUE(wave && born);

    movePlayer(eng::Vec2(100.0f, 100.0f));
    const int shipHP = m_player->m_HP;
    testsupport::stepFrames(1);
    EXPECT_EQ(wave->m_HP, wave->m_maxHP - 1);
    EXPECT_EQ(m_player->m_HP, shipHP - 1);

    // Restoring the ship's hit points gives the shield phase a known start. The turret keeps its
    // first loss, so after this step it must be two down.
    m_player->m_HP = shipHP;
    m_player->m_hasShield = true;
    testsupport::stepFrames(1);
    EXPECT_EQ(wave->m_HP, wave->m_maxHP - 2);
    EXPECT_EQ(m_player->m_HP, shipHP);

    movePlayer(eng::Vec2(400.0f, 100.0f));
    // Three steps of contact under the shield cost the born turret nothing. Dropping the shield
    // without moving the ship then costs both sides a point, which shows that they were touching
    // all along.
    testsupport::stepFrames(3);
    EXPECT_EQ(born->m_HP, born->m_maxHP);
    m_player->m_hasShield = false;
    testsupport::stepFrames(1);
    EXPECT_EQ(born->m_HP, born->m_maxHP - 1);
    EXPECT_EQ(m_player->m_HP, shipHP - 1);
}

TEST_F(Turrets, AKillExplodesScoresTwiceDropsAndIsRemovedASecondLater) {
    sceneInfo(49);
    KXTurretSprite* t = addActiveTurret(3, 1, eng::Vec2(100.0f, 100.0f));
    ASSERT_NE(t, nullptr);
    const int score = m_player->m_score;
    // Only the change in these running counts is checked, so the test does not depend on where
    // they start.
    const long kills = BattleTally::kills(BattleTally::kTurret);
    const int deaths = played("Music/explosion06.mp3");
    // A type 3 turret of level 1 has 4 + 8 = 12 hit points. This hit leaves one, when nothing may
    // be scored yet; the next, 5 against 1, kills.
    t->hurt(t->m_maxHP - 1);
    EXPECT_TRUE(t->m_sprite->isVisible());
    EXPECT_EQ(m_player->m_score, score);
    t->hurt(5);
    EXPECT_FALSE(t->m_sprite->isVisible());
    EXPECT_FALSE(t->m_platform->isVisible());
    EXPECT_EQ(m_player->m_score, score + 2 * 4);
    EXPECT_EQ(BattleTally::kills(BattleTally::kTurret), kills + 1);
    EXPECT_EQ(played("Music/explosion06.mp3"), deaths + 1);
    // Further hits on the wreck change nothing.
    t->hurt(5);
    EXPECT_EQ(m_player->m_score, score + 8);
    EXPECT_EQ(BattleTally::kills(BattleTally::kTurret), kills + 1);

    // The manager drops the turret during the steps below, while m_isDead is still read through
    // this pointer. The extra reference keeps the object alive until the matching release.
    t->retain();
    // Removal has two stages: after 59 frames the wreck is still a child, by 61 it is marked dead,
    // and by 62 both the turret and its gun in the batch are gone.
    testsupport::stepFrames(59);
    EXPECT_FALSE(t->m_isDead);
    EXPECT_EQ(m_turrets->getChildByTag(0), t);
    testsupport::stepFrames(2);
    EXPECT_TRUE(t->m_isDead);
    testsupport::stepFrames(1);
    EXPECT_EQ(m_turrets->getChildByTag(0), nullptr);
    EXPECT_EQ(m_turrets->m_turretBatch->getChildByTag(0), nullptr);
    t->release();
}

TEST_F(Turrets, WaveTurretsDropOneOfThreeItemsAndBornTurretsNone) {
    int drops = 0;
    const int kKills = 80;
    for (int i = 0; i < kKills; ++i) {
        KXTurretSprite* t = addActiveTurret(1, 1, eng::Vec2(100.0f, 100.0f));
        ASSERT_NE(t, nullptr);
        const std::size_t before = m_items->getChildrenCount();
        t->hurt(1000);
        drops += m_items->getChildrenCount() > before ? 1 : 0;
        // Taking the turret and its gun away by hand skips the one-second wait for removal, so the
        // next pass starts with an empty batch.
        t->removeFromParentAndCleanup(true);
        m_turrets->m_turretBatch->removeAllChildrenWithCleanup(true);
    }
    // Three chances in eight.
    EXPECT_GT(drops, kKills * 3 / 8 / 2);
    EXPECT_LT(drops, kKills * 3 / 8 * 2);

    const std::size_t before = m_items->getChildrenCount();
    const int score = m_player->m_score;
    for (int i = 0; i < 20; ++i) {
        KXTurretSprite* born = mountBorn(2, 1, i + 1, eng::Vec2(100.0f, 100.0f));
        born->hurt(10000);
    }
    EXPECT_EQ(m_items->getChildrenCount(), before);
    // A born turret of type 2 has a score of 25, paid twice, so twenty kills add 1000 points while
    // the item count stays put.
    EXPECT_EQ(m_player->m_score, score + 20 * 2 * 25);
}

// Hit points rise by 30 a level for type 1 (270 to 300) and by 45 for type 5 (225 to 315 over two
// levels). The burst count of type 1 grows with the level too, from 10 to 11, whereas type 5 has 1
// at both levels tested.
TEST_F(Turrets, BornTurretsTakeTheirTableAndStandAtTwiceThePoint) {
    struct Case {
        int type, level, hp, score, bulletType, bulletLevel, missiles;
        float scale, interval, seqCount;
    };
    const Case cases[] = {
        {1, 1, 270, 25, 6, 1, 1, 0.3f, 3.0f, 10.0f}, {2, 1, 285, 25, 1, 2, 1, 0.3f, 2.0f, 10.0f},
        {3, 1, 305, 30, 5, 3, 1, 0.3f, 2.0f, 10.0f}, {4, 1, 900, 25, 1, 3, 4, 0.5f, 2.0f, 10.0f},
        {5, 1, 225, 25, 7, 1, 1, 0.45f, 3.0f, 1.0f}, {5, 3, 315, 25, 7, 3, 1, 0.45f, 3.0f, 1.0f},
        {1, 2, 300, 25, 6, 2, 1, 0.3f, 3.0f, 11.0f},
    };
    for (const Case& c : cases) {
        KXTurretSprite* t = KXTurretSprite::createByBorn(c.type, c.level, 7, eng::Vec2(10.0f, -20.0f));
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->m_isBorn);
        EXPECT_EQ(t->m_maxHP, c.hp) << c.type << " L" << c.level;
        EXPECT_EQ(t->m_HP, c.hp);
        EXPECT_EQ(t->m_score, c.score);
        EXPECT_EQ(t->m_bulletType, c.bulletType);
        EXPECT_EQ(t->m_bulletLevel, c.bulletLevel);
        EXPECT_EQ(t->m_missileCount, c.missiles);
        EXPECT_FLOAT_EQ(t->m_scale, c.scale);
        EXPECT_FLOAT_EQ(t->m_sprite->getScale(), c.scale);
        EXPECT_FLOAT_EQ(t->m_shootInterval, c.interval);
        EXPECT_EQ(t->m_seqCount, c.seqCount);
        EXPECT_EQ(t->m_variant, 7);
        // Both coordinates are doubled, so a caller must pass half of the place it wants.
        EXPECT_EQ(t->m_sprite->getPosition(), eng::Vec2(20.0f, -40.0f));
        EXPECT_TRUE(t->m_sprite->isVisible());
        EXPECT_FALSE(t->m_isSpawning);
        EXPECT_EQ(t->m_platform, nullptr);
        EXPECT_EQ(t->m_spawnSprite, nullptr);
    }
}

TEST_F(Turrets, ABornTurretsBarFollowsItAndShowsTheShareOfHitPointsLeft) {
    KXTurretSprite* t = mountBorn(1, 1, 1, eng::Vec2(100.0f, 100.0f));
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->m_hpBarFrame, nullptr);
    ASSERT_NE(t->m_hpBarFill, nullptr);
    EXPECT_EQ(t->getChildByTag(100), t->m_hpBarFrame);
    EXPECT_EQ(t->m_hpBarFrame->getZOrder(), 10);
    EXPECT_EQ(t->m_hpBarFrame->getChildByTag(101), t->m_hpBarFill);
    EXPECT_EQ(t->m_hpBarFill->getZOrder(), 11);
    EXPECT_FLOAT_EQ(t->m_hpBarFrame->getScale(), 0.5f);
    // Anchored at its lower left corner, the fill keeps its left edge in place while its width
    // shrinks.
    EXPECT_EQ(t->m_hpBarFill->getAnchorPoint(), eng::Vec2(0.0f, 0.0f));
    const float fullWidth = t->m_hpBarSize.width;
    ASSERT_GT(fullWidth, 0.0f);

    t->updatePosition(300.0f, 50.0f);
    // In whole numbers 270 * 3 / 4 is 202, which leaves 68 points or 0.2519 of the bar; hence the
    // tolerance of 0.01 around a quarter below.
    t->hurt(t->m_maxHP * 3 / 4);
    testsupport::stepFrames(1);
    EXPECT_NEAR(t->m_hpBarFill->getTextureRect().size.width, float(t->m_HP) / float(t->m_maxHP) * fullWidth, 1e-3f);
    EXPECT_NEAR(float(t->m_HP) / float(t->m_maxHP), 0.25f, 0.01f);
    EXPECT_EQ(t->m_hpBarFill->getTextureRect().size.height, t->m_hpBarSize.height);
    // Only the width of the texture rectangle may change; a shifted origin would show a different
    // part of the picture.
    EXPECT_EQ(t->m_hpBarFill->getTextureRect().origin, t->m_hpBarOrigin);
    const float below = t->m_sprite->getBoundingBox().size.height * 0.5f;
    EXPECT_EQ(t->m_hpBarFrame->getPosition(), eng::Vec2(300.0f, 50.0f - below));

    t->hurt(t->m_maxHP);
    EXPECT_FALSE(t->m_hpBarFrame->isVisible());
}

TEST_F(Turrets, CollisionBoxesAreTheTurretsOwnRectangles) {
    KXTurretSprite* t = mountBorn(4, 1, 8, eng::Vec2(100.0f, 200.0f));
    ASSERT_NE(t, nullptr);
    t->m_collideWidth = 40;
    t->m_collideHeight = 20;
    EXPECT_EQ(t->getCollideBox(), eng::Rect(80.0f, 190.0f, 40.0f, 20.0f));
    t->m_collideWidth = 41;
    // Half of an odd size is cut to a whole number: 41 / 2 = 20 and 21 / 2 = 10. The corner
    // therefore stays at (80, 190) and the extra unit falls on the right and the top.
    t->m_collideHeight = 21;
    EXPECT_EQ(t->getCollideBox(), eng::Rect(80.0f, 190.0f, 41.0f, 21.0f));

    // The neck's two rectangles lie along its facing: ahead and behind by a quarter height.
    t->m_collideWidth = 30;
    t->m_collideHeight = 80;
    t->m_sprite->setRotation(0.0f);
    auto boxes = t->getCollideBoxList();
    // The box centres lie 80 / 4 = 20 units from the gun's centre. The one ahead is centred on
    // (100, 220), so its corner is (100 - 15, 220 - 20) = (85, 200).
    EXPECT_EQ(boxes[0], eng::Rect(85.0f, 200.0f, 30.0f, 40.0f));
    EXPECT_EQ(boxes[1], eng::Rect(85.0f, 160.0f, 30.0f, 40.0f));
    t->m_sprite->setRotation(90.0f);
    boxes = t->getCollideBoxList();
    // At 90 degrees ahead means to the right, so the centre moves to (120, 200) and the corner to
    // (105, 180). The boxes stay upright, 30 by 40, and do not turn with the gun.
    EXPECT_NEAR(boxes[0].origin.x, 105.0f, 1e-3f);
    EXPECT_NEAR(boxes[0].origin.y, 180.0f, 1e-3f);
    EXPECT_NEAR(boxes[1].origin.x, 65.0f, 1e-3f);
    EXPECT_NEAR(boxes[1].origin.y, 180.0f, 1e-3f);
}

TEST_F(Turrets, TheNeckTurretOnlyTouchesAndKeepsTheBossesHeading) {
    KXTurretSprite* neck = mountBorn(4, 1, 8, eng::Vec2(100.0f, 100.0f));
    ASSERT_NE(neck, nullptr);
    neck->m_sprite->setRotation(33.0f);
    movePlayer(eng::Vec2(100.0f, 400.0f), eng::Vec2(2.0f, 0.0f));
    // A gun that tracked the ship would have left 33 degrees within these steps, since the ship
    // stands straight above it and moves sideways.
    testsupport::stepFrames(5);
    EXPECT_FLOAT_EQ(neck->m_sprite->getRotation(), 33.0f);
    movePlayer(eng::Vec2(100.0f, 100.0f));
    const int shipHP = m_player->m_HP;
    testsupport::stepFrames(1);
    EXPECT_EQ(neck->m_HP, neck->m_maxHP - 1);
    EXPECT_EQ(m_player->m_HP, shipHP - 1);
}

TEST_F(Turrets, ArrowsPointAtTurretsOnceFiveOrFewerAreLeft) {
    for (int i = 0; i < 6; ++i) addActiveTurret(1, 1, eng::Vec2(700.0f, 600.0f));
    movePlayer(eng::Vec2(0.0f, 0.0f));
    testsupport::stepFrames(1);
    for (KXTurretSprite* t : turrets()) {
        // With six turrets the arrow may not have been made yet, so null counts as hidden.
        EXPECT_TRUE(!t->m_directionArrow || !t->m_directionArrow->isVisible());
    }
    turrets().back()->hurt(1000);
    // The wreck stays in the batch for about a second, so 61 steps pass before five guns are left;
    // one more lets the survivors update their arrows.
    testsupport::stepFrames(61);
    ASSERT_EQ(m_turrets->m_turretBatch->getChildrenCount(), 5u);
    testsupport::stepFrames(1);
    for (KXTurretSprite* t : turrets()) {
        ASSERT_NE(t->m_directionArrow, nullptr);
        EXPECT_TRUE(t->m_directionArrow->isVisible());
        const eng::Vec2 at = t->m_directionArrow->getPosition();
        // The arrow sits 150 units from the ship on the line to the turret. For (700, 600), about
        // 922 away, that is near (114, 98).
        EXPECT_NEAR(at.length(), 150.0f, 1e-3f);
        EXPECT_NEAR(at.x / at.y, 700.0f / 600.0f, 1e-4f);
        EXPECT_FLOAT_EQ(t->m_directionArrow->getScale(), 0.32f);
    }
    // Near the ship the arrow goes.
    movePlayer(eng::Vec2(600.0f, 500.0f));
    // The turrets are now about 141 units away, nearer than the arrow's own distance of 150.
    testsupport::stepFrames(1);
    for (KXTurretSprite* t : turrets()) EXPECT_FALSE(t->m_directionArrow->isVisible());
}

TEST_F(Turrets, AnAllClearBringsTheWavesTurretsSixAndAHalfSecondsLater) {
    BoidGamePlaySceneInfo& info = sceneInfo(49);
    testsupport::stepFrames(1);
    EXPECT_TRUE(info.waveCleared);
    // With the step already taken, 388 more make 389 frames, one short of 6.5 seconds. The turrets
    // may then appear within three steps, which allows for rounding in the timer.
    testsupport::stepFrames(int(6.5f * 60.0f) - 2);
    EXPECT_EQ(m_turrets->m_turretBatch->getChildrenCount(), 0u);
    ASSERT_TRUE(testsupport::stepUntil([&] { return m_turrets->m_turretBatch->getChildrenCount() > 0; }, 3));
    EXPECT_EQ(m_turrets->m_turretBatch->getChildrenCount(), 11u);
    // The turrets hold the wave back until the last is removed.
    testsupport::stepFrames(1);
    EXPECT_FALSE(info.checkNextWaveStart());
    for (KXTurretSprite* t : turrets()) {
        // A spawning turret ignores damage, so its spawn is ended by hand. The pending call is
        // cancelled first, or it would run again later.
        t->unschedule(&KXTurretSprite::spawnAnimationEnd);
        t->spawnAnimationEnd(0.0f);
        t->hurt(1000);
    }
    testsupport::stepFrames(62);
    EXPECT_EQ(m_turrets->m_turretBatch->getChildrenCount(), 0u);
    EXPECT_TRUE(info.checkNextWaveStart());
    // The counter must be back at 0, or the next wave would find its tags already handed out.
    EXPECT_EQ(m_turrets->m_tagCount, 0);
}

}  // namespace
}  // namespace enemytest
