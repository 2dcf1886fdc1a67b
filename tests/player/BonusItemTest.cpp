// Bonus items: pickup by the ship sprite's box (also while the ship is exploding), the 9-second
// life, and removal with tag reuse.
#include "KXBonusItemSprite.h"
#include "PlayerWorld.h"

namespace {

using eng::Vec2;
using testsupport::stepFrames;

// Drops items through the manager that PlayerWorld's SetUp installs, steps frames at 60 a second,
// and reads the outcome from the ship's fields and from tag lookups. An item is looked up by the
// same tag in two places, under the manager and in its m_itemBatch, so a removal has to clear
// both. mgr() reads the registry on every call and is valid once SetUp has run.
class BonusItems : public PlayerWorld {
protected:
    KXBonusItemManager* mgr() { return BoidGameManager::m_bonusItemManager; }
};

TEST_F(BonusItems, ItemsCarryTheirPictureAndPoints) {
    struct Case {
        int type, points;
        const char* frame;
    } cases[] = {{0, 5, "bulletlevel01o1.png"}, {2, 10, "itembultype02o1.png"}, {14, 10, "itemmissile01o1.png"},
                 {22, 10, "itemshield01o1.png"}, {23, 10, "itemspecbomb01o1.png"}};
    for (const Case& c : cases) {
        eng::RefPtr<KXBonusItemSprite> item(KXBonusItemSprite::create(c.type, 1, 10, 20));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->m_points, c.points);
        EXPECT_STREQ(item->m_frameName, c.frame);
        EXPECT_EQ(item->m_sprite->getPosition(), Vec2(10, 20));
        // The product is truncated to int, so the expectation repeats the cast instead of
        // comparing floats.
        EXPECT_EQ(item->m_collideWidth, int(item->m_sprite->getContentSize().width * 0.32f));
    }
    EXPECT_EQ(KXBonusItemSprite::create(7, 1, 0, 0), nullptr);  // never dropped
}

TEST_F(BonusItems, ShipPicksUpOnBoundingBoxContact) {
    BoidPlayerSprite* ship = makeShip(1);
    ship->m_HP = 5;
    const float reach = ship->m_sprite->getBoundingBox().size.width * 0.5f;
    // Beyond the ship's half width the item's centre is 40 units away. One step of 5 leaves 35,
    // still no contact; six steps leave 10, which is within the item's own half.
    mgr()->createItem(21, 1, ship->getPositionX() + reach + 40, ship->getPositionY());
    stepFrames(2);
    EXPECT_EQ(ship->m_HP, 5);
    ship->move(Vec2(1, 0));  // 5 units: still apart
    stepFrames(1);
    EXPECT_EQ(ship->m_HP, 5);
    for (int i = 0; i < 5; ++i) ship->move(Vec2(1, 0));
    stepFrames(1);
    EXPECT_EQ(ship->m_HP, 13);
    EXPECT_EQ(ship->m_score, 10);
    // Collection and removal take separate frames: the hit points rise in one, and the item's tag
    // is looked up after the next.
    stepFrames(1);
    EXPECT_EQ(mgr()->getChildByTag(0), nullptr);
    EXPECT_EQ(mgr()->m_itemBatch->getChildByTag(0), nullptr);
    stepFrames(2);
    EXPECT_EQ(ship->m_HP, 13);  // picked up once
}

TEST_F(BonusItems, TheExplodingShipStillCollects) {
    BoidPlayerSprite* ship = makeShip(1);
    ship->clearShield();
    ship->hurt(1000);
    ASSERT_FALSE(ship->m_sprite->isVisible());
    mgr()->createItem(23, 1, ship->getPositionX(), ship->getPositionY());
    stepFrames(1);
    // The ship starts with 2 charges, and the item adds one although the sprite is hidden.
    EXPECT_EQ(ship->m_specSkillCount, 3);
}

TEST_F(BonusItems, UncollectedItemsVanishAfterNineSeconds) {
    mgr()->createItem(0, 1, 0, 0);
    mgr()->createItem(4, 1, 50, 0);
    stepFrames(535);  // 8.92 s
    EXPECT_NE(mgr()->getChildByTag(0), nullptr);
    EXPECT_NE(mgr()->getChildByTag(1), nullptr);
    stepFrames(10);
    EXPECT_EQ(mgr()->getChildByTag(0), nullptr);
    EXPECT_EQ(mgr()->getChildByTag(1), nullptr);
    mgr()->createItem(12, 1, 0, 0);
    EXPECT_NE(mgr()->getChildByTag(0), nullptr);
    // The new item takes freed tag 0, so the count of tags handed out stays at 2.
    EXPECT_EQ(mgr()->m_tagCount, 2);
}

}  // namespace
