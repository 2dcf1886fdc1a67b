// Enemy bullets: the start points and directions of line and fan volleys, the flight (distance,
// time, hiding at the end, tag reuse) and the hit on the player with and without the shield.
#include <cmath>
#include <vector>

#include "EnemyArena.h"
#include "ExpectNear.h"

namespace enemytest {
namespace {

using Bullets = std::vector<eng::RefPtr<KXEnemyBulletSprite>>;

class EnemyBullets : public EnemyArena {
protected:
    // Fires one volley and returns its bullets in index order (new children come last).
    Bullets fire(int type, int count, eng::Vec2 from, eng::Vec2 aim) {
        // The child count taken before the call marks where the new volley begins, so bullets of
        // earlier volleys that are still in flight stay out of the result.
        const std::size_t before = m_bullets->getChildrenCount();
        m_bullets->createBulletByVector(1, type, count, from.x, from.y, 1, 1, 1, aim);
        // The entries hold references, so a test can still read a bullet after the manager has
        // removed it.
        Bullets out;
        const auto& children = m_bullets->getChildren();
        for (std::size_t i = before; i < children.size(); ++i)
            out.emplace_back(static_cast<KXEnemyBulletSprite*>(children[i]));
        return out;
    }
    static eng::Vec2 at(const eng::RefPtr<KXEnemyBulletSprite>& b) { return b->m_sprite->getPosition(); }
};

using testsupport::expectNear;

struct LineCase {
    int type;
    int count;
    eng::Vec2 from;
    eng::Vec2 aim;
    // Expected sprite positions in bullet index order, one for each of the count bullets.
    std::vector<eng::Vec2> starts;
};

TEST_F(EnemyBullets, LineVolleysAreParallelRowsWithOddBulletsAhead) {
    // Bullets of a row stand 8 apart, centred on the start point, and those with an odd index
    // (counted from 1) are moved 10 along the aim. For three bullets from (100, 100) flying up,
    // the offsets -8, 0 and 8 give x = 92, 100 and 108, and bullets 1 and 3 sit at y = 110. The
    // aim (5, 0) shows that its length does not scale these distances.
    const std::vector<LineCase> cases = {
        {1, 3, {100, 100}, {0, 1}, {{92, 110}, {100, 100}, {108, 110}}},
        // A volley of one has no lateral offset but index 1 is odd: 10 ahead.
        {21, 1, {0, 0}, {1, 0}, {{10, 0}}},
        // Offsets are to the right of the travel direction (+x travel: right is -y).
        {1, 2, {0, 0}, {5, 0}, {{10, 4}, {0, -4}}},
    };
    for (const LineCase& c : cases) {
        const Bullets volley = fire(c.type, c.count, c.from, c.aim);
        ASSERT_EQ(volley.size(), c.starts.size());
        // One heading serves the whole volley, because the bullets of a row fly parallel.
        const float heading = unitHeadingOfVector(c.aim.x, c.aim.y);
        for (std::size_t i = 0; i < volley.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " bullet " << i + 1);
            expectNear(at(volley[i]), c.starts[i]);
            EXPECT_FLOAT_EQ(volley[i]->m_sprite->getRotation(), heading + 90.0f);
            EXPECT_FLOAT_EQ(volley[i]->m_sprite->getScale(), 0.5f);
        }
    }
}

TEST_F(EnemyBullets, FansSpreadAroundTheAimAndFaceTheirTravel) {
    struct FanCase {
        int type;
        int count;
        eng::Vec2 aim;
        std::vector<float> travelDegrees;
    };
    // The fan is centred on the aim: three bullets 30 degrees apart around 0 give -30, 0 and 30,
    // and two bullets 5 degrees apart around 90 give 87.5 and 92.5. A single bullet follows the
    // aim itself.
    const std::vector<FanCase> cases = {
        {2, 3, {1, 0}, {-30, 0, 30}},
        {4, 2, {0, 3}, {87.5f, 92.5f}},
        {5, 1, {-1, 0}, {180}},
    };
    const eng::Vec2 from(50, 60);
    for (const FanCase& c : cases) {
        const Bullets volley = fire(c.type, c.count, from, c.aim);
        ASSERT_EQ(volley.size(), c.travelDegrees.size());
        for (std::size_t i = 0; i < volley.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " bullet " << i + 1);
            expectNear(at(volley[i]), from);
            // Travel angles run counterclockwise from +x, while sprite rotation is 90 minus that
            // angle: travel straight up needs no rotation and travel along +x needs 90.
            EXPECT_NEAR(volley[i]->m_sprite->getRotation(), 90.0f - c.travelDegrees[i], 1e-3f);
        }
        // All bullets of a fan start at the same point, so their directions only show after a
        // step. The displacement from the start then gives the angle, with 57.29578 turning
        // radians into degrees.
        testsupport::stepFrames(1);
        for (std::size_t i = 0; i < volley.size(); ++i) {
            const eng::Vec2 moved = at(volley[i]) - from;
            EXPECT_NEAR(std::atan2(moved.y, moved.x) * 57.29578f, c.travelDegrees[i], 0.01f);
        }
    }
}

