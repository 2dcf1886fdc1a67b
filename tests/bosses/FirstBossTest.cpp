// The first-kind boss and its manager: what a wave record creates (types in order, levels, slot
// tags), the attributes of each body type, glow, part and launch-point placement, the spawn, the
// HP bar, contact damage, death with its drops, the arrows, and the player's weapons on its glows.
#include <algorithm>
#include <cstring>

#include "BossWorld.h"
#include "KXBombSprite.h"
#include "KXBonusItemSprite.h"
#include "KXMissileSprite.h"
#include "KXSpecSkillSprite.h"

namespace bosstest {
namespace {

using FirstBoss = BossWorld;
using testsupport::stepFrames;

// Counts log lines that hold the text anywhere, so a short pattern also matches longer lines. It
// searches everything testsupport has kept, and an exact count needs a log without older matches.
int logCount(const std::string& line) {
    const auto& lines = testsupport::logLines();
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(line) != std::string::npos; }));
}

// The index in the result is the slot tag. Its length is m_tagCount, the slots handed out and not
// the bosses alive, so a slot whose boss has been removed gives a nullptr entry that callers must
// check.
std::vector<BoidBossCRoleSprite*> bossesBySlot(const BoidBossManager* m) {
    std::vector<BoidBossCRoleSprite*> out;
    for (int t = 0; t < m->m_tagCount; ++t) out.push_back(m->bossAtSlot(t));
    return out;
}

// Writes the three counts into the wave's record, lets the manager create from it, and compares
// slots, batch and log with the expected types. Counts 2, 0, 1 must give the types 1, 1, 3 in
// slots 0, 1, 2.
TEST_F(FirstBoss, WaveRecordCreatesItsBossesInTypeOrderAtTheWaveLevel) {
    struct Case {
        int wave;  // wave number; the record read is wave - 1
        int c1, c2, c3;
        std::vector<int> types;
        int level;
    };
    // The levels pin the wave limits: 41 still gives level 1 and 42 gives 2, while 101 still gives
    // 2 and 102 gives 3. Wave 5 has no bosses at all and must leave the slots empty.
    const std::vector<Case> cases = {
        {5, 0, 0, 0, {}, 1},          {10, 2, 0, 1, {1, 1, 3}, 1}, {41, 1, 1, 1, {1, 2, 3}, 1},
        {101, 0, 2, 0, {2, 2}, 2},    {102, 1, 0, 0, {1}, 3},      {42, 0, 0, 2, {3, 3}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave);
        // gtest has already run SetUp once before the body and runs TearDown again after it, so
        // the arena must bear repeated building. The rebuild gives each case new managers, without
        // which slots from the previous case would still be counted.
        SetUp();
        // Both references matter: the counts have to land in the record the manager reads, and a
        // copy here would leave the wave unchanged.
        BoidGamePlaySceneInfo& info = sceneInfo(c.wave);
        BoidGamePlaySceneWave& record = info.waves[std::size_t(c.wave - 1)];
        record.bossType1Count = c.c1;
        record.bossType2Count = c.c2;
        record.bossType3Count = c.c3;
        m_bosses->createNewEnemysWithWave(0.0f);

        EXPECT_EQ(m_bosses->m_bossTotal, int(c.types.size()));
        // Fatal on a mismatch, because the loop below indexes the slot list up to types.size() and
        // would read past the end of a shorter one.
        ASSERT_EQ(m_bosses->m_tagCount, int(c.types.size()));
        EXPECT_EQ(m_bosses->m_bodyBatch->getChildrenCount(), c.types.size());
        const auto bosses = bossesBySlot(m_bosses);
        for (std::size_t i = 0; i < c.types.size(); ++i) {
            ASSERT_NE(bosses[i], nullptr);
            EXPECT_EQ(bosses[i]->m_type, c.types[i]);
            EXPECT_EQ(bosses[i]->m_level, c.level);
            EXPECT_EQ(bosses[i]->getZOrder(), 1);
            // The body sits in the batch under the boss's own slot tag.
            EXPECT_EQ(m_bosses->m_bodyBatch->getChildByTag(int(i)), bosses[i]->m_sprite);
            EXPECT_EQ(bosses[i]->m_sprite->getZOrder(), 1);
        }
        // Types that are absent are checked too: for 1, 1, 3 the log must hold two lines for type
        // 1, none for type 2 and one for type 3.
        for (int type = 1; type <= 3; ++type) {
            const int want = int(std::count(c.types.begin(), c.types.end(), type));
            EXPECT_EQ(logCount("bos type: " + std::to_string(type)), want);
        }
        // A second call in the same wave finds its slots handed out and creates nothing.
        m_bosses->createNewEnemysWithWave(0.0f);
        EXPECT_EQ(m_bosses->m_bodyBatch->getChildrenCount(), c.types.size());
        TearDown();
    }
}

