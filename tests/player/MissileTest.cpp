// Ship 2's homing missiles: straight flight with nothing in range, homing on the first flock
// enemy in range, hits on every enemy it overlaps, and the 6-second life.
#include "KXMissileSprite.h"
#include "PlayerWorld.h"

namespace {

using eng::Vec2;
using testsupport::stepFrames;

class Missiles : public PlayerWorld {
protected:
    KXMissileManager* mgr() { return BoidGameManager::m_playerMissileManager; }
    KXMissileSprite* missileAt(int tag) { return dynamic_cast<KXMissileSprite*>(mgr()->getChildByTag(tag)); }
};

TEST_F(Missiles, FliesStraightWithNothingInRangeAndExpiresAfterSixSeconds) {
    mgr()->createMissileByVector(0, 1, 1, 0, 0, Vec2(0, 1));
    KXMissileSprite* m = missileAt(0);
    ASSERT_NE(m, nullptr);
    m->m_acceleration = Vec2();  // drop the body's initial random drift
    EXPECT_EQ(m->m_damage, 3);
    EXPECT_EQ(m->m_velocity, Vec2(0, 5));
    EXPECT_FLOAT_EQ(m->m_sprite->getRotation(), 0);
    stepFrames(10);
    EXPECT_NEAR(m->m_sprite->getPositionX(), 0, 1e-3f);
    EXPECT_NEAR(m->m_sprite->getPositionY(), 50, 1e-3f);
    stepFrames(345);  // 5.92 s in all
    EXPECT_TRUE(m->m_sprite->isVisible());
    stepFrames(8);
    EXPECT_EQ(mgr()->getChildByTag(0), nullptr);
}

TEST_F(Missiles, HomesOnTheFirstFlockEnemyInRange) {
    KXEnemy* e = addEnemy(3, Vec2(170, 0));  // in the 360 x 360 square
    addEnemy(3, Vec2(0, 100));               // nearer, but later in the list
    mgr()->createMissileByVector(0, 1, 1, 0, 0, Vec2(0, 1));
    KXMissileSprite* m = missileAt(0);
    EXPECT_EQ(m->detectTargetPos(0), e->m_sprite->getPosition());
    m->m_sprite->setPosition(0, -500);
    EXPECT_EQ(m->detectTargetPos(0), Vec2(0, -500) + m->m_velocity * 60);
}

TEST_F(Missiles, HitsEveryEnemyItOverlaps) {
    KXEnemy* a = addEnemy(3, Vec2(200, 200));
    KXEnemy* b = addEnemy(3, Vec2(204, 200));
    mgr()->createMissileByVector(0, 1, 1, 202, 195, Vec2(0, 1));
    stepFrames(1);
    EXPECT_EQ(a->m_HP, 2);
    EXPECT_EQ(b->m_HP, 2);
    stepFrames(1);
    EXPECT_EQ(mgr()->getChildByTag(0), nullptr);
}

}  // namespace
