// The weapon loadout: the volley table behind every bullet type, switching through the unlocked
// types, level gains, and the effect of every bonus item on the ship.
#include "PlayerWorld.h"

namespace {

class Loadout : public PlayerWorld {};

// The bullet count does not simply grow with the level: type 1 fires 3 bullets at level 0 but 2 at
// level 1. Levels outside the usual range must work too: -4 still gives a volley, and 99 gives the
// same one as 10.
TEST_F(Loadout, VolleyTableGivesBulletsAndShotKind) {
    struct Case {
        int ship, type, level, bullets, kind;
    } cases[] = {
        {1, 1, 0, 3, 1},  {1, 1, 1, 2, 1},   {1, 1, 3, 3, 2},  {1, 1, 8, 6, 1},  {1, 1, 10, 6, 2},
        {1, 2, -4, 3, 1}, {1, 2, 2, 3, 2},   {1, 2, 7, 6, 1},  {1, 2, 9, 7, 2},  {1, 3, 0, 4, 1},
        {1, 3, 5, 6, 1},  {1, 3, 9, 9, 1},   {1, 3, 10, 9, 2}, {1, 3, 99, 9, 2}, {2, 11, 1, 2, 1},
        {2, 11, 6, 5, 1}, {2, 12, 0, 4, 1},  {2, 12, 3, 5, 1}, {2, 12, 6, 8, 2}, {2, 12, 8, 9, 2},
        {2, 13, 1, 6, 1}, {2, 13, 4, 9, 2},  {2, 13, 5, 10, 1}, {2, 13, 7, 12, 1}, {2, 13, 10, 12, 2},
    };
    for (const Case& c : cases) {
        BoidPlayerSprite* ship = makeShip(c.ship);
        ship->m_bulletType = c.type;
        // The level goes into the slot of its type before the setup call, because setup reads it
        // from there and copies it to m_weaponLevel, which is checked below.
        ship->m_typeLevels[BoidPlayerSprite::typeLevelIndex(c.type)] = c.level;
        // Each ship has its own setup method: types 1 to 3 go through the first, 11 to 13 through
        // the second.
        c.ship == 1 ? ship->setupLevelType() : ship->setupLevelType2();
        EXPECT_EQ(ship->m_bulletLevel, c.bullets) << "type " << c.type << " level " << c.level;
        EXPECT_EQ(ship->m_shotKind, c.kind) << "type " << c.type << " level " << c.level;
        EXPECT_EQ(ship->m_weaponLevel, c.level);
        EXPECT_EQ(ship->m_shotFlag, 1);
        ship->removeFromParent();
    }
}

TEST_F(Loadout, AForeignBulletTypeLeavesTheVolleyAlone) {
    BoidPlayerSprite* ship = makeShip(1);
    ship->m_bulletType = 12;
    // 77 is a count no row of the table gives, so finding it unchanged proves that no volley was
    // chosen for type 12. The shot flag starts at 0 to show that it is set even then.
    ship->m_bulletLevel = 77;
    ship->m_shotFlag = 0;
    ship->setupLevelType();
    EXPECT_EQ(ship->m_bulletLevel, 77);
    EXPECT_EQ(ship->m_shotFlag, 1);
}

TEST_F(Loadout, SwitchingCyclesThroughTheUnlockedTypes) {
    struct Case {
        int ship, maxType;
        // The types expected after each press in turn. A ship starts on its first type, 1 or 11,
        // so with types up to 3 unlocked the presses give 2, 3, then 1 again; with only type 1
        // unlocked it stays on 1.
        std::vector<int> order;
    } cases[] = {{1, 1, {1, 1}}, {1, 3, {2, 3, 1, 2}}, {2, 12, {12, 11, 12}}, {2, 13, {12, 13, 11}}};
    for (const Case& c : cases) {
        BoidPlayerSprite* ship = makeShip(c.ship);
        ship->m_maxBulletType = c.maxType;
        // A different level in every slot shows which one was read: switching to type 12 must
        // bring 14 from slot 4, not a neighbour's value.
        for (int i = 0; i < 6; ++i) ship->m_typeLevels[i] = 10 + i;
        for (int want : c.order) {
            ship->switchBulletType();
            EXPECT_EQ(ship->m_bulletType, want);
            EXPECT_EQ(ship->m_weaponLevel, 10 + BoidPlayerSprite::typeLevelIndex(want));
        }
        ship->removeFromParent();
    }
}

TEST_F(Loadout, LevelItemRaisesTheCurrentTypeUpToTen) {
    BoidPlayerSprite* ship = makeShip(1);
    ship->m_bulletType = 2;
    ship->m_weaponLevel = 9;
    ship->gainItem(0, 5);
    EXPECT_EQ(ship->m_weaponLevel, 10);
    EXPECT_EQ(ship->m_typeLevels[1], 10);
    // At the cap the pickup still pays its points and plays its sound; only the level stays put.
    // Hence the score of 10 and the two sounds below.
    ship->gainItem(0, 5);
    EXPECT_EQ(ship->m_weaponLevel, 10);
    EXPECT_EQ(ship->m_score, 10);
    EXPECT_EQ(played("Music/gainbonus01.mp3"), 2);

    // A restored level may be any stored number; raising it must not overflow.
    ship->m_weaponLevel = 2147483647;
    // Adding 1 to the largest int would be undefined behaviour, so the limit has to hold without
    // the sum being formed first. The result is the usual cap of 10.
    ship->gainItem(0, 5);
    EXPECT_EQ(ship->m_weaponLevel, 10);
    ship->m_missileLevel = 2147483647;
    ship->gainItem(4, 10);
    EXPECT_EQ(ship->m_missileLevel, 7);

    // A type that is not the ship's raises the mirror level but stores nothing.
    ship->m_weaponLevel = 3;
    // Type 12 belongs to the other ship. The current level goes from 3 to 4, while slot 4 keeps
    // the 1 it started with.
    ship->gainItemForBulletLevel(1, 12);
    EXPECT_EQ(ship->m_weaponLevel, 4);
    EXPECT_EQ(ship->m_typeLevels[4], 1);
}

TEST_F(Loadout, EveryItemHasItsEffectPointsAndSound) {
    struct Case {
        int ship, item, points;
        const char* sound;
        // Where an item unlocks a type, maxType and bulletType change together: the ship takes up
        // the new type at once, without a switch.
        int maxType, bulletType, missile, missile2, hp, skills;
    } cases[] = {
        // ship, item, points, sound, then the ship's state after the pickup
        {1, 2, 10, "gainbonus03", 2, 2, 0, 0, 5, 2},
        {1, 3, 10, "gainbonus03", 3, 3, 0, 0, 5, 2},
        {2, 2, 10, "gainbonus03", 11, 11, 0, 0, 5, 2},   // the other ship's type: points only
        {2, 12, 10, "gainbonus03", 12, 12, 0, 0, 5, 2},
        {2, 13, 10, "gainbonus03", 13, 13, 0, 0, 5, 2},
        {1, 13, 10, "gainbonus03", 1, 1, 0, 0, 5, 2},
        {1, 4, 10, "gainbonus03", 1, 1, 1, 0, 5, 2},
        {2, 14, 10, "gainbonus03", 11, 11, 0, 1, 5, 2},
        {1, 21, 10, "gainbonus02", 1, 1, 0, 0, 13, 2},  // 26 div 3 = 8 added
        {1, 23, 10, "gainbonus03", 1, 1, 0, 0, 5, 3},
        {1, 99, 7, "gainbonus01", 1, 1, 0, 0, 5, 2},    // unknown: the sound only
    };
    for (const Case& c : cases) {
        // Several rows share one sound, so the records are emptied for each case; otherwise the
        // count of 1 would fail from the second such row on.
        testsupport::nullBackend().clearRecords();
        BoidPlayerSprite* ship = makeShip(c.ship);
        // Starting well below the maximum of 26 leaves room for the whole gain of item 21: 5 + 8 =
        // 13.
        ship->m_HP = 5;
        ship->gainItem(c.item, c.points);
        EXPECT_EQ(ship->m_score, c.points) << c.item;
        EXPECT_EQ(ship->m_maxBulletType, c.maxType) << c.item;
        EXPECT_EQ(ship->m_bulletType, c.bulletType) << c.item;
        EXPECT_EQ(ship->m_missileLevel, c.missile) << c.item;
        EXPECT_EQ(ship->m_missileLevel2, c.missile2) << c.item;
        EXPECT_EQ(ship->m_HP, c.hp) << c.item;
        EXPECT_EQ(ship->m_specSkillCount, c.skills) << c.item;
        EXPECT_EQ(played(std::string("Music/") + c.sound + ".mp3"), 1) << c.item;
        ship->removeFromParent();
    }
}

TEST_F(Loadout, CapsAndUnlockDowngrade) {
    BoidPlayerSprite* ship = makeShip(1);
    ship->m_HP = 25;
    // 25 + 8 would be 33, so the gain is cut to the maximum of 26.
    ship->gainItem(21, 10);
    EXPECT_EQ(ship->m_HP, 26);
    ship->m_missileLevel = 7;
    ship->gainItem(4, 10);
    EXPECT_EQ(ship->m_missileLevel, 7);
    // Both pickups pay 10 points although one was cut short and the other had no effect on its
    // level.
    EXPECT_EQ(ship->m_score, 20);
    // Unlocking type 2 after type 3 limits switching to types 1 and 2 again.
    ship->m_typeLevels[1] = 6;
    // The order matters: item 3 raises the limit to 3 and item 2 then sets it back to 2. Item 2
    // also makes type 2 current, so the level stored in its slot, 6, becomes the weapon level.
    ship->gainItem(3, 10);
    ship->gainItem(2, 10);
    EXPECT_EQ(ship->m_maxBulletType, 2);
    EXPECT_EQ(ship->m_weaponLevel, 6);
    // From type 2 the switch wraps round to 1; with the limit still at 3 it would have gone on to
    // 3.
    ship->switchBulletType();
    EXPECT_EQ(ship->m_bulletType, 1);
}

}  // namespace