TEST_F(EnemyBullets, FlightTimesByTypeAndSpeedLevel) {
    struct TimeCase {
        int type;
        int speedLevel;
        float seconds;
    };
    // Level 1 divides the base time of type 2 by 1.05 and level 3 by 1.55, so its flight drops
    // from about 2.86 s to 1.94 s. Types 0 and 9 take the same time as type 5.
    const std::vector<TimeCase> cases = {
        {1, 1, 1.4f},           {21, 1, 1.2f},          {2, 1, 3.0f / 1.05f}, {3, 1, 2.25f / 1.05f},
        {4, 1, 2.25f / 1.05f},  {5, 1, 2.0f / 1.05f},   {0, 1, 2.0f / 1.05f}, {9, 1, 2.0f / 1.05f},
        {1, 2, 0.4f + 0.7f - 0.2f}, {2, 3, 3.0f / 1.55f}, {21, 0, 1.2f},  // level below 1 counts as 1
    };
    for (const TimeCase& c : cases) {
        m_bullets->createBulletByVector(1, c.type, 1, 0, 0, c.speedLevel, 1, 1, eng::Vec2(0, 1));
        // No frame is stepped in this loop, so no tag is freed and the newest bullet holds the
        // highest tag, one below the counter.
        auto* b = static_cast<KXEnemyBulletSprite*>(m_bullets->getChildByTag(m_bullets->m_tagCount - 1));
        EXPECT_NEAR(b->flightTime(), c.seconds, 1e-5f) << "type " << c.type << " level " << c.speedLevel;
    }
}

TEST_F(EnemyBullets, FlyTheirDistanceThenVanishAndFreeTheirTags) {
    const Bullets volley = fire(1, 3, {100, 100}, {0, 1});
    EXPECT_EQ(m_bullets->m_tagCount, 3);
    const float d = KXEnemyBulletSprite::flightDistance();
    EXPECT_FLOAT_EQ(d, 576.0f);
    const eng::Vec2 start = at(volley[1]);
    testsupport::stepFrames(82);  // 1.4 s is 84 frames
    EXPECT_TRUE(volley[1]->m_sprite->isVisible());
    // The flight should end near frame 84. Checking at 82 and allowing four more frames leaves
    // room for rounding in the summed frame times.
    ASSERT_TRUE(testsupport::stepUntil([&] { return !volley[1]->m_sprite->isVisible(); }, 4));
    expectNear(at(volley[1]), start + eng::Vec2(0, d), 0.01f);
    EXPECT_FALSE(volley[1]->m_sprite->isVisible());
    // A bullet is hidden in the step that ends its flight and removed by the manager in the next
    // one.
    testsupport::stepFrames(1);
    EXPECT_EQ(m_bullets->m_bulletBatch->getChildrenCount(), 0u);
    EXPECT_EQ(m_bullets->getChildByTag(1), nullptr);
    // Freed tags are handed out again, lowest first, and the counter never shrinks.
    EXPECT_EQ(m_bullets->getFreeTag(), 0);
    // Asking for the free tag above did not reserve it: the two new bullets still get tags 0 and
    // 1.
    fire(2, 2, {0, 0}, {1, 0});
    EXPECT_EQ(m_bullets->m_tagCount, 3);
    EXPECT_NE(m_bullets->m_bulletBatch->getChildByTag(0), nullptr);
    EXPECT_NE(m_bullets->m_bulletBatch->getChildByTag(1), nullptr);
}

TEST(EnemyBulletDistance, IsTheWindowWidthButAtLeast500) {
    testsupport::resetEngine(480, 320);
    EXPECT_FLOAT_EQ(KXEnemyBulletSprite::flightDistance(), 500.0f);
    testsupport::resetEngine(1024, 576);
    EXPECT_FLOAT_EQ(KXEnemyBulletSprite::flightDistance(), 1024.0f);
}

TEST_F(EnemyBullets, HitThePlayerUnlessTheShieldAbsorbsThem) {
    struct HitCase {
        int type;
        bool shield;
        int damage;
    };
    // A bullet of type 7 vanishes on the ship like the others but costs no HP. The last case
    // repeats the most costly type with the shield up.
    const std::vector<HitCase> cases = {{21, false, 2}, {1, false, 1}, {2, false, 1}, {7, false, 0}, {21, true, 0}};
    for (const HitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " shield " << c.shield);
        m_player->m_hasShield = c.shield;
        // Read anew for each case, because the damage adds up on the same ship.
        const int hp = m_player->m_HP;
        // Types 1 and 21 start 10 ahead of the given point even when fired singly, which is still
        // within reach of the ship.
        const Bullets volley = fire(c.type, 1, playerPos(), {0, 1});
        testsupport::stepFrames(1);
        EXPECT_FALSE(volley[0]->m_sprite->isVisible());
        EXPECT_EQ(m_player->m_HP, hp - c.damage);
        testsupport::stepFrames(1);
        EXPECT_EQ(m_bullets->m_bulletBatch->getChildrenCount(), 0u);
    }
}

TEST_F(EnemyBullets, MissingThePlayerKeepsFlying) {
    m_player->m_hasShield = false;
    const int hp = m_player->m_HP;
    // The bullet starts 60 above the ship and flies up, so the gap only grows, and ten frames are
    // far less than its flight time of about 2.86 s.
    const Bullets volley = fire(2, 1, playerPos() + eng::Vec2(0, 60), {0, 1});
    testsupport::stepFrames(10);
    EXPECT_TRUE(volley[0]->m_sprite->isVisible());
    EXPECT_EQ(m_player->m_HP, hp);
}

}  // namespace
}  // namespace enemytest
