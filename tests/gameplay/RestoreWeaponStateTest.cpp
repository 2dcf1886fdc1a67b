// The saved weapon state: a resumed game puts the stored keys on its ship with the parsing and
// clamping rules (junk included), a new game writes the default keys, and what savePlayerData
// writes comes back unchanged in the next resumed game.
#include <string>
#include <vector>

#include "GameSceneFixture.h"

namespace {

// Checks how the ship's weapon fields are filled from stored text when a game is resumed, and
// which text a new game or a save leaves behind. The globals g_sType and g_resumeWaveIndex steer
// startGame, so a test sets them, and any keys it wants restored at the start, before calling it.
// The clamp and parse tests start one game, then overwrite the keys and call restorePlayerData
// again for each row. Tests that loop over ships or waves call SetUp and TearDown in each round to
// get a fresh game.
const char* const kShip1Keys[] = {"bullettypeindex1", "bulletlevel1l1", "bulletlevel1l2", "bulletlevel1l3",
                                  "missilelevel"};
// Ship 2's secondary level key takes a suffix where ship 1's has none, so the names cannot be
// built from the ship number alone.
const char* const kShip2Keys[] = {"bullettypeindex2", "bulletlevel2l1", "bulletlevel2l2", "bulletlevel2l3",
                                  "missilelevel2"};
// put() writes this as empty text, so the kAbsent and the "" rows reach the restore with the same
// stored value; they differ in their trace text.
const char* const kAbsent = nullptr;

struct TypeCase {
    const char* text;  // nullptr: never written
    int expected;
};

}  // namespace

class RestoreWeaponState : public GameSceneFixture {
protected:
    // A resumed game of the given ship, with nothing stored yet.
    BoidPlayerSprite* resume(int shipType) {
        g_sType = shipType;
        // With 0 or 1 startGame would write the default keys and restore nothing, as the new-game
        // test shows; 2 makes it a resumed game.
        g_resumeWaveIndex = 2;
        startGame();
        return BoidGameManager::m_pPlayer;
    }
    // Stores a value, or clears the key to empty text (which counts as missing).
    void put(const char* key, const char* text) { store(key, text ? text : ""); }
    // Runs the restore again on the running layer, so one started game serves a whole table of
    // cases.
    void restore() { gameLayer()->restorePlayerData(); }
};

TEST_F(RestoreWeaponState, ShipOneHighestTypeIsClampedIntoOneToThree) {
    BoidPlayerSprite* ship = resume(1);
    ASSERT_NE(ship, nullptr);
    // 99999999999 ends at the upper bound, but 4294967297 is 2^32 + 1, whose low 32 bits are 1, so
    // it gives 1. Negative numbers land on 3, not on 1.
    const TypeCase cases[] = {
        {kAbsent, 1}, {"", 1},   {"0", 1},   {"1", 1},    {"2", 2},           {"3", 3},          {"7", 3},
        {"-2", 3},    {"-1", 3}, {"abc", 1}, {"2abc", 2}, {"99999999999", 3}, {"4294967297", 1}, {"2147483647", 3}};
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(absent)");
        // A value no row expects: a restore that left the field alone would fail instead of
        // passing on the previous row's result.
        ship->m_maxBulletType = -100;
        put("bullettypeindex1", c.text);
        restore();
        EXPECT_EQ(ship->m_maxBulletType, c.expected);
    }
}

TEST_F(RestoreWeaponState, ShipTwoHighestTypeIsClampedIntoElevenToThirteen) {
    BoidPlayerSprite* ship = resume(2);
    ASSERT_NE(ship, nullptr);
    // The same rules shifted by ten: 5 and 10 are below the range and rise to 11, 14 and 20 drop
    // to 13, and -2 again ends at the upper bound.
    const TypeCase cases[] = {{kAbsent, 11}, {"", 11},   {"0", 11},   {"1", 11},          {"5", 11},
                              {"10", 11},    {"11", 11}, {"12", 12},  {"13", 13},         {"14", 13},
                              {"20", 13},    {"-2", 13}, {"abc", 11}, {"99999999999", 13}};
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(absent)");
        ship->m_maxBulletType = -100;
        put("bullettypeindex2", c.text);
        restore();
        EXPECT_EQ(ship->m_maxBulletType, c.expected);
    }
}

TEST_F(RestoreWeaponState, LevelsAreParsedWithoutClampAndMissingOnesTakeTheirDefaults) {
    BoidPlayerSprite* ship = resume(1);
    ASSERT_NE(ship, nullptr);
    struct Case {
        const char* text;
        int level;    // a bullet level: missing gives 1
        int missile;  // the secondary level: missing gives 0
    };
    // Present text that does not start with a number reads as 0; beyond 32 bits the low bits stay.
    const Case cases[] = {{kAbsent, 1, 0}, {"", 1, 0},  {"abc", 0, 0},   {"7", 7, 7},
                          {"-2", -2, -2},  {"0", 0, 0}, {"10x", 10, 10}, {"99999999999", 1215752191, 1215752191}};
    // One text goes under all five keys, so each row checks the bullet and the secondary rule
    // together. 99999999999 is 23 * 4294967296 + 1215752191, which explains the last row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(absent)");
        for (const char* key : kShip1Keys) put(key, c.text);
        ship->m_typeLevels[0] = ship->m_typeLevels[1] = ship->m_typeLevels[2] = -100;
        ship->m_missileLevel = -100;
        restore();
        EXPECT_EQ(ship->m_typeLevels[0], c.level);
        EXPECT_EQ(ship->m_typeLevels[1], c.level);
        EXPECT_EQ(ship->m_typeLevels[2], c.level);
        EXPECT_EQ(ship->m_missileLevel, c.missile);
    }
}

