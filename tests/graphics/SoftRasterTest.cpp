// The software renderer's own rasteriser against SDL's blitters: one scene of the kinds of
// drawing the game does (an opaque picture scaled up, sprites scaled down, turned, faded,
// tinted, additive, cut at the frame's edge, a colour layer and a radial timer) is drawn by both,
// and the pictures must agree up to filtering noise.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "GraphicsFixtures.h"
#include "TestEngine.h"
#include "backend/sdl/SdlBackend.h"
#include "engine/Engine.h"

using namespace eng;

namespace {

constexpr int kW = 320;
constexpr int kH = 180;

// A picture with gradients, hard edges and soft alpha, so that sampling faults show.
ImageData codedImage(int w, int h, bool soft) {
    ImageData img = gfxtest::solidImage(w, h, 0, 0, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &img.rgba[(std::size_t(y) * w + x) * 4];
            p[0] = std::uint8_t(x * 255 / (w - 1));
            p[1] = std::uint8_t(y * 255 / (h - 1));
            p[2] = ((x / 4 + y / 4) % 2) ? 220 : 40;
            const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            p[3] = soft ? std::uint8_t(std::clamp(1.0f - std::sqrt(dx * dx + dy * dy) * 2.0f, 0.0f, 1.0f) * 255) : 255;
        }
    return img;
}

// Draws the scene on a headless backend drawing with the rasteriser or with SDL's blitters.
ImageData drawScene(bool sdlBlitters) {
    testsupport::resetEngine(kW, kH);
    SdlBackendOptions o;
    o.width = kW;
    o.height = kH;
    o.headless = true;
    o.audio = false;
    o.sdlBlitters = sdlBlitters;
    std::string error;
    std::unique_ptr<SdlBackend> sdl = SdlBackend::create(o, error);
    EXPECT_TRUE(sdl) << error;
    ImageData shot;
    if (!sdl) return shot;
    setBackend(sdl.get());
    {
        Node* root = Node::create();
        root->retain();
        Texture2D* ground = Texture2D::createWithImage(codedImage(100, 60, false));
        Texture2D* ball = Texture2D::createWithImage(codedImage(64, 64, true));
        auto sprite = [&](Texture2D* t, float x, float y, float scale, float degrees) {
            Sprite* s = Sprite::createWithTexture(t);
            s->setPosition(x, y);
            s->setScale(scale);
            s->setRotation(degrees);
            root->addChild(s);
            return s;
        };
        // Upright ones on whole pixels: SDL truncates a copy's place to whole pixels, which
        // would shift its picture by up to a pixel from where the rasteriser puts it.
        sprite(ground, 160, 90, 2.5f, 0);                        // opaque, scaled up
        sprite(ball, 40, 40, 0.625f, 0);                         // scaled down
        sprite(ball, 110, 60, 1.0f, 0);                          // one texel a pixel
        sprite(ball, 190, 110, 1.4f, 33);                        // turned
        sprite(ball, 250, 50, 1.25f, 0)->setOpacity(120);        // faded
        sprite(ball, 60, 130, 1.0f, 0)->setColor(Color3B(255, 80, 40));  // tinted
        sprite(ball, 270, 120, 1.5f, 0)->setBlendFunc(BlendFunc::ADDITIVE);
        sprite(ball, 0, 90, 1.0f, 0);                            // cut by the left edge
        LayerColor* dim = LayerColor::create(Color4B(0, 0, 40, 90), 120, 60);
        dim->setPosition(180, 0);
        root->addChild(dim);
        ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(ball));
        timer->setPercentage(62);
        timer->setPosition(240, 130);
        root->addChild(timer);
        gfxtest::drawFrame(root);
        EXPECT_TRUE(sdl->readPixels(shot));
        root->release();
    }
    AutoreleasePool::instance().drain();
    setBackend(&testsupport::nullBackend());
    return shot;
}

}  // namespace

TEST(SoftRaster, DrawsWhatSdlsBlittersDraw) {
    const ImageData own = drawScene(false);
    const ImageData theirs = drawScene(true);
    ASSERT_EQ(own.width, kW);
    ASSERT_EQ(theirs.width, kW);
    ASSERT_EQ(own.rgba.size(), theirs.rgba.size());
    // Filtering and edge rounding differ by a little, and turned shapes pick their nearest texels
    // by other rules along hard edges; a misplaced, mis-sampled or wrongly blended sprite differs
    // by much over its whole area (the smallest here covers 2.8 % of the frame).
    long total = 0, far = 0;
    for (std::size_t i = 0; i < own.rgba.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(own.rgba[i + c]) - int(theirs.rgba[i + c])));
        total += worst;
        if (worst > 24) ++far;
    }
    const double pixels = double(kW) * kH;
    EXPECT_LT(double(total) / pixels, 2.0) << "mean largest channel difference";
    EXPECT_LT(double(far) / pixels, 0.025) << "share of pixels far apart";
}
