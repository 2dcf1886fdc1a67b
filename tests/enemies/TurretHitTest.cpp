// The player's weapons reach the wave's turrets in their place of the group order: bullets hit
// one target, homing missiles prefer earlier groups and hit all they overlap, a bomb's touch ends
// at the first turret while its blast reaches every one, and the special skill hits all under it.
#include <gtest/gtest.h>

#include "KXBombSprite.h"
#include "KXMissileSprite.h"
#include "TurretArena.h"

namespace enemytest {
namespace {

using eng::Vec2;
using testsupport::stepFrames;

class TurretHits : public TurretArena {
protected:
    // A visible, still flock enemy at p.
    KXEnemy* addStillEnemy(int type, const Vec2& p) {
        KXEnemy* e = addEnemy(type);
        if (!e) return nullptr;
        e->unschedule(&KXEnemy::spawnAnimationEnd);
        e->setSpawning(false);
        place(e, p);
        return e;
    }
};

TEST_F(TurretHits, ABulletHitsAStandingTurretButNotASpawningOneOrAFlockShipFirst) {
    KXTurretSprite* standing = addActiveTurret(3, 3, Vec2(300.0f, 330.0f));
    m_turrets->addEnemyWithAnimate(3, 3);
    KXTurretSprite* spawning = turrets().back();
    ASSERT_TRUE(standing && spawning && spawning->m_isSpawning);
    spawning->updatePosition(300.0f, 300.0f);
    // The bullet flies up through the spawning turret into the standing one.
    m_playerBullets->createBulletByVector(0, 1, 1, 300, 280, 1, 1, 1, Vec2(0.0f, 1.0f));
    stepFrames(12);
    EXPECT_EQ(spawning->m_HP, spawning->m_maxHP);
    EXPECT_EQ(standing->m_HP, standing->m_maxHP - 1);

    // Where a flock ship overlaps a turret, the ship takes the bullet.
    KXEnemy* ship = addStillEnemy(3, Vec2(100.0f, 100.0f));
    KXTurretSprite* behind = addActiveTurret(1, 1, Vec2(100.0f, 100.0f));
    ASSERT_TRUE(ship && behind);
    m_playerBullets->createBulletByVector(0, 1, 1, 100, 95, 1, 1, 1, Vec2(0.0f, 1.0f));
    stepFrames(1);
    EXPECT_EQ(ship->m_HP, 4);
    EXPECT_EQ(behind->m_HP, behind->m_maxHP);
}

TEST_F(TurretHits, AMissileHomesOnTurretsAfterTheFlockAndHitsAllItOverlaps) {
    KXTurretSprite* near = addActiveTurret(1, 1, Vec2(10.0f, 0.0f));
    ASSERT_NE(near, nullptr);
    m_playerMissiles->createMissileByVector(0, 1, 1, 0, 0, Vec2(0.0f, 1.0f));
    auto* missile = dynamic_cast<KXMissileSprite*>(m_playerMissiles->getChildByTag(0));
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->detectTargetPos(0.0f), Vec2(10.0f, 0.0f));
    KXEnemy* far = addStillEnemy(3, Vec2(170.0f, 0.0f));
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(missile->detectTargetPos(0.0f), Vec2(170.0f, 0.0f));

    // Overlapping a flock ship and a turret, the missile damages both by 3.
    place(far, Vec2(-200.0f, 200.0f));
    KXTurretSprite* turret = addActiveTurret(3, 3, Vec2(-204.0f, 200.0f));
    m_playerMissiles->createMissileByVector(0, 1, 1, -202, 195, Vec2(0.0f, 1.0f));
    stepFrames(1);
    EXPECT_EQ(far->m_HP, 2);
    EXPECT_EQ(turret->m_HP, turret->m_maxHP - 3);
}

TEST_F(TurretHits, ABombsTouchStopsAtTheFirstTurretAndItsBlastReachesThemAll) {
    KXTurretSprite* first = addActiveTurret(3, 3, Vec2(300.0f, 300.0f));
    KXTurretSprite* second = addActiveTurret(3, 3, Vec2(304.0f, 300.0f));
    KXTurretSprite* outside = addActiveTurret(3, 3, Vec2(300.0f, 400.0f));
    ASSERT_TRUE(first && second && outside);
    const int hp = first->m_maxHP;
    m_bombs->createBulletByVector(0, 1, 1, 302, 300, 1, 1, 1, Vec2(0.0f, 1.0f));
    stepFrames(3);
    // The touch (3) only on the first; the blast (3, in two frames) on both.
    EXPECT_EQ(first->m_HP, hp - 3 - 3 - 3);
    EXPECT_EQ(second->m_HP, hp - 3 - 3);
    EXPECT_EQ(outside->m_HP, hp);
}

TEST_F(TurretHits, TheSpecialSkillHitsEveryTurretUnderItsPicture) {
    const Vec2 p = m_player->m_sprite->getPosition();
    KXTurretSprite* under = addActiveTurret(3, 3, p + Vec2(150.0f, 0.0f));
    KXTurretSprite* tough = addActiveTurret(3, 3, p + Vec2(0.0f, -150.0f));
    KXTurretSprite* outside = addActiveTurret(3, 3, p + Vec2(300.0f, 0.0f));
    ASSERT_TRUE(under && tough && outside);
    tough->m_HP = 30;
    m_player->m_specSkillCount = 1;
    m_player->shootSpecSkill1();
    EXPECT_FALSE(under->m_sprite->isVisible());
    EXPECT_EQ(tough->m_HP, 6);
    EXPECT_EQ(outside->m_HP, outside->m_maxHP);
}

}  // namespace
}  // namespace enemytest
