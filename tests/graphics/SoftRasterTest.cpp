// The software renderer's own rasteriser against SDL's blitters: one scene of the kinds of
// drawing the game does (an opaque picture scaled up, sprites scaled down, turned, faded,
// tinted, additive, cut at the frame's edge, a colour layer and a radial timer) is drawn by both,
// and the pictures must agree up to filtering noise. The rasteriser's fast paths (runs of four,
// straight row copies, unclamped texel fetches) must draw exactly what its plain path draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GraphicsFixtures.h"
#include "TestEngine.h"
#include "backend/sdl/SdlBackend.h"
#include "backend/sdl/SoftRaster.h"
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
    std::string error;
    std::unique_ptr<SdlBackend> sdl = gfxtest::headlessSdl(kW, kH, error, sdlBlitters);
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

namespace {

// Texels as the rasteriser takes them (0xAARRGGBB): gradients, with alpha 0 and 255 in blocks
// (the runs of four skip or copy those whole) and soft alpha between.
std::vector<std::uint32_t> mixedTexels(int w, int h) {
    std::vector<std::uint32_t> t(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int block = (x / 5 + y / 3) % 4;
            const std::uint32_t a = block == 0 ? 0 : block == 1 ? 255 : std::uint32_t((x * 37 + y * 11) % 256);
            const std::uint32_t r = std::uint32_t(x * 255 / (w - 1)), g = std::uint32_t(y * 255 / (h - 1));
            const std::uint32_t b = std::uint32_t((x * 7 + y * 13) % 256);
            t[std::size_t(y) * std::size_t(w) + std::size_t(x)] = a << 24 | r << 16 | g << 8 | b;
        }
    return t;
}

// Mostly clear texels: islands of soft alpha, a band of rows wholly clear, and colour under the
// clear texels too (filtering mixes it into the islands' edges).
std::vector<std::uint32_t> sparseTexels(int w, int h) {
    std::vector<std::uint32_t> t = mixedTexels(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t& texel = t[std::size_t(y) * std::size_t(w) + std::size_t(x)];
            const bool island = (x / 23 + y / 11) % 5 == 0 && (y < 30 || y > 40);
            texel = island ? texel | 0x20000000u : texel & 0x00FFFFFFu;
        }
    return t;
}

struct QuadCase {
    const char* name;
    bool opaque;  // texels all at alpha 255
    BlendMode mode;
    float cx, cy, w, h, degrees;
    float u0, v0, u1, v1;     // shown texture rectangle (u1 < u0 mirrors)
    std::uint8_t r, g, b, a;  // vertex colour
    bool shaded;              // corners of different colours
    float skew = 0;           // the top right corner pulled out by this much
};

// The quad's corners in the engine's order: bl, br, tl, tr (y grows down the target).
void quadCorners(const QuadCase& c, Vertex* v) {
    const float turn = c.degrees * 3.14159265f / 180.0f, cs = std::cos(turn), sn = std::sin(turn);
    const float dx[4] = {-c.w / 2, c.w / 2, -c.w / 2, c.w / 2}, dy[4] = {c.h / 2, c.h / 2, -c.h / 2, -c.h / 2};
    const float us[4] = {c.u0, c.u1, c.u0, c.u1}, vs[4] = {c.v1, c.v1, c.v0, c.v0};
    for (int k = 0; k < 4; ++k) {
        v[k].x = c.degrees == 0 ? c.cx + dx[k] : c.cx + dx[k] * cs - dy[k] * sn;
        v[k].y = c.degrees == 0 ? c.cy + dy[k] : c.cy + dx[k] * sn + dy[k] * cs;
        v[k].u = us[k];
        v[k].v = vs[k];
        v[k].r = c.r;
        v[k].g = std::uint8_t(c.shaded ? 255 - 60 * k : c.g);
        v[k].b = c.b;
        v[k].a = std::uint8_t(c.shaded ? 255 - 50 * k : c.a);
    }
    v[3].x += c.skew;
    v[3].y -= c.skew;
}

}  // namespace

