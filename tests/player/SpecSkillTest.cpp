// The special skill: its charges, the blast's one-time damage to the flock under its picture, the
// clearing of enemy bullets beneath it, and the shake of the arena picture.
#include "KXEnemyBulletSprite.h"
#include "KXGameMap.h"
#include "KXSpecSkillSprite.h"
#include "PlayerWorld.h"

namespace {

using eng::Vec2;
using testsupport::stepFrames;

class SpecSkill : public PlayerWorld {};

TEST_F(SpecSkill, ChargesAreSpentOneAPress) {
    struct Case {
        // A hidden ship counts as unable to fire: with its picture off, 2 charges stay 2 although
        // there are enough to spend.
        int charges, after;
        bool hidden;
    } cases[] = {{0, 0, false}, {1, 0, false}, {3, 2, false}, {2, 2, true}};
    for (const Case& c : cases) {
        BoidPlayerSprite* ship = makeShip(1);
        ship->m_specSkillCount = c.charges;
        ship->m_sprite->setVisible(!c.hidden);
        // The count is taken before the press, so only the blast's own picture can change it. A
        // spent charge (3 to 2) must add one child, a refused press (0 to 0) none.
        const std::size_t children = ship->getChildrenCount();
        ship->shootSpecSkill1();
        EXPECT_EQ(ship->m_specSkillCount, c.after);
        EXPECT_EQ(ship->getChildrenCount(), children + (c.after < c.charges ? 1 : 0));
        ship->removeFromParent();
    }
}

TEST_F(SpecSkill, BlastDamagesTheFlockUnderItsPictureOnce) {
    BoidPlayerSprite* ship = makeShip(1);
    const Vec2 p = ship->m_sprite->getPosition();
    KXEnemy* under = addEnemy(3, p + Vec2(150, 0));
    KXEnemy* tough = addEnemy(3, p + Vec2(0, -150));
    // The blast takes 24, so 30 hit points survive it with 6 left. A survivor is needed here
    // because a second hit during the later frames would show up as a further loss.
    tough->m_HP = 30;
    KXEnemy* outside = addEnemy(3, p + Vec2(260, 0));  // the 400 x 400 picture reaches 200 (+14)
    const std::size_t children = ship->getChildrenCount();
    ship->shootSpecSkill1();
    EXPECT_EQ(ship->getChildrenCount(), children + 1);  // the blast's picture beside the ship
    EXPECT_FALSE(under->m_sprite->isVisible());
    EXPECT_EQ(tough->m_HP, 6);
    EXPECT_EQ(outside->m_HP, 5);
    stepFrames(30);  // the blast's 0.24 s end; no second hit, and its picture is gone
    EXPECT_EQ(tough->m_HP, 6);
    EXPECT_EQ(ship->getChildrenCount(), children);
}

TEST_F(SpecSkill, BlastClearsEnemyBulletsBeneathIt) {
    BoidPlayerSprite* ship = makeShip(1);
    const Vec2 p = ship->m_sprite->getPosition();
    KXEnemyBulletManager* bullets = BoidGameManager::m_enemyBulletManager;
    bullets->createBulletByVector(1, 1, 1, p.x + 100, p.y, 1, 1, 1, Vec2(1, 0));
    bullets->createBulletByVector(1, 1, 1, p.x + 400, p.y, 1, 1, 1, Vec2(1, 0));
    // The bullets are looked up by tag below. That works because the manager numbers them from 0
    // in order of creation, so tag 0 is the bullet 100 to the right and tag 1 the one at 400.
    ASSERT_EQ(bullets->m_tagCount, 2);
    ship->shootSpecSkill1();
    auto* inside = dynamic_cast<KXEnemyBulletSprite*>(bullets->getChildByTag(0));
    auto* beyond = dynamic_cast<KXEnemyBulletSprite*>(bullets->getChildByTag(1));
    ASSERT_TRUE(inside && beyond);
    // A cleared bullet is only hidden at this point; it is still a child of the manager, or the
    // lookup by tag would have failed.
    EXPECT_FALSE(inside->m_sprite->isVisible());
    EXPECT_TRUE(beyond->m_sprite->isVisible());
}

TEST_F(SpecSkill, ArenaPictureJumpsInPlace) {
    eng::RefPtr<KXGameMap> map(KXGameMap::create());
    eng::Sprite* picture = eng::Sprite::create();
    scene->addChild(picture);
    picture->setPosition(288, 162);
    map->setMapSprite(picture);
    // The press is given no map, so the map has to be in the registry before it. The local
    // reference keeps the map alive until the test ends.
    BoidGameManager::mGameMap = map.get();
    BoidPlayerSprite* ship = makeShip(1);
    ship->shootSpecSkill1();
    // After 8 frames of 1/60 s the shake is still under way; 18 frames, or 0.3 s, are enough for
    // it to end. The exact comparison then shows that the jumps leave no offset behind, which
    // repeated blasts would add up.
    stepFrames(8);
    EXPECT_NE(picture->getPosition(), Vec2(288, 162));
    stepFrames(10);
    EXPECT_EQ(picture->getPosition(), Vec2(288, 162));
}

}  // namespace
