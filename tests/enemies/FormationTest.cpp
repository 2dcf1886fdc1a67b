// Special formations: where a launch starts and how it flies (side, start, direction, lanes and
// files), the kind-2 sidestep past the player, the schedule with its tag cap, the arrow markers
// holding the arena uncleared, and the end of a ship (by its track, or killed by the player).
#include <cmath>
#include <set>
#include <vector>

#include "BattleTally.h"
#include "EnemyArena.h"
#include "ExpectNear.h"
#include "KXPlayerBulletManager.h"
#include "KXSpecEliteSprite.h"
#include "KXSpecWaveManager.h"

namespace enemytest {
namespace {

constexpr float kWindow = 576.0f;

class Formations : public EnemyArena {
protected:
    void SetUp() override {
        EnemyArena::SetUp();
        // No flock waves: the formation schedule alone decides what the arena holds.
        m_flock->unscheduleAllSelectors();
        m_waves = add(KXSpecWaveManager::create(), 77);
        m_playerBullets = add(KXPlayerBulletManager::create(), 43);
        BoidGameManager::m_specWaveManager = m_waves;
        BoidGameManager::m_playerBulletManager = m_playerBullets;
        ASSERT_TRUE(m_waves && m_playerBullets);
    }

    void TearDown() override {
        BoidGameManager::m_specWaveManager = nullptr;
        BoidGameManager::m_playerBulletManager = nullptr;
        EnemyArena::TearDown();
    }

    // The formation ships in creation order.
    std::vector<KXSpecEliteSprite*> ships() const {
        std::vector<KXSpecEliteSprite*> out;
        for (eng::Node* c : m_waves->getChildren())
            if (auto* s = dynamic_cast<KXSpecEliteSprite*>(c)) out.push_back(s);
        return out;
    }

    int markers() const {
        int n = 0;
        for (int i = 1; i <= 8; ++i) n += m_waves->m_specBatch->getChildByTag(2000 + i) ? 1 : 0;
        return n;
    }

    // Removes every formation ship and marker at once.
    void clearFormations() {
        for (KXSpecEliteSprite* s : ships()) {
            m_waves->m_specBatch->removeChild(s->m_sprite, true);
            m_waves->removeChild(s, true);
        }
        for (int i = 1; i <= 8; ++i) m_waves->m_specBatch->removeChildByTag(2000 + i, true);
    }

    // A wave table at wave index 'index' whose record asks for (a, b) formations.
    void setFormations(int index, int a, int b) {
        BoidGamePlaySceneInfo& info = sceneInfo(index);
        BoidGamePlaySceneWave* w = info.getWaveAtIndex(index);
        ASSERT_NE(w, nullptr);
        w->specWaveCountA = a;
        w->specWaveCountB = b;
    }

