// Wave elites: creation from the record (counts, types, levels, the endless bonus, tags and their
// reuse, the wave chain's delay), spawning, the movement of each type, separation, the aimed
// sequences, contact, arrows, the collision box, death with its score, drops and the kill count.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BattleTally.h"
#include "EliteArena.h"
#include "KXBonusItemSprite.h"
#include "PlayerTargets.h"

namespace enemytest {
namespace {

using Elites = EliteArena;

std::vector<EliteEnemySprite*> waveElites(const EliteEnemyManager* m) {
    std::vector<EliteEnemySprite*> out;
    for (int t = 0; t < m->m_tagCount; ++t)
        if (EliteEnemySprite* e = m->eliteAt(t)) out.push_back(e);
    return out;
}

void setEliteCounts(BoidGamePlaySceneWave& w, int c1, int c2, int c3, int c4, int c5) {
    w.eliteType1Count = c1;
    w.eliteType2Count = c2;
    w.eliteType3Count = c3;
    w.eliteType4Count = c4;
    w.eliteType5Count = c5;
}

TEST_F(Elites, TheRecordGivesCountsTypesAndLevel) {
    struct Case {
        int index;  // record index; the wave in play is index + 1
        int level;
    };
    const Case cases[] = {{5, 1}, {40, 1}, {41, 2}, {95, 2}, {96, 3}, {110, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index);
        BoidGamePlaySceneInfo& info = sceneInfo(c.index + 1);
        setEliteCounts(*info.getWaveAtIndex(c.index), 1, 0, 2, 0, 1);
        m_elites->m_tagCount = 0;
        m_elites->createNewEnemysWithWave(0);
        EXPECT_EQ(m_elites->m_eliteTotal, 4);
        const std::vector<EliteEnemySprite*> made = waveElites(m_elites);
        ASSERT_EQ(made.size(), 4u);
        // Created type by type, each under the next tag.
        const int types[] = {1, 3, 3, 5};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(made[i]->m_type, types[i]);
            EXPECT_EQ(made[i]->m_level, c.level);
            EXPECT_EQ(m_elites->m_eliteBatch->getChildByTag(i), made[i]->m_sprite);
        }
        for (EliteEnemySprite* e : made) m_elites->removeChild(e, true);
        m_elites->m_eliteBatch->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(Elites, EmptyRecordsAndUsedTagsCreateNothing) {
    BoidGamePlaySceneInfo& info = sceneInfo(7);
    setEliteCounts(*info.getWaveAtIndex(6), 0, 0, 0, 0, 0);
    m_elites->createNewEnemysWithWave(0);
    EXPECT_EQ(m_elites->m_eliteTotal, 0);
    EXPECT_EQ(m_elites->m_eliteBatch->getChildrenCount(), 0u);

    setEliteCounts(*info.getWaveAtIndex(6), 0, 0, 0, 0, 1);
    m_elites->createNewEnemysWithWave(0);
    ASSERT_EQ(waveElites(m_elites).size(), 1u);
    EXPECT_EQ(waveElites(m_elites)[0]->m_type, 5);
    // A second request while the tags already cover the total adds no elite.
    m_elites->createNewEnemysWithWave(0);
    EXPECT_EQ(m_elites->m_eliteBatch->getChildrenCount(), 1u);
}

TEST_F(Elites, EndlessWavesAddTheBonusToOneRandomType) {
    // getWaveAtIndex(160) repeats a record of the table's later half.
    BoidGamePlaySceneInfo& info = sceneInfo(161);
    setEliteCounts(*info.getWaveAtIndex(160), 1, 1, 1, 1, 1);
    std::set<int> grown;
    for (int round = 0; round < 12; ++round) {
        m_elites->m_tagCount = 0;
        m_elites->createNewEnemysWithWave(0);
        EXPECT_EQ(m_elites->m_eliteTotal, 7);  // 5 + 160 / 80
        int perType[6] = {};
        for (EliteEnemySprite* e : waveElites(m_elites)) {
            ++perType[e->m_type];
            EXPECT_EQ(e->m_level, 3);
        }
        for (int t = 1; t <= 5; ++t) {
            if (perType[t] == 3) grown.insert(t);
            else EXPECT_EQ(perType[t], 1);
        }
        for (EliteEnemySprite* e : waveElites(m_elites)) m_elites->removeChild(e, true);
        m_elites->m_eliteBatch->removeAllChildrenWithCleanup(true);
    }
    EXPECT_GE(grown.size(), 2u);  // the type is drawn afresh each wave
}

TEST_F(Elites, AttributesOfEachTypeAndLevel) {
    struct Case {
        int type, level, hp, score, bulletType, perVolley;
        float maxSpeed;
    };
    const Case cases[] = {
        {1, 1, 8, 2, 1, 1, 2.0f},   {1, 3, 14, 2, 1, 2, 2.0f},  {2, 1, 8, 2, 2, 1, 3.5f},
        {2, 3, 14, 2, 2, 5, 3.5f},  {3, 1, 16, 3, 21, 1, 2.0f}, {3, 2, 21, 3, 21, 1, 2.0f},
        {4, 1, 9, 3, 4, 9, 2.0f},   {4, 3, 17, 3, 4, 15, 2.0f}, {5, 2, 14, 2, 1, 2, 3.0f},
        {5, 0, 10, 2, 1, 1, 3.0f},  // a level below 1 counts as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " level " << c.level);
        EliteEnemySprite* e = activeElite(c.type, c.level, {700, 0});
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->m_maxHP, c.hp);
        EXPECT_EQ(e->m_HP, c.hp);
        EXPECT_EQ(e->m_score, c.score);
        // Bullet type and volley size as the weapon set them when the spawn ended.
        EXPECT_EQ(e->m_bulletType, c.bulletType);
        EXPECT_EQ(e->m_bulletLevel, c.perVolley);
        EXPECT_FLOAT_EQ(e->m_maxSpeed, c.maxSpeed);
        EXPECT_FLOAT_EQ(e->m_sprite->getScale(), 0.5f);
        EXPECT_EQ(e->m_collideWidth, int(e->m_sprite->getContentSize().width * 0.5f));
        e->hurt(100);
    }
    EXPECT_EQ(EliteEnemySprite::create(0, 1), nullptr);
    EXPECT_EQ(EliteEnemySprite::create(6, 1), nullptr);
}

TEST_F(Elites, SpawnLastsTwoSecondsInsideTheInsetArena) {
    for (int i = 0; i < 20; ++i) {
        EliteEnemySprite* e = m_elites->addEnemyWithAnimate(1 + i % 5, 1);
        ASSERT_NE(e, nullptr);
        const eng::Vec2 p = e->m_sprite->getPosition();
        // Four draws: x = u1 (left + 200) + u2 (right - 200), y = u3 (top - 200) + u4 (bottom + 200).
        const float ax = kLeft + 200, bx = kRight - 200, ay = kTop - 200, by = kBottom + 200;
        EXPECT_GE(p.x, std::min(0.0f, ax) + std::min(0.0f, bx));
        EXPECT_LE(p.x, std::max(0.0f, ax) + std::max(0.0f, bx));
        EXPECT_GE(p.y, std::min(0.0f, ay) + std::min(0.0f, by));
        EXPECT_LE(p.y, std::max(0.0f, ay) + std::max(0.0f, by));
        EXPECT_EQ(e->m_spawnPos, p);
    }
    EliteEnemySprite* e = waveElites(m_elites).front();
    const eng::Vec2 start = e->m_sprite->getPosition();
    testsupport::stepFrames(60);
    EXPECT_TRUE(e->m_isSpawning);
    EXPECT_FALSE(e->m_sprite->isVisible());
    EXPECT_NE(e->m_spawnSprite->getParent(), nullptr);
    EXPECT_EQ(e->m_sprite->getPosition(), start);  // does not move while spawning
    const int hp = e->m_HP;
    e->hurt(100);  // cannot be hit yet
    EXPECT_EQ(e->m_HP, hp);
    testsupport::stepFrames(kEliteSpawnFrames - 60);
    EXPECT_FALSE(e->m_isSpawning);
    EXPECT_TRUE(e->m_sprite->isVisible());
    EXPECT_EQ(e->m_spawnSprite->getParent(), nullptr);
}

TEST_F(Elites, TagsOfRemovedElitesAreReusedLowestFirst) {
    std::vector<EliteEnemySprite*> made;
    for (int i = 0; i < 3; ++i) made.push_back(activeElite(1, 1, {600.0f + 40.0f * i, 0}));
    ASSERT_EQ(m_elites->m_tagCount, 3);
    made[1]->hurt(100);
    testsupport::stepFrames(62);  // dying for 1 s, then removed
    EXPECT_EQ(m_elites->eliteAt(1), nullptr);
    EXPECT_EQ(m_elites->m_eliteBatch->getChildByTag(1), nullptr);
    EliteEnemySprite* again = m_elites->addEnemyWithAnimate(2, 1);
    EXPECT_EQ(m_elites->eliteAt(1), again);
    EXPECT_EQ(m_elites->m_tagCount, 3);
    m_elites->addEnemyWithAnimate(2, 1);
    EXPECT_EQ(m_elites->m_tagCount, 4);
}

TEST_F(Elites, TheWaveChainBringsTheElitesFiveAndAHalfSecondsAfterTheClear) {
    BoidGamePlaySceneInfo& info = sceneInfo(6);
    // The flock manager has advanced the wave to 6; its record is index 5.
    setEliteCounts(*info.getWaveAtIndex(5), 0, 2, 0, 0, 0);
    setEliteCounts(*info.getWaveAtIndex(6), 0, 0, 0, 5, 0);
    // Keep the flock manager from starting waves of its own.
    m_flock->unscheduleAllSelectors();
    m_elites->m_tagCount = 4;  // stale tags of the last wave
    testsupport::stepFrames(1);
    EXPECT_EQ(m_elites->m_tagCount, 0);
    // A clear arena on every frame does not push the start back.
    testsupport::stepFrames(328);
    EXPECT_EQ(m_elites->m_eliteBatch->getChildrenCount(), 0u);
    testsupport::stepFrames(3);
    ASSERT_EQ(m_elites->m_eliteBatch->getChildrenCount(), 2u);
    EXPECT_EQ(waveElites(m_elites)[0]->m_type, 2);
    // The spawning elites already hold the next wave back.
    EXPECT_FALSE(info.checkNextWaveStart());
}

TEST_F(Elites, SeekersCloseInThenBrakeNearThePlayer) {
    for (int type : {1, 3, 4}) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        EliteEnemySprite* e = activeElite(type, 1, {400, 300});
        testsupport::stepFrames(1);
        EXPECT_NEAR(e->m_velocity.length(), 2.0f, 1e-4f);
        const eng::Vec2 toPlayer = BoidWithSprite::normalize(playerPos() - e->m_sprite->getPosition());
        EXPECT_NEAR(e->m_velocity.x, toPlayer.x * 2.0f, 0.02f);
        // Faces the player.
        const eng::Vec2 d = playerPos() - e->m_sprite->getPosition();
        EXPECT_NEAR(e->m_sprite->getRotation(), unitHeadingOfVector(d.x, d.y), 1e-3f);
        const float before = distanceOf(e);
        testsupport::stepFrames(30);
        EXPECT_NEAR(before - distanceOf(e), 60.0f, 1.0f);
        // Inside 200 the brake (3.5 / distance per frame) stops it short of the player, at about
        // 200 e^(-2 / 3.5), and it stays stopped while the player is within 200.
        testsupport::stepFrames(240);
        EXPECT_NEAR(distanceOf(e), 113.0f, 8.0f);
        EXPECT_EQ(e->m_velocity, eng::Vec2());
        e->hurt(100);
        testsupport::stepFrames(62);
    }
}

TEST_F(Elites, TypeTwoOrbitsInsideItsRingAndIsPushedOutCloser) {
    // Beyond 250: straight at the player at 3.5 per frame.
    EliteEnemySprite* e = activeElite(2, 1, {0, 500});
    testsupport::stepFrames(1);
    EXPECT_NEAR(e->m_velocity.length(), 3.5f, 1e-4f);
    EXPECT_LT(e->m_velocity.y, -3.49f);

    // Between 150 and 250: round the player in the sense it already turns.
    moveTo(e, playerPos() + eng::Vec2(200, 0));
    e->m_velocity = eng::Vec2(0, 1);  // counter-clockwise round the player
    double swept = 0.0;
    eng::Vec2 last = e->m_sprite->getPosition() - playerPos();
    for (int frame = 0; frame < 120; ++frame) {
        testsupport::stepFrames(1);
        const eng::Vec2 now = e->m_sprite->getPosition() - playerPos();
        swept += std::atan2(double(last.x) * now.y - double(last.y) * now.x, double(last.x) * now.x + double(last.y) * now.y);
        last = now;
        EXPECT_GT(now.length(), 140.0f);
        EXPECT_LT(now.length(), 260.0f);
    }
    EXPECT_GT(swept, 1.0);  // well over a sixth of a turn, counter-clockwise

    // Closer than 150: pushed outwards.
    moveTo(e, playerPos() + eng::Vec2(-60, 0));
    e->m_velocity = eng::Vec2();
    const float before = distanceOf(e);
    testsupport::stepFrames(10);
    EXPECT_GT(distanceOf(e), before);
}

TEST_F(Elites, TypeFiveSeeksFromAfarAndKeepsAway) {
    EliteEnemySprite* e = activeElite(5, 1, {-500, 0});
    testsupport::stepFrames(1);
    EXPECT_NEAR(e->m_velocity.length(), 2.0f, 1e-4f);
    EXPECT_GT(e->m_velocity.x, 1.99f);
    moveTo(e, playerPos() + eng::Vec2(-100, 0));
    e->m_velocity = eng::Vec2(1, 0);  // heading in
    const float before = distanceOf(e);
    testsupport::stepFrames(20);
    EXPECT_GT(distanceOf(e), before);
    EXPECT_LE(e->m_velocity.lengthSquared(), 9.0f + 1e-3f);  // cut to its max speed, 3
}

TEST_F(Elites, SeparationPushesFromWaveElitesAndHarderFromNewborns) {
    const std::vector<EliteEnemySprite*> made = activeElites(3, 1);
    EliteEnemySprite* a = made[0];
    EliteEnemySprite* b = made[1];
    moveTo(a, playerPos() + eng::Vec2(700, 0));
    moveTo(b, playerPos() + eng::Vec2(700, 10));
    moveTo(made[2], playerPos() + eng::Vec2(700, 40));  // beyond the radius of 20
    a->m_acceleration = eng::Vec2();
    a->separateFromOthers();
    // One neighbour 10 below: (0, -1) / 10, times 1.6.
    EXPECT_NEAR(a->m_acceleration.x, 0.0f, 1e-5f);
    EXPECT_NEAR(a->m_acceleration.y, -0.16f, 1e-5f);

    EliteEnemySprite* born = m_elites->addBornEnemys(1, playerPos());
    ASSERT_NE(born, nullptr);
    born->m_sprite->setPosition(a->m_sprite->getPosition() + eng::Vec2(-5, 0));
    a->m_acceleration = eng::Vec2();
    a->separateFromOthers();
    EXPECT_NEAR(a->m_acceleration.x, 2.6f / 5.0f, 1e-4f);
    EXPECT_NEAR(a->m_acceleration.y, -0.16f, 1e-5f);

    // A hidden elite or one at the very same point is no neighbour.
    b->m_sprite->setVisible(false);
    born->m_sprite->setPosition(a->m_sprite->getPosition());
    a->m_acceleration = eng::Vec2();
    a->separateFromOthers();
    EXPECT_EQ(a->m_acceleration, eng::Vec2());
}

// Frames at which bullets appeared in 'frames' frames, with the count of each appearance.
std::vector<std::pair<int, int>> shotsOver(EnemyBulletLog& log, int frames) {
    std::vector<std::pair<int, int>> out;
    for (int f = 1; f <= frames; ++f) {
        testsupport::stepFrames(1);
        const std::size_t n = log.collect().size();
        if (n) out.emplace_back(f, int(n));
    }
    return out;
}

TEST_F(Elites, SequencesOfEachType) {
    struct Case {
        int type, level;
        int perShot;        // bullets each time bullets appear
        int firstGap;       // frames between the first two shots
        int cycle;          // frames between the starts of two sequences
    };
    const Case cases[] = {
        // Two volleys 0.15 s apart every 1.15 s: the float sum of twenty 0.05 s steps is just
        // above 1.0, so the first volley opens the window one call early.
        {1, 1, 1, 9, 69},
        {2, 3, 5, 120, 120}, // every second call of a 1 s schedule
        {3, 1, 1, 120, 120},
        {3, 3, 1, 100, 100}, // schedule 1 / 1.2 s, every second call
        {5, 2, 2, 60, 60},   // a volley every second
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " level " << c.level);
        EliteEnemySprite* e = activeElite(c.type, c.level, {300, 0});
        e->m_maxSpeed = 0.0f;  // stays where it is put
        e->m_speedLimitSq = -1.0f;
        EnemyBulletLog log(m_bullets);
        log.collect();
        const auto shots = shotsOver(log, 500);
        ASSERT_GE(shots.size(), 3u);
        for (const auto& s : shots) EXPECT_EQ(s.second, c.perShot);
        EXPECT_NEAR(shots[1].first - shots[0].first, c.firstGap, 2);
        if (c.type == 1) EXPECT_NEAR(shots[2].first - shots[0].first, c.cycle, 3);
        else EXPECT_NEAR(shots[2].first - shots[1].first, c.cycle, 2);
        e->hurt(100);
        testsupport::stepFrames(62);
    }
}

