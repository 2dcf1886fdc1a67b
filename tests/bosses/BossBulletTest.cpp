// Boss bullets and direction notes: line, fan and ring geometry, distances and times by window and
// divisor, damage and the shield, laser walls, the notes' dashed line and life, the sweep when the
// next wave starts, the special skill, and the manager's place in the game scene.
#include <cmath>
#include <memory>
#include <vector>

#include "BattleTally.h"
#include "BoidGamePlaySceneInfo.h"
#include "BossTestSupport.h"
#include "ExpectNear.h"
#include "KXBonusItemManager.h"
#include "KXBossBulletManager.h"
#include "KXBossBulletSprite.h"
#include "KXEnemy.h"
#include "KXEnemyManager.h"
#include "KXSpecUnitManager.h"
#include "UnitGeometry.h"

namespace bosstest {
namespace {

using eng::Vec2;
using testsupport::stepFrames;
using Bullets = std::vector<eng::RefPtr<KXBossBulletSprite>>;

// Degrees in a radian, needed because atan2 answers in radians while the tables below use degrees.
constexpr double kRadToDeg = 57.29577951308232;

// Puts a bullet manager into the boss arena and publishes it through BoidGameManager. The tests
// fire volleys straight at the manager, step whole frames and then look at the bullet sprites, so
// no boss is involved.
class BossBullets : public BossArena {
protected:
    void SetUp() override {
        BossArena::SetUp();
        addManager();
    }
    void addManager() {
        m_bullets = add(KXBossBulletManager::create(), 74);
        ASSERT_NE(m_bullets, nullptr);
        BoidGameManager::m_bossBulletManager = m_bullets;
        // A bullet that meets the ship disappears early, so the ship is moved away from the flight
        // paths that start near the origin.
        movePlayer({-200, -300});
    }
    // A new window: the engine, the arena and the manager built afresh.
    void rebuild(int width, int height) {
        build(width, height);
        addManager();
    }

    // The bullets of one volley, in index order (new children come last).
    Bullets fire(int pattern, int count, Vec2 from, Vec2 direction, int divisor = 1) {
        // The manager's children also include its two batch nodes, so the volley is found by
        // remembering the count before firing and taking what was appended after it. The returned
        // references keep bullets alive once the manager drops them, which lets tests still ask a
        // removed bullet for its parent.
        const std::size_t before = m_bullets->getChildrenCount();
        m_bullets->createBulletByVector(1, pattern, count, from.x, from.y, divisor, 1, 1, direction);
        Bullets out;
        const auto& children = m_bullets->getChildren();
        for (std::size_t i = before; i < children.size(); ++i)
            out.emplace_back(static_cast<KXBossBulletSprite*>(children[i]));
        return out;
    }

