// The boss-wave manager: counts and kinds of a wave, the chance turret boss and its draws, the
// levels, slots, start points, the warning sweep, the music switch, removal of dead bosses with
// the arrows, and the next wave 2 s after a clear.
#include <string>
#include <vector>

#include "BossWaveArena.h"

using namespace bosswavetest;
using testsupport::kFrame;
using testsupport::stepFrames;

namespace {

// Comparing the sizes first keeps the unsigned subtraction from wrapping when s is shorter than
// tail. Matching only the end lets the music checks accept a path with a folder prefix in front.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class BossWaveManagerTest : public BossWaveArena {
protected:
    // Sets the boss counts of the record the current wave reads.
    BoidGamePlaySceneWave& record(int currentWave, int kind1, int kind2, int kind3) {
        BoidGamePlaySceneInfo& info = sceneInfo(currentWave);
        // Waves count from 1 and records from 0, so wave 52 edits record 51. Wave 0 stays on
        // record 0 instead of reaching for index -1.
        BoidGamePlaySceneWave& r = *info.getWaveAtIndex(currentWave > 0 ? currentWave - 1 : currentWave);
        // r is a reference into the scene info, so these writes are what createNewEnemysWithWave
        // reads later.
        r.kxBossType1Count = kind1;
        r.kxBossType2Count = kind2;
        r.kxBossType3Count = kind3;
        return r;
    }
    // Removes every boss and body, as the manager does with dead ones.
    void clearBosses() {
        // A boss and its body hang under two parents, the manager and the body batch, with the
        // same tag, so both must be removed. The tag count is the loop's bound and is zeroed only
        // afterwards.
        for (int t = 0; t < m_bosses->m_tagCount; ++t) {
            m_bosses->m_bodyBatch->removeChildByTag(t, true);
            m_bosses->removeChildByTag(t, true);
        }
        m_bosses->m_tagCount = 0;
    }
    // A free slot yields 0 instead of being skipped, so a position in the result equals the slot's
    // tag.
    std::vector<int> kindsBySlot() const {
        std::vector<int> kinds;
        for (int t = 0; t < m_bosses->m_tagCount; ++t) {
            const BoidBossCRoleSprite* b = m_bosses->bossAtSlot(t);
            kinds.push_back(b ? b->m_type : 0);
        }
        return kinds;
    }
};

TEST_F(BossWaveManagerTest, ChanceBossDivisorByRecordIndex) {
    struct Case {
        int index, divisor;
    };
    // The pairs 130/131 and 199/200 sit on both sides of each step. A divisor of 0 stands for no
    // draw at all; 4 and 3 give one chance in four or three.
    for (const Case c : {Case{0, 0}, Case{130, 0}, Case{131, 4}, Case{135, 4}, Case{199, 4}, Case{200, 3}, Case{205, 3},
                         Case{1000, 3}}) {
        EXPECT_EQ(KXBossManager::chanceBossDivisor(c.index), c.divisor) << "index " << c.index;
    }
}

TEST_F(BossWaveManagerTest, ChanceBossFollowsTheDrawOnIndexesDivisibleByFive) {
    // Records 135 and 205 ask for no boss of their own: every boss is the chance boss.
    struct Case {
        int wave, divisor;
    };
    for (const Case c : {Case{136, 4}, Case{206, 3}}) {
        bool sawHit = false, sawMiss = false;
        for (long seed = 1; seed <= 40; ++seed) {
            // Seeding twice replays the same sequence: the test peeks at the first number, then
            // the manager draws it again. The prediction holds only while nothing between the
            // second seeding and the chance draw takes a number.
            srand48(seed);
            // Only a remainder of 1 brings the boss: with divisor 4 a draw of 5 hits, while 4 or 6
            // misses.
            const bool hit = lrand48() % c.divisor == 1;
            srand48(seed);
            sceneInfo(c.wave);
            // Creation is skipped while the tag count covers the total, so a leftover count would
            // hide a hit.
            m_bosses->m_tagCount = 0;
            m_bosses->createNewEnemysWithWave(0.0f);
            EXPECT_EQ(m_bosses->m_bossTotal, hit ? 1 : 0) << "wave " << c.wave << " seed " << seed;
            EXPECT_EQ(bodies(), hit ? 1 : 0);
            if (hit) {
                EXPECT_EQ(kindsBySlot(), std::vector<int>{KXBossManager::kKindTurretBoss});
                // The chance boss is added to the total only. If it were written into the record,
                // replaying the wave would find a boss there without a draw.
                EXPECT_EQ(sceneInfo(c.wave).getWaveAtIndex(c.wave - 1)->kxBossType1Count, 0)
                    << "the record itself keeps its count";
            }
            sawHit |= hit;
            sawMiss |= !hit;
            clearBosses();
        }
        EXPECT_TRUE(sawHit && sawMiss) << "both outcomes are drawn for wave " << c.wave;
    }
}