TEST_F(Elites, TypeFourReleasesItsFanOneBulletAtATime) {
    EliteEnemySprite* e = activeElite(4, 3, {300, 0});
    e->m_maxSpeed = 0.0f;
    e->m_speedLimitSq = -1.0f;
    EnemyBulletLog log(m_bullets);
    log.collect();
    std::vector<int> frames;
    std::vector<float> headings;
    for (int f = 1; f <= 480 && frames.size() < 16; ++f) {
        testsupport::stepFrames(1);
        for (KXEnemyBulletSprite* b : log.collect()) {
            frames.push_back(f);
            headings.push_back(b->m_sprite->getRotation());  // the fan spreads the travel, not the aim
            EXPECT_EQ(b->m_bulletType, 4);
        }
    }
    ASSERT_GE(frames.size(), 16u);
    // 15 bullets 0.05 s apart, 5 degrees apart, then a pause of 2 s before the next fan.
    for (int i = 1; i < 15; ++i) {
        EXPECT_NEAR(frames[i] - frames[i - 1], 3, 1) << i;
        EXPECT_NEAR(std::fabs(headings[i] - headings[i - 1]), 5.0f, 0.01f) << i;
    }
    EXPECT_NEAR(frames[15] - frames[14], 123, 4);
}

TEST_F(Elites, NoShotsBeyondRangeAndShotsLeadThePlayer) {
    EliteEnemySprite* e = activeElite(5, 1, {610, 0});
    e->m_maxSpeed = 0.0f;
    e->m_speedLimitSq = -1.0f;
    e->m_velocity = eng::Vec2();
    EnemyBulletLog log(m_bullets);
    log.collect();
    EXPECT_TRUE(shotsOver(log, 150).empty());
    struct LeadCase {
        int level;
        float lead;
    };
    for (const LeadCase c : {LeadCase{1, 8}, LeadCase{2, 16}, LeadCase{3, 32}}) {
        e->m_level = c.level;
        moveTo(e, playerPos() + eng::Vec2(-200, -150));
        m_player->m_moveStep = eng::Vec2(3, 1);
        e->shoot(0);
        const auto fresh = log.collect();
        ASSERT_EQ(fresh.size(), 1u);
        const eng::Vec2 aim = playerPos() + eng::Vec2(3, 1) * c.lead - e->m_sprite->getPosition();
        EXPECT_NEAR(fresh[0]->m_headingAngle, unitHeadingOfVector(aim.x, aim.y), 1e-3f) << c.level;
    }
}

