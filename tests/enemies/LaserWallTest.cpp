// Laser walls: the boxes along the wall before and after the glow's stretch, tag reuse in the
// special-unit manager, the 18-second life, contact damage, and what a blocking wall stops
// (enemy bullets, and the player's bullets and missiles through their real hit walks).
#include <cmath>
#include <vector>

#include "EnemyArena.h"
#include "KXLaserWall.h"
#include "KXLaserWallUnit.h"
#include "KXMissileManager.h"
#include "KXPlayerBulletManager.h"
#include "KXSpecUnitManager.h"
#include "LaserWallHits.h"

namespace enemytest {
namespace {

// Frames of the glow's 1-second stretch plus one, after which the wall has its full length.
constexpr int kStretchFrames = 61;

class LaserWalls : public EnemyArena {
protected:
    void SetUp() override {
        EnemyArena::SetUp();
        m_units = add(KXSpecUnitManager::create(), 75);
        m_playerBullets = add(KXPlayerBulletManager::create(), 43);
        m_playerMissiles = add(KXMissileManager::create(), 44);
        BoidGameManager::m_specUnitManager = m_units;
        BoidGameManager::m_playerBulletManager = m_playerBullets;
        BoidGameManager::m_playerMissileManager = m_playerMissiles;
        ASSERT_TRUE(m_units && m_playerBullets && m_playerMissiles);
    }

    void TearDown() override {
        BoidGameManager::m_specUnitManager = nullptr;
        BoidGameManager::m_playerBulletManager = nullptr;
        BoidGameManager::m_playerMissileManager = nullptr;
        EnemyArena::TearDown();
    }

    // Fires a wall as the boss does and returns it (the manager's newest child).
    KXLaserWall* fireWall(eng::Vec2 centre, eng::Vec2 direction) {
        m_units->createUnitByVector(0, 1, centre.x, centre.y, direction);
        const auto& children = m_units->getChildren();
        return children.empty() ? nullptr : static_cast<KXLaserWall*>(children.back());
    }

    KXSpecUnitManager* m_units = nullptr;
    KXPlayerBulletManager* m_playerBullets = nullptr;
    KXMissileManager* m_playerMissiles = nullptr;
};

void expectBoxCentredAt(const eng::Rect& box, eng::Vec2 centre) {
    EXPECT_NEAR(box.getMidX(), centre.x, 1e-3f);
    EXPECT_NEAR(box.getMidY(), centre.y, 1e-3f);
    EXPECT_FLOAT_EQ(box.size.width, 30.0f);
    EXPECT_FLOAT_EQ(box.size.height, 30.0f);
}

TEST_F(LaserWalls, BoxesLieAcrossTheLineOfFireShortFirstThenFullLength) {
    struct Case {
        eng::Vec2 direction;
        eng::Vec2 along;  // unit step along the wall
    };
    // Fire up: the wall runs along +x. Fire right (bearing 90): along -y.
    const std::vector<Case> cases = {{{0, 5}, {1, 0}}, {{3, 0}, {0, -1}}};
    const eng::Vec2 centre(100, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction.x << "," << c.direction.y);
        KXLaserWall* wall = fireWall(centre, c.direction);
        ASSERT_NE(wall, nullptr);
        auto at = [&](float k) { return centre + c.along * k; };

        // The first second: three boxes each side, every other slot a copy of the box at 30.
        const auto& boxes = wall->m_collideBoxes;
        ASSERT_EQ(boxes.size(), 31u);
        const float shortK[31] = {0,  30, 60, 30, 30, 30,  30,  30,  30, 30, 30, 30, 30, 30, 30, 30,
                                  30, -30, -60, -90, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30};
        for (int i = 0; i < 31; ++i) {
            SCOPED_TRACE(i);
            expectBoxCentredAt(boxes[i], at(shortK[i]));
        }

        testsupport::stepFrames(kStretchFrames);
        for (int i = 0; i < 17; ++i) expectBoxCentredAt(boxes[i], at(30.0f * i));
        for (int i = 17; i < 31; ++i) expectBoxCentredAt(boxes[i], at(-30.0f * (i - 16)));
    }
}

TEST_F(LaserWalls, GlowIsTurnedAcrossTheFireAndStretchedOverOneSecond) {
    KXLaserWall* wall = fireWall({50, 60}, {1, 0});
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(wall->m_glow, nullptr);
    EXPECT_EQ(wall->m_glow->getParent(), wall);
    EXPECT_EQ(wall->m_glow->getPosition(), eng::Vec2(50, 60));
    // A shot to the right: across is (0, 1), bearing 0, and the glow turns by 90 so that its
    // long axis stands upright along the wall.
    EXPECT_FLOAT_EQ(wall->m_bearing, 0.0f);
    EXPECT_FLOAT_EQ(wall->m_glow->getRotation(), 90.0f);
    EXPECT_EQ(wall->m_glow->getTexture(), eng::TextureCache::instance().getTextureForKey("__wallPngData"));
    EXPECT_NE(wall->m_glow->getTexture(), nullptr);
    testsupport::stepFrames(kStretchFrames);
    EXPECT_FLOAT_EQ(wall->m_glow->getScaleX(), 22.0f);
    EXPECT_FLOAT_EQ(wall->m_glow->getScaleY(), 4.0f);
}

TEST_F(LaserWalls, ManagerReusesTheLowestTagOnceAHiddenWallIsRemoved) {
    KXLaserWall* first = fireWall({0, 0}, {0, 1});
    KXLaserWall* second = fireWall({0, 300}, {0, 1});
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getTag(), 0);
    EXPECT_EQ(second->getTag(), 1);
    EXPECT_EQ(first->getZOrder(), 1);