TEST_F(BossWaveManagerTest, NoChanceBossOffTheDivisibleIndexesOrBefore131) {
    // Indexes 130 (below the chance range) and 136 (not divisible by 5): no draw, no boss.
    for (int wave : {131, 137}) {
        for (long seed = 1; seed <= 20; ++seed) {
            srand48(seed);
            // Peeks at the first number of the seed. If the manager drew even once, the lrand48
            // after it would return the second number and differ.
            const long first = lrand48();
            srand48(seed);
            sceneInfo(wave);
            m_bosses->createNewEnemysWithWave(0.0f);
            EXPECT_EQ(m_bosses->m_bossTotal, 0) << "wave " << wave;
            EXPECT_EQ(lrand48(), first) << "no number was drawn";
        }
    }
}

TEST_F(BossWaveManagerTest, LevelsByRecordIndex) {
    struct Case {
        int index, level;
    };
    // Level 1 runs through index 30, level 2 from 31 to 50, level 3 from 51 on; each step is
    // checked on both sides.
    for (const Case c : {Case{0, 1}, Case{30, 1}, Case{31, 2}, Case{50, 2}, Case{51, 3}, Case{300, 3}}) {
        EXPECT_EQ(KXBossManager::bossLevelForIndex(c.index), c.level) << "index " << c.index;
    }
}

TEST_F(BossWaveManagerTest, KindsInCountOrderAndTheWavesLevel) {
    // Wave 52 reads record 51: level 3, so each laser-wall boss carries six turrets.
    record(52, 2, 1, 0);
    m_bosses->createNewEnemysWithWave(0.0f);
    EXPECT_EQ(m_bosses->m_bossTotal, 3);
    EXPECT_EQ(kindsBySlot(), (std::vector<int>{1, 1, 2}));
    auto* wall = dynamic_cast<BoidBossCRoleSprite3*>(m_bosses->bossAtSlot(2));
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->m_waveLevel, 3);
    EXPECT_EQ(wall->m_turretBatch->getChildrenCount(), 6u);
    // The turret boss ignores the level.
    EXPECT_EQ(m_bosses->bossAtSlot(0)->m_level, 1);
}

TEST_F(BossWaveManagerTest, NothingIsCreatedWhileTheSlotsCoverTheTotal) {
    record(10, 1, 0, 0);
    // Only the count is raised; no body exists. The total is still worked out as 1, but creation
    // compares it with the tag count and not with the bodies, so 1 against 1 adds nothing.
    m_bosses->m_tagCount = 1;
    m_bosses->createNewEnemysWithWave(0.0f);
    EXPECT_EQ(m_bosses->m_bossTotal, 1);
    EXPECT_EQ(bodies(), 0);
}

TEST_F(BossWaveManagerTest, UnknownKindsTakeNoSlot) {
    // A rejected kind must leave no trace: no slot, no body and no warning notes for a boss that
    // will not come.
    for (int kind : {0, 4, -1}) m_bosses->addEnemyWithAnimate(kind, 1);
    EXPECT_EQ(m_bosses->m_tagCount, 0);
    EXPECT_EQ(bodies(), 0);
    EXPECT_EQ(m_bosses->m_noteBatch->getChildrenCount(), 0u);
}

