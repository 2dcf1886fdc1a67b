// Bombs: ship 1's throw away from the aim, its touch and blast on flock enemies, and the enemy
// mine's touch, fuse and blast on the ship.
#include "KXBombSprite.h"
#include "PlayerWorld.h"

namespace {

using eng::Vec2;
using testsupport::stepFrames;

class Bombs : public PlayerWorld {
protected:
    KXBombManager* mgr() { return BoidGameManager::m_bombManager; }
    KXBombSprite* bombAt(int tag) { return dynamic_cast<KXBombSprite*>(mgr()->getChildByTag(tag)); }
};

TEST_F(Bombs, ThrowFliesAwayFromTheAimAndVanishesUnexploded) {
    mgr()->createBulletByVector(0, 1, 1, 100, 100, 1, 1, 1, Vec2(0.6f, 0.8f));
    KXBombSprite* bomb = bombAt(0);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->m_damage, 3);
    const float w = eng::Director::instance().getWinSize().width;  // 576: 288 then 144 more
    stepFrames(15);  // the first leg (0.25 s) ends
    EXPECT_NEAR(bomb->m_sprite->getPositionX(), 100 - 0.6f * w * 0.5f, 1.0f);
    EXPECT_NEAR(bomb->m_sprite->getPositionY(), 100 - 0.8f * w * 0.5f, 1.0f);
    testsupport::stepUntil([&] { return bomb->m_toRemove; }, 60);
    EXPECT_TRUE(bomb->m_toRemove);
    EXPECT_FALSE(bomb->m_isExploding);
    EXPECT_NEAR(bomb->m_sprite->getPositionX(), 100 - 0.6f * w * 0.75f, 0.5f);
    EXPECT_NEAR(bomb->m_sprite->getPositionY(), 100 - 0.8f * w * 0.75f, 0.5f);
    stepFrames(1);
    EXPECT_EQ(mgr()->getChildByTag(0), nullptr);
    EXPECT_EQ(mgr()->m_bombBatch->getChildByTag(0), nullptr);
}

TEST_F(Bombs, PlayerBombHitsEveryTouchedEnemyThenBlastsThem) {
    KXEnemy* a = addEnemy(3, Vec2(300, 300));
    KXEnemy* b = addEnemy(3, Vec2(304, 300));
    KXEnemy* c = addEnemy(3, Vec2(300, 304));
    KXEnemy* far = addEnemy(3, Vec2(300, 400));  // outside the 64 x 64 blast
    mgr()->createBulletByVector(0, 1, 1, 302, 302, 1, 1, 1, Vec2(0, 1));  // thrown down, away from it
    KXBombSprite* bomb = bombAt(0);
    stepFrames(1);
    EXPECT_TRUE(bomb->m_isExploding);
    EXPECT_FALSE(bomb->m_sprite->isVisible());
    // touched: 3, then the blast of the same frame: 3 more
    for (KXEnemy* e : {a, b, c}) {
        EXPECT_EQ(e->m_HP, 5 - 3 - 3);
        EXPECT_FALSE(e->m_sprite->isVisible());
    }
    EXPECT_EQ(far->m_HP, 5);
    testsupport::stepUntil([&] { return bomb->m_toRemove; }, 60);
    EXPECT_TRUE(bomb->m_toRemove);
}

TEST_F(Bombs, BlastReachesEnemiesTheThrowDidNotTouch) {
    KXEnemy* touched = addEnemy(3, Vec2(300, 300));
    KXEnemy* near = addEnemy(3, Vec2(300, 328));  // inside the blast square, not touching
    touched->m_HP = 10;
    near->m_HP = 10;
    mgr()->createBulletByVector(0, 1, 1, 300, 300, 1, 1, 1, Vec2(-1, 0));
    stepFrames(4);
    EXPECT_EQ(touched->m_HP, 10 - 3 - 3 - 3);  // touch, then the blast in two frames
    EXPECT_EQ(near->m_HP, 10 - 3 - 3);
}

TEST_F(Bombs, MineTouchHurtsAnUnshieldedShipOnly) {
    struct Case {
        bool shield;
        int wantHP;
    } cases[] = {{true, 26}, {false, 26 - 1 - 1}};  // touch, then the blast of the same frame
    for (const Case& c : cases) {
        BoidPlayerSprite* ship = makeShip(1);
        if (!c.shield) ship->clearShield();
        mgr()->createBulletByVector(1, 2, 1, ship->getPositionX() + 3, ship->getPositionY(), 0, 0, 0, Vec2(1, 0));
        stepFrames(1);
        EXPECT_EQ(ship->m_HP, c.wantHP) << c.shield;
        KXBombSprite* mine = bombAt(mgr()->m_tagCount - 1);
        EXPECT_FALSE(mine->m_sprite->isVisible());
        EXPECT_NE(mine->m_effectSprite, nullptr);  // exploding, with or without damage
        ship->removeFromParent();
    }
}

TEST_F(Bombs, UntouchedMineFlashesAfterThreeSecondsAndBlastsTheShipNearby) {
    BoidPlayerSprite* ship = makeShip(1);
    ship->clearShield();
    ship->m_sprite->setPosition(500, 500);
    // A mine 40 units right of where the ship will wait: the ship's square reaches it by 12.
    mgr()->createBulletByVector(1, 2, 1, 200, 200, 0, 0, 0, Vec2(1, 0));
    KXBombSprite* mine = bombAt(0);
    EXPECT_EQ(mine->m_damage, 1);
    stepFrames(175);  // 2.92 s
    EXPECT_FALSE(mine->m_isExploding);
    ship->m_sprite->setPosition(160 + 12, 200);  // square 160..184: inside the blast 168..232
    stepFrames(8);    // 3.05 s
    EXPECT_EQ(ship->m_HP, 25);
    stepFrames(5);
    EXPECT_EQ(ship->m_HP, 25);  // one blast only
    ASSERT_TRUE(testsupport::stepUntil([&] { return mgr()->getChildByTag(0) == nullptr; }, 120));
}

}  // namespace