    first->setVisible(false);
    testsupport::stepFrames(1);
    EXPECT_EQ(m_units->getChildByTag(0), nullptr);
    EXPECT_EQ(m_units->getChildByTag(1), second);
    KXLaserWall* third = fireWall({0, 600}, {0, 1});
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getTag(), 0);
    EXPECT_EQ(m_units->m_tagCount, 2);
}

TEST_F(LaserWalls, WallLivesEighteenSecondsThenIsRemoved) {
    eng::RefPtr<KXLaserWall> wall(fireWall({0, 0}, {0, 1}));
    ASSERT_NE(wall.get(), nullptr);
    testsupport::stepFrames(1079);
    EXPECT_TRUE(wall->isVisible());
    EXPECT_TRUE(testsupport::stepUntil([&] { return !wall->isVisible(); }, 3));
    EXPECT_GT(wall->m_age, 18.0f);
    EXPECT_LT(wall->m_age, 18.0f + 2.5f * testsupport::kFrame);
    testsupport::stepFrames(1);
    EXPECT_EQ(wall->getParent(), nullptr);
    EXPECT_FALSE(laserWallStops(eng::Rect(-5, -5, 10, 10)));
}

TEST_F(LaserWalls, PlayerLosesAHitPointForEachOverlappingBoxEveryFrame) {
    const eng::Rect body = m_player->getCollideBox();
    ASSERT_LT(body.size.width, 30.0f);  // the ship fits inside one box
    const eng::Vec2 p = playerPos();
    struct Case {
        float k;      // where along the wall the ship is
        int settle;   // frames before counting
        bool shield;
        int perFrame;
    };
    const std::vector<Case> cases = {
        {300, kStretchFrames, false, 1},  // full wall: one box
        {300, 0, false, 0},               // short wall of the first second: not reached yet
        {300, kStretchFrames, true, 0},   // the shield keeps the hull whole
        {-60, 0, false, 1},               // the short wall's own box at -60
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "k " << c.k << " settle " << c.settle << " shield " << c.shield);
        m_player->m_hasShield = true;
        // Fire up: the wall runs along +x, so the ship sits k units along it.
        eng::RefPtr<KXLaserWall> wall(fireWall(p - eng::Vec2(c.k, 0), {0, 1}));
        ASSERT_NE(wall.get(), nullptr);
        testsupport::stepFrames(c.settle);
        m_player->m_hasShield = c.shield;
        m_player->m_HP = 100;
        testsupport::stepFrames(3);
        EXPECT_EQ(m_player->m_HP, 100 - 3 * c.perFrame);
        wall->setVisible(false);
        testsupport::stepFrames(1);
    }
}

