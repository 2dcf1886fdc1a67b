// The wave table: its records, the endless lookup past the end, the wave counter's clamp and the
// last-completed-wave save, and the arena-clear test over the registry's managers.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"
#include "KXDataStoreWrapper_Andr.h"
#include "KXEnemyManager.h"
#include "TestEngine.h"

namespace {

// Checks the wave records that BoidGamePlaySceneInfo builds, how an index is mapped to a record,
// and what the wave counter and the arena test do. Each test that needs a table builds its own and
// frees it when it returns. The WaveTable tests read records without preparing the engine, while
// the WaveCounter tests reset it first, because they go through the data store and the global
// enemy manager. The total helpers fold the count fields of a record into groups, so that a test
// can ask whether a group is present in a row.
std::unique_ptr<BoidGamePlaySceneInfo> makeTable() {
    return std::unique_ptr<BoidGamePlaySceneInfo>(BoidGamePlaySceneInfo::create());
}

int flockTotal(const BoidGamePlaySceneWave& w) {
    return w.flockType1Count + w.flockType2Count + w.flockType3Count + w.flockType4Count + w.flockType5Count;
}
int eliteTotal(const BoidGamePlaySceneWave& w) {
    return w.eliteType1Count + w.eliteType2Count + w.eliteType3Count + w.eliteType4Count + w.eliteType5Count;
}
int turretTotal(const BoidGamePlaySceneWave& w) { return w.turretType1Count + w.turretType2Count + w.turretType3Count; }
// Leaves out the kxBoss counts, which are separate fields and are checked on their own.
int boidBossTotal(const BoidGamePlaySceneWave& w) { return w.bossType1Count + w.bossType2Count + w.bossType3Count; }
int specTotal(const BoidGamePlaySceneWave& w) { return w.specWaveCountA + w.specWaveCountB; }

// Index of the record inside the table, so lookups can be compared by position.
int recordIndex(BoidGamePlaySceneInfo& t, const BoidGamePlaySceneWave* w) { return static_cast<int>(w - &t.waves[0]); }

}  // namespace

TEST(WaveTable, FreshRecordAsksForASmallFlockOnly) {
    // Made without the table, so these are the defaults of the record type itself; row 0 of the
    // table holds 10 flock enemies, not 5.
    const BoidGamePlaySceneWave w;
    EXPECT_EQ(w.flockType1Count, 3);
    EXPECT_EQ(w.flockType2Count, 2);
    EXPECT_EQ(flockTotal(w), 5);
    EXPECT_EQ(eliteTotal(w) + turretTotal(w) + boidBossTotal(w) + specTotal(w), 0);
    EXPECT_EQ(w.kxBossType1Count + w.kxBossType2Count + w.kxBossType3Count, 0);
}

TEST(WaveTable, BuildsHundredAndTenRecordsWithTheCounterAtZero) {
    auto t = makeTable();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getWaveCount(), 110);
    EXPECT_EQ(t->currentWaveIndex, 0);
    EXPECT_FALSE(t->waveCleared);
}

TEST(WaveTable, LookupRepeatsTheLaterHalfForEver) {
    auto t = makeTable();
    struct Case {
        int index;
        int record;
    };
    // Negative indices give record 0 and those below 110 their own record. From 110 on the rows
    // fit 59 + (index - 59) % 50: index 158 gives 59 + 49 = 108 and 159 gives 59 + 0. The
    // repeating part is therefore records 59 to 108, and 109 does not come back.
    const Case cases[] = {{-3, 0},    {-1, 0},    {0, 0},    {1, 1},     {58, 58},   {59, 59},
                          {108, 108}, {109, 109}, {110, 60}, {111, 61},  {158, 108}, {159, 59},
                          {160, 60},  {209, 59},  {210, 60}, {1009, 59}, {99999, 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index));
        const BoidGamePlaySceneWave* w = t->getWaveAtIndex(c.index);
        ASSERT_NE(w, nullptr);
        // The position comes from subtracting addresses, so it means something only while the
        // lookup returns a pointer into the table's own storage, not a copy.
        EXPECT_EQ(recordIndex(*t, w), c.record);
    }
}

TEST(WaveTable, EveryRecordBringsAFlock) {
    auto t = makeTable();
    for (int i = 0; i < t->getWaveCount(); ++i) EXPECT_GE(flockTotal(t->waves[i]), 1) << "record " << i;
}