    KXBossBulletManager* m_bullets = nullptr;
};

// The position that moves is that of the inner sprite, so tests read it there.
Vec2 at(const eng::RefPtr<KXBossBulletSprite>& b) { return b->m_sprite->getPosition(); }

using testsupport::expectNear;

// Rows are 8 apart and centred on the line of fire, and bullets 1, 3, 5 and so on start 10 further
// forward. For two bullets flying toward -x the right-hand side is +y, so they start at (-10, -4)
// and (0, 4). The direction (-3, 0) there shows that its length does not stretch the lead.
TEST_F(BossBullets, LinesAreParallelRowsWithOddBulletsTenAhead) {
    struct LineCase {
        int pattern;
        int count;
        Vec2 from;
        Vec2 direction;
        float scale;
        std::vector<Vec2> starts;
    };
    const std::vector<LineCase> cases = {
        {6, 1, {100, 100}, {1, 0}, 0.4f, {{110, 100}}},
        // Sideways offsets -12, -4, 4, 12 to the right of the direction (+x when flying up).
        {1, 4, {0, 0}, {0, 1}, 0.5f, {{-12, 10}, {-4, 0}, {4, 10}, {12, 0}}},
        {9, 2, {0, 0}, {-3, 0}, 0.6f, {{-10, -4}, {0, 4}}},
        {7, 1, {0, 0}, {0, -1}, 0.32f, {{0, -10}}},
    };
    for (const LineCase& c : cases) {
        const Bullets volley = fire(c.pattern, c.count, c.from, c.direction);
        ASSERT_EQ(volley.size(), c.starts.size());
        const float bearing = unitHeadingOfVector(c.direction.x, c.direction.y);
        for (std::size_t i = 0; i < volley.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " bullet " << i + 1);
            expectNear(at(volley[i]), c.starts[i]);
            EXPECT_FLOAT_EQ(volley[i]->m_bearing, bearing);
            // The rotation adds each bullet's own offset to the bearing, so the bearing alone need
            // not match what the sprite shows.
            EXPECT_FLOAT_EQ(volley[i]->m_sprite->getRotation(), bearing + volley[i]->m_rotationOffset);
            EXPECT_FLOAT_EQ(volley[i]->m_sprite->getScale(), c.scale);
        }
    }
}

// A fan spreads evenly to both sides of its direction: three bullets 10 degrees apart around 90
// give 80, 90 and 100, while two bullets 30 degrees apart around 0 give -15 and 15, with none in
// the middle.
TEST_F(BossBullets, FansCentreOnTheDirectionAndRingsOnPlusX) {
    struct SpreadCase {
        int pattern;
        int count;
        Vec2 direction;
        std::vector<double> degrees;
    };
    std::vector<double> ring;
    // Bullet 1 lies at about -163.6 degrees, bullet 6 at exactly 0 and bullet 11 at about 163.6.
    for (int i = 1; i <= 11; ++i) ring.push_back((i - 1) * (360.0 / 11) - 5 * (360.0 / 11));
    const std::vector<SpreadCase> cases = {
        {8, 3, {0, 1}, {80, 90, 100}},
        {2, 2, {1, 0}, {-15, 15}},
        {11, 1, {-1, 0}, {180}},
        // The ring ignores the direction: 32.727 degrees apart, symmetric about +x.
        {3, 11, {0, -5}, ring},
    };
    const Vec2 from(40, 60);
    for (const SpreadCase& c : cases) {
        const Bullets volley = fire(c.pattern, c.count, from, c.direction);
        ASSERT_EQ(volley.size(), c.degrees.size());
        for (std::size_t i = 0; i < volley.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " bullet " << i + 1);
            expectNear(at(volley[i]), from);
            // Sprite rotation runs clockwise from straight up, while the table counts
            // anticlockwise from +x, hence 90 minus the angle.
            EXPECT_NEAR(volley[i]->m_sprite->getRotation(), 90.0 - c.degrees[i], 1e-3);
        }
        // The whole volley starts at one point, so its directions only show after a frame of
        // movement.
        stepFrames(1);
        for (std::size_t i = 0; i < volley.size(); ++i) {
            const Vec2 moved = at(volley[i]) - from;
            double travel = std::atan2(double(moved.y), double(moved.x)) * kRadToDeg;
            // atan2 jumps from 180 to -180. A shot meant for 180 that comes out as -179.99 is
            // below 0, so it is turned into 180.01 and compares correctly.
            if (travel < c.degrees[i] - 180.0) travel += 360.0;
            EXPECT_NEAR(travel, c.degrees[i], 0.01) << "pattern " << c.pattern << " bullet " << i + 1;
        }
    }
}

// Integer division can bring a flight down to 0 seconds, as with pattern 3 and divisor 5. Patterns
// with fractional times divide normally, so pattern 7 with divisor 2 gives 3.25.
TEST_F(BossBullets, TravelTimesByPatternAndDivisor) {
    struct TimeCase {
        int pattern;
        int divisor;
        float seconds;
    };
    // Whole-number patterns divide as integers (4 / 3 = 1); a divisor below 1 counts as 1.
    const std::vector<TimeCase> cases = {
        {1, 1, 4.0f}, {1, 3, 1.0f}, {2, 0, 4.0f}, {3, 5, 0.0f},  {4, 2, 2.0f},  {6, 2, 2.0f},
        {7, 2, 3.25f}, {8, 3, 2.0f}, {9, 2, 1.45f}, {10, 1, 1.65f}, {11, 3, 3.0f}, {5, 1, 0.8f},
    };
    for (const TimeCase& c : cases) {
        const Bullets one = fire(c.pattern, 1, {0, 0}, {1, 0}, c.divisor);
        ASSERT_EQ(one.size(), 1u);
        EXPECT_NEAR(one[0]->travelTime(), c.seconds, 1e-5f) << "pattern " << c.pattern << " divisor " << c.divisor;
    }
}