TEST(SoftRaster, FastPathsDrawWhatThePlainPathDraws) {
    constexpr int W = 640, H = 300;
    constexpr int TW = 300, TH = 70;
    const std::vector<std::uint32_t> soft = mixedTexels(TW, TH);
    std::vector<std::uint32_t> solid = soft;
    for (std::uint32_t& t : solid) t |= 0xFF000000u;
    // The ground drawn over: every channel, alpha too, varies (blends read all four).
    std::vector<std::uint32_t> ground(std::size_t(W) * H);
    for (std::size_t i = 0; i < ground.size(); ++i) ground[i] = std::uint32_t(i * 2654435761u) ^ 0x5A3C9617u;
    const QuadCase cases[] = {
        // Upright, filtered: scaled up as the game draws its design frame into a large window,
        // over more than one run of pixels, scaled down, at half-pixel places, mirrored, cut.
        {"scaled up, opaque, replacing", true, BlendMode::None, 320, 150, 633.3f, 297.7f, 0, 0, 0, 1, 1, 255, 255, 255,
         255, false},
        {"scaled up, soft", false, BlendMode::Normal, 300, 140, 300.3f, 233.3f, 0, 0, 0, 1, 1, 255, 255, 255, 255,
         false},
        {"scaled up, tinted, faded", false, BlendMode::Normal, 210, 120, 291.0f, 150.5f, 0, 0.1f, 0.2f, 0.8f, 0.9f, 255,
         120, 40, 170, false},
        {"scaled up, additive", false, BlendMode::Additive, 400, 170, 333.3f, 200.0f, 0, 0, 0, 1, 1, 255, 255, 255, 255,
         false},
        {"scaled up, additive, tinted", false, BlendMode::Additive, 250, 100, 177.7f, 99.1f, 0, 0, 0, 1, 1, 90, 200,
         255, 128, false},
        {"scaled up, opaque, tinted, replacing", true, BlendMode::None, 330, 160, 402.2f, 203.3f, 0, 0, 0, 1, 1, 200,
         100, 50, 255, false},
        {"scaled down", false, BlendMode::Normal, 101.5f, 80.25f, 41.0f, 33.0f, 0, 0, 0, 1, 1, 255, 255, 255, 255,
         false},
        {"sheet frame, as the game scales it", false, BlendMode::Normal, 300.5f, 150, 190.0f, 136.7f, 0, 20.0f / TW,
         10.0f / TH, 77.0f / TW, 51.0f / TH, 255, 255, 255, 255, false},
        {"sheet frame, half pixels", false, BlendMode::Normal, 150.5f, 60.5f, 57.0f, 41.0f, 0, 20.0f / TW, 10.0f / TH,
         77.0f / TW, 51.0f / TH, 255, 255, 255, 255, false},
        {"mirrored", false, BlendMode::Normal, 200, 150, 181.0f, 140.0f, 0, 1, 0, 0, 1, 255, 255, 255, 255, false},
        {"cut by the clip", false, BlendMode::Normal, 20, 290, 270.0f, 210.0f, 0, 0, 0, 1, 1, 255, 255, 255, 255,
         false},
        // Upright at one texel a pixel on whole pixels: rows copied straight.
        {"one to one, soft", false, BlendMode::Normal, 160, 100, TW, TH, 0, 0, 0, 1, 1, 255, 255, 255, 255, false},
        {"one to one, opaque, replacing", true, BlendMode::None, 300, 200, TW, TH, 0, 0, 0, 1, 1, 255, 255, 255, 255,
         false},
        {"one to one, tinted", false, BlendMode::Normal, 451, 121, TW, TH, 0, 0, 0, 1, 1, 255, 60, 60, 200, false},
        {"one to one, additive", false, BlendMode::Additive, 500, 150, TW, TH, 0, 0, 0, 1, 1, 255, 255, 255, 255,
         false},
        {"one to one, cut", false, BlendMode::Normal, 630, 5, TW, TH, 0, 0, 0, 1, 1, 255, 255, 255, 255, false},
        // Turned: nearest texels, fetches clamped near the span ends only.
        {"turned, scaled up, wide", false, BlendMode::Normal, 320, 150, 600.0f, 260.0f, 7, 0, 0, 1, 1, 255, 255, 255,
         255, false},
        {"turned, sheet frame", false, BlendMode::Normal, 200, 120, 140.0f, 100.0f, 33, 20.0f / TW, 10.0f / TH,
         77.0f / TW, 51.0f / TH, 255, 255, 255, 255, false},
        {"turned, tinted", false, BlendMode::Normal, 420, 170, 150.0f, 130.0f, 145, 0, 0, 1, 1, 120, 255, 90, 180,
         false},
        {"turned, additive", false, BlendMode::Additive, 300, 90, 200.0f, 180.0f, 290, 0, 0, 1, 1, 255, 255, 255, 255,
         false},
        {"turned, opaque, replacing", true, BlendMode::None, 330, 150, 330.0f, 200.0f, 90, 0, 0, 1, 1, 255, 255, 255,
         255, false},
        {"turned, shaded corners", false, BlendMode::Normal, 150, 150, 120.0f, 100.0f, 20, 0, 0, 1, 1, 255, 255, 255,
         255, true},
        {"turned, cut by the clip", false, BlendMode::Normal, 5, 10, 150.0f, 120.0f, 45, 0, 0, 1, 1, 255, 255, 255, 255,
         false},
        // A corner out of line: near it the texture coordinates run past the frame's texels.
        {"turned, skewed", false, BlendMode::Normal, 300, 150, 300.0f, 160.0f, 12, 20.0f / TW, 10.0f / TH, 77.0f / TW,
         51.0f / TH, 255, 255, 255, 255, false, 60},
        {"turned, skewed, tinted", false, BlendMode::Normal, 300, 150, 200.0f, 160.0f, 250, 0.5f, 0, 1, 1, 255, 90, 90,
         140, false, 45},
    };
    const std::vector<std::uint32_t> sparse = sparseTexels(TW, TH);
    soft::Rasteriser fast, plain;
    plain.setFastPaths(false);
    // Translucent cases are drawn from the soft texels and again from the mostly clear ones; the
    // fast side knows which texels are clear, as the backend's textures do.
    struct Run {
        const QuadCase* c;
        bool sparse;
    };
    std::vector<Run> runs;
    for (const QuadCase& c : cases) {
        runs.push_back({&c, false});
        if (!c.opaque) runs.push_back({&c, true});
    }
    soft::Coverage softCoverage(TW, TH), sparseCoverage(TW, TH);
    for (const auto& [cp, fromSparse] : runs) {
        const QuadCase& c = *cp;
        SCOPED_TRACE(std::string(c.name) + (fromSparse ? ", mostly clear" : ""));
        const std::uint32_t* texels = c.opaque ? solid.data() : fromSparse ? sparse.data() : soft.data();
        const soft::Image image{texels, TW, TH}, known{texels, TW, TH, fromSparse ? &sparseCoverage : &softCoverage};
        Vertex q[4];
        quadCorners(c, q);
        std::vector<std::uint32_t> a = ground, b = ground;
        const soft::Target ta{a.data(), W, 3, 2, W - 5, H - 3}, tb{b.data(), W, 3, 2, W - 5, H - 3};
        fast.drawQuads(ta, c.opaque ? &image : &known, c.mode, q, 1);
        plain.drawQuads(tb, &image, c.mode, q, 1);
        // The same corners as two triangles (the polygon path, also for the upright cases).
        const int indices[6] = {0, 1, 2, 2, 1, 3};
        fast.drawTriangles(ta, c.opaque ? &image : &known, c.mode, q, indices, 6);
        plain.drawTriangles(tb, &image, c.mode, q, indices, 6);
        long changed = 0, differing = 0;
        std::size_t first = a.size();
        for (std::size_t i = 0; i < a.size(); ++i) {
            changed += a[i] != ground[i];
            if (a[i] != b[i]) {
                ++differing;
                if (first == a.size()) first = i;
            }
        }
        EXPECT_GT(changed, 0) << "the case draws nothing";
        EXPECT_EQ(differing, 0) << "first at x " << first % W << ", y " << first / W << ": fast " << std::hex
                                << (first < a.size() ? a[first] : 0) << ", plain " << (first < a.size() ? b[first] : 0);
    }
}