TEST_F(Elites, ContactCostsTheEliteAndTheUnshieldedPlayerOneHitPoint) {
    EliteEnemySprite* e = activeElite(3, 1, {0, 0});
    e->m_maxSpeed = 0.0f;
    e->m_speedLimitSq = -1.0f;
    const int shipHP = m_player->m_HP;
    testsupport::stepFrames(1);
    EXPECT_EQ(e->m_HP, 15);
    EXPECT_EQ(m_player->m_HP, shipHP);
    m_player->m_hasShield = false;
    moveTo(e, playerPos());
    testsupport::stepFrames(1);
    EXPECT_EQ(e->m_HP, 14);
    EXPECT_LT(m_player->m_HP, shipHP);
}

TEST_F(Elites, CollisionBoxOfTypeThreeIsLarger) {
    EliteEnemySprite* heavy = activeElite(3, 1, {700, 0});
    EliteEnemySprite* light = activeElite(1, 1, {-700, 0});
    const eng::Rect h = heavy->getCollideBox();
    const float side = float(heavy->m_collideHeight + 16);
    EXPECT_FLOAT_EQ(h.size.width, side);
    EXPECT_FLOAT_EQ(h.origin.x, heavy->m_sprite->getPosition().x - side / 2.0f);
    const eng::Rect l = light->getCollideBox();
    EXPECT_FLOAT_EQ(l.size.width, float(light->m_collideWidth));
    EXPECT_EQ(l, unitCollideSquare(light->m_sprite->getPosition(), light->m_collideWidth));
}