// Slots fill in the order of the calls, so slot 0 holds kind 1, slot 1 kind 2 and slot 2 kind 3.
TEST_F(BossWaveManagerTest, EachKindMakesItsBossClass) {
    m_bosses->addEnemyWithAnimate(1, 3);
    m_bosses->addEnemyWithAnimate(2, 3);
    m_bosses->addEnemyWithAnimate(3, 2);
    ASSERT_EQ(bodies(), 3);
    EXPECT_NE(dynamic_cast<BoidBossCRoleSprite2*>(m_bosses->bossAtSlot(0)), nullptr);
    EXPECT_NE(dynamic_cast<BoidBossCRoleSprite3*>(m_bosses->bossAtSlot(1)), nullptr);
    auto* winged = dynamic_cast<BoidBossCRoleSprite4*>(m_bosses->bossAtSlot(2));
    ASSERT_NE(winged, nullptr);
    EXPECT_EQ(winged->m_type, 3);
    EXPECT_EQ(winged->m_waveLevel, 2);
    EXPECT_EQ(m_bosses->m_noteBatch->getChildrenCount(), 24u) << "eight notes for each boss";
}

TEST_F(BossWaveManagerTest, SlotsReuseTheLowestFreeTag) {
    m_bosses->addEnemyWithAnimate(1, 1);
    m_bosses->addEnemyWithAnimate(2, 1);
    m_bosses->addEnemyWithAnimate(2, 1);
    ASSERT_EQ(m_bosses->m_tagCount, 3);
    // Both halves of slot 1 have to go, or the slot would be only half free. The tag count stays
    // at 3, since it marks the highest slot used plus one, not the number of bosses.
    m_bosses->m_bodyBatch->removeChildByTag(1, true);
    m_bosses->removeChildByTag(1, true);
    m_bosses->addEnemyWithAnimate(1, 1);
    EXPECT_EQ(m_bosses->m_tagCount, 3);
    // The new kind 1 boss fills the gap, turning {1, 2, 2} into {1, 1, 2}.
    EXPECT_EQ(kindsBySlot(), (std::vector<int>{1, 1, 2}));
    // The body and the boss share the slot's tag.
    EXPECT_EQ(m_bosses->m_bodyBatch->getChildByTag(1), m_bosses->bossAtSlot(1)->m_sprite);
}

