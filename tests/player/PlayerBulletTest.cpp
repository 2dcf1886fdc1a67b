// Player bullets: the tag pool, the volley geometry of every bullet type (start point, facing
// and flight), the flight time by shot kind, and the hit test that damages one enemy once.
#include <cmath>

#include "KXPlayerBulletSprite.h"
#include "PlayerWorld.h"

namespace {

using eng::Vec2;
using testsupport::stepFrames;

class PlayerBullets : public PlayerWorld {
protected:
    KXPlayerBulletManager* mgr() { return BoidGameManager::m_playerBulletManager; }
    KXPlayerBulletSprite* bulletAt(int tag) { return dynamic_cast<KXPlayerBulletSprite*>(mgr()->getChildByTag(tag)); }
};

// Expected start, facing and flight of bullet i for travel angle t (degrees), lateral offset l
// and back shift b, from an origin at (100, 50).
struct Expect {
    double t, l, b, travel;
};
Vec2 expectedStart(const Expect& e) {
    const double c = std::cos(e.t * M_PI / 180), s = std::sin(e.t * M_PI / 180);
    return Vec2(float(100 - e.b * c + e.l * s), float(50 - e.b * s - e.l * c));
}

TEST_F(PlayerBullets, VolleyGeometryOfEveryType) {
    struct Case {
        int type, n;
        Vec2 aim;
        std::vector<Expect> bullets;
    } cases[] = {
        // Parallel, 6 aimed up: arrowhead of start points.
        {1, 6, {0, 1}, {{90, -15, 7, 290}, {90, -9, 3.5, 290}, {90, -3, 0, 290}, {90, 3, 0, 290}, {90, 9, 3.5, 290}, {90, 15, 7, 290}}},
        // Parallel, 2 aimed right (ship 2's type is the same pattern); no arrowhead at n <= 4.
        {11, 2, {1, 0}, {{0, -3, 0, 290}, {0, 3, 0, 290}}},
        {1, 4, {0, -1}, {{-90, -9, 0, 290}, {-90, -3, 0, 290}, {-90, 3, 0, 290}, {-90, 9, 0, 290}}},
        // Fan, 20 degrees apart around the aim.
        {2, 3, {1, 1}, {{25, 0, 0, 290}, {45, 0, 0, 290}, {65, 0, 0, 290}}},
        {2, 4, {0, 1}, {{60, 0, 0, 290}, {80, 0, 0, 290}, {100, 0, 0, 290}, {120, 0, 0, 290}}},
        // Three-way rows: A, A-50 (side step 2 right), A+50 (side step 7 left).
        {3, 4, {0, 1}, {{90, -3.5, 0, 290}, {40, -3.5 + 2, 0, 290}, {140, 7 - 3.5 - 7, 0, 290}, {90, 7 - 3.5, 0, 290}}},
        // Four directions in rows.
        {12, 5, {1, 0}, {{0, -3.5, 0, 290}, {-90, -3.5, 0, 290}, {90, -3.5, 0, 290}, {-180, 3.5, 0, 290}, {0, 3.5, 0, 290}}},
        // Full circle: D = 360 div 7 = 51, not 51.43.
        {13, 7, {0, 1}, {{90 - 153, 0, 0, 220}, {90 - 102, 0, 0, 220}, {90 - 51, 0, 0, 220}, {90, 0, 0, 220},
                         {141, 0, 0, 220}, {192, 0, 0, 220}, {243, 0, 0, 220}}},
    };
    for (const Case& c : cases) {
        clearBullets();
        mgr()->createBulletByVector(0, c.type, c.n, 100, 50, 1, 1, 1, c.aim);
        for (int i = 0; i < c.n; ++i) {
            const Expect& e = c.bullets[i];
            KXPlayerBulletSprite* b = bulletAt(i);
            ASSERT_NE(b, nullptr);
            const Vec2 start = expectedStart(e);
            EXPECT_NEAR(b->m_sprite->getPositionX(), start.x, 1e-3f) << "type " << c.type << " bullet " << i + 1;
            EXPECT_NEAR(b->m_sprite->getPositionY(), start.y, 1e-3f) << "type " << c.type << " bullet " << i + 1;
            EXPECT_NEAR(std::remainder(b->m_sprite->getRotation() - (90 - e.t), 360.0), 0, 1e-3)
                << "type " << c.type << " bullet " << i + 1;
            b->unscheduleUpdate();
        }
        // After the flight each bullet has moved by its flight vector and is hidden.
        std::vector<Vec2> starts;
        for (int i = 0; i < c.n; ++i) starts.push_back(bulletAt(i)->m_sprite->getPosition());
        mgr()->unscheduleUpdate();  // keep the spent bullets to look at them
        stepFrames(c.type == 13 ? 52 : 34);
        for (int i = 0; i < c.n; ++i) {
            const Expect& e = c.bullets[i];
            KXPlayerBulletSprite* b = bulletAt(i);
            const Vec2 moved = b->m_sprite->getPosition() - starts[i];
            EXPECT_NEAR(moved.x, e.travel * std::cos(e.t * M_PI / 180), 1e-2) << "type " << c.type;
            EXPECT_NEAR(moved.y, e.travel * std::sin(e.t * M_PI / 180), 1e-2) << "type " << c.type;
            EXPECT_FALSE(b->m_sprite->isVisible());
        }
        mgr()->scheduleUpdate();
    }
}

TEST_F(PlayerBullets, ShotKindSetsTheFlightTime) {
    struct Case {
        int type, kind, framesAlive, framesGone;
    } cases[] = {{1, 1, 29, 33}, {1, 2, 21, 25}, {13, 1, 47, 51}, {13, 2, 34, 38}};  // 0.5, 0.5/1.38, 0.8, 0.8/1.38 s
    for (const Case& c : cases) {
        mgr()->createBulletByVector(0, c.type, 1, 0, 0, c.kind, 1, 1, Vec2(0, 1));
        KXPlayerBulletSprite* b = bulletAt(0);
        ASSERT_NE(b, nullptr);
        stepFrames(c.framesAlive);
        EXPECT_TRUE(b->m_sprite->isVisible()) << c.type << "/" << c.kind;
        stepFrames(c.framesGone - c.framesAlive);
        EXPECT_EQ(mgr()->getChildByTag(0), nullptr) << c.type << "/" << c.kind;  // removed by the manager
    }
}

TEST_F(PlayerBullets, TagsAreReusedLowestFirst) {
    mgr()->createBulletByVector(0, 1, 2, 0, 0, 1, 1, 1, Vec2(0, 1));
    EXPECT_NE(bulletAt(0), nullptr);
    EXPECT_NE(bulletAt(1), nullptr);
    EXPECT_EQ(mgr()->m_tagCount, 2);
    bulletAt(0)->m_sprite->setVisible(false);
    stepFrames(1);
    EXPECT_EQ(mgr()->getChildByTag(0), nullptr);
    EXPECT_EQ(mgr()->m_bulletBatch->getChildByTag(0), nullptr);
    EXPECT_EQ(mgr()->getFreeTag(), 0);
    mgr()->createBulletByVector(0, 1, 2, 0, 0, 1, 1, 1, Vec2(0, 1));
    EXPECT_NE(bulletAt(0), nullptr);
    EXPECT_NE(bulletAt(2), nullptr);
    EXPECT_EQ(mgr()->m_tagCount, 3);
}

TEST_F(PlayerBullets, ABulletDamagesOnlyTheFirstEnemyInListOrder) {
    KXEnemy* first = addEnemy(3, Vec2(300, 300));
    KXEnemy* second = addEnemy(3, Vec2(302, 300));
    mgr()->createBulletByVector(0, 1, 1, 301, 290, 1, 1, 1, Vec2(0.0f, 1.0f));
    stepFrames(6);
    EXPECT_EQ(first->m_HP, 4);
    EXPECT_EQ(second->m_HP, 5);
    EXPECT_EQ(mgr()->getChildByTag(0), nullptr);  // hidden by the hit, removed next update
}

TEST_F(PlayerBullets, HiddenOrSpawningEnemiesAreNotHit) {
    KXEnemy* spawning = addEnemy(3, Vec2(300, 300));
    spawning->setSpawning(true);
    KXEnemy* target = addEnemy(3, Vec2(300, 330));
    mgr()->createBulletByVector(0, 1, 1, 300, 280, 1, 1, 1, Vec2(0.0f, 1.0f));
    stepFrames(12);
    EXPECT_EQ(spawning->m_HP, 5);
    EXPECT_EQ(target->m_HP, 4);
}

}  // namespace