TEST_F(RestoreWeaponState, OnlyTheFlownShipsFieldsChange) {
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        // gtest also runs SetUp before the body and TearDown after it, so the fixture has to bear
        // both being called twice in a row.
        SetUp();
        // Stored before the start and with no call to restore(), so startGame has to do the
        // restoring itself. 3 and 12 lie inside their ships' ranges and pass the clamp unchanged.
        for (const char* key : kShip1Keys) store(key, "3");
        for (const char* key : kShip2Keys) store(key, "12");
        BoidPlayerSprite* ship = resume(type);
        ASSERT_NE(ship, nullptr);
        // Slots 0 to 2 belong to ship 1 and 3 to 5 to ship 2; comparing all six shows that the
        // other ship's half kept its 1s.
        const std::vector<int> levels(ship->m_typeLevels, ship->m_typeLevels + 6);
        if (type == 1) {
            EXPECT_EQ(ship->m_maxBulletType, 3);
            EXPECT_EQ(levels, (std::vector<int>{3, 3, 3, 1, 1, 1}));
            EXPECT_EQ(ship->m_missileLevel, 3);
            EXPECT_EQ(ship->m_missileLevel2, 0);
            EXPECT_EQ(ship->m_bulletType, 1) << "the current type stays the ship's first";
        } else {
            EXPECT_EQ(ship->m_maxBulletType, 12);
            EXPECT_EQ(levels, (std::vector<int>{1, 1, 1, 12, 12, 12}));
            EXPECT_EQ(ship->m_missileLevel, 0);
            EXPECT_EQ(ship->m_missileLevel2, 12);
            EXPECT_EQ(ship->m_bulletType, 11);
        }
        TearDown();
    }
}

TEST_F(RestoreWeaponState, NewGameAndFirstWaveResumeWriteTheDefaultsAndRestoreNothing) {
    for (int resumeWave : {0, 1}) {
        SCOPED_TRACE(resumeWave);
        SetUp();
        for (const char* key : kShip1Keys) store(key, "3");
        // 3 and 13 differ from the defaults, so a key that was not rewritten, or a field that was
        // restored, would show.
        for (const char* key : kShip2Keys) store(key, "13");
        g_resumeWaveIndex = resumeWave;
        startGame();
        BoidPlayerSprite* ship = BoidGameManager::m_pPlayer;
        ASSERT_NE(ship, nullptr);
        EXPECT_EQ(ship->m_maxBulletType, 1);
        EXPECT_EQ(ship->m_typeLevels[1], 1);
        EXPECT_EQ(ship->m_missileLevel, 0);
        for (const char* key : kShip1Keys)
            EXPECT_EQ(stored(key), std::string(key) == "missilelevel" ? "0" : "1") << key;
        // The default highest type of ship 2 is stored as 1, outside 11 to 13; a later restore
        // lifts it to 11, as the {"1", 11} row above shows.
        for (const char* key : kShip2Keys)
            EXPECT_EQ(stored(key), std::string(key) == "missilelevel2" ? "0" : "1") << key;
        TearDown();
    }
}

TEST_F(RestoreWeaponState, WhatAClearSavesTheNextResumeRestores) {
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        SetUp();
        g_sType = type;
        startGame();
        BoidPlayerSprite* ship = BoidGameManager::m_pPlayer;
        ASSERT_NE(ship, nullptr);
        // First of the flown ship's three slots in m_typeLevels.
        const int base = type == 1 ? 0 : 3;
        ship->m_maxBulletType = type == 1 ? 3 : 13;
        // Three different levels, so that two swapped keys could not go unnoticed.
        ship->m_typeLevels[base] = 5;
        ship->m_typeLevels[base + 1] = 9;
        ship->m_typeLevels[base + 2] = 2;
        ship->m_missileLevel = type == 1 ? 6 : 0;
        ship->m_missileLevel2 = type == 2 ? 4 : 0;
        ship->m_score = 4321;
        BoidGameManager::playSceneInfo->savePlayerData();
        BoidGameManager::playSceneInfo->submitScoreToGameCenter();
        EXPECT_EQ(stored(BoidGamePlaySceneInfo::kKeySavedScore), "4321");
        // Ends the first game without a SetUp in between, so the second one finds what the first
        // saved. From here on the test reads the ship through 'again'.
        eng::Director::instance().reset();

        BoidPlayerSprite* again = resume(type);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->m_maxBulletType, type == 1 ? 3 : 13);
        EXPECT_EQ(again->m_typeLevels[base], 5);
        EXPECT_EQ(again->m_typeLevels[base + 1], 9);
        EXPECT_EQ(again->m_typeLevels[base + 2], 2);
        EXPECT_EQ(type == 1 ? again->m_missileLevel : again->m_missileLevel2, type == 1 ? 6 : 4);
        TearDown();
    }
}
