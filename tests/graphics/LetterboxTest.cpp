// A window of another shape than the design shows the whole design letterboxed: whatever the
// game draws beyond the design rectangle (the arena runs far past it) leaves the bars black.
#include <gtest/gtest.h>

#include <memory>

#include "GraphicsFixtures.h"
#include "TestEngine.h"
#include "backend/sdl/SdlBackend.h"
#include "engine/Engine.h"

using namespace eng;

namespace {

TEST(Letterbox, DrawingBeyondTheDesignLeavesTheBarsBlack) {
    // A 200 x 100 frame showing a 100 x 100 design: bars of 50 pixels left and right.
    constexpr int kW = 200, kH = 100;
    testsupport::resetEngine(kW, kH);
    std::string error;
    std::unique_ptr<SdlBackend> sdl = gfxtest::headlessSdl(kW, kH, error);
    ASSERT_TRUE(sdl) << error;
    setBackend(sdl.get());
    View::instance().setFrameSize(kW, kH);
    View::instance().setDesignResolutionSize(100, 100, ResolutionPolicy::ShowAll);
    {
        // A white square three times the design's size, centred on it.
        const ImageData white = gfxtest::solidImage(8, 8, 255, 255, 255);
        Sprite* big = Sprite::createWithTexture(TextureCache::instance().addImage(white, "white"));
        ASSERT_NE(big, nullptr);
        big->setScale(300.0f / 8.0f);
        big->setPosition(50.0f, 50.0f);
        big->retain();
        gfxtest::drawFrame(big);
        ImageData shot;
        ASSERT_TRUE(sdl->readPixels(shot));
        auto red = [&shot](int x, int y) { return shot.rgba[(std::size_t(y) * shot.width + x) * 4]; };
        EXPECT_EQ(red(10, 50), 0) << "left bar";
        EXPECT_EQ(red(49, 50), 0) << "left bar's inner edge";
        EXPECT_EQ(red(190, 50), 0) << "right bar";
        EXPECT_EQ(red(150, 50), 0) << "right bar's inner edge";
        EXPECT_EQ(red(50, 50), 255) << "the design's left edge";
        EXPECT_EQ(red(100, 10), 255) << "inside";
        EXPECT_EQ(red(149, 90), 255) << "the design's right edge";
        big->release();
    }
    AutoreleasePool::instance().drain();
    SpriteFrameCache::instance().removeAll();
    TextureCache::instance().removeAllTextures();
    setBackend(&testsupport::nullBackend());
}

}  // namespace