// Frees slot 0 while slot 1 is still in use, then adds a third boss, which must take tag 0 and not
// 2. The body sprite in the batch shares the boss's tag, so both have to go before the tag can be
// used again.
TEST_F(FirstBoss, SlotsAreReusedLowestFirstAndDeadBossesRemoved) {
    BoidBossCRoleSprite* a = addBoss(1);
    BoidBossCRoleSprite* b = addBoss(2);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getTag(), 0);
    EXPECT_EQ(b->getTag(), 1);
    // Ends the boss without going through hurt(). The removal itself is left to the next frame,
    // which is why a step follows before the slot is looked at.
    a->setDelayDestroy(0.0f);
    stepFrames(1);
    EXPECT_EQ(m_bosses->bossAtSlot(0), nullptr);
    EXPECT_EQ(m_bosses->m_bodyBatch->getChildByTag(0), nullptr);
    EXPECT_EQ(m_bosses->bossAtSlot(1), b);
    BoidBossCRoleSprite* c = addBoss(3);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getTag(), 0);
    // The count stays at 2 after three creations, since it grows with new slots and not with
    // bosses.
    EXPECT_EQ(m_bosses->m_tagCount, 2);
}

// Nine bosses are added to one arena, three levels for each type, and the level must change none
// of the values in the table. No frame is stepped, so the values are read as creation left them,
// with hit points still at the maximum.
TEST_F(FirstBoss, BodyTypesSetTheirAttributesWhateverTheLevel) {
    struct Case {
        int type;
        const char* frame;
        int maxHP, score, missileInterval;
        float scale;
        bool turret, tail;
    };
    const Case cases[] = {
        {1, "boss_120x160_e01_5o1.png", 510, 55, 3, 0.75f, true, false},
        {2, "boss_197x68_eo02_3.png", 505, 50, 2, 0.75f, false, false},
        {3, "boss_125x270_e03_o61.png", 555, 60, 2, 0.8f, true, true},
    };
    for (const Case& c : cases) {
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " level " << level);
            BoidBossCRoleSprite* b = addBoss(c.type, level);
            ASSERT_NE(b, nullptr);
            // Compares the text of the names; comparing the two char pointers would test addresses
            // instead.
            EXPECT_STREQ(b->m_frameName, c.frame);
            EXPECT_EQ(b->m_maxHP, c.maxHP);
            EXPECT_EQ(b->m_HP, c.maxHP);
            EXPECT_EQ(b->m_score, c.score);
            EXPECT_EQ(b->m_missileType, 1);
            EXPECT_EQ(b->m_missileInterval, c.missileInterval);
            EXPECT_EQ(b->m_missileCount, 1);
            EXPECT_EQ(b->m_salvoMissileType, 2);
            EXPECT_EQ(b->m_salvoInterval, 2);
            EXPECT_EQ(b->m_salvoMissileCount, 4);
            EXPECT_FLOAT_EQ(b->m_stopDistance, 260.0f);
            EXPECT_FLOAT_EQ(b->m_sprite->getScale(), c.scale);
            EXPECT_EQ(b->m_turretPart != nullptr, c.turret);
            EXPECT_EQ(b->m_tailPart != nullptr, c.tail);
            EXPECT_FLOAT_EQ(b->m_maxSpeed, 1.6f);
            EXPECT_FLOAT_EQ(b->m_maxForce, 1.5f);
            EXPECT_FLOAT_EQ(b->m_wanderRadius, 100.0f);
            EXPECT_FLOAT_EQ(b->m_wanderDistance, 300.0f);
            EXPECT_EQ(b->m_seqCount[0], 6);
            EXPECT_EQ(b->m_seqIndex[1], 1);
            // The value is random, so the test can hold it only to its range, with 0 allowed and 1
            // excluded.
            EXPECT_GE(b->m_random1, 0.0f);
            EXPECT_LT(b->m_random1, 1.0f);
        }
    }
    // Body types run from 1 to 3. One below and one above must give a null pointer and not fall
    // back to some other type.
    EXPECT_EQ(BoidBossCRoleSprite::create(0), nullptr);
    EXPECT_EQ(BoidBossCRoleSprite::create(4), nullptr);
}