TEST_F(LaserWalls, OnlyVisibleBlockingWallsStopAndTagGapsAreWalked) {
    KXLaserWall* gap = fireWall({0, 0}, {0, 1});
    KXLaserWall* wall = fireWall({400, 0}, {0, 1});
    ASSERT_TRUE(gap && wall);
    // Tag 0 emptied: the wall under tag 1 still counts.
    gap->setVisible(false);
    testsupport::stepFrames(1);
    ASSERT_EQ(m_units->getChildByTag(0), nullptr);

    const eng::Rect onWall(455, -5, 10, 10);  // meets the box at 60 of the short wall
    const eng::Rect beside(400, 40, 10, 10);  // 40 off the line: no box reaches it
    EXPECT_TRUE(laserWallStops(onWall));
    EXPECT_FALSE(laserWallStops(beside));
    wall->m_blocksBullets = 0;
    EXPECT_FALSE(laserWallStops(onWall));
    wall->m_blocksBullets = 1;
    wall->setVisible(false);
    EXPECT_FALSE(laserWallStops(onWall));

    BoidGameManager::m_specUnitManager = nullptr;
    EXPECT_FALSE(laserWallStops(onWall));
}

TEST_F(LaserWalls, EnemyBulletVanishesAtTheWallAndSparesThePlayerBehindIt) {
    m_player->m_hasShield = false;
    const eng::Vec2 p = playerPos();
    const int hp = m_player->m_HP;
    // A wall 100 below the ship; a bullet from 250 below flies up through it toward the ship.
    fireWall(p - eng::Vec2(0, 100), {0, 1});
    m_bullets->createBulletByVector(1, 5, 1, p.x, p.y - 250, 1, 1, 1, {0, 1});
    ASSERT_EQ(m_bullets->getChildrenCount(), 2u);  // the batch and the bullet
    auto* bullet = static_cast<KXEnemyBulletSprite*>(m_bullets->getChildren().back());
    eng::RefPtr<KXEnemyBulletSprite> hold(bullet);
    EXPECT_TRUE(testsupport::stepUntil([&] { return !bullet->m_sprite->isVisible(); }, 120));
    EXPECT_LT(bullet->m_sprite->getPositionY(), p.y - 70);
    testsupport::stepFrames(60);
    EXPECT_EQ(m_player->m_HP, hp);
}

TEST_F(LaserWalls, PlayerBulletsAndMissilesStopAtTheWallWithoutHittingTheEnemyBehind) {
    m_flock->unscheduleAllSelectors();  // no steering: the target stays put
    struct Case {
        bool wall;
        bool missile;
    };
    const std::vector<Case> cases = {{false, false}, {true, false}, {false, true}, {true, true}};
    const eng::Vec2 from(100, -200);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wall " << c.wall << " missile " << c.missile);
        // An active flock enemy 150 ahead of the shot, the wall (if any) 60 ahead.
        KXEnemy* enemy = KXEnemy::create(1);
        ASSERT_NE(enemy, nullptr);
        place(enemy, from + eng::Vec2(0, 150));
        enemy->setSpawning(false);
        m_flock->m_shipBatch->addChild(enemy->m_sprite, 1);
        m_flock->addChild(enemy, 1);
        m_flock->m_flockHead = enemy;
        const int hp = enemy->m_HP;
        eng::RefPtr<KXLaserWall> wall(c.wall ? fireWall(from + eng::Vec2(0, 60), {0, 1}) : nullptr);

        if (c.missile) {
            m_playerMissiles->createMissileByVector(0, 1, 1, from.x, from.y, {0, 1});
        } else {
            m_playerBullets->createBulletByVector(0, 1, 1, from.x, from.y, 1, 1, 1, {0, 1});
        }
        testsupport::stepFrames(40);
        if (c.wall) {
            EXPECT_EQ(enemy->m_HP, hp);
        } else {
            EXPECT_LT(enemy->m_HP, hp);
        }
        if (wall) wall->setVisible(false);
        m_flock->m_flockHead = nullptr;
        m_flock->m_shipBatch->removeChild(enemy->m_sprite, true);
        m_flock->removeChild(enemy, true);
        testsupport::stepFrames(1);
    }
}

}  // namespace
}  // namespace enemytest
