// The arena: walkable bounds from the arena picture centred on the window, the step clamp that
// keeps the ship inside them, and the edge frame laid around them.
#include <gtest/gtest.h>

#include "GameUtility.h"
#include "KXGameMap.h"
#include "KXGameMapBGManager.h"
#include "KXGameMapManager.h"
#include "TestEngine.h"
#include "engine/Engine.h"

namespace {

// Bounds pass through these tests in the order left, right, bottom, top, and every braced list
// below relies on that order. They are whole numbers because the map rounds its edges, so the
// tests compare them exactly. One group of tests builds a map and reads its edges back, another
// writes the edges directly to try the step clamp, and the last lays the frame around them.
struct Bounds {
    int left, right, bottom, top;
};

// Checks the map's getters and the class-wide edges together. The step clamp is given no map and
// works from the class-wide values, so the two sets must agree.
void expectBounds(const KXGameMap& map, const Bounds& b) {
    EXPECT_EQ(map.getWalkableLeft(), b.left);
    EXPECT_EQ(map.getWalkableRight(), b.right);
    EXPECT_EQ(map.getWalkableBottom(), b.bottom);
    EXPECT_EQ(map.getWalkableTop(), b.top);
    EXPECT_EQ(KXGameMap::map_min_x, b.left);
    EXPECT_EQ(KXGameMap::map_max_x, b.right);
    EXPECT_EQ(KXGameMap::map_min_y, b.bottom);
    EXPECT_EQ(KXGameMap::map_max_y, b.top);
}

// Writes state shared by the whole program and does not restore it. A test that depends on the
// edges must set them itself or build a map first.
void setClassBounds(const Bounds& b) {
    KXGameMap::map_min_x = b.left;
    KXGameMap::map_max_x = b.right;
    KXGameMap::map_min_y = b.bottom;
    KXGameMap::map_max_y = b.top;
}

}  // namespace

class Arena : public ::testing::Test {
protected:
    void TearDown() override { eng::Director::instance().reset(); }
};

// Each edge is half the window minus or plus half the picture. In the first case 288 - 800 = -512
// and 288 + 800 = 1088. In the last, 288.5 - 514 = -225.5 becomes -225, where rounding down would
// give -226.
TEST_F(Arena, BoundsAreThePictureFootprintOnTheWindowCentre) {
    struct Case {
        int winW, winH;
        float picW, picH;
        Bounds expected;
    };
    const Case cases[] = {
        {576, 324, 1600, 1200, {-512, 1088, -438, 762}},
        {480, 320, 1028, 1028, {-274, 754, -354, 674}},
        {577, 325, 1028, 1028, {-225, 802, -351, 676}},  // halves truncate toward zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.winW << "x" << c.winH);
        testsupport::resetEngine(c.winW, c.winH);
        eng::RefPtr<KXGameMap> map(KXGameMap::create());
        // A bare sprite with a set size is enough, since only the picture's size matters here. It
        // must be handed over before resizeMap(), which measures it.
        eng::Sprite* picture = eng::Sprite::create();
        picture->setContentSize({c.picW, c.picH});
        map->setMapSprite(picture);
        map->resizeMap();
        EXPECT_FLOAT_EQ(map->getMapScale(), 1.0f);
        expectBounds(*map, c.expected);
    }
}

TEST_F(Arena, MapManagerSizesTheRealArenaPicture) {
    testsupport::resetEngine(480, 320);
    eng::RefPtr<KXGameMapManager> manager(KXGameMapManager::create());
    ASSERT_TRUE(manager);
    ASSERT_NE(manager->getGameMap(), nullptr);
    ASSERT_NE(manager->getMapSprite(), nullptr);
    EXPECT_EQ(manager->getMapSprite()->getContentSize(), eng::Size(1028, 1028));
    // No resizeMap() call is needed here: creating the manager has already sized the map.
    expectBounds(*manager->getGameMap(), {-274, 754, -354, 674});
    ASSERT_NE(manager->getOuterBGSprite(), nullptr);
    EXPECT_FLOAT_EQ(manager->getOuterBGSprite()->getScale(), 1.05f);
}

