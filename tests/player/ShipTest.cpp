// The player ship: attributes by type and wave, movement inside the arena, aiming and the firing
// schedule, damage and the hit flash, respawn, score with extra lives, and the shield's timing.
#include "PlayerWorld.h"

namespace {

using eng::Vec2;
using testsupport::stepFrames;

// Drives one ship at a time in PlayerWorld's bare scene, either by calling its methods directly or
// by stepping frames when a timer, flash or explosion must run. Starting values are fixed when
// makeShip creates the ship, so a wave has to be set before that call. A new ship starts shielded,
// so tests that need damage call clearShield first and then hurt. Loops over several cases remove
// the ship at the end of each pass, and the next makeShip points the registry at its successor.
class Ship : public PlayerWorld {};

TEST_F(Ship, AttributesFollowTheShipType) {
    struct Case {
        // The collision box is square, and sideIsWidth tells which scaled frame dimension gives
        // its side: the height for type 1, the width for type 2.
        int type, maxHP, firstBullet, side;
        float scale;
        bool sideIsWidth;
    } cases[] = {{1, 26, 1, 24, 0.25f, false}, {2, 31, 11, 28, 0.3f, true}};
    for (const Case& c : cases) {
        BoidPlayerSprite* ship = makeShip(c.type);
        ASSERT_NE(ship, nullptr);
        const eng::Size frame = ship->m_sprite->getContentSize();
        EXPECT_EQ(ship->m_maxHP, c.maxHP);
        EXPECT_EQ(ship->m_HP, c.maxHP);
        EXPECT_EQ(ship->m_bulletType, c.firstBullet);
        EXPECT_EQ(ship->m_maxBulletType, c.firstBullet);
        EXPECT_FLOAT_EQ(ship->m_scale, c.scale);
        EXPECT_EQ(ship->m_collideWidth, int(frame.width * c.scale));
        EXPECT_EQ(ship->m_collideHeight, int(frame.height * c.scale));
        const int side = c.sideIsWidth ? ship->m_collideWidth : ship->m_collideHeight;
        EXPECT_EQ(side, c.side);
        // The box is centred on the ship with integer halves: side 24 around (288, 162) starts at
        // (276, 150).
        EXPECT_EQ(ship->getCollideBox(), eng::Rect(288 - side / 2, 162 - side / 2, side, side));
        EXPECT_EQ(ship->getPositionX(), 288.0f);  // the arena centre = the window centre
        EXPECT_EQ(ship->getPositionY(), 162.0f);
        EXPECT_EQ(ship->m_lives, 3);
        EXPECT_EQ(ship->m_specSkillCount, 2);
        EXPECT_EQ(ship->m_bulletLevel, 3);
        EXPECT_FLOAT_EQ(ship->m_shootInterval, 0.18f);
        EXPECT_TRUE(ship->m_hasShield);
        EXPECT_EQ(ship->m_addLifeScore, 350);
        ship->removeFromParent();
    }
}

TEST_F(Ship, LaterWavesAddChargesAndHitPointsAtEverySpawn) {
    struct Case {
        // The rows sit on both sides of each boundary: 50/51, 100/101 and 160/161. Crossing one
        // adds a charge and 5 hit points, and wave 5000 shows that nothing more is added after the
        // third.
        int wave, skills, hpShip1;
    } cases[] = {{0, 2, 26},  {50, 2, 26},  {51, 3, 31},  {100, 3, 31},
                 {101, 4, 36}, {160, 4, 36}, {161, 5, 41}, {5000, 5, 41}};
    for (const Case& c : cases) {
        // The ship reads the wave while it is being created, so this must come before makeShip.
        setWave(c.wave);
        BoidPlayerSprite* ship = makeShip(1);
        EXPECT_EQ(ship->m_specSkillCount, c.skills) << c.wave;
        EXPECT_EQ(ship->m_maxHP, c.hpShip1) << c.wave;
        ship->removeFromParent();
    }
}

TEST_F(Ship, RespawnInABonusWaveRaisesTheMaximumAgain) {
    setWave(60);
    BoidPlayerSprite* ship = makeShip(1);
    EXPECT_EQ(ship->m_maxHP, 31);
    ship->clearShield();
    ship->hurt(31);
    EXPECT_TRUE(ship->m_isDead);
    EXPECT_FALSE(ship->m_sprite->isVisible());
    ASSERT_TRUE(testsupport::stepUntil([&] { return !ship->m_isDead; }, 120));
    // The wave's 5 points are added to the current maximum, not to the base of 26: 26 + 5 = 31 at
    // creation, then 31 + 5 = 36 at the respawn.
    EXPECT_EQ(ship->m_maxHP, 36);
    EXPECT_EQ(ship->m_HP, 36);
    EXPECT_EQ(ship->m_lives, 2);
    EXPECT_TRUE(ship->m_sprite->isVisible());
    EXPECT_TRUE(ship->m_hasShield);
    EXPECT_EQ(ship->m_sprite->getPosition(), Vec2(288, 162));
    EXPECT_EQ(ship->m_explosionSprite, nullptr);
}

TEST_F(Ship, DamageFlashesUntilTheLastHitPoint) {
    BoidPlayerSprite* ship = makeShip(1);
    ship->clearShield();
    ship->m_HP = 5;
    ship->hurt(4);
    EXPECT_EQ(ship->m_HP, 1);
    EXPECT_TRUE(ship->m_collideFlashSprite->isVisible());
    EXPECT_EQ(played("Music/hurt023.mp3"), 1);
    stepFrames(20);  // three frames of 0.1 s, then hidden again
    EXPECT_FALSE(ship->m_collideFlashSprite->isVisible());

    ship->m_HP = 5;
    // Damage equal to the remaining hit points is fatal. The explosion sound then replaces the
    // hurt sound, whose count stays at 1.
    ship->hurt(5);
    EXPECT_TRUE(ship->m_isDead);
    EXPECT_EQ(ship->m_lives, 2);
    EXPECT_EQ(played("Music/explo_17_11_14_1029.mp3"), 1);
    EXPECT_EQ(played("Music/hurt023.mp3"), 1);
    ship->hurt(5);  // the hidden, exploding ship cannot lose a second life
    EXPECT_EQ(ship->m_lives, 2);
}

TEST_F(Ship, ALossLowersTheWeaponLevels) {
    struct Case {
        int type, level, missile, wantLevel, wantMissile;
    } cases[] = {{1, 6, 5, 5, 4}, {1, 4, 2, 4, 2}, {1, 3, 0, 3, 0}, {2, 10, 7, 9, 6}, {2, 2, 3, 2, 2}};
    // A loss takes one level from weapon levels 6 and 10, while 4, 3 and 2 stay. The secondary
    // weapon differs by ship: type 1 keeps its level 2, but type 2 goes from 3 to 2.
    for (const Case& c : cases) {
        BoidPlayerSprite* ship = makeShip(c.type);
        // The level is stored twice, in the slot of the current bullet type and in m_weaponLevel.
        // Both are set here to agree, and both must come down together.
        ship->m_typeLevels[BoidPlayerSprite::typeLevelIndex(ship->m_bulletType)] = c.level;
        ship->m_weaponLevel = c.level;
        (c.type == 1 ? ship->m_missileLevel : ship->m_missileLevel2) = c.missile;
        ship->clearShield();
        ship->hurt(1000);
        ASSERT_TRUE(testsupport::stepUntil([&] { return !ship->m_isDead; }, 120));
        EXPECT_EQ(ship->m_weaponLevel, c.wantLevel);
        EXPECT_EQ(ship->m_typeLevels[BoidPlayerSprite::typeLevelIndex(ship->m_bulletType)], c.wantLevel);
        EXPECT_EQ(c.type == 1 ? ship->m_missileLevel : ship->m_missileLevel2, c.wantMissile);
        ship->removeFromParent();
    }
}

TEST_F(Ship, ScoreGrantsALifeEvery350Points) {
    struct Step {
        int points, score, lives, next;
    };
    BoidPlayerSprite* ship = makeShip(1);
    // One large award can pass several thresholds: 1000 passes 350 and 700, giving two lives and
    // 1050 as the next. Reaching a threshold exactly counts, as 1049 + 1 shows, and adding 0
    // afterwards does not grant the life again.
    const Step steps[] = {{1000, 1000, 5, 1050}, {49, 1049, 5, 1050}, {1, 1050, 6, 1400}, {0, 1050, 6, 1400}};
    for (const Step& s : steps) {
        ship->addScore(s.points);
        EXPECT_EQ(ship->m_score, s.score);
        EXPECT_EQ(ship->m_lives, s.lives);
        EXPECT_EQ(ship->m_addLifeScore, s.next);
    }
    ship->setAddLifeScore(2000);
    EXPECT_EQ(ship->m_addLifeScore, 2350);
    // A corrupt starting score is held to the score's range before the 350 is added.
    ship->setAddLifeScore(2147483647);
    EXPECT_EQ(ship->m_addLifeScore, 99999648 + 350);
    // A negative starting score is held at 0, so the next threshold is 350.
    ship->setAddLifeScore(-5000);
    EXPECT_EQ(ship->m_addLifeScore, 350);
    // Brings the threshold back down to 2350, so the huge award below passes it and the cap on
    // lives is really exercised.
    ship->setAddLifeScore(2000);

    ship->m_lives = 98;
    ship->addScore(99999999);  // lives stop at 99, the score at 99,999,648
    EXPECT_EQ(ship->m_lives, 99);
    EXPECT_EQ(ship->m_score, 99999648);
}

TEST_F(Ship, ItemPointsSkipTheLifeCheckUntilTheNextKill) {
    BoidPlayerSprite* ship = makeShip(1);
    ship->m_score = 345;
    // 345 + 10 passes the threshold of 350, yet no life comes, because item points go straight to
    // the score. The addScore(1) below compares the total of 356 and grants the life then.
    ship->gainItem(23, 10);
    EXPECT_EQ(ship->m_score, 355);
    EXPECT_EQ(ship->m_lives, 3);
    ship->addScore(1);
    EXPECT_EQ(ship->m_lives, 4);
    EXPECT_EQ(ship->m_addLifeScore, 700);
}

TEST_F(Ship, MovementSlidesAlongTheArenaEdge) {
    BoidPlayerSprite* ship = makeShip(1);
    // Each axis is checked by itself. A step that would end outside is dropped whole rather than
    // cut to fit, so x stays 3 short of the edge while y still moves.
    ship->m_sprite->setPosition(kRight - 3, 100);
    ship->move(Vec2(1, 0.5f));  // step (5, 2.5): x would leave, y stays
    EXPECT_EQ(ship->m_moveStep, Vec2(5, 2.5f));
    EXPECT_EQ(ship->m_sprite->getPosition(), Vec2(kRight - 3, 102.5f));
    ship->m_sprite->setPosition(kRight - 5, kTop - 5);
    ship->move(Vec2(1, 1));  // lands exactly on both bounds: passes
    EXPECT_EQ(ship->m_sprite->getPosition(), Vec2(kRight, kTop));
    // The factor scales the base step of 5, giving 2.5.
    ship->m_speedFactor = 0.5f;
    ship->move(Vec2(-1, 0));
    EXPECT_EQ(ship->m_sprite->getPosition(), Vec2(kRight - 2.5f, kTop));
}

TEST_F(Ship, AimTurnsTheShipAndHoldsFire) {
    BoidPlayerSprite* ship = makeShip(1);
    KXPlayerBulletManager* bullets = BoidGameManager::m_playerBulletManager;
    struct Case {
        Vec2 aim;
        // Rotation is measured clockwise from straight up, hence 45 for up-right and 225 for
        // down-left. The stored aim has length 1 however short the input was.
        float rotation;
    } cases[] = {{{0.3f, 0.3f}, 45}, {{-0.5f, -0.5f}, 225}, {{0.1f, -0.2f}, 153.43495f}};
    for (const Case& c : cases) {
        ship->ahead(c.aim);
        EXPECT_NEAR(ship->m_sprite->getRotation(), c.rotation, 1e-3f);
        EXPECT_NEAR(ship->m_aimDir.length(), 1.0f, 1e-6f);
    }
    // An aim along an axis keeps the last direction and stops firing.
    const Vec2 before = ship->m_aimDir;
    ship->ahead(Vec2(1, 0));
    EXPECT_EQ(ship->m_aimDir, before);
    EXPECT_FALSE(ship->isScheduled(&BoidPlayerSprite::shoot));

    // Held fire: a volley of 2 (type 1 at level 1) every 0.18 s.
    ship->ahead(Vec2(0.6f, 0.8f));
    stepFrames(12);  // 0.2 s: one volley
    // The counts add up because the first volley is still in flight when the second leaves.
    EXPECT_EQ(visibleChildren(bullets->m_bulletBatch), 2);
    stepFrames(11);  // 0.38 s: two
    EXPECT_EQ(visibleChildren(bullets->m_bulletBatch), 4);
    ship->ahead(Vec2(0, 0));
    stepFrames(20);
    // The 20 frames after release are longer than one firing interval, so a sound count still at 2
    // proves that firing stopped.
    EXPECT_EQ(played("Music/shootjo_1154_39.mp3"), 2);
}

TEST_F(Ship, SecondaryWeaponLeavesOnceItsTimeHasAccumulated) {
    struct Case {
        int type, level, volleysToFirst;
    } cases[] = {{2, 3, 4}, {1, 7, 2}, {1, 4, 4}};  // 0.72 > 0.7; 0.36 > 0.3; 0.54 < 0.6 < 0.72
    for (const Case& c : cases) {
        BoidPlayerSprite* ship = makeShip(c.type);
        (c.type == 1 ? ship->m_missileLevel : ship->m_missileLevel2) = c.level;
        eng::Node* batch = c.type == 1 ? static_cast<eng::Node*>(BoidGameManager::m_bombManager->m_bombBatch)
                                       : BoidGameManager::m_playerMissileManager->m_missileBatch;
        // Shots from an earlier case stay in the batch, since no frames run here, so the count is
        // compared with its value at the start of the case.
        const std::size_t start = batch->getChildrenCount();
        // Each direct call adds its 0.18 s to the secondary timer, which keeps the sums exact and
        // independent of the frame rate.
        for (int v = 1; v < c.volleysToFirst; ++v) ship->shoot(0.18f);
        EXPECT_EQ(batch->getChildrenCount(), start) << c.type << "/" << c.level;
        ship->shoot(0.18f);
        EXPECT_EQ(batch->getChildrenCount(), start + 1) << c.type << "/" << c.level;
        // The timer restarts from zero, so the excess, such as 0.02 s after 0.72 against 0.7, is
        // not carried over.
        EXPECT_EQ(ship->m_secondaryTimer, 0.0f);
        ship->removeFromParent();
    }
}

TEST_F(Ship, CircleGunAddsAVolleyOfType1) {
    BoidPlayerSprite* ship = makeShip(2);
    KXPlayerBulletManager* bullets = BoidGameManager::m_playerBulletManager;
    struct Case {
        int level;
        std::size_t total;
    } cases[] = {{6, 10 + 3}, {5, 10 + 2}};
    for (const Case& c : cases) {
        // Empties the batch so that the count below covers a single call to shoot.
        clearBullets();
        ship->m_maxBulletType = 13;
        ship->m_bulletType = 13;
        // Slot 5 holds the level of type 13. The circle has 10 bullets at both levels tried, while
        // the added type 1 volley has 3 at level 6 and 2 at level 5.
        ship->m_typeLevels[5] = c.level;
        ship->shoot(0.18f);
        EXPECT_EQ(bullets->m_bulletBatch->getChildrenCount(), c.total);
    }
}

TEST_F(Ship, ShieldLastsFourSecondsAndAnItemExtendsIt) {
    BoidPlayerSprite* ship = makeShip(1);
    // The shield's two child nodes, tags 0 and 1, exist while it is up and have to go with it.
    EXPECT_NE(ship->m_sprite->getChildByTag(0), nullptr);
    EXPECT_NE(ship->m_sprite->getChildByTag(1), nullptr);
    stepFrames(232);  // 3.87 s
    EXPECT_TRUE(ship->m_hasShield);
    stepFrames(10);  // 4.03 s
    EXPECT_FALSE(ship->m_hasShield);
    EXPECT_EQ(ship->m_sprite->getChildByTag(0), nullptr);
    EXPECT_EQ(ship->m_sprite->getChildByTag(1), nullptr);

    ship->gainItem(22, 10);  // down: a fresh 4 s shield
    stepFrames(180);          // 1 s left
    // Picking up the item while shielded adds to the time left instead of restarting the 4 s. The
    // checks at 5.9 s and about 6.07 s bracket the new end.
    ship->gainItem(22, 10);  // up: ends 6 s from now
    stepFrames(354);          // 5.9 s
    EXPECT_TRUE(ship->m_hasShield);
    stepFrames(10);
    EXPECT_FALSE(ship->m_hasShield);
    // The pickup sound plays in both cases, for a fresh shield and for an extended one.
    EXPECT_EQ(played("Music/gainbonus02.mp3"), 2);
}

}  // namespace