    KXSpecWaveManager* m_waves = nullptr;
    KXPlayerBulletManager* m_playerBullets = nullptr;
};

// Formation places are checked to a hundredth of a unit unless a test says otherwise.
void expectAt(eng::Vec2 actual, eng::Vec2 expected, float tolerance = 1e-2f) {
    testsupport::expectNear(actual, expected, tolerance);
}

eng::Vec2 unitOf(eng::Vec2 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    return {v.x / len, v.y / len};
}

TEST_F(Formations, LaunchesComeFromLeftRightOrTopAWindowOutsideLevelWithThePlayer) {
    const eng::Vec2 p(500, 300);
    m_player->setPos(p);
    // The three start points: a window width beyond the walkable left, right and top edges.
    const eng::Vec2 starts[3] = {{float(kLeft) - kWindow, p.y}, {float(kRight) + kWindow, p.y},
                                 {p.x, float(kTop) + kWindow}};
    std::set<int> sides;
    for (long seed = 1; seed <= 30; ++seed) {
        srand48(seed);
        m_waves->addEnemyWithWave(0.0f, 2);
        const std::vector<KXSpecEliteSprite*> file = ships();
        ASSERT_EQ(file.size(), 5u);
        ASSERT_EQ(markers(), 8);
        int side = -1;
        for (int k = 0; k < 3; ++k) {
            const eng::Vec2 u = unitOf(p - starts[k]);
            // A file flies in single file 320, 480, ... 960 behind S, along the aim at the player.
            const eng::Vec2 first = file[0]->m_sprite->getPosition();
            const eng::Vec2 expected = starts[k] - u * 320.0f;
            if (std::fabs(first.x - expected.x) < 0.01f && std::fabs(first.y - expected.y) < 0.01f) side = k;
        }
        SCOPED_TRACE(testing::Message() << "seed " << seed << " side " << side);
        ASSERT_GE(side, 0);
        sides.insert(side);
        const eng::Vec2 d = p - starts[side];
        const eng::Vec2 u = unitOf(d);
        for (int i = 0; i < 5; ++i) {
            expectAt(file[i]->m_sprite->getPosition(), starts[side] - u * (160.0f * float(i + 2)));
            EXPECT_EQ(file[i]->m_trackDir, d);
            EXPECT_FLOAT_EQ(file[i]->m_sprite->getRotation(), unitHeadingOfVector(d.x, d.y));
        }
        clearFormations();
    }
    EXPECT_EQ(sides.size(), 3u);
}

TEST_F(Formations, FirstKindBlockHasThreeLanesAndTenRowsAndCrossesWithoutStopping) {
    // The player at (500, 300) and a launch from the left: straight along +x.
    const eng::Vec2 s(-802, 300);
    const eng::Vec2 d = eng::Vec2(500, 300) - s;
    m_waves->createSpecWaveByVector(1, 30, s.x, s.y, 1, 1, d);
    m_player->setPos({500, -300});  // out of the block's way
    const std::vector<KXSpecEliteSprite*> block = ships();
    ASSERT_EQ(block.size(), 30u);
    for (int i = 1; i <= 30; ++i) {
        SCOPED_TRACE(i);
        KXSpecEliteSprite* ship = block[i - 1];
        // Lane i mod 3 (0 left, 1 middle, 2 right of the track), row i div 3 + 1, 65 apart.
        const float lateral = 90.0f * float(i % 3) - 90.0f;
        const float behind = 65.0f * float(i / 3 + 1);
        expectAt(ship->m_sprite->getPosition(), {s.x - behind, s.y - lateral});
        EXPECT_EQ(ship->getTag(), i - 1);
        EXPECT_EQ(ship->m_sprite->getTag(), i - 1);
        EXPECT_EQ(ship->m_HP, 5);
        EXPECT_FLOAT_EQ(ship->m_sprite->getScale(), 0.4f);
        EXPECT_FLOAT_EQ(ship->m_sprite->getRotation(), 90.0f);
    }
    // Ship 3: lane 0, row 2: 90 to the left of the track and 130 behind S.
    expectAt(block[2]->m_sprite->getPosition(), {s.x - 130, s.y + 90});

    // 7 W + 65 long at W / 1.2 a second.
    EXPECT_NEAR(block[0]->m_moveDuration, 1.2f * (7 * kWindow + 65) / kWindow, 1e-4f);
    const eng::Vec2 before = block[0]->m_sprite->getPosition();
    testsupport::stepFrames(60);
    expectAt(block[0]->m_sprite->getPosition(), before + eng::Vec2(kWindow / 1.2f, 0), 0.5f);
}

TEST_F(Formations, SecondKindSidestepsPastThePlayerFacingHimThenRunsOn) {
    const eng::Vec2 p(300, 100);
    m_player->setPos(p);
    m_player->m_hasShield = true;
    // A file along +x; its first ship placed 100 short of the player, inside its range.
    m_waves->createSpecWaveByVector2(2, 5, p.x - 100 + 320, p.y, 1, 1, {1, 0});
    KXSpecEliteSprite* ship = ships().front();
    ASSERT_EQ(ship->m_sprite->getPosition(), eng::Vec2(p.x - 100, p.y));
    ASSERT_NE(ship->m_sprite->getActionByTag(KXSpecEliteSprite::kTrackActionTag), nullptr);

    // The player ahead: forward and to the left of the track, 4 + 4 a frame, off the track.
    testsupport::stepFrames(1);
    EXPECT_TRUE(ship->m_isStrafing);
    EXPECT_EQ(ship->m_sprite->getActionByTag(KXSpecEliteSprite::kTrackActionTag), nullptr);
    expectAt(ship->m_sprite->getPosition(), {p.x - 96, p.y + 4});
    testsupport::stepFrames(1);
    expectAt(ship->m_sprite->getPosition(), {p.x - 92, p.y + 8});
    EXPECT_FLOAT_EQ(ship->m_sprite->getRotation(), ship->getAngle(p.x, p.y));

    // The player behind it: forward and to the right.
    m_player->setPos({p.x - 150, p.y + 8});
    const eng::Vec2 at = ship->m_sprite->getPosition();
    testsupport::stepFrames(1);
    expectAt(ship->m_sprite->getPosition(), at + eng::Vec2(4, -4));

    // Out of range: the final straight run of 15 s along the track, tagged again.
    m_player->setPos({p.x - 400, p.y - 300});
    testsupport::stepFrames(1);
    EXPECT_FALSE(ship->m_isStrafing);
    EXPECT_FLOAT_EQ(ship->m_moveDuration, 15.0f);
    EXPECT_NE(ship->m_sprite->getActionByTag(KXSpecEliteSprite::kTrackActionTag), nullptr);
    const eng::Vec2 runFrom = ship->m_sprite->getPosition();
    testsupport::stepFrames(60);
    // 5 W in 15 s along +x; it keeps facing the player (as seen before the frame's move).
    expectAt(ship->m_sprite->getPosition(), runFrom + eng::Vec2(5 * kWindow / 15.0f, 0), 0.5f);
    const eng::Vec2 now = ship->m_sprite->getPosition();
    const eng::Vec2 player = m_player->m_sprite->getPosition();
    EXPECT_NEAR(ship->m_sprite->getRotation(), unitHeadingOfVector(player.x - now.x, player.y - now.y), 0.5f);
}

TEST_F(Formations, TrackEndHidesTheShipWithoutScoreAndTheManagerRemovesIt) {
    m_player->setPos({0, -300});
    const int score = m_player->m_score;
    const long kills = BattleTally::kills(BattleTally::kFormation);
    m_waves->createSpecWaveByVector2(2, 5, -1500, 500, 1, 1, {1, 0});
    eng::RefPtr<KXSpecEliteSprite> first(ships().front());
    // 7 W + 160 at W / 2.4 a second: a little under 17.5 s.
    EXPECT_TRUE(testsupport::stepUntil([&] { return first->m_isDead; }, 1100));
    EXPECT_FALSE(first->m_sprite->isVisible());
    EXPECT_FALSE(first->m_isStrafing);
    testsupport::stepFrames(1);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(m_player->m_score, score);
    EXPECT_EQ(BattleTally::kills(BattleTally::kFormation), kills);
}

TEST_F(Formations, PlayerBulletKillsAShipOnceAsAFormationKillWorthTwoOrThree) {
    m_player->setPos({0, -300});
    m_player->m_hasShield = true;
    m_waves->createSpecWaveByVector(1, 30, 200, 100, 1, 1, {0, -1});
    eng::RefPtr<KXSpecEliteSprite> ship(ships().front());
    for (KXSpecEliteSprite* s : ships()) s->m_sprite->stopAllActions();
    const eng::Vec2 at = ship->m_sprite->getPosition();
    const int score = m_player->m_score;
    const long kills = BattleTally::kills(BattleTally::kFormation);
    // Six single bullets through the real hit walk; the fifth kills, the sixth finds it hidden.
    for (int shot = 0; shot < 6; ++shot) {
        m_playerBullets->createBulletByVector(0, 1, 1, at.x, at.y - 30, 1, 1, 1, {0, 1});
        testsupport::stepFrames(10);
    }
    EXPECT_LE(ship->m_HP, 0);
    EXPECT_FALSE(ship->m_sprite->isVisible());
    EXPECT_EQ(BattleTally::kills(BattleTally::kFormation), kills + 1);
    // The kill and the drop rule each credit the ship's 1 point (the missile-and-bomb rule once more).
    EXPECT_GE(m_player->m_score - score, 2);
    EXPECT_LE(m_player->m_score - score, 3);
    EXPECT_TRUE(testsupport::stepUntil([&] { return ship->getParent() == nullptr; }, 70));
}

TEST_F(Formations, ScheduleLaunchesFirstKindThenSecondAndStopsAtTheTagCap) {
    struct Case {
        int a, b;
        int cap;
        int seconds;             // how long the schedule is watched
        std::vector<int> kinds;  // kinds launched, in order
        bool completes;          // schedule completes (timer and counters back to 0)
    };
    const std::vector<Case> cases = {
        // 30 tags taken: stopped by the cap (watched while the block is still in the arena).
        {1, 0, 30, 9, {1}, false},
        // Every launch, then completion at the next opportunity.
        {2, 1, 70, 24, {1, 1, 2}, true},
        // Nothing at all.
        {0, 0, 0, 9, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "A " << c.a << " B " << c.b);
        clearFormations();
        setFormations(7, c.a, c.b);
        m_waves->m_formationTimer = 0;
        m_waves->m_lastLaunch = 0;
        testsupport::stepFrames(1);
        EXPECT_EQ(m_waves->m_eliteCap, c.cap);
        EXPECT_EQ(m_waves->m_countA, c.a);
        EXPECT_EQ(m_waves->m_countB, c.b);

        std::vector<int> launched;
        std::vector<float> times;
        std::size_t shipsBefore = 0;
        bool completed = false;
        for (int frame = 0; frame < 60 * c.seconds && !completed; ++frame) {
            testsupport::stepFrames(1);
            const std::size_t n = m_waves->m_specBatch->getChildrenCount();
            if (markers() == 8 && n > shipsBefore) {
                // A launch: its eight markers and its ships appeared in this frame.
                launched.push_back(int(n - 8 - shipsBefore) == 30 ? 1 : 2);
                times.push_back(m_waves->m_formationTimer);
                testsupport::stepFrames(130);  // the markers go
            }
            shipsBefore = m_waves->m_specBatch->getChildrenCount();
            completed = launched.size() == c.kinds.size() && !m_waves->m_scheduleActive &&
                        m_waves->m_formationTimer == 0.0f && !c.kinds.empty();
        }
        EXPECT_EQ(launched, c.kinds);
        for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i], 5.0f * float(i + 1), 0.1f);
        if (!times.empty()) {
            EXPECT_NEAR(times[0], 5.0f, 0.05f);
        }
        EXPECT_EQ(completed, c.completes);
        if (c.completes) {
            EXPECT_EQ(m_waves->m_launchedA, 0);
            EXPECT_EQ(m_waves->m_launchedB, 0);
        }
        if (c.cap == 30) {
            EXPECT_FALSE(m_waves->m_scheduleActive);
            EXPECT_EQ(m_waves->m_tagCount, 30);
            EXPECT_EQ(m_waves->m_launchedA, 1);
        }
        if (c.kinds.empty()) {
            EXPECT_EQ(m_waves->m_specBatch->getChildrenCount(), 0u);
        }
    }
}