TEST_F(Elites, ArrowsOnlyOnceSixOrFewerAreLeft) {
    const std::vector<EliteEnemySprite*> made = activeElites(7, 1);
    for (int i = 0; i < 7; ++i) {
        moveTo(made[i], playerPos() + eng::Vec2(500.0f, 40.0f * i));
        made[i]->m_maxSpeed = 0.0f;
        made[i]->m_speedLimitSq = -1.0f;
    }
    testsupport::stepFrames(1);
    for (EliteEnemySprite* e : made) EXPECT_TRUE(!e->m_directionArrow || !e->m_directionArrow->isVisible());
    made[6]->hurt(100);
    testsupport::stepFrames(62);
    // Far elites get an arrow 150 from the player, pointing at them; near ones none.
    moveTo(made[0], playerPos() + eng::Vec2(0, 200));
    testsupport::stepFrames(1);
    ASSERT_NE(made[0]->m_directionArrow, nullptr);
    EXPECT_FALSE(made[0]->m_directionArrow->isVisible());
    for (int i = 1; i < 6; ++i) {
        ASSERT_NE(made[i]->m_directionArrow, nullptr);
        EXPECT_TRUE(made[i]->m_directionArrow->isVisible());
        EXPECT_NEAR(made[i]->m_directionArrow->getPosition().distance(playerPos()), 150.0f, 0.1f);
        EXPECT_NEAR(made[i]->m_directionArrow->getScale(), 0.4f, 1e-6f);
    }
}