// Untextured rectangles of one colour (dimming layers) are filled as runs; they must cover and
// colour exactly the pixels their two triangles do, with the fast paths and without.
TEST(SoftRaster, UntexturedRectanglesDrawAsTheirTriangles) {
    constexpr int W = 300, H = 200;
    std::vector<std::uint32_t> ground(std::size_t(W) * H);
    for (std::size_t i = 0; i < ground.size(); ++i) ground[i] = std::uint32_t(i * 2654435761u) ^ 0x5A3C9617u;
    struct Rect {
        BlendMode mode;
        float x0, y0, x1, y1;
        std::uint8_t r, g, b, a;
    } rects[] = {
        {BlendMode::Normal, -10, -10, 310, 210, 0, 0, 40, 170},          // the whole target, clipped
        {BlendMode::Normal, 10.5f, 20.25f, 280.7f, 150.5f, 200, 30, 90, 255},
        {BlendMode::Normal, 33.3f, 7.7f, 34.9f, 190.1f, 10, 250, 10, 1},  // a sliver
        {BlendMode::Additive, 50.5f, 60.5f, 250.5f, 160.5f, 90, 60, 30, 128},
        {BlendMode::None, 100.2f, 10.9f, 200.6f, 100.4f, 1, 2, 3, 4},
    };
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    for (const bool wide : {true, false}) {
        soft::Rasteriser raster;
        raster.setFastPaths(wide);
        for (const Rect& r : rects) {
            SCOPED_TRACE(testing::Message() << "mode " << int(r.mode) << " at " << r.x0 << ", " << r.y0
                                            << (wide ? "" : ", plain"));
            Vertex q[4];
            const float xs[4] = {r.x0, r.x1, r.x0, r.x1}, ys[4] = {r.y1, r.y1, r.y0, r.y0};
            for (int k = 0; k < 4; ++k) q[k] = Vertex{xs[k], ys[k], 0, 0, r.r, r.g, r.b, r.a};
            std::vector<std::uint32_t> a = ground, b = ground;
            const soft::Target ta{a.data(), W, 2, 3, W - 4, H - 1}, tb{b.data(), W, 2, 3, W - 4, H - 1};
            raster.drawQuads(ta, nullptr, r.mode, q, 1);
            raster.drawTriangles(tb, nullptr, r.mode, q, indices, 6);
            EXPECT_NE(a, ground) << "the rectangle draws nothing";
            EXPECT_EQ(a, b);
        }
    }
}