TEST_F(Formations, ArrowMarkersStreakAlongTheTrackAndHoldTheArenaUnclearedForTwoSeconds) {
    BoidGamePlaySceneInfo& info = sceneInfo(0);
    m_waves->unscheduleAllSelectors();  // markers only: no schedule
    ASSERT_TRUE(info.checkNextWaveStart());
    const eng::Vec2 s(-802, 300);
    const eng::Vec2 d(1302, 0);
    m_waves->makeSpecWaveDiretionNote(s.x, s.y, d.x, d.y);
    ASSERT_EQ(markers(), 8);
    const float h = m_waves->m_noteHeight;
    EXPECT_GT(h, 0.0f);
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        eng::Node* m = m_waves->m_specBatch->getChildByTag(2000 + i);
        EXPECT_EQ(m->getZOrder(), -10);
        EXPECT_FLOAT_EQ(m->getRotation(), 90.0f);
        expectAt(m->getPosition(), {s.x - float(i + 1) * h, s.y});
    }
    EXPECT_FALSE(info.checkNextWaveStart());
    // The sweep: twice the arena's width and half a marker in 0.5 s.
    const eng::Vec2 first = m_waves->m_specBatch->getChildByTag(2001)->getPosition();
    testsupport::stepFrames(31);
    expectAt(m_waves->m_specBatch->getChildByTag(2001)->getPosition(),
             first + eng::Vec2(2.0f * (float(kRight - kLeft) + 0.5f * h), 0), 0.01f);
    testsupport::stepFrames(80);
    EXPECT_EQ(markers(), 8);
    EXPECT_FALSE(info.checkNextWaveStart());
    testsupport::stepFrames(15);
    EXPECT_EQ(markers(), 0);
    EXPECT_TRUE(info.checkNextWaveStart());
}

}  // namespace
}  // namespace enemytest