TEST_F(BossBullets, FlightsCoverTheirDistanceInTheirTimeThenVanish) {
    struct FlightCase {
        int window;
        int pattern;
        int divisor;
        float distance;
        float seconds;
    };
    const std::vector<FlightCase> cases = {
        {480, 1, 4, 1000.0f, 1.0f},  {960, 8, 8, 1920.0f, 1.0f},  {576, 6, 5, 1152.0f, 1.0f},
        {576, 10, 1, 1360.0f, 1.65f}, {576, 5, 1, 2304.0f, 1.888f},  // the laser: 4 widths, 0.8 x 2.36 s
    };
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "window " << c.window << " pattern " << c.pattern);
        rebuild(c.window, 320);
        // Windows narrower than 500 use a fixed 1000, others twice their width, so 576 gives 1152.
        // The value follows the current window, which is why it is read after the rebuild.
        EXPECT_FLOAT_EQ(KXBossBulletSprite::lineDistance(), c.window < 500 ? 1000.0f : 2.0f * float(c.window));
        const Bullets one = fire(c.pattern, 1, {0, 0}, {1, 0}, c.divisor);
        ASSERT_EQ(one.size(), 1u);
        // Line bullets begin 10 ahead of the firing point, so the distance is measured from where
        // the bullet really starts.
        const Vec2 start = at(one[0]);
        int frames = 0;
        // The frame limit ends the loop if a bullet never hides; the longest flight here takes
        // about 113 frames.
        while (one[0]->m_sprite->isVisible() && frames < 400) {
            stepFrames(1);
            ++frames;
        }
        // At 60 frames a second the laser's 1.888 s is 113.28 frames, so a difference of one frame
        // is allowed for rounding.
        EXPECT_NEAR(frames, c.seconds * 60.0f, 1.01f);
        expectNear(at(one[0]) - start, {c.distance, 0.0f}, 0.05f);
        // A finished bullet is only hidden at first and leaves its batch and parent on the
        // following frame.
        stepFrames(1);
        EXPECT_EQ(m_bullets->m_bulletBatch->getChildrenCount(), 0u);
        EXPECT_EQ(one[0]->getParent(), nullptr);
    }
}

TEST_F(BossBullets, HitsCostTheirDamageUnlessTheShieldAbsorbsThem) {
    struct HitCase {
        int pattern;
        bool shield;
        int damage;
    };
    const std::vector<HitCase> cases = {{5, false, 5}, {6, false, 1}, {3, false, 1}, {10, false, 1}, {5, true, 0}};
    for (const HitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " shield " << c.shield);
        m_player->m_hasShield = c.shield;
        // Health is read again for each case because damage from earlier cases stays on the same
        // ship.
        const int hp = m_player->m_HP;
        // Line bullets of one start 10 ahead: fired from 10 behind the ship they start on it.
        const Bullets one = fire(c.pattern, 1, playerPos() - Vec2(10, 0), {1, 0});
        stepFrames(1);
        EXPECT_FALSE(one[0]->m_sprite->isVisible());
        EXPECT_EQ(m_player->m_HP, hp - c.damage);
        stepFrames(1);
        EXPECT_EQ(m_bullets->m_bulletBatch->getChildrenCount(), 0u);
    }
}