// Sets the generator so that the drop rule's first draw (mod 10) is 'roll'.
void forceRoll(int roll) {
    for (unsigned s = 1; s < 100000; ++s) {
        unsigned short words[3] = {static_cast<unsigned short>(s * 7919u), static_cast<unsigned short>(s >> 3),
                                   static_cast<unsigned short>(s)};
        unsigned short copy[3] = {words[0], words[1], words[2]};
        seed48(copy);
        if (lrand48() % 10 == roll) {
            seed48(words);
            return;
        }
    }
    ADD_FAILURE() << "no generator state for roll " << roll;
}

TEST_F(Elites, DeathScoresTwiceOrThriceAndDropsByTheRoll) {
    sceneInfo(12);
    struct Case {
        int roll;
        int points;  // for a type-3 elite, score 3
        int item;    // -1: none
    };
    const Case cases[] = {{0, 6, 0}, {1, 6, 21}, {4, 9, 4}, {7, 6, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "roll " << c.roll);
        EliteEnemySprite* e = activeElite(3, 1, {400, 0});
        ASSERT_EQ(e->m_HP, 16);
        const int score = m_player->m_score;
        const long kills = BattleTally::kills(BattleTally::kElite);
        const std::vector<int> items = itemTypes(m_items);
        e->hurt(15);
        EXPECT_EQ(m_player->m_score, score);
        forceRoll(c.roll);
        e->hurt(1);
        EXPECT_FALSE(e->m_sprite->isVisible());
        EXPECT_EQ(m_player->m_score - score, c.points);
        EXPECT_EQ(BattleTally::kills(BattleTally::kElite), kills + 1);
        std::vector<int> expected = items;
        if (c.item >= 0) expected.push_back(c.item);
        EXPECT_EQ(itemTypes(m_items), expected);
        // Hidden: no second death, score or kill.
        e->hurt(5);
        EXPECT_EQ(m_player->m_score - score, c.points);
        EXPECT_EQ(BattleTally::kills(BattleTally::kElite), kills + 1);
        testsupport::stepFrames(58);
        EXPECT_FALSE(e->m_isDead);
        EXPECT_NE(m_elites->eliteAt(0), nullptr);
        testsupport::stepFrames(4);
        EXPECT_EQ(m_elites->eliteAt(0), nullptr);
    }
    bool sound = false;
    for (const std::string& s : testsupport::nullBackend().effectsPlayed())
        sound = sound || s.find("Music/explos_1411170933_2.mp3") != std::string::npos;
    EXPECT_TRUE(sound);
}

