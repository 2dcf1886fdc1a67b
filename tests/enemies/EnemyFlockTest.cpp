// The flock manager: what a wave record spawns (counts, order, levels, positions, steering
// set-up), the spawn state, steering and the border bounce, removal one per frame, and the wave
// chain that starts each wave 1.5 s after the arena is found clear.
#include <algorithm>
#include <vector>

#include "BoidGamePlaySceneWave.h"
#include "EnemyArena.h"

namespace enemytest {
namespace {

using Flock = EnemyArena;

// Follows the linked list from its head through m_next, so the result is in flock order, which the
// spawn test compares with the expected type order. It is a copy of pointers and does not change
// when the flock later loses members.
std::vector<KXEnemy*> members(const KXEnemyManager* m) {
    std::vector<KXEnemy*> out;
    for (KXEnemy* e = m->m_flockHead; e; e = static_cast<KXEnemy*>(e->m_next)) out.push_back(e);
    return out;
}

BoidGamePlaySceneWave flockRecord(int c1, int c2, int c3, int c4, int c5) {
    BoidGamePlaySceneWave w;
    w.flockType1Count = c1;
    w.flockType2Count = c2;
    w.flockType3Count = c3;
    w.flockType4Count = c4;
    w.flockType5Count = c5;
    return w;
}

// Types after the random first enemy: each count in type order, cut to total - 1.
std::vector<int> typeOrder(std::vector<int> counts) {
    // For counts {3, 0, 0, 0, 0} the list 1, 1, 1 is cut to 1, 1, since one place of the total
    // goes to the random first enemy. The lower bound of 0 matters for an empty record, where
    // total - 1 would be negative and turn into a huge size.
    int total = 0;
    for (int c : counts) total += c;
    std::vector<int> out;
    for (int t = 1; t <= 5; ++t)
        for (int k = 0; k < counts[t - 1]; ++k) out.push_back(t);
    out.resize(std::max(0, total - 1));
    return out;
}

// Base speed by type, indexed with type - 1. The spawn test accepts from 0.75 up to, but not
// including, 1.25 times this value; for type 3 that is 2.625 to 4.375.
constexpr float kBaseSpeed[5] = {2.2f, 3.0f, 3.5f, 2.2f, 2.0f};

TEST_F(Flock, WaveRecordsSpawnTheirCountsInTypeOrder) {
    struct SpawnCase {
        int waveIndex;
        std::vector<int> counts;
        int total;
        int level;
        int bonus;  // extra enemies of one random type (endless waves)
    };
    // The wave indices sit on both sides of the level changes: 41 is level 1 and 42 level 2, 110
    // is level 2 and 111 level 3. Index 120 gets no extra enemies while 121 gets two, so its five
    // recorded enemies become seven. Index 300 has an empty record and consists of its six extras
    // alone.
    const std::vector<SpawnCase> cases = {
        {5, {3, 0, 0, 0, 0}, 3, 1, 0},  {121, {1, 1, 1, 1, 1}, 7, 3, 2}, {41, {0, 1, 0, 0, 1}, 2, 1, 0},
        {42, {0, 0, 2, 0, 0}, 2, 2, 0}, {110, {1, 0, 0, 3, 0}, 4, 2, 0}, {111, {0, 0, 0, 0, 1}, 1, 3, 0},
        {120, {2, 2, 0, 0, 0}, 4, 3, 0}, {300, {0, 0, 0, 0, 0}, 6, 3, 6}, {7, {0, 0, 0, 0, 0}, 0, 1, 0},
    };
    for (const SpawnCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "wave index " << c.waveIndex);
        // Each case gets a manager of its own, so the totals and the list start from zero.
        KXEnemyManager* manager = add(KXEnemyManager::create(), 60);
        manager->createFlockWithWave(c.waveIndex,
                                     flockRecord(c.counts[0], c.counts[1], c.counts[2], c.counts[3], c.counts[4]));
        const std::vector<KXEnemy*> flock = members(manager);
        ASSERT_EQ(int(flock.size()), c.total);
        EXPECT_EQ(manager->m_flockTotal, c.total);
        EXPECT_EQ(manager->m_flockCount, c.total);
        EXPECT_EQ(int(manager->m_shipBatch->getChildrenCount()), c.total);
        if (c.total == 0) continue;

        // The first enemy has a random type and is left out of the order check; the loop further
        // down only checks that its type lies in 1 to 5.
        std::vector<int> rest;
        for (std::size_t i = 1; i < flock.size(); ++i) rest.push_back(flock[i]->m_type);
        // The type that receives the extras is random, so each of the five possibilities is tried.
        // If type 3 grows in wave 121, the counts {1, 1, 3, 1, 1} must give 1, 2, 3, 3, 3, 4 after
        // the first enemy. Without extras the five tries are identical.
        bool orderMatches = false;
        for (int grown = 0; grown < 5 && !orderMatches; ++grown) {
            std::vector<int> counts = c.counts;
            counts[grown] += c.bonus;
            orderMatches = typeOrder(counts) == rest;
        }
        EXPECT_TRUE(orderMatches);

        for (KXEnemy* e : flock) {
            EXPECT_GE(e->m_type, 1);
            EXPECT_LE(e->m_type, 5);
            EXPECT_EQ(e->m_level, c.level);
            EXPECT_EQ(e->getParent(), manager);
            EXPECT_EQ(e->m_sprite->getParent(), manager->m_shipBatch);
            // Before the first step the sprite, the spawn point and the steering body must agree,
            // at least 50 units inside the walkable edges.
            const eng::Vec2 p = e->m_sprite->getPosition();
            EXPECT_EQ(p, e->m_spawnPos);
            EXPECT_EQ(p, e->m_position);
            EXPECT_GE(p.x, kLeft + 50);
            EXPECT_LE(p.x, kRight - 50);
            EXPECT_GE(p.y, kBottom + 50);
            EXPECT_LE(p.y, kTop - 50);
            EXPECT_FLOAT_EQ(e->m_maxForceSq, 2.0f);
            EXPECT_GE(e->m_maxForce, 0.75f);
            EXPECT_LT(e->m_maxForce, 1.25f);
            EXPECT_GE(e->m_maxSpeed, 0.75f * kBaseSpeed[e->m_type - 1]);
            EXPECT_LT(e->m_maxSpeed, 1.25f * kBaseSpeed[e->m_type - 1]);
            EXPECT_EQ(e->m_edgeBehavior, 1);
            EXPECT_FLOAT_EQ(e->m_wanderRadius, 16.0f);
            EXPECT_FLOAT_EQ(e->m_wanderDistance, 40.0f);
            EXPECT_FLOAT_EQ(e->m_wanderStep, 0.2f);
            EXPECT_TRUE(e->m_isSpawning);
        }
    }
}

TEST_F(Flock, TypesTakeTheirAttributes) {
    struct TypeCase {
        int type;
        const char* frame;
        int hp;
        int bulletType;
        int bulletLevel;
    };
    const TypeCase cases[] = {{1, "plane_no01.png", 3, 1, 1},  {2, "plane_no02.png", 3, 2, 1},
                              {3, "plane_no042.png", 5, 3, 2}, {4, "plane_no052.png", 5, 2, 3},
                              {5, "plane_no08.png", 5, 5, 2}};
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        // These enemies never join a flock, so the checks cover what create() sets up by itself.
        KXEnemy* e = KXEnemy::create(c.type);
        ASSERT_NE(e, nullptr);
        EXPECT_STREQ(e->m_frameName, c.frame);
        EXPECT_EQ(e->m_HP, c.hp);
        EXPECT_EQ(e->m_maxHP, c.hp);
        EXPECT_EQ(e->m_score, 1);
        EXPECT_EQ(e->m_bulletType, c.bulletType);
        EXPECT_EQ(e->m_bulletLevel, c.bulletLevel);
        const eng::Size frame = e->m_sprite->getContentSize();
        // The sprite is drawn at half scale and the collision box is half the frame to match, cut
        // to whole units: a width of 51 would give 25.
        EXPECT_EQ(e->m_collideWidth, int(frame.width * 0.5f));
        EXPECT_EQ(e->m_collideHeight, int(frame.height * 0.5f));
        EXPECT_FLOAT_EQ(e->m_sprite->getScale(), 0.5f);
        EXPECT_GE(e->m_fireDelay, 0.0f);
        EXPECT_LT(e->m_fireDelay, 1.0f);
    }
    // The valid types are 1 to 5, and the values next to both ends yield null rather than an
    // enemy.
    EXPECT_EQ(KXEnemy::create(0), nullptr);
    EXPECT_EQ(KXEnemy::create(6), nullptr);
}