TEST_F(BossBullets, LaserWallsStopThemAtTheFirstBox) {
    KXSpecUnitManager* walls = add(KXSpecUnitManager::create(), 75);
    ASSERT_NE(walls, nullptr);
    // The walls are published before any shot is fired, so the bullets can meet them through
    // BoidGameManager.
    BoidGameManager::m_specUnitManager = walls;
    // Fire along +x meets a wall standing upright at x = 300.
    walls->createUnitByVector(1, 1, 300, 0, Vec2(1, 0));
    // With its lead of 10 this bullet starts at x = 200, level with the fan bullet, which has no
    // lead.
    const Bullets line = fire(6, 1, {190, 0}, {1, 0});
    const Bullets fan = fire(8, 1, {200, 40}, {1, 0});
    const Bullets past = fire(6, 1, {190, 300}, {1, 0});  // beyond the wall's end
    ASSERT_TRUE(testsupport::stepUntil(
        [&] { return !line[0]->m_sprite->isVisible() && !fan[0]->m_sprite->isVisible(); }, 60));
    // Walls have thickness, so a bullet stops at the near side, short of the wall's centre line.
    EXPECT_LT(at(line[0]).x, 300.0f);
    EXPECT_LT(at(fan[0]).x, 300.0f);
    EXPECT_TRUE(past[0]->m_sprite->isVisible());
    stepFrames(1);
    EXPECT_EQ(m_bullets->m_bulletBatch->getChildrenCount(), 1u);
}

// Each bullet gets a line of eight dashes, so two bullets make 16 notes. This overload takes an
// extra offset that moves the dashes forward along the shot, and it fires the bullets as well.
TEST_F(BossBullets, DirectionNotesDrawADashedLineForEveryBulletAndFade) {
    const Vec2 from(100, 50);
    const float offset = 20.0f;
    m_bullets->createBulletByVector(1, 5, 2, offset, from.x, from.y, 1, 1, 1, Vec2(0, 3));
    eng::SpriteBatchNode* notes = m_bullets->m_noteBatch;
    ASSERT_EQ(notes->getChildrenCount(), 16u);
    EXPECT_EQ(m_bullets->m_bulletBatch->getChildrenCount(), 2u);

    eng::Sprite* frame = eng::Sprite::createWithSpriteFrameName("bullet_line1_1o1.png");
    ASSERT_NE(frame, nullptr);
    // Dashes are spaced by the image width less 4, so the expected step is measured from the image
    // itself.
    const float w = frame->getContentSize().width - 4.0f;
    EXPECT_FLOAT_EQ(m_bullets->m_noteLength, w);
    EXPECT_FLOAT_EQ(m_bullets->m_noteHeight, frame->getContentSize().height);
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        eng::Node* note = notes->getChildByTag(2000 + i);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->getZOrder(), -10);
        EXPECT_FLOAT_EQ(note->getRotation(), 90.0f);  // across the bearing 0: it lies along the shot
        // Dash centres sit at half steps: the first at w / 2 + 20 from the firing point, the
        // second at 1.5 w + 20.
        expectNear(note->getPosition(), from + Vec2(0, float(i) * w - w / 2.0f + offset), 1e-3f);
    }
    // A note lives 0.1 s plus two plays of two 0.04 s frames.
    stepFrames(14);
    EXPECT_EQ(notes->getChildrenCount(), 16u);
    ASSERT_TRUE(testsupport::stepUntil([&] { return notes->getChildrenCount() == 0; }, 4));
    // The bullets outlive their notes.
    EXPECT_EQ(m_bullets->m_bulletBatch->getChildrenCount(), 2u);
}