// The clamp judges each axis alone and drops a whole component rather than shortening it: 1080 +
// 10 = 1090 passes 1088, so x becomes 0 although 8 units were left. It needs no engine, only the
// class-wide edges.
TEST(ArenaStep, ComponentsThatWouldLeaveAreDropped) {
    setClassBounds({-512, 1088, -438, 762});
    struct Case {
        eng::Vec2 position, step, expected;
    };
    const Case cases[] = {
        {{1080, 0}, {10, 5}, {0, 5}},     // would pass the right edge: slides along it
        {{1080, 0}, {8, 5}, {8, 5}},      // lands exactly on the edge: passes
        {{1085, 760}, {5, 5}, {0, 0}},    // past the corner diagonally
        {{-510, 0}, {-3, 1}, {0, 1}},     // left edge
        {{0, -436}, {4, -3}, {4, 0}},     // bottom edge
        {{0, 762}, {-2, 0.5f}, {-2, 0}},  // top edge, already on it
        {{0, 0}, {-5, 5}, {-5, 5}},       // well inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position.x << "," << c.position.y << " by " << c.step.x << ","
                                        << c.step.y);
        EXPECT_EQ(GameUtility::formatVectorOnMapEdge(c.position, c.step), c.expected);
    }
}

TEST_F(Arena, EdgeFrameSitsOnTheWalkableBounds) {
    testsupport::resetEngine(480, 320);
    eng::RefPtr<KXGameMapManager> manager(KXGameMapManager::create());
    ASSERT_TRUE(manager);
    // The manager comes first, because create() is given no bounds and the frame must land on
    // those the new map has just set.
    eng::RefPtr<KXGameMapBGManager> edges(KXGameMapBGManager::create());
    ASSERT_TRUE(edges);
    eng::SpriteBatchNode* batch = edges->getBatch();
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getChildrenCount(), 8u);

    auto size = [](const char* frame) {
        return eng::SpriteFrameCache::instance().getSpriteFrameByName(frame)->getOriginalSize();
    };
    const eng::Size corner = size(KXGameMapBGManager::kCornerFrame);
    const eng::Size edge = size(KXGameMapBGManager::kEdgeFrame);
    const float L = -274, R = 754, B = -354, T = 674;
    // A corner is centred on the bound, so half of it reaches inwards. The strip's centre lies
    // half its own length further on, less one unit of overlap that hides the seam. With a corner
    // 100 wide and a strip 200 long, that is L + 50 + 100 - 1.
    const float alongX = L + corner.width * 0.5f + edge.width * 0.5f - 1.0f;
    // The side strips are turned by 90 degrees, so the picture's width runs upwards here and its
    // height becomes the sideways offset below.
    const float alongY = B + corner.height * 0.5f + edge.width * 0.5f - 1.0f;

    struct Piece {
        int tag;
        eng::Vec2 position;
        bool flipX, flipY;
        float rotation;
    };
    // One corner picture serves all four corners; a turn by 180 degrees equals flipping both ways.
    // The strips lie half their thickness outside the bounds, so their inner sides touch the
    // walkable area.
    const Piece pieces[] = {
        {101, {L, T}, false, false, 0},
        {102, {R, T}, true, false, 0},
        {103, {L, B}, false, true, 0},
        {104, {R, B}, false, false, 180},
        {1, {alongX, T + edge.height * 0.5f}, false, false, 0},
        {2, {alongX, B - edge.height * 0.5f}, false, false, 0},
        {3, {L - edge.height * 0.5f, alongY}, false, false, 90},
        {4, {R + edge.height * 0.5f, alongY}, false, false, 90},
    };
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.tag);
        auto* sprite = dynamic_cast<eng::Sprite*>(batch->getChildByTag(p.tag));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getZOrder(), 1);
        EXPECT_FLOAT_EQ(sprite->getPositionX(), p.position.x);
        EXPECT_FLOAT_EQ(sprite->getPositionY(), p.position.y);
        EXPECT_EQ(sprite->isFlipX(), p.flipX);
        EXPECT_EQ(sprite->isFlipY(), p.flipY);
        EXPECT_FLOAT_EQ(sprite->getRotation(), p.rotation);
        // The expected positions are centres, so they hold only with a centred anchor.
        EXPECT_EQ(sprite->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    }
}