TEST_F(Elites, EveryPlayerWeaponWalkReachesWaveElitesAndNewborns) {
    EliteEnemySprite* wave = activeElite(1, 1, {300, 300});
    EliteEnemySprite* spawning = m_elites->addEnemyWithAnimate(1, 1);
    EliteEnemySprite* born = m_elites->addBornEnemys(2, playerPos() + eng::Vec2(-300, 300));
    ASSERT_TRUE(wave && spawning && born);
    std::vector<EliteEnemySprite*> walked;
    forEachVisibleElite([&](EliteEnemySprite* e) {
        walked.push_back(e);
        return false;
    });
    EXPECT_EQ(walked, (std::vector<EliteEnemySprite*>{wave, born}));

    // A player bullet under the newborn hits it, once.
    born->m_velocity = eng::Vec2();
    born->m_maxSpeed = 0.0f;
    born->m_speedLimitSq = -1.0f;
    const eng::Vec2 at = born->m_sprite->getPosition();
    m_playerBullets->createBulletByVector(0, 1, 1, at.x, at.y - 10, 1, 1, 1, eng::Vec2(0, 1));
    testsupport::stepFrames(6);
    EXPECT_LT(born->m_HP, born->m_maxHP);
    EXPECT_EQ(wave->m_HP, wave->m_maxHP);
}

}  // namespace
}  // namespace enemytest
