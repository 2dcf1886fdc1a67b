// Boss weapons: the ring shots by body type and level, the one-by-one bursts from launch points
// 3 and 4, the aim with lead, the paired missiles and their range, the indexed salvo, the
// staggered start of fire and its end at death; and the escorts of body type 3.
#include "BossWorld.h"
#include "EliteEnemySprite.h"
#include "KXBossBulletSprite.h"
#include "KXEnemyMissileSprite.h"

namespace bosstest {
namespace {

using BossWeapons = BossWorld;
using testsupport::stepFrames;

// Returns the bullets of one pattern in the manager's child order, which the tests take as firing
// order: the last is the newest. The manager keeps ownership, so the list should be fetched anew
// after frames have run.
std::vector<KXBossBulletSprite*> bossBullets(const KXBossBulletManager* m, int pattern) {
    std::vector<KXBossBulletSprite*> out;
    for (eng::Node* n : m->getChildren()) {
        auto* b = dynamic_cast<KXBossBulletSprite*>(n);
        if (b && b->m_pattern == pattern) out.push_back(b);
    }
    return out;
}

// Kept in child order like the bullets, so that entry i can be matched with launch point or salvo
// index i.
std::vector<KXEnemyMissileSprite*> missiles(const KXEnemyMissileManager* m) {
    std::vector<KXEnemyMissileSprite*> out;
    for (eng::Node* n : m->getChildren()) {
        if (auto* e = dynamic_cast<KXEnemyMissileSprite*>(n)) out.push_back(e);
    }
    return out;
}

TEST_F(BossWeapons, RingsGrowWithTheLevelAndLeaveLaunchPointTwoTowardThePlayer) {
    struct Case {
        int type, level, ring;
    };
    // Type 1 fires 8 + 3 × level bullets (11, 14, 17) and type 3 fires 8 + 2 × level (10, 12, 14).
    const Case cases[] = {{1, 1, 11}, {1, 2, 14}, {1, 3, 17}, {3, 1, 10}, {3, 2, 12}, {3, 3, 14}, {2, 1, 10}};
    placePlayer(Vec2(300, 500));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " level " << c.level);
        BoidBossCRoleSprite* b = addStillBoss(c.type, Vec2(300, 100));
        ASSERT_NE(b, nullptr);
        b->m_level = c.level;
        // All cases share one arena, where bullets of earlier rings may still fly, so the ring is
        // measured as growth over this count.
        const std::size_t before = bossBullets(m_bossBullets, 3).size();
        b->makeTurretPartShoot360(0.0f);
        const auto ring = bossBullets(m_bossBullets, 3);
        ASSERT_EQ(ring.size(), before + std::size_t(c.ring));
        const KXBossBulletSprite* last = ring.back();
        EXPECT_EQ(last->m_speedDivisor, 1);
        EXPECT_EQ(last->m_variant, 1);
        EXPECT_NEAR(last->m_bearing, 0.0f, 1e-3f);  // straight up at the player
        // Retires this boss before the next case puts another on the same spot.
        b->setDelayDestroy(0.0f);
        stepFrames(1);
    }
}

TEST_F(BossWeapons, BurstsLeaveOneByOneFromLaunchPointsThreeAndFourAfterThreeSeconds) {
    placePlayer(Vec2(700, 600));
    for (int level : {1, 3}) {
        SCOPED_TRACE(level);
        // Each level gets a fresh arena, so the bullet counts start from zero. The framework also
        // calls SetUp and TearDown around the whole test, so both must bear being run again.
        SetUp();
        placePlayer(Vec2(700, 600));
        BoidBossCRoleSprite* b = addStillBoss(2, Vec2(0, 0), 90.0f);
        ASSERT_NE(b, nullptr);
        b->m_level = level;
        b->makeBulletShoot();
        // Has to follow makeBulletShoot, which sets up the firing; otherwise scheduled ticks could
        // add to the ones counted here.
        b->unscheduleAllSelectors();  // the test drives the 0.01 s ticks itself
        // Nine bullets at level 1, thirteen at level 3.
        const int burst = 2 * level + 7;
        EXPECT_EQ(b->m_seqCount[0], burst);
        EXPECT_EQ(b->m_seqCount[1], burst);

        // Nothing for the first 3 s, then one bullet every 0.04 s (0.05 s where the float timer
        // rounds the 0.04 gap just short) until the burst is out.
        for (int i = 0; i < 299; ++i) b->shoot1By1InSeq(0.01f);
        EXPECT_TRUE(bossBullets(m_bossBullets, 6).empty());
        int ticks = 0;
        // The cap of 200 ticks ends the loop if the burst never completes; the size check after it
        // then fails instead of the test hanging.
        while (int(bossBullets(m_bossBullets, 6).size()) < burst && ticks < 200) {
            b->shoot1By1InSeq(0.01f);
            ++ticks;
        }
        EXPECT_EQ(int(bossBullets(m_bossBullets, 6).size()), burst);
        // A burst of 9 has 8 gaps of 4 or 5 ticks, plus one or two ticks for the first bullet: 33
        // to 42 ticks in all. A burst of 13 takes 49 to 62.
        EXPECT_GE(ticks, 4 * (burst - 1) + 1);
        EXPECT_LE(ticks, 5 * (burst - 1) + 2);
        // The next tick past the burst restarts the count and the 3 s pause.
        for (int i = 0; i < 5; ++i) b->shoot1By1InSeq(0.01f);
        EXPECT_EQ(b->m_seqIndex[0], 1);
        EXPECT_LT(b->m_seqTimer[0], 0.1f);
        EXPECT_EQ(int(bossBullets(m_bossBullets, 6).size()), burst);
        // No frame has been stepped since the shots, so the bullets still lie close to their
        // launch point.
        for (KXBossBulletSprite* s : bossBullets(m_bossBullets, 6))
            EXPECT_LE(s->m_sprite->getPosition().distance(b->m_launchPoints[3]), 12.0f);

        // Sequence B has its own state and leaves from launch point 4.
        for (int i = 0; i < 400; ++i) b->shoot1By1InSeq_part2(0.01f);
        const auto all = bossBullets(m_bossBullets, 6);
        ASSERT_EQ(int(all.size()), 2 * burst);
        // The first entries belong to sequence A; those from index burst on are the ones just
        // fired.
        for (std::size_t i = std::size_t(burst); i < all.size(); ++i)
            EXPECT_LE(all[i]->m_sprite->getPosition().distance(b->m_launchPoints[4]), 12.0f);
        TearDown();
    }
}