TEST_F(BossWaveManagerTest, StartPointsLieLeftRightOrAboveTheArena) {
    bool seen[3] = {};
    for (long seed = 1; seed <= 60; ++seed) {
        srand48(seed);
        // lrand48 gives 0 to 2^31 - 1, which the factor scales to about 0 to 1. A draw of 2^30
        // becomes 1.5 and is cut to side 1. The side is drawn before the position, and swapping
        // the two would predict other points.
        const int side = int(3.0f * float(lrand48()) * 4.656613e-10f);
        const int b = int(1380.0f * float(lrand48()) * 4.656613e-10f);
        srand48(seed);
        const eng::Vec2 s = m_bosses->makeRandomStartPoint();
        seen[side] = true;
        switch (side) {
            case 0:
                EXPECT_EQ(s, eng::Vec2(float(int(kLeft - kWinWidth)), float(b)));
                break;
            case 1:
                EXPECT_EQ(s, eng::Vec2(float(int(kRight + kWinWidth)), float(b)));
                break;
            default:
                // The distance above the arena is the window's width too, not its height.
                EXPECT_EQ(s, eng::Vec2(float(b), float(int(kTop + kWinWidth))));
                EXPECT_GE(s.x, 0.0f);
                EXPECT_LE(s.x, 1379.0f);
                break;
        }
        EXPECT_GE(s.y, 0.0f) << "never from below";
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST_F(BossWaveManagerTest, EightNotesSweepAlongTheLineOfEntryAndVanishAfterTwoSeconds) {
    const eng::Vec2 start(-900.0f, 300.0f);
    const eng::Vec2 v = playerPos() - start;
    m_bosses->makeSpecWaveDiretionNote(start.x, start.y, v.x, v.y);
    const auto& notes = m_bosses->m_noteBatch->getChildren();
    ASSERT_EQ(notes.size(), 8u);
    const float h = m_bosses->m_noteHeight;
    ASSERT_GT(h, 0.0f);
    const float theta = std::atan2(v.y, v.x);
    const eng::Vec2 u(std::cos(theta), std::sin(theta));
    for (std::size_t k = 0; k < notes.size(); ++k) {
        const int i = int(k) + 1;
        // The notes trail behind the start point, the first already two spacings back and the
        // eighth nine. The spacing is a little under the note's height, so neighbours overlap:
        // with h = 100 they stand 199.6 to 898.2 behind.
        const eng::Vec2 expected = start - u * (float(i + 1) * (h - 0.2f));
        EXPECT_NEAR(notes[k]->getPosition().x, expected.x, 0.01f);
        EXPECT_NEAR(notes[k]->getPosition().y, expected.y, 0.01f);
        EXPECT_NEAR(notes[k]->getRotation(), bearingOf(v), 0.01f);
        EXPECT_EQ(notes[k]->getZOrder(), -10);
    }
    // Half a second later each note has swept twice the arena's width (plus half a note) along u.
    const eng::Vec2 first = notes[0]->getPosition();
    stepFrames(31);
    const float sweep = 2.0f * (float(kRight - kLeft) + h * 0.5f);
    EXPECT_NEAR(m_bosses->m_noteBatch->getChildren()[0]->getPosition().distance(first), sweep, 0.5f);
    // Frames last 1/60 s, so this reaches frame 111, about 1.85 s; the 12 frames that follow lead
    // to 2.05 s.
    stepFrames(80);
    EXPECT_EQ(m_bosses->m_noteBatch->getChildrenCount(), 8u) << "still shown before 2 s";
    stepFrames(12);
    EXPECT_EQ(m_bosses->m_noteBatch->getChildrenCount(), 0u);
}

TEST_F(BossWaveManagerTest, EachBossIsAnnouncedFromItsStartPointTowardsThePlayer) {
    m_bosses->addEnemyWithAnimate(2, 1);
    BoidBossCRoleSprite* boss = m_bosses->bossAtSlot(0);
    ASSERT_NE(boss, nullptr);
    // Before its first frame the boss still stands on its start point outside the arena.
    const eng::Vec2 s = boss->m_sprite->getPosition();
    // The side is random, so one of the three start lines has to match. Their coordinates are
    // whole numbers, which makes the exact float comparison sound.
    EXPECT_TRUE(s.x == float(int(kLeft - kWinWidth)) || s.x == float(int(kRight + kWinWidth)) ||
                s.y == float(int(kTop + kWinWidth)))
        << s.x << ", " << s.y;
    EXPECT_NEAR(boss->m_headingAngle, bearingOf(playerPos() - s), 0.01f);
    ASSERT_EQ(m_bosses->m_noteBatch->getChildrenCount(), 8u);
    EXPECT_NEAR(m_bosses->m_noteBatch->getChildren()[0]->getRotation(), bearingOf(playerPos() - s), 0.01f);
}

TEST_F(BossWaveManagerTest, MusicSwitchesOnlyWhenTheWingedCountTurnsOnOrOff) {
    const auto& audio = testsupport::nullBackend();
    record(15, 0, 0, 1);
    m_bosses->createNewEnemysWithWave(0.0f);
    EXPECT_TRUE(m_bosses->m_isBossMusic);
    EXPECT_TRUE(endsWith(audio.music(), "Music/shadowfly150501_2.mp3")) << audio.music();
    EXPECT_TRUE(audio.musicLooped());

    // A second winged wave leaves the music alone.
    eng::AudioEngine::instance().stopBackgroundMusic();
    record(16, 0, 0, 1);
    m_bosses->createNewEnemysWithWave(0.0f);
    EXPECT_FALSE(audio.isMusicPlaying());

    record(17, 0, 0, 0);
    // The first winged boss still holds slot 0, so the tag count of 1 already covers the total of
    // 0. The music switches back even though this call has no boss to create.
    m_bosses->createNewEnemysWithWave(0.0f);
    EXPECT_FALSE(m_bosses->m_isBossMusic);
    EXPECT_TRUE(endsWith(audio.music(), "Music/kxjbg.mp3")) << audio.music();
    EXPECT_TRUE(audio.musicLooped());

    eng::AudioEngine::instance().stopBackgroundMusic();
    record(18, 0, 0, 0);
    m_bosses->createNewEnemysWithWave(0.0f);
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(BossWaveManagerTest, DeadBossesAreRemovedAndArrowsPointAtUpToTenLiving) {
    sceneInfo(1);
    for (int i = 0; i < 11; ++i) m_bosses->addEnemyWithAnimate(2, 1);
    for (int t = 0; t < 11; ++t) {
        auto* boss = dynamic_cast<BoidBossCRoleSprite3*>(m_bosses->bossAtSlot(t));
        // Ends the entry and stops its actions first, or the flight could move the boss off the
        // spot set below, 600 to the right of the ship and so outside a window centred on it.
        boss->spawnMoveEnd(boss);
        boss->m_sprite->stopAllActions();
        boss->m_sprite->setPosition(playerPos() + eng::Vec2(600.0f, 0.0f));
    }
    stepFrames(1);
    EXPECT_EQ(m_bosses->bossAtSlot(0)->m_directionArrow, nullptr) << "no arrows with 11 bodies";

    m_bosses->bossAtSlot(4)->m_isDead = true;
    stepFrames(1);
    EXPECT_EQ(bodies(), 10);
    EXPECT_EQ(m_bosses->bossAtSlot(4), nullptr);
    // A further frame lets the arrows follow the new body count. The list below includes slot 10:
    // survivors keep their slots, and only slot 4 is empty.
    stepFrames(1);
    for (int t : {0, 3, 5, 10}) {
        const eng::Sprite* arrow = m_bosses->bossAtSlot(t)->m_directionArrow;
        ASSERT_NE(arrow, nullptr) << "slot " << t;
        EXPECT_TRUE(arrow->isVisible());
    }
}

TEST_F(BossWaveManagerTest, TheLastBodyHidesItsArrowBeforeItGoes) {
    sceneInfo(1);
    m_bosses->addEnemyWithAnimate(2, 1);
    auto* boss = dynamic_cast<BoidBossCRoleSprite3*>(m_bosses->bossAtSlot(0));
    boss->spawnMoveEnd(boss);
    boss->m_sprite->stopAllActions();
    boss->m_sprite->setPosition(playerPos() + eng::Vec2(600.0f, 0.0f));
    boss->showDirectionNote(true);
    ASSERT_TRUE(boss->m_directionArrow && boss->m_directionArrow->isVisible());
    eng::Sprite* arrow = boss->m_directionArrow;
    // The boss is removed within the next frame and may take its arrow along. The extra reference
    // keeps the arrow readable for the check and is given back at the end.
    arrow->retain();
    boss->m_isDead = true;
    stepFrames(1);
    EXPECT_EQ(bodies(), 0);
    EXPECT_FALSE(arrow->isVisible());
    arrow->release();
}

TEST_F(BossWaveManagerTest, AClearArenaBringsTheWavesBossesTwoSecondsLaterOnFreshBatches) {
    record(5, 0, 1, 0);
    // A stale count with no bodies: the arena is judged clear by its bodies. Without the reset to
    // 0, the count of 4 would cover the wave's total of 1 and no boss would come.
    m_bosses->m_tagCount = 4;
    m_bosses->makeSpecWaveDiretionNote(0.0f, 0.0f, 1.0f, 0.0f);
    eng::Node* oldNotes = m_bosses->m_noteBatch;
    stepFrames(1);
    EXPECT_EQ(m_bosses->m_tagCount, 0);
    EXPECT_NE(m_bosses->m_noteBatch, oldNotes) << "the notes go with the old batch";
    EXPECT_EQ(m_bosses->m_noteBatch->getChildrenCount(), 0u);
    // Frame 118 is about 1.97 s, just short of the delay; five more frames reach 2.05 s.
    stepFrames(117);
    EXPECT_EQ(bodies(), 0);
    stepFrames(5);
    EXPECT_EQ(bodies(), 1);
    EXPECT_EQ(kindsBySlot(), std::vector<int>{2});
}

}  // namespace