TEST_F(FirstBoss, StartPointsLieInTheInnerArena) {
    // x = r1 (left + 300) + r2 (right - 300), y = r3 (top - 300) + r4 (bottom + 300).
    for (int i = 0; i < 40; ++i) {
        // The types cycle 1, 2, 3, 1 and so on over the 40 random draws. The bosses are made
        // directly, without the manager, so they take no slot and the position comes from creation
        // alone.
        BoidBossCRoleSprite* b = BoidBossCRoleSprite::create(1 + i % 3);
        ASSERT_NE(b, nullptr);
        const Vec2 p = b->m_sprite->getPosition();
        EXPECT_EQ(b->m_spawnPos, p);
        // The limits are the extremes of the formula above. For x, both factors at 0 give 0 and
        // both near 1 give the sum of the two terms. For y, one factor at 0 and the other near 1
        // gives the lowest or the highest point.
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LT(p.x, float(kLeft + 300) + float(kRight - 300));
        EXPECT_GT(p.y, float(kBottom + 300));
        EXPECT_LT(p.y, float(kTop - 300));
    }
}

// Rotation 90: forward is +x and right is -y, so a part at (a, b) sits at p + (a, -b).
TEST_F(FirstBoss, GlowsAndLaunchPointsFollowTheBody) {
    // With this p, glow 0 of type 1, listed as (30, -20), must come out at (330, 220).
    const Vec2 p(300, 200);
    struct Case {
        int type;
        Vec2 glows[7];  // (a, b) per part index; type 2 uses w below
        int launchFrom[5];  // glow index, or -1 for the extra points checked separately
    };
    const Case cases[] = {
        {1, {{30, -20}, {-36, -15}, {0, -23}, {30, 20}, {-36, 15}, {0, 23}, {-6, 0}}, {1, 4, -1, 0, 3}},
        {2, {{0, -25}, {0, 0}, {0, 0}, {0, 25}, {0, 0}, {0, 0}, {0, 0}}, {1, 4, 0, 3, -1}},
        {3, {{70, 0}, {-50, -28}, {-80, -16}, {40, 0}, {-50, 28}, {-80, 16}, {-5, 0}}, {1, 4, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        BoidBossCRoleSprite* b = addBoss(c.type);
        ASSERT_NE(b, nullptr);
        // The boss is still spawning here and no frame is stepped. place() itself refreshes the
        // parts and the launch points, so the results depend only on this position and rotation.
        place(b, p, 90.0f);
        Vec2 want[7];
        for (int i = 0; i < 7; ++i) want[i] = c.glows[i];
        if (c.type == 2) {
            // Glows 1 and 4 of type 2 sit one glow width outside glows 0 and 3, so their place
            // depends on the sprite's size. A width of 20 would put them at 45 on either side of
            // the centre line.
            const float w = b->m_glowParts[0]->getContentSize().width;
            want[1] = Vec2(0, -(25 + w));
            want[4] = Vec2(0, 25 + w);
        }
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(i);
            ASSERT_NE(b->m_glowParts[i], nullptr);
            EXPECT_EQ(b->getChildByTag(BoidBossCRoleSprite::kGlowTags[i]), b->m_glowParts[i]);
            EXPECT_EQ(b->m_glowParts[i]->getZOrder(), 1);
            expectNear(b->m_glowParts[i]->getPosition(), p + Vec2(want[i].x, -want[i].y));
        }
        for (int k = 0; k < 5; ++k) {
            // A launch point tied to a glow is compared with the glow's actual position, so the
            // two cannot drift apart. Entries of -1 are skipped here and compared with fixed
            // offsets below.
            if (c.launchFrom[k] >= 0) expectNear(b->m_launchPoints[k], b->m_glowParts[c.launchFrom[k]]->getPosition());
        }
        if (c.type == 1) expectNear(b->m_launchPoints[2], p + Vec2(19, 0));
        if (c.type == 2) expectNear(b->m_launchPoints[4], p);
        if (c.type == 3) {
            expectNear(b->m_launchPoints[2], p + Vec2(-30, 0));
            expectNear(b->m_launchPoints[3], p + Vec2(-50, 32));
            expectNear(b->m_launchPoints[4], p + Vec2(-50, -32));
        }
    }
    // The centre glow of type 3 is the large one.
    BoidBossCRoleSprite* big = addBoss(3);
    BoidBossCRoleSprite* small = addBoss(1);
    EXPECT_GT(big->m_glowParts[6]->getContentSize().width, small->m_glowParts[6]->getContentSize().width);
}

// The parts are children of the body sprite, so their positions are in its own unscaled space:
// half the content width across and a fixed height, whatever the body's scale or rotation. A
// height of 0 in the table means that the part must not exist.
TEST_F(FirstBoss, TurretAndTailPartsRideOnTheBody) {
    struct Case {
        int type;
        float turretY, tailY;  // 0: no such part
    };
    for (const Case& c : {Case{1, 102, 0}, Case{2, 0, 0}, Case{3, 92, 17}}) {
        SCOPED_TRACE(c.type);
        BoidBossCRoleSprite* b = addBoss(c.type);
        ASSERT_NE(b, nullptr);
        const float half = b->m_sprite->getContentSize().width * 0.5f;
        for (auto [part, y] : {std::pair{b->m_turretPart, c.turretY}, std::pair{b->m_tailPart, c.tailY}}) {
            if (y == 0) {
                EXPECT_EQ(part, nullptr);
                continue;
            }
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(part->getParent(), b->m_sprite);
            EXPECT_EQ(part->getZOrder(), 2);
            expectNear(part->getPosition(), Vec2(half, y));
            // The part is animated from creation. The death test relies on this when it expects
            // the number of running actions to fall to 0.
            EXPECT_GT(part->getNumberOfRunningActions(), 0u);
        }
    }
}

// Steps to just before and just after the end of the spawn. Until then the boss is hidden, unhurt,
// unmoving and without weapon timers; the same short step must switch all of these over together.
TEST_F(FirstBoss, SpawnHidesTheBodyForTwoAndAHalfSecondsThenStartsTheFight) {
    placePlayer(Vec2(700, 600));
    BoidBossCRoleSprite* b = addBoss(2);
    ASSERT_NE(b, nullptr);
    const Vec2 start = b->m_sprite->getPosition();
    EXPECT_TRUE(b->m_isSpawning);
    EXPECT_FALSE(b->m_sprite->isVisible());
    ASSERT_NE(b->m_spawnSprite, nullptr);
    EXPECT_EQ(b->m_spawnSprite->getParent(), b);
    expectNear(b->m_spawnSprite->getPosition(), start);
    ASSERT_NE(b->m_hpBarFrame, nullptr);
    EXPECT_FALSE(b->m_hpBarFrame->isVisible());

    b->hurt(1000);  // ignored while spawning
    // 149 frames are about 2.48 s, just short of the 2.5 s spawn. The two further frames below
    // bring it to 151, just past it.
    stepFrames(kSpawnFrames - 2);
    EXPECT_TRUE(b->m_isSpawning);
    EXPECT_EQ(b->m_HP, 505);
    EXPECT_EQ(b->m_sprite->getPosition(), start);  // the update does nothing yet
    EXPECT_FALSE(b->isScheduled(&BoidBossCRoleSprite::shootMissile));

    stepFrames(2);
    EXPECT_FALSE(b->m_isSpawning);
    EXPECT_TRUE(b->m_sprite->isVisible());
    EXPECT_TRUE(b->m_hpBarFrame->isVisible());
    // The spawn effect leaves the node tree while m_spawnSprite still points at it, so a non-null
    // pointer does not mean that the effect is still on screen.
    EXPECT_EQ(b->m_spawnSprite->getParent(), nullptr);
    EXPECT_TRUE(b->isScheduled(&BoidBossCRoleSprite::shootMissile));
    EXPECT_TRUE(b->isScheduled(&BoidBossCRoleSprite::shootDelayMissile));
    EXPECT_TRUE(b->isScheduled(&BoidBossCRoleSprite::shoot1By1InSeq_part2));
    stepFrames(30);
    EXPECT_NE(b->m_sprite->getPosition(), start);  // now it chases the player
}

TEST_F(FirstBoss, HPBarSitsUnderTheBodyAndShowsTheHitPointsLeft) {
    BoidBossCRoleSprite* b = addFightingBoss(1, Vec2(300, 200));
    ASSERT_NE(b, nullptr);
    eng::Sprite* frame = b->m_hpBarFrame;
    ASSERT_NE(frame, nullptr);
    // The frame is a child of the boss node and not of the body sprite, so it does not turn or
    // scale with the body. The fill is in turn a child of the frame and moves along with it.
    EXPECT_EQ(b->getChildByTag(100), frame);
    EXPECT_EQ(frame->getZOrder(), 10);
    EXPECT_EQ(frame->getChildByTag(101), b->m_hpBarFill);
    EXPECT_EQ(b->m_hpBarFill->getZOrder(), 11);
    EXPECT_EQ(b->m_hpBarSize, frame->getContentSize());
    const float width = b->m_hpBarSize.width;

    struct Case {
        int hp, maxHP;
        float share;
    };
    // 255 of 510 points show half a bar. With a maximum of 0 there is no share to divide out, and
    // 500 points must then still give a finite width, half the bar.
    for (const Case& c : {Case{510, 510, 1.0f}, Case{255, 510, 0.5f}, Case{500, 0, 0.5f}}) {
        b->m_HP = c.hp;
        b->m_maxHP = c.maxHP;
        b->updateHPBar(0.0f);
        // The share is shown by cutting the fill's texture rectangle in width only; the height
        // must stay that of the whole bar.
        EXPECT_NEAR(b->m_hpBarFill->getTextureRect().size.width, width * c.share, 1e-3f);
        EXPECT_FLOAT_EQ(b->m_hpBarFill->getTextureRect().size.height, b->m_hpBarSize.height);
    }
    // The bounding box includes the body's scale, so the bar follows the size seen on screen. A
    // box 120 high would put the bar 60 below the body's centre, at y 140.
    const float drop = b->m_sprite->getBoundingBox().size.height * 0.5f;
    expectNear(frame->getPosition(), Vec2(300, 200 - drop));
}

// Calls the contact test by hand at chosen places. Touching the body's box is not enough: a glow
// must be touched, and then boss and player lose one point each.
TEST_F(FirstBoss, ContactNeedsAGlowAndCostsBothOnePointPerFrame) {
    BoidBossCRoleSprite* b = addFightingBoss(1, Vec2(300, 200));
    ASSERT_NE(b, nullptr);
    b->unscheduleAllSelectors();  // held still: only the contact test runs below
    m_player->m_hasShield = false;  // a new ship starts shielded
    m_player->unscheduleAllSelectors();
    const int playerHP = m_player->m_HP;

    // On the body's top edge, clear of every glow.
    const eng::Rect body = b->m_sprite->getBoundingBox();
    const float half = m_player->getCollideBox().size.height * 0.5f;
    // Puts the lower edge of the player's box 2 units below the body's top edge. The assertion
    // after it proves the overlap, so the unchanged hit points show that the glows were missed,
    // not the whole boss.
    placePlayer(Vec2(300, body.getMaxY() - 2 + half));
    ASSERT_TRUE(m_player->getCollideBox().intersectsRect(body));
    b->detectCollideWithPlayer();
    EXPECT_EQ(b->m_HP, 510);
    EXPECT_EQ(m_player->m_HP, playerHP);

    // On glow 2: one point each, once per test.
    placePlayer(b->m_glowParts[2]->getPosition());
    b->detectCollideWithPlayer();
    EXPECT_EQ(b->m_HP, 509);
    EXPECT_EQ(m_player->m_HP, playerHP - 1);
    // There is no pause between hits: a second call straight away costs another point on both
    // sides, so the loss grows with the frames spent in contact.
    b->detectCollideWithPlayer();
    EXPECT_EQ(b->m_HP, 508);

    // The shield keeps both from harm.
    m_player->m_hasShield = true;
    b->detectCollideWithPlayer();
    EXPECT_EQ(b->m_HP, 508);
    EXPECT_EQ(m_player->m_HP, playerHP - 2);
}

// Follows a death through its two stages. The killing hit hides the body, stops weapons and
// animations, and pays out score and items at once; m_isDead comes a second later, and the manager
// then removes the boss.
TEST_F(FirstBoss, DeathExplodesScoresDropsTwoItemsAndEndsInRemoval) {
    BoidBossCRoleSprite* b = addFightingBoss(3, Vec2(300, 200));
    ASSERT_NE(b, nullptr);
    const int score = m_player->m_score;
    const std::size_t items = m_items->m_itemBatch->getChildrenCount();
    // Type 3 has 555 points, so 554 leaves exactly one and the body must still be visible. The
    // next single point brings it to 0 and kills it.
    b->hurt(554);
    EXPECT_TRUE(b->m_sprite->isVisible());
    b->hurt(1);
    EXPECT_FALSE(b->m_sprite->isVisible());
    EXPECT_FALSE(b->m_hpBarFrame->isVisible());
    EXPECT_FALSE(b->m_isDead);
    EXPECT_EQ(b->m_lives, -1);
    EXPECT_EQ(m_player->m_score, score + 60);
    EXPECT_EQ(BattleTally::kills(BattleTally::kBoss), 1);
    EXPECT_EQ(played("Music/explosion06.mp3"), 1);
    // The cast gives null both when no child has tag 10 and when that child is not a particle
    // system, so one check covers both.
    EXPECT_NE(dynamic_cast<eng::ParticleSystemQuad*>(b->getChildByTag(10)), nullptr);
    // The boss node lives on for a second after the killing hit. Timers left running would let the
    // hidden boss keep firing during that time.
    EXPECT_FALSE(b->isScheduled(&BoidBossCRoleSprite::shootMissile));
    EXPECT_FALSE(b->isScheduled(&BoidBossCRoleSprite::updateHPBar));
    EXPECT_EQ(b->m_turretPart->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(b->m_tailPart->getNumberOfRunningActions(), 0u);

    ASSERT_EQ(m_items->m_itemBatch->getChildrenCount(), items + 2);
    // Each drop may lie up to 16 units from the boss on either axis. The loop visits the whole
    // batch, so it holds only while no older item lies elsewhere.
    for (eng::Node* item : m_items->m_itemBatch->getChildren()) {
        EXPECT_LE(std::fabs(item->getPosition().x - 300.0f), 16.0f);
        EXPECT_LE(std::fabs(item->getPosition().y - 200.0f), 16.0f);
    }

    // A hidden body takes no more damage: the boss cannot die twice.
    b->hurt(100);
    EXPECT_EQ(b->m_HP, 0);
    EXPECT_EQ(BattleTally::kills(BattleTally::kBoss), 1);

    // 59 frames are about 0.98 s, still inside the one-second delay.
    stepFrames(59);
    EXPECT_FALSE(b->m_isDead);
    stepFrames(2);  // 1 s after the death: dead, and removed at the manager's next frame
    stepFrames(1);
    EXPECT_EQ(m_bosses->bossAtSlot(0), nullptr);
    EXPECT_EQ(m_bosses->m_bodyBatch->getChildrenCount(), 0u);
}

// Four living bosses show no arrows; removing one brings the count to three and the arrows appear.
// The bosses' own selectors are off, so the arrows have to be driven from outside the boss.
TEST_F(FirstBoss, ArrowsPointAtTheBossesOnceThreeOrFewerAreLeft) {
    placePlayer(Vec2(-200, -300));
    // Seen from the player at (-200, -300), the first two are over 1100 units away, and the third
    // is about 112 away, inside the 350 limit that hides an arrow. The fourth is the one removed.
    const Vec2 at[4] = {Vec2(600, 500), Vec2(500, 600), Vec2(-100, -250), Vec2(700, 0)};
    BoidBossCRoleSprite* b[4];
    for (int i = 0; i < 4; ++i) {
        b[i] = addFightingBoss(2, at[i]);
        ASSERT_NE(b[i], nullptr);
        b[i]->unscheduleAllSelectors();
    }
    stepFrames(1);
    for (auto* boss : b) EXPECT_EQ(boss->m_directionArrow, nullptr);

    b[3]->setDelayDestroy(0.0f);
    stepFrames(1);  // removed
    stepFrames(1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        eng::Sprite* arrow = b[i]->m_directionArrow;
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(b[i]->getChildByTag(20), arrow);
        EXPECT_FLOAT_EQ(arrow->getScale(), 0.65f);
        const Vec2 d = at[i] - playerPos();
        if (d.length() <= 350.0f) {
            EXPECT_FALSE(arrow->isVisible());
            continue;
        }
        EXPECT_TRUE(arrow->isVisible());
        // The arrow stands 150 units from the player on the line to the boss. For the boss at
        // (600, 500) the offset is (800, 800), about 1131 long, which puts the arrow near (-93.9,
        // -193.9).
        const Vec2 want = playerPos() + d * (150.0f / d.length());
        expectNear(arrow->getPosition(), want, 1e-2f);
        EXPECT_NEAR(arrow->getRotation(), b[i]->getFaceTargeAngle(want, at[i]), 1e-2f);
    }
    EXPECT_FALSE(b[2]->m_directionArrow->isVisible());  // 158 units away
}

TEST_F(FirstBoss, TheLastBossHidesItsArrowBeforeItGoes) {
    BoidBossCRoleSprite* b = addFightingBoss(1, Vec2(600, 500));
    ASSERT_NE(b, nullptr);
    b->unscheduleAllSelectors();
    stepFrames(1);
    eng::Sprite* arrow = b->m_directionArrow;
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->isVisible());
    // Holds the arrow past the removal of its boss, since the checks below still read it. They are
    // non-fatal, so the matching release() is reached even if one fails.
    arrow->retain();
    b->hurt(510);
    stepFrames(62);
    EXPECT_EQ(m_bosses->m_bodyBatch->getChildrenCount(), 0u);
    EXPECT_EQ(arrow->getParent(), nullptr);
    EXPECT_FALSE(arrow->isVisible());
    arrow->release();
}

TEST_F(FirstBoss, BulletsHitOnlyTheGlowsAndTheFlockComesFirst) {
    BoidBossCRoleSprite* b = addFightingBoss(1, Vec2(300, 200));
    ASSERT_NE(b, nullptr);
    b->unscheduleAllSelectors();
    placePlayer(Vec2(-200, -300));

    // Through the body's edge beside every glow: no damage, the bullet flies on.
    const eng::Rect body = b->m_sprite->getBoundingBox();
    // Starts 3 units inside the left edge of the body's box and 40 below it, then flies straight
    // up through the box.
    m_bullets->createBulletByVector(0, 1, 1, body.getMinX() + 3, body.getMinY() - 40, 1, 1, 1, Vec2(0, 1));
    stepFrames(40);
    EXPECT_EQ(b->m_HP, 510);

    // Straight at glow 2.
    const Vec2 g = b->m_glowParts[2]->getPosition();
    m_bullets->createBulletByVector(0, 1, 1, g.x, g.y - 30, 1, 1, 1, Vec2(0, 1));
    stepFrames(10);
    // Exactly one point is lost over the ten frames, so the bullet must not count again on a later
    // frame or on a second glow.
    EXPECT_EQ(b->m_HP, 509);
}

TEST_F(FirstBoss, MissilesBombsAndTheSkillFindTheGlows) {
    BoidBossCRoleSprite* b = addFightingBoss(1, Vec2(300, 200));
    ASSERT_NE(b, nullptr);
    b->unscheduleAllSelectors();
    const Vec2 g0 = b->m_glowParts[0]->getPosition();

    // A homing missile in range aims at the first glow in tag order (tag 31 = part 0).
    KXMissileSprite* missile = KXMissileSprite::create(0, 1, 1, 1, 300, 60, Vec2(0, 1));
    ASSERT_NE(missile, nullptr);
    m_missiles->m_missileBatch->addChild(missile->m_sprite, 1, 0);
    m_missiles->addChild(missile, 1, 0);
    missile->unscheduleAllSelectors();
    expectNear(missile->detectTargetPos(0.0f), g0);
    // On a glow it deals 3 once for the boss.
    missile->m_sprite->setPosition(b->m_glowParts[6]->getPosition());
    missile->checkCollide(0.0f);
    EXPECT_EQ(b->m_HP, 507);
    EXPECT_FALSE(missile->m_sprite->isVisible());

    // The special skill's blast covers the boss: 24 once.
    KXSpecSkillSprite* blast = KXSpecSkillSprite::create(0, 1, 0, 0, 300, 200, Vec2(0, 1));
    ASSERT_NE(blast, nullptr);
    // The blast reaches several glows but must count once for the boss: 507 less 24 leaves 483.
    blast->checkBlastHits();
    EXPECT_EQ(b->m_HP, 483);

    // A bomb's blast catches the boss by its body: 3.
    KXBombSprite* bomb = KXBombSprite::create(0, 1, 1, 1, 300, 200, 1, 1, 1, Vec2(0, 1));
    ASSERT_NE(bomb, nullptr);
    m_bombs->m_bombBatch->addChild(bomb->m_sprite, 1, 0);
    m_bombs->addChild(bomb, 1, 0);
    const int before = b->m_HP;
    stepFrames(3);
    // An upper limit and not an exact value: the bomb runs for three frames, and the test asks
    // only that at least one hit of 3 has landed.
    EXPECT_LE(b->m_HP, before - 3);
}

}  // namespace
}  // namespace bosstest