TEST_F(BossBullets, TheNextWaveDropsEveryBulletAndNote) {
    KXBonusItemManager* items = add(KXBonusItemManager::create(), 30);
    KXEnemyManager* flock = add(KXEnemyManager::create(), 57);
    ASSERT_TRUE(items && flock);
    BoidGameManager::m_bonusItemManager = items;
    BoidGameManager::m_pEnemyManager = flock;
    auto info = std::unique_ptr<BoidGamePlaySceneInfo>(BoidGamePlaySceneInfo::create());
    info->currentWaveIndex = 4;
    // The scene info is only borrowed here; the unique_ptr keeps ownership, so the pointer is
    // cleared again before the test ends.
    BoidGameManager::playSceneInfo = info.get();
    KXEnemy* holder = KXEnemy::create(1);
    ASSERT_NE(holder, nullptr);
    flock->addEnemyToFlock(holder, 0);
    holder->setPos({700, 600});

    fire(3, 5, {0, 0}, {1, 0});
    // Together with the ring of five this makes six bullets, and the one bullet fired with notes
    // adds eight dashes.
    m_bullets->createBulletByVector(1, 6, 1, 0.0f, 0, 0, 1, 1, 1, Vec2(0, 1));
    stepFrames(1);
    // An enemy still in the arena keeps the wave, its bullets and notes.
    EXPECT_EQ(m_bullets->m_bulletBatch->getChildrenCount(), 6u);
    EXPECT_EQ(m_bullets->m_noteBatch->getChildrenCount(), 8u);

    // The last enemy is hidden and marked dead, which lets the wave count as cleared within a few
    // frames.
    holder->m_sprite->setVisible(false);
    holder->m_isDead = true;
    ASSERT_TRUE(testsupport::stepUntil([&] { return m_bullets->m_bulletBatch->getChildrenCount() == 0; }, 5));
    EXPECT_TRUE(info->waveCleared);
    EXPECT_EQ(m_bullets->m_noteBatch->getChildrenCount(), 0u);
    EXPECT_EQ(m_bullets->getChildrenCount(), 2u);  // only the two fresh batches
    // The running count keeps the six bullets already made although the batch is empty, yet the
    // next bullet takes tag 0 in the fresh batch.
    EXPECT_EQ(m_bullets->m_tagCount, 6);
    fire(6, 1, {0, 0}, {1, 0});
    EXPECT_NE(m_bullets->m_bulletBatch->getChildByTag(0), nullptr);
    BoidGameManager::playSceneInfo = nullptr;
}

TEST_F(BossBullets, TheSpecialSkillDestroysBulletsUnderItsBlast) {
    m_player->m_specSkillCount = 1;
    const Vec2 p = playerPos();
    // Pattern 3 starts exactly at the given point, without a lead, so the distances are exact:
    // about 112 from the ship here and 300 for the other.
    const Bullets under = fire(3, 1, p + Vec2(100, 50), {1, 0});
    const Bullets beyond = fire(3, 1, p + Vec2(-300, 0), {1, 0});
    // The tally may already hold kills, so only the increase is checked.
    const long before = BattleTally::kills(BattleTally::kBossBullet);
    m_player->shootSpecSkill1();
    // The blast hides its bullets within the call itself, and removal from the parent waits for
    // the next frame.
    EXPECT_FALSE(under[0]->m_sprite->isVisible());
    EXPECT_TRUE(beyond[0]->m_sprite->isVisible());
    EXPECT_EQ(BattleTally::kills(BattleTally::kBossBullet), before + 1);
    stepFrames(1);
    EXPECT_EQ(under[0]->getParent(), nullptr);
}

// Runs without the arena fixture because the real game scene must create the manager itself; the
// engine and the globals are therefore set by hand first.
TEST(BossBulletScene, TheManagerJoinsTheGameSceneUnderZOrderAndTag74) {
    testsupport::resetEngine(576, 324);
    g_sType = 1;
    g_resumeWaveIndex = 0;
    g_prev_topScore = 0;
    eng::Director::instance().runWithScene(BoidGameManager::scene());
    ASSERT_NE(BoidGameManager::m_bossBulletManager, nullptr);
    // The player's parent is the game node, so this checks that ship and manager share it.
    eng::Node* game = BoidGameManager::m_pPlayer->getParent();
    EXPECT_EQ(game->getChildByTag(74), BoidGameManager::m_bossBulletManager);
    EXPECT_EQ(BoidGameManager::m_bossBulletManager->getZOrder(), 74);
    // The director is a single shared instance, so resetting it keeps this scene from carrying
    // over into later tests.
    eng::Director::instance().reset();
}

}  // namespace
}  // namespace bosstest