TEST_F(Flock, SpawningEnemiesAreHiddenStillAndUnhittableForTwoSeconds) {
    KXEnemy* e = addEnemy(5);
    ASSERT_NE(e, nullptr);
    const eng::Vec2 start = e->m_sprite->getPosition();
    ASSERT_NE(e->m_spawnSprite, nullptr);
    EXPECT_EQ(e->m_spawnSprite->getParent(), e);
    // Sixty frames are half of the spawn time, so the checks below run well inside the spawn
    // state.
    testsupport::stepFrames(60);
    EXPECT_FALSE(e->m_sprite->isVisible());
    EXPECT_FALSE(e->m_isActive);
    // Damage far above the HP of 5 must have no effect while the enemy is spawning.
    e->hurt(100);
    EXPECT_EQ(e->m_HP, 5);
    EXPECT_EQ(e->m_sprite->getPosition(), start);
    // The spin animation of type 5 runs from creation.
    EXPECT_GT(e->m_sprite->getNumberOfRunningActions(), 0u);

    // Completes the 121 frames counted from creation, one more than the 2 s of the animation.
    testsupport::stepFrames(kSpawnFrames - 60);
    EXPECT_TRUE(e->m_sprite->isVisible());
    EXPECT_TRUE(e->m_isActive);
    EXPECT_FALSE(e->m_isSpawning);
    EXPECT_EQ(e->m_spawnSprite->getParent(), nullptr);
    testsupport::stepFrames(5);
    EXPECT_NE(e->m_sprite->getPosition(), start);
}

