// Sprite geometry: content size from the frame, parent-space boxes of rotated, scaled and
// anchored sprites, and texture rectangles that shrink a bar from the right.
#include <gtest/gtest.h>

#include "GraphicsFixtures.h"
#include "TestEngine.h"
#include "engine/Engine.h"

using namespace eng;

namespace {

// Sprites are cut from one blank 128 x 64 texture, placed and transformed, and their boxes, sizes
// and texture rectangles are compared with values worked out by hand. This helper compares boxes
// part by part within 0.001, because rotation goes through floating-point sines and roots;
// rectangles that are merely stored are compared exactly. The y axis points up and positive
// rotation is clockwise, which the expected boxes depend on.
void expectRectNear(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.origin.x, want.origin.x, 1e-3f);
    EXPECT_NEAR(got.origin.y, want.origin.y, 1e-3f);
    EXPECT_NEAR(got.size.width, want.size.width, 1e-3f);
    EXPECT_NEAR(got.size.height, want.size.height, 1e-3f);
}

class SpriteGeometry : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngine();
        sheet = TextureCache::instance().addImage(gfxtest::solidImage(128, 64, 255, 255, 255), "sheet");
    }
    Texture2D* sheet = nullptr;
};

TEST_F(SpriteGeometry, BoundingBoxesInParentSpace) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        Rect box;
    };
    // A 40 x 20 sprite at (100, 50).
    const float d45 = 30.0f * std::sqrt(2.0f);  // (40 + 20) / sqrt(2): the 45-degree box side
    // For "scaled", 40 x 2 = 80 and 20 x 0.5 = 10 about the centre give the corner (60, 45).
    // Turned 90 degrees about its corner, the 40 side points down from y = 50 to 10 and the 20
    // side points right from x = 100 to 120. A negative scale mirrors about the anchor, yet the
    // box keeps a positive width.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, 1, 1, 0, Rect(80, 40, 40, 20)},
        {"anchored bottom-left", {0, 0}, 1, 1, 0, Rect(100, 50, 40, 20)},
        {"scaled", {0.5f, 0.5f}, 2, 0.5f, 0, Rect(60, 45, 80, 10)},
        {"rotated 90", {0.5f, 0.5f}, 1, 1, 90, Rect(90, 30, 20, 40)},
        {"rotated 90 about its corner", {0, 0}, 1, 1, 90, Rect(100, 10, 20, 40)},
        {"rotated 45", {0.5f, 0.5f}, 1, 1, 45, Rect(100 - d45 / 2, 50 - d45 / 2, d45, d45)},
        {"flipped by negative scale", {0, 0}, -1, 1, 0, Rect(60, 50, 40, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rectangle starts at (8, 8) in the texture, so an offset leaking into the
        // parent-space box would show.
        Sprite* s = Sprite::createWithTexture(sheet, Rect(8, 8, 40, 20));
        s->setAnchorPoint(c.anchor);
        s->setPosition(100, 50);
        s->setScale(c.scaleX, c.scaleY);
        s->setRotation(c.rotation);
        expectRectNear(s->getBoundingBox(), c.box);
    }
}

TEST_F(SpriteGeometry, ShrinkingTheTextureRectFromTheRightKeepsTheOrigin) {
    Sprite* bar = Sprite::createWithTexture(sheet, Rect(10, 20, 60, 8));
    // With the anchor at the left end, only the right end moves. A centred anchor would shift the
    // left end by half the lost width, (60 - 15) / 2 = 22.5.
    bar->setAnchorPoint(Vec2(0, 0));
    bar->setPosition(5, 7);
    Sprite* marker = Sprite::createWithTexture(sheet, Rect(0, 0, 4, 4));
    bar->addChild(marker);
    // The marker is anchored at its centre, so its own origin lies 2 further left and down, at (0,
    // 2) in the world.
    marker->setPosition(-3, -3);

    const Rect origin = bar->getTextureRect();
    // A bar at 250 of 1000 keeps a quarter of its width: 60 x 0.25 = 15.
    bar->setTextureRect(Rect(origin.origin.x, origin.origin.y, 60.0f * 250.0f / 1000.0f, origin.size.height));
    EXPECT_EQ(bar->getTextureRect(), Rect(10, 20, 15, 8));
    EXPECT_EQ(bar->getContentSize(), Size(15, 8));
    expectRectNear(bar->getBoundingBox(), Rect(5, 7, 15, 8));
    // The child keeps its place in the bar's coordinates.
    EXPECT_EQ(marker->convertToWorldSpace(Vec2::ZERO), Vec2(5 - 3 - 2, 7 - 3 - 2));
}

TEST_F(SpriteGeometry, FlipsAndFramesLeaveTheSizeAlone) {
    Sprite* s = Sprite::createWithTexture(sheet, Rect(0, 0, 30, 12));
    s->setFlipX(true);
    s->setFlipY(true);
    EXPECT_EQ(s->getContentSize(), Size(30, 12));
    EXPECT_TRUE(s->isFlipX());
    // A sprite without a picture is valid, but its texture is null, so callers must be ready for
    // that.
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    EXPECT_EQ(empty->getTexture(), nullptr);
}

}  // namespace