TEST(WaveTable, RowsCarryTheirKnownCounts) {
    auto t = makeTable();
    const auto& w = t->waves;
    // The first rows and the last one in full.
    const BoidGamePlaySceneWave& r0 = w[0];
    // The three types below add up to 7, so types 2 and 4 share the remaining 3.
    EXPECT_EQ(flockTotal(r0), 10);
    EXPECT_EQ(r0.flockType1Count, 1);
    EXPECT_EQ(r0.flockType3Count, 3);
    EXPECT_EQ(r0.flockType5Count, 3);
    EXPECT_EQ(w[1].flockType2Count, 6);
    EXPECT_EQ(w[1].flockType5Count, 10);
    const BoidGamePlaySceneWave& r109 = w[109];
    // Both arrays list the fields in the same order, so a failing column names its field: 0 to 4
    // elites, 5 to 7 and 8 to 10 the two boss groups, 11 to 15 flocks, 16 to 18 turrets, 19 and 20
    // the spec counts.
    const int row109[21] = {2, 5, 2, 2, 2, 1, 0, 2, 1, 0, 0, 3, 3, 3, 2, 15, 2, 2, 2, 6, 0};
    const int got109[21] = {r109.eliteType1Count,  r109.eliteType2Count,  r109.eliteType3Count,  r109.eliteType4Count,
                            r109.eliteType5Count,  r109.bossType1Count,   r109.bossType2Count,   r109.bossType3Count,
                            r109.kxBossType1Count, r109.kxBossType2Count, r109.kxBossType3Count, r109.flockType1Count,
                            r109.flockType2Count,  r109.flockType3Count,  r109.flockType4Count,  r109.flockType5Count,
                            r109.turretType1Count, r109.turretType2Count, r109.turretType3Count, r109.specWaveCountA,
                            r109.specWaveCountB};
    for (int i = 0; i < 21; ++i) EXPECT_EQ(got109[i], row109[i]) << "column " << i;

    // Boss waves: every wave number ending in 5.
    const std::pair<int, int> kind2[] = {{4, 1}, {24, 2}, {44, 2}, {64, 3}, {84, 4}, {104, 4}};
    // Records count from 0 and wave numbers from 1, so record 4 is wave 5. The two boss kinds take
    // turns: 4, 24, 44 here and 14, 34, 54 in the next loop.
    for (auto [record, count] : kind2) EXPECT_EQ(w[record].kxBossType2Count, count) << "record " << record;
    for (int record : {14, 34, 54, 74, 94}) EXPECT_EQ(w[record].kxBossType3Count, 1) << "record " << record;
    // The sum of 6 together with the six rows checked below means that no other row asks for this
    // boss, as long as no count is negative.
    int kind1Rows = 0;
    for (int i = 0; i < 110; ++i) kind1Rows += w[i].kxBossType1Count;
    EXPECT_EQ(kind1Rows, 6);
    for (int record : {39, 78, 88, 98, 99, 109}) EXPECT_EQ(w[record].kxBossType1Count, 1) << "record " << record;

    // Single-kind rows.
    EXPECT_EQ(w[100].flockType1Count, 20);
    EXPECT_EQ(w[101].flockType2Count, 20);
    EXPECT_EQ(w[102].flockType3Count, 18);
    EXPECT_EQ(w[103].flockType3Count, 18);
    EXPECT_EQ(w[105].turretType1Count, 18);
    EXPECT_EQ(w[106].turretType2Count, 18);
    EXPECT_EQ(w[107].eliteType2Count, 18);
}

TEST(WaveTable, FirstAppearancesOfEachKind) {
    auto t = makeTable();
    // Gives the index of the first record in which the passed total is above zero, or -1 if there
    // is none. It takes a plain function pointer, so the helpers above can be handed in directly.
    auto first = [&](int (*count)(const BoidGamePlaySceneWave&)) {
        for (int i = 0; i < t->getWaveCount(); ++i)
            if (count(t->waves[i]) > 0) return i;
        return -1;
    };
    EXPECT_EQ(first(eliteTotal), 6);
    EXPECT_EQ(first(specTotal), 7);
    EXPECT_EQ(first(boidBossTotal), 9);
    EXPECT_EQ(first(turretTotal), 43);
}

TEST(WaveTable, RecordsFifteenAndSixteenAreTheSame) {
    auto t = makeTable();
    const auto& a = t->waves[15];
    const auto& b = t->waves[16];
    // Compares whole records byte by byte, so fields not named here count too, and so would
    // padding bytes.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    // A neighbour that differs shows that the match above does not come from rows that are all
    // alike.
    EXPECT_NE(std::memcmp(&t->waves[14], &a, sizeof a), 0);
}

class WaveCounter : public ::testing::Test {
protected:
    void SetUp() override { testsupport::resetEngine(); }
    // The arena test points this global at a manager held by its own local reference; clearing it
    // keeps the pointer from reaching the next test.
    void TearDown() override { BoidGameManager::m_pEnemyManager = nullptr; }
};

TEST_F(WaveCounter, SettingTheWaveSavesTheOneBeforeIt) {
    auto t = makeTable();
    struct Case {
        int set;
        int current;
        const char* saved;
    };
    // The saved text is the argument minus one, but not below 0, while the counter is capped at
    // 99999. The cap does not touch the saved value: 100001 leaves 99999 in the counter and 100000
    // in the store. The counter has no lower bound here, so -5 stays.
    const Case cases[] = {
        {1, 1, "0"}, {7, 7, "6"}, {0, 0, "0"}, {-5, -5, "0"}, {99999, 99999, "99998"}, {100001, 99999, "100000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("set " + std::to_string(c.set));
        t->setCurrentWaveIndex(c.set);
        EXPECT_EQ(t->currentWaveIndex, c.current);
        EXPECT_EQ(KXDataStoreWrapper_Andr::instance()->getStringFromNSDictionary(
                      BoidGamePlaySceneInfo::kKeyLastCompletedWave),
                  c.saved);
    }
}

TEST_F(WaveCounter, ArenaIsClearOnlyWithoutCountedEnemies) {
    auto t = makeTable();
    BoidGameManager::m_pEnemyManager = nullptr;
    EXPECT_TRUE(t->checkNextWaveStart()) << "an absent manager contributes nothing";
    EXPECT_TRUE(t->waveCleared);

    eng::RefPtr<KXEnemyManager> flock(KXEnemyManager::create());
    ASSERT_TRUE(flock);
    BoidGameManager::m_pEnemyManager = flock.get();
    // The count is set by hand, without creating enemies, because the arena test goes by this
    // number.
    flock->m_flockCount = 2;
    EXPECT_FALSE(t->checkNextWaveStart());
    EXPECT_FALSE(t->waveCleared);
    flock->m_flockCount = 0;
    // waveCleared follows the result of each call in both directions; it went back to false above
    // and has to become true again here.
    EXPECT_TRUE(t->checkNextWaveStart());
    EXPECT_TRUE(t->waveCleared);
}