TEST_F(BossWeapons, AimLeadsAMovingPlayerByTheLevel) {
    BoidBossCRoleSprite* b = addStillBoss(1, Vec2(0, 0));
    ASSERT_NE(b, nullptr);
    placePlayer(Vec2(300, 400));
    // With the boss at the origin and the ship standing still, (300, 400) has length 500, hence
    // (0.6, 0.8).
    expectNear(b->getToPlayerVector(), Vec2(0.6f, 0.8f));
    struct Case {
        int level;
        float lead;
    };
    // The lead counts steps of the ship. It doubles from level to level up to 3, and level 4 shows
    // the value used outside those levels.
    for (const Case& c : {Case{1, 9}, Case{2, 18}, Case{3, 36}, Case{4, 5}}) {
        SCOPED_TRACE(c.level);
        b->m_level = c.level;
        m_player->m_moveStep = Vec2(2.0f, -1.0f);
        // At level 1 the aim point is (300 + 2 × 9, 400 - 9) = (318, 391), then scaled to unit
        // length.
        const Vec2 aim = Vec2(300, 400) + Vec2(2.0f, -1.0f) * c.lead;
        expectNear(b->getToPlayerVector(), aim * (1.0f / aim.length()), 1e-5f);
    }
}

TEST_F(BossWeapons, PairedMissilesOnlyWithinSixHundred) {
    struct Case {
        int type;
        Vec2 player;
        std::vector<int> points;  // launch points fired from
    };
    // The boss stands at y 100, so player y 699 is 599 away and draws fire, while 700 is exactly
    // 600 away and does not: the limit itself is out of range.
    const std::vector<Case> cases = {
        {1, Vec2(300, 500), {0, 1}},
        {2, Vec2(300, 500), {0, 1, 2, 3}},
        {3, Vec2(300, 699), {0, 1}},
        {1, Vec2(300, 700), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " player y " << c.player.y);
        SetUp();
        placePlayer(c.player);
        BoidBossCRoleSprite* b = addStillBoss(c.type, Vec2(300, 100));
        ASSERT_NE(b, nullptr);
        b->shootMissile(0.0f);
        const auto fired = missiles(m_enemyMissiles);
        // Must stop the test on a mismatch, since the loop uses the same index for both lists.
        ASSERT_EQ(fired.size(), c.points.size());
        for (std::size_t i = 0; i < fired.size(); ++i) {
            EXPECT_EQ(fired[i]->m_missileType, 1);
            EXPECT_EQ(fired[i]->m_groupCount, 1);
            expectNear(fired[i]->m_launchDir, Vec2(0, 1), 1e-5f);
            EXPECT_LE(fired[i]->m_sprite->getPosition().distance(b->m_launchPoints[c.points[i]]), 1.0f);
        }
        TearDown();
    }
}