TEST_F(Flock, SteeringChasesOrFleesThePlayerByType) {
    struct SteerCase {
        int type;
        float distance;
        bool closer;
    };
    // A type 3 enemy closes in from 250 units, while a type 1 enemy 60 units away retreats. Even
    // the slowest type 3, with a top speed of 2.625 a frame, could cover 52 units in 20 frames, so
    // the margin of 20 leaves room for speeding up.
    const SteerCase cases[] = {{3, 250, true}, {1, 60, false}};
    for (const SteerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        KXEnemy* e = addEnemy(c.type);
        testsupport::stepFrames(kSpawnFrames);
        m_player->m_hasShield = true;
        const eng::Vec2 start = playerPos() + eng::Vec2(0, c.distance);
        // Placing also stops the enemy, so the change in distance comes from steering and not from
        // speed it already had.
        place(e, start);
        testsupport::stepFrames(20);
        const float now = e->m_position.distance(playerPos());
        if (c.closer) EXPECT_LT(now, c.distance - 20.0f);
        else EXPECT_GT(now, c.distance + 10.0f);
        // Dying takes 1 s and spawning 2 s, so this enemy is gone before the next one becomes
        // active.
        e->hurt(100);
    }
}

TEST_F(Flock, BodiesBounceOffTheWalkableEdges) {
    struct EdgeCase {
        eng::Vec2 position, velocity, expectedPosition, expectedVelocity;
    };
    // The body is put back on the edge it crossed and only the velocity component across that edge
    // is reversed: at the left edge (-2, 1) becomes (2, 1). A corner reverses both components, and
    // a body inside is left alone.
    const EdgeCase cases[] = {
        {{kLeft - 3.0f, 0}, {-2, 1}, {kLeft, 0}, {2, 1}},
        {{kRight + 1.0f, 10}, {3, -1}, {kRight, 10}, {-3, -1}},
        {{0, kBottom - 0.5f}, {1, -2}, {0, kBottom}, {1, 2}},
        {{0, kTop + 4.0f}, {0, 2}, {0, kTop}, {0, -2}},
        {{kRight + 2.0f, kTop + 2.0f}, {1, 1}, {kRight, kTop}, {-1, -1}},
        {{5, 5}, {1, 1}, {5, 5}, {1, 1}},
    };
    KXEnemy* e = KXEnemy::create(3);
    // The enemy is not in a flock, so it is given the edge behaviour that spawned flock members
    // have.
    e->setEdgeBehavior(1);
    for (const EdgeCase& c : cases) {
        e->m_position = c.position;
        e->m_velocity = c.velocity;
        e->handleBorder();
        EXPECT_EQ(e->m_position, c.expectedPosition);
        EXPECT_EQ(e->m_velocity, c.expectedVelocity);
    }
}

TEST_F(Flock, IntegrationMovesOnlyVisibleActiveBodies) {
    KXEnemy* e = addEnemy(4);
    e->m_acceleration = eng::Vec2(1, 0);
    const eng::Vec2 start = e->m_position;
    // The argument does not scale the move: the same call with 0 below moves the active body by
    // its whole velocity. Here the spawn state alone holds it still.
    e->updateBoid(0);
    EXPECT_EQ(e->m_position, start);  // spawning
    testsupport::stepFrames(kSpawnFrames);
    place(e, {100, 100});
    e->m_acceleration = eng::Vec2(30, 40);
    e->updateBoid(0);
    // The velocity is cut to the maximum speed before the move.
    EXPECT_NEAR(e->m_velocity.length(), e->m_maxSpeed, 1e-4f);
    // The acceleration (30, 40) has length 50 and direction (0.6, 0.8). After the cut to the
    // maximum speed, x grows by 0.6 times that speed, for example 1.32 at a speed of 2.2.
    EXPECT_NEAR(e->m_position.x, 100 + 0.6f * e->m_maxSpeed, 1e-4f);
    EXPECT_EQ(e->m_sprite->getPosition(), e->m_position);
    EXPECT_EQ(e->m_lastPosition, eng::Vec2(100, 100));
    // The step uses up the acceleration, so steering has to supply it again for the next one.
    EXPECT_EQ(e->m_acceleration, eng::Vec2());
}

TEST_F(Flock, FinishedEnemiesLeaveTheListOnePerFrame) {
    KXEnemy* a = addEnemy(5);
    KXEnemy* b = addEnemy(5);
    KXEnemy* c = addEnemy(5);
    KXEnemy* d = addEnemy(5);
    testsupport::stepFrames(kSpawnFrames);
    // These three cover the removal of the first member, of the last one and of two neighbours,
    // leaving b as the only survivor. All die at the same moment, so their removals compete for
    // the same frames.
    for (KXEnemy* e : {a, c, d}) e->hurt(100);
    EXPECT_EQ(m_flock->m_flockCount, 4);
    EXPECT_FALSE(a->m_isDead);  // dying for 1 s

    std::vector<int> counts;
    for (int frame = 0; frame < 70; ++frame) {
        testsupport::stepFrames(1);
        counts.push_back(m_flock->m_flockCount);
    }
    const auto firstDrop = std::find(counts.begin(), counts.end(), 3);
    ASSERT_NE(firstDrop, counts.end());
    EXPECT_GE(firstDrop - counts.begin(), 58);
    // Makes sure that the two entries read after the first drop exist.
    ASSERT_LE(firstDrop + 2, counts.end() - 1);
    EXPECT_EQ(*(firstDrop + 1), 2);
    EXPECT_EQ(*(firstDrop + 2), 1);
    EXPECT_EQ(counts.back(), 1);
    EXPECT_EQ(m_flock->m_flockHead, b);
    EXPECT_EQ(b->m_next, nullptr);
    EXPECT_EQ(m_flock->m_shipBatch->getChildrenCount(), 1u);
}

TEST_F(Flock, TheWaveChainStartsEachWaveOneAndAHalfSecondsAfterTheClear) {
    BoidGamePlaySceneInfo& info = sceneInfo(0);
    // The counter is static and keeps its value between tests, so the checks compare with this
    // starting value.
    const int started = BoidGamePlaySceneInfo::realtime_playwave_count;
    testsupport::stepFrames(1);
    // The first clear frame saves the score at once.
    EXPECT_EQ(eng::SettingsStore::instance().getStringForKey(BoidGamePlaySceneInfo::kKeySavedScore), "0");
    // Every clear frame re-arms the start, which keeps its first countdown.
    testsupport::stepFrames(87);
    EXPECT_EQ(m_flock->m_flockHead, nullptr);
    EXPECT_EQ(info.currentWaveIndex, 0);
    // 88 frames have passed without a wave; the 1.5 s are 90 frames, so the start must come within
    // the next four.
    ASSERT_TRUE(testsupport::stepUntil([&] { return m_flock->m_flockHead != nullptr; }, 4));
    EXPECT_EQ(info.currentWaveIndex, 1);
    EXPECT_EQ(BoidGamePlaySceneInfo::realtime_playwave_count, started + 1);
    EXPECT_EQ(flockSize(), 1 + 2 + 3 + 1 + 3);  // record 0

    testsupport::stepFrames(kSpawnFrames);
    m_player->m_hasShield = true;
    // Only possible after the spawn time, because spawning enemies ignore damage.
    for (KXEnemy* e : members(m_flock)) e->hurt(100);
    // Dying takes about 60 frames and the ten enemies then leave one per frame, about 70 in all,
    // which fits into 80.
    ASSERT_TRUE(testsupport::stepUntil([&] { return m_flock->m_flockCount == 0; }, 80));
    testsupport::stepFrames(80);
    EXPECT_EQ(info.currentWaveIndex, 1);
    // The new countdown of 90 frames runs from the clear found above: 80 frames later the wave
    // index is unchanged, and it moves on within 15 more.
    ASSERT_TRUE(testsupport::stepUntil([&] { return info.currentWaveIndex == 2; }, 15));
    EXPECT_EQ(flockSize(), 6 + 10);  // record 1
    EXPECT_EQ(BoidGamePlaySceneInfo::realtime_playwave_count, started + 2);
}

}  // namespace
}  // namespace enemytest