TEST_F(BossWeapons, IndexedSalvoLeavesTheBodyATenthOfASecondApartEvenOutOfRange) {
    placePlayer(Vec2(300, 1100));  // beyond the paired missiles' range
    BoidBossCRoleSprite* b = addStillBoss(2, Vec2(300, 100));
    ASSERT_NE(b, nullptr);
    b->shootDelayMissile(0.0f);
    EXPECT_TRUE(b->isScheduled(&BoidBossCRoleSprite::shootMissileWithIndex));
    std::vector<int> seenAtFrame;
    // Four missiles need about 24 frames. Running on to 40 leaves time for a fifth to show if the
    // salvo failed to stop.
    for (int f = 1; f <= 40; ++f) {
        const std::size_t before = missiles(m_enemyMissiles).size();
        stepFrames(1);
        // A frame is noted once however many missiles appear in it, so four entries for four
        // missiles prove that no two left together.
        if (missiles(m_enemyMissiles).size() > before) seenAtFrame.push_back(f);
    }
    const auto fired = missiles(m_enemyMissiles);
    ASSERT_EQ(fired.size(), 4u);
    ASSERT_EQ(seenAtFrame.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(fired[i]->m_missileType, 2);
        EXPECT_EQ(fired[i]->m_groupCount, 4);
        EXPECT_EQ(fired[i]->m_groupIndex, int(i));
        // A tenth of a second is 6 frames, so launches are due at frames 6, 12, 18 and 24; one
        // frame of slack covers timer rounding.
        EXPECT_NEAR(seenAtFrame[i], 6 * (int(i) + 1), 1);
    }
    // The index is back at 0 and the selector gone, so the next salvo starts from its first
    // missile.
    EXPECT_EQ(b->m_salvoIndex, 0);
    EXPECT_FALSE(b->isScheduled(&BoidBossCRoleSprite::shootMissileWithIndex));
}

TEST_F(BossWeapons, RandomDelaysStaggerTheFirstShotsAndDeathEndsTheFire) {
    placePlayer(Vec2(300, 400));
    BoidBossCRoleSprite* early = addBoss(1);
    BoidBossCRoleSprite* late = addBoss(1);
    ASSERT_TRUE(early && late);
    // Fixed delays replace the random ones before clearSpawnAnimate starts the weapons; set later,
    // they would come too late for the first shots.
    early->m_random1 = 0.1f;
    late->m_random1 = 0.9f;
    place(early, Vec2(300, 100));
    place(late, Vec2(0, 100));
    for (auto* b : {early, late}) {
        b->clearSpawnAnimate(0.0f);
        b->unscheduleUpdate();  // stands still; its weapons run
    }
    // The salvos start r1 s after the spawn: at 0.3 s only the early boss is in its salvo.
    stepFrames(18);
    EXPECT_TRUE(early->isScheduled(&BoidBossCRoleSprite::shootMissileWithIndex));
    EXPECT_GT(early->m_salvoIndex, 0);
    EXPECT_FALSE(late->isScheduled(&BoidBossCRoleSprite::shootMissileWithIndex));
    EXPECT_EQ(late->m_salvoIndex, 0);
    // The late boss begins at 0.9 s. The check has to fall inside its salvo, because the selector
    // is dropped once the last missile is out.
    stepFrames(54);  // 1.2 s
    EXPECT_TRUE(late->isScheduled(&BoidBossCRoleSprite::shootMissileWithIndex));

    // Death cancels every weapon schedule.
    early->hurt(10000);
    for (auto fn : {&BoidBossCRoleSprite::shootMissile, &BoidBossCRoleSprite::shootDelayMissile,
                    &BoidBossCRoleSprite::makeTurretPartShoot360, &BoidBossCRoleSprite::shootMissileWithIndex})
        EXPECT_FALSE(early->isScheduled(fn));
    // Schedules belong to each boss, so one death leaves the other's fire running.
    EXPECT_TRUE(late->isScheduled(&BoidBossCRoleSprite::makeTurretPartShoot360));
}

TEST_F(BossWeapons, TypeThreeReleasesThreeEscortsEveryFiveSeconds) {
    BoidBossCRoleSprite* b = addStillBoss(3, Vec2(300, 100), 0.0f);
    ASSERT_NE(b, nullptr);
    // The timer reaches exactly 5 and nothing is born; 0.01 more passes the limit. It then
    // restarts from 0 and does not carry the 0.01 over.
    b->makeNewBorn(5.0f);
    EXPECT_EQ(m_elites->m_newbornTagCount, 0);  // not yet above 5 s
    b->makeNewBorn(0.01f);
    EXPECT_FLOAT_EQ(b->m_newbornTimer, 0.0f);
    ASSERT_EQ(m_elites->m_newbornTagCount, 3);
    const Vec2 centre = b->m_glowParts[6]->getPosition();
    // Newborns have their own tag range starting at kNewbornTagBase, so this fetches the first of
    // the three.
    const EliteEnemySprite* first = m_elites->eliteAt(EliteEnemyManager::kNewbornTagBase);
    ASSERT_NE(first, nullptr);
    EXPECT_GE(first->m_type, 1);
    EXPECT_LE(first->m_type, 3);
    // Newborns come out around the point, within their own size of it.
    EXPECT_LE(first->m_sprite->getPosition().distance(centre), first->m_sprite->getContentSize().width);
}

}  // namespace
}  // namespace bosstest
