// Image tests on the SDL software renderer (headless backend): sprites, batches, blending,
// labels, progress timers, particles and render targets are drawn and their pixels inspected.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "GraphicsFixtures.h"
#include "TestEngine.h"
#include "backend/sdl/SdlBackend.h"
#include "engine/Engine.h"

using namespace eng;

namespace {

// Draws small scenes through the engine onto an offscreen SDL surface and checks single pixels of
// the result. Apart from the render texture test, the fixture's tests fill the tree under root,
// call frame() to draw it and read it back, then look at points, usually in design coordinates.
// The caches and the autorelease pool are global and can hold textures of the fixture's backend,
// so they are emptied before that backend is destroyed. The last two tests stand outside the
// fixture: one runs a window and sound on dummy drivers, the other checks how GL renderer names
// are classified.
constexpr int kW = 160;
constexpr int kH = 120;

using Pixel = std::array<int, 4>;

// Takes image coordinates with y counted downwards, which must lie inside the image. The channels
// are widened to int so that they can be compared with a tolerance.
Pixel pixelAt(const ImageData& img, int x, int y) {
    const std::uint8_t* p = &img.rgba[(std::size_t(y) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Alpha is not compared; tests that care about it look at element 3 of the pixel themselves.
void expectColour(const Pixel& got, int r, int g, int b, int tolerance = 3) {
    EXPECT_NEAR(got[0], r, tolerance) << "red";
    EXPECT_NEAR(got[1], g, tolerance) << "green";
    EXPECT_NEAR(got[2], b, tolerance) << "blue";
}

// Owns the backend through sdl and holds one reference to root. The engine is handed only a raw
// pointer to the backend, so it must be given another one before sdl is reset.
class SdlImage : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngine(kW, kH);
        std::string error;
        sdl = gfxtest::headlessSdl(kW, kH, error);
        ASSERT_TRUE(sdl) << error;
        setBackend(sdl.get());
        root = Node::create();
        // This reference keeps root alive whatever the autorelease pool does during a test;
        // TearDown gives it back.
        root->retain();
    }
    void TearDown() override {
        // SetUp stops before root exists when the backend cannot be created, and TearDown still
        // runs then.
        if (root) root->release();
        // Everything holding a texture of this backend goes before the backend does.
        AutoreleasePool::instance().drain();
        SpriteFrameCache::instance().removeAll();
        TextureCache::instance().removeAllTextures();
        // The engine is pointed at the null backend first, so that it is not left with a pointer
        // to the one destroyed next.
        setBackend(&testsupport::nullBackend());
        sdl.reset();
    }
    Texture2D* texture(const ImageData& img, const std::string& key) {
        return TextureCache::instance().addImage(img, key);
    }
    // The anchor is the bottom-left corner, so a position names that corner: a 40 x 40 sprite at
    // (10, 10) covers 10..50 both ways.
    Sprite* solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, const std::string& key) {
        Sprite* s = Sprite::createWithTexture(texture(gfxtest::solidImage(w, h, r, g, b), key));
        s->setAnchorPoint(Vec2(0, 0));
        return s;
    }
    // Pixel at design point (x, y): y grows upwards in design space.
    Pixel design(const ImageData& img, int x, int y) { return pixelAt(img, x, kH - 1 - y); }
    // Uses EXPECT rather than ASSERT because a fatal assertion can only return from a void
    // function.
    ImageData frame() {
        gfxtest::drawFrame(root);
        ImageData img;
        EXPECT_TRUE(sdl->readPixels(img));
        EXPECT_EQ(img.width, kW);
        EXPECT_EQ(img.height, kH);
        return img;
    }
    std::unique_ptr<SdlBackend> sdl;
    Node* root = nullptr;
};

TEST_F(SdlImage, SpriteLandsWhereItsTransformSaysAndFlips) {
    ImageData halves = gfxtest::solidImage(8, 4, 255, 0, 0);
    gfxtest::fillRect(halves, 4, 0, 4, 4, 0, 255, 0);  // left red, right green
    Sprite* s = Sprite::createWithTexture(texture(halves, "halves"));
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(40, 30);
    s->setScale(4);  // covers x 40..72, y 30..46
    root->addChild(s);

    ImageData img = frame();
    // Design x 44 is texel (44 - 40) / 4 = 1, in the red half, and x 68 is texel 7, in the green
    // one. The other three points lie left of, above and below the sprite.
    expectColour(design(img, 44, 38), 255, 0, 0);
    expectColour(design(img, 68, 38), 0, 255, 0);
    expectColour(design(img, 36, 38), 0, 0, 0);
    expectColour(design(img, 44, 50), 0, 0, 0);
    expectColour(design(img, 44, 26), 0, 0, 0);

    // The flip mirrors the picture within its own rectangle, so the same two points swap colours.
    s->setFlipX(true);
    img = frame();
    expectColour(design(img, 44, 38), 0, 255, 0);
    expectColour(design(img, 68, 38), 255, 0, 0);

    // A texture rectangle cut from the right shows the left part only, at the same place.
    s->setFlipX(false);
    s->setTextureRect(Rect(0, 0, 3, 4));  // 12 units wide now
    img = frame();
    // The sprite now spans x 40..52, so 50 is still inside and 55 shows the background.
    expectColour(design(img, 44, 38), 255, 0, 0);
    expectColour(design(img, 50, 38), 255, 0, 0);
    expectColour(design(img, 55, 38), 0, 0, 0);
    // The full width is needed again, or the green half would be missing from the turned picture.
    s->setTextureRect(Rect(0, 0, 8, 4));

    s->setRotation(90);  // clockwise about the corner: now spans x 30..46 below y 30..-2
    // At y 100 the turned sprite stays on the frame: its local x runs down and its local y runs
    // right, so it covers x 40..56, y 68..100.
    s->setPosition(40, 100);
    img = frame();
    // The sprite's left (red) end stays at the pivot; its right (green) end points down.
    expectColour(design(img, 50, 96), 255, 0, 0);
    // This point is 26 units below the pivot, which is texel 26 / 4 = 6, in the green half.
    expectColour(design(img, 50, 74), 0, 255, 0);
}

TEST_F(SdlImage, BatchDrawsTextureCellsAndChildrenInZOrder) {
    ImageData sheet = gfxtest::solidImage(16, 8, 255, 0, 0);
    gfxtest::fillRect(sheet, 8, 0, 8, 8, 0, 255, 0);  // red cell, green cell
    Texture2D* tex = texture(sheet, "cells");
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(tex);
    root->addChild(batch);

    Sprite* body = Sprite::createWithTexture(tex, Rect(0, 0, 8, 8));  // red
    body->setPosition(30, 60);
    body->setScale(2);  // x 22..38, y 52..68
    batch->addChild(body);
    Sprite* under = Sprite::createWithTexture(tex, Rect(8, 0, 8, 8));  // green
    under->setAnchorPoint(Vec2(0, 0));
    under->setPosition(4, 4);  // parent coordinates: world x 30..46, y 60..76
    body->addChild(under, -1);
    Sprite* over = Sprite::createWithTexture(tex, Rect(8, 0, 8, 8));
    over->setAnchorPoint(Vec2(0, 0));
    over->setPosition(-4, -4);  // world x 14..30, y 44..60
    body->addChild(over, 1);

    const ImageData img = frame();
    // All three sprites use one texture and go out in a single call, so the order within that call
    // has to carry the z order.
    EXPECT_EQ(Renderer::instance().drawCallsLastFrame(), 1);
    // (34, 64) lies in both body and under, and (26, 56) in both body and over, so these two
    // points show which sprite was drawn last.
    expectColour(design(img, 34, 64), 255, 0, 0);  // body over the child with negative z
    expectColour(design(img, 42, 72), 0, 255, 0);  // that child outside the body
    expectColour(design(img, 26, 56), 0, 255, 0);  // positive z: over the body
    expectColour(design(img, 60, 60), 0, 0, 0);
}

TEST_F(SdlImage, PartlyOffscreenSpritesKeepTheirTexels) {
    // Column x of the texture has red 4x, row y has green 4y (row 0 at the top).
    ImageData coded(gfxtest::solidImage(64, 32, 0, 0, 0));
    // The largest values, 63 * 4 = 252 and 31 * 4 = 124, fit a byte, so a pixel's colour tells
    // exactly which texel it came from.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) gfxtest::fillRect(coded, x, y, 1, 1, std::uint8_t(x * 4), std::uint8_t(y * 4), 0);
    Texture2D* tex = texture(coded, "coded");
    struct Case {
        const char* what;
        float x, y, scale;
        int px, py;        // a frame pixel (origin top-left)
        int texX, texY;    // the texel it must show
        int tolerance;     // scaled pictures are filtered
    };
    // A sprite cut by the frame's edge must show the texels that fall there, not start again from
    // its first column. In the first case frame x 0 is 0 - (-37) = 37 texels in, and row kH - 41
    // is design y 40, the sprite's bottom row 31. In the scaled case x 1 is 21 units in, which is
    // texel 10 at scale 2, and design y 42 is one texel above the bottom, row 30.
    const Case cases[] = {
        {"cut on the left", -37, 40, 1, 0, kH - 41, 37, 31, 0},
        {"cut on the left, further in", -37, 40, 1, 10, kH - 41, 47, 31, 0},
        {"cut at the bottom", 20, -11, 1, 25, kH - 1, 5, 20, 0},
        {"cut on the right and the top", 150, 100, 1, kW - 1, 0, 9, 12, 0},
        {"scaled and cut", -20, 40, 2, 1, kH - 43, 10, 30, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root->removeAllChildren();
        Sprite* s = Sprite::createWithTexture(tex);
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(c.x, c.y);
        s->setScale(c.scale);
        root->addChild(s);
        Sprite* gone = Sprite::createWithTexture(tex);  // wholly outside: dropped
        gone->setPosition(-500, -500);
        root->addChild(gone);
        const ImageData img = frame();
        expectColour(pixelAt(img, c.px, c.py), c.texX * 4, c.texY * 4, 0, c.tolerance);
    }
}

TEST_F(SdlImage, BlendingAndOpacity) {
    root->addChild(solid(kW, kH, 100, 100, 100, "grey"));
    Sprite* add = solid(40, 40, 100, 0, 0, "addred");
    add->setBlendFunc(BlendFunc::ADDITIVE);
    add->setPosition(10, 10);
    root->addChild(add);
    Sprite* half = solid(40, 40, 255, 0, 0, "red");
    half->setOpacity(128);
    half->setPosition(60, 10);
    root->addChild(half);
    // Opacity reaches children through their parent.
    Node* faded = Node::create();
    faded->setOpacity(128);
    // The child itself is opaque, so ending up with the same colour as the half sprite shows that
    // the parent's 128 was applied, and applied once.
    Sprite* child = solid(40, 40, 255, 0, 0, "red");
    child->setPosition(110, 10);
    faded->addChild(child);
    root->addChild(faded);
    Sprite* custom = solid(20, 20, 100, 0, 0, "addred");
    custom->setBlendFunc(BlendFunc{770, 772});  // drawn as additive on this renderer
    custom->setPosition(10, 80);
    root->addChild(custom);

    const ImageData img = frame();
    // Additive puts 100 red on top of the grey's 100. At opacity 128 the mix is 128/255: red
    // becomes 255 * 0.502 + 100 * 0.498 = 178, green and blue 100 * 0.498 = 50.
    expectColour(design(img, 30, 30), 200, 100, 100);  // additive brightens
    expectColour(design(img, 80, 30), 178, 50, 50);    // straight alpha at half opacity
    expectColour(design(img, 130, 30), 178, 50, 50);
    expectColour(design(img, 20, 90), 200, 100, 100);
    expectColour(design(img, 80, 100), 100, 100, 100);
}

TEST_F(SdlImage, LabelsRenderSystemFontsAndKeepAFixedArea) {
    ImageData bold, regular;
    ASSERT_TRUE(sdl->renderText("Wave 12", "Georgia-Bold", 20, bold));
    ASSERT_TRUE(sdl->renderText("Wave 12", "Georgia", 20, regular));
    EXPECT_GT(bold.width, regular.width);  // the style reached the font lookup

    root->addChild(solid(kW, kH, 0, 0, 255, "blue"));
    LabelTTF* label = LabelTTF::create("HP:", "Helvetica", 10);
    ASSERT_NE(label, nullptr);
    // Measured before the area is fixed, since getContentSize answers 60 x 20 from then on; the
    // width tells the pixel checks below where the text ends.
    const Size textSize = label->getContentSize();
    EXPECT_GT(textSize.width, 5);
    EXPECT_GT(textSize.height, 5);
    label->setTextureRect(Rect(0, 0, 60, 20));
    EXPECT_EQ(label->getContentSize(), Size(60, 20));
    // Neither the same text nor a new one may bring the label back to the size of its text.
    label->setString("HP:");  // unchanged text, same area
    label->setString("HP: ");
    EXPECT_EQ(label->getContentSize(), Size(60, 20));
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(20, 50);
    root->addChild(label);

    const ImageData img = frame();
    int bright = 0;
    for (int y = 50; y < 70; ++y)
        for (int x = 20; x < 20 + int(textSize.width); ++x) {
            const Pixel p = design(img, x, y);
            // The blue background has no red or green, so only glyph pixels pass; partly covered
            // edge pixels may fall short, hence the low count asked for.
            if (p[0] > 200 && p[1] > 200) ++bright;
        }
    EXPECT_GT(bright, 5);  // white text over blue
    // The rest of the fixed area, up to x 20 + 60 = 80, must show plain background: the text is
    // not stretched to fill it. Four pixels after the text are left unchecked.
    for (int y = 50; y < 70; ++y)
        for (int x = 20 + int(textSize.width) + 4; x < 80; ++x) expectColour(design(img, x, y), 0, 0, 255);
}

TEST_F(SdlImage, CharacterMapLabelDrawsOneCellPerCharacter) {
    const std::string dir = testsupport::makeTempDir("zlv-atlas-");
    ImageData cells = gfxtest::solidImage(30, 12, 255, 0, 0);  // '0' red, '1' green, '2' blue
    gfxtest::fillRect(cells, 10, 0, 10, 12, 0, 255, 0);
    gfxtest::fillRect(cells, 20, 0, 10, 12, 0, 0, 255);
    // The plist names digits.png without a folder, so both files are written side by side.
    gfxtest::writePng(dir + "/digits.png", cells);
    gfxtest::writeFile(dir + "/digits.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>version</key><integer>1</integer>
<key>textureFilename</key><string>digits.png</string>
<key>itemWidth</key><integer>10</integer><key>itemHeight</key><integer>12</integer>
<key>firstChar</key><integer>48</integer></dict></plist>)");
    LabelAtlas* label = LabelAtlas::create("0", dir + "/digits.plist");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(10, 12));
    label->setString("2x10");  // 'x' is not in the map: it keeps its cell and draws nothing
    EXPECT_EQ(label->getContentSize(), Size(40, 12));
    label->setPosition(20, 20);
    root->addChild(label);
    const ImageData img = frame();
    // Cells are 10 wide from x 20, so the four points are the middles of '2', 'x', '1' and '0'.
    // With firstChar 48, '2' (code 50) takes cell 2, while 'x' (code 120) would be cell 72 of a
    // picture that has three.
    expectColour(design(img, 25, 26), 0, 0, 255);
    expectColour(design(img, 35, 26), 0, 0, 0);
    expectColour(design(img, 45, 26), 0, 255, 0);
    expectColour(design(img, 55, 26), 255, 0, 0);
    EXPECT_EQ(LabelAtlas::create("0", dir + "/none.plist"), nullptr);
}

TEST_F(SdlImage, RadialProgressSweepsClockwiseFromTwelve) {
    Sprite* white = solid(40, 40, 255, 255, 255, "white");
    ProgressTimer* timer = ProgressTimer::create(white);
    ASSERT_NE(timer, nullptr);
    timer->setPosition(80, 60);  // x 60..100, y 40..80
    root->addChild(timer);
    struct Case {
        float percentage;
        bool upperRight, lowerRight, lowerLeft, upperLeft;
    };
    const Case cases[] = {{0, false, false, false, false},
                          {25, true, false, false, false},
                          {50, true, true, false, false},
                          {75, true, true, true, false},
                          {100, true, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percentage);
        timer->setPercentage(c.percentage);
        const ImageData img = frame();
        // The points sit on the diagonals, 12 units from the centre both ways, so the sweep
        // reaches them at 12.5, 37.5, 62.5 and 87.5 percent. That is half a quadrant away from
        // each tested value, so the exact edge of the sweep does not matter.
        auto lit = [&](int x, int y) { return design(img, x, y)[0] > 200; };
        EXPECT_EQ(lit(92, 72), c.upperRight);
        EXPECT_EQ(lit(92, 48), c.lowerRight);
        EXPECT_EQ(lit(68, 48), c.lowerLeft);
        EXPECT_EQ(lit(68, 72), c.upperLeft);
    }
    // Bar growing rightwards from the left edge.
    timer->setType(ProgressTimer::Type::Bar);
    // Midpoint x 0 pins the bar to its left edge and the change rate lets only the width grow. At
    // 50 percent it covers x 60..80, so 78 is lit and 82 is not.
    timer->setMidpoint(Vec2(0, 0.5f));
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setPercentage(50);
    const ImageData bar = frame();
    EXPECT_GT(design(bar, 62, 45)[0], 200);
    EXPECT_GT(design(bar, 78, 75)[0], 200);
    EXPECT_LT(design(bar, 82, 60)[0], 50);
    // Values above 100 are clamped.
    timer->setPercentage(130);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
}

TEST_F(SdlImage, ParticlesFollowTheirPositionType) {
    // One still particle is emitted at (40, 60); then the emitter moves to (120, 60) inside its
    // holder, and the holder moves up by 30.
    struct Case {
        ParticleSystemQuad::PositionType type;
        int litX, litY;
    };
    // Free leaves the particle where it was emitted. Relative follows the holder but not the
    // emitter, so only the 30 is added: (40, 90). Grouped follows both moves: (120, 60 + 30).
    const Case cases[] = {{ParticleSystemQuad::PositionType::Free, 40, 60},
                          {ParticleSystemQuad::PositionType::Relative, 40, 90},
                          {ParticleSystemQuad::PositionType::Grouped, 120, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        root->removeAllChildren();
        Node* holder = Node::create();
        root->addChild(holder);
        ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(1);
        p->setPositionType(c.type);
        p->setLife(10);
        p->setEmissionRate(100);
        p->setStartSize(10);
        p->setStartColor(Color4F(1, 1, 1, 1));
        p->setEndColor(Color4F(1, 1, 1, 1));
        p->setPosition(40, 60);
        holder->addChild(p);
        // At 100 a second, one step of 1/60 s is enough for 1.67 particles, so the only slot fills
        // now, before the emitter moves; the life of 10 s keeps that particle through the second
        // step.
        p->update(1.0f / 60.0f);
        ASSERT_EQ(p->getParticleCount(), 1);
        p->setPosition(120, 60);
        holder->setPosition(0, 30);
        p->update(1.0f / 60.0f);
        const ImageData img = frame();
        int lit = 0;
        // The particle is 10 wide and centred on a grid point, so it reaches 5 units each way and
        // lights that point alone. A second copy drawn at another grid point would raise the
        // count.
        for (int y = 10; y < kH; y += 10)
            for (int x = 10; x < kW; x += 10) lit += design(img, x, y)[0] > 200 ? 1 : 0;
        EXPECT_EQ(lit, 1);
        expectColour(design(img, c.litX, c.litY), 255, 255, 255);
    }
}

TEST_F(SdlImage, RenderTextureReadsBackUprightAndSaves) {
    RenderTexture* rt = RenderTexture::create(kW, kH);
    ASSERT_NE(rt, nullptr);
    Sprite* top = solid(20, 20, 255, 0, 0, "red");
    top->setPosition(0, 100);  // the top-left corner of the picture
    Node* scene = Node::create();
    scene->addChild(top);
    // The scene is not attached to root; it is drawn into the target only, between begin and end.
    rt->begin();
    rt->drawNode(scene);
    rt->end();

    ImageData img;
    ASSERT_TRUE(rt->readImage(img));
    // Design y 100..120 is the top of the picture, so an upright read-back has the red square in
    // rows 0..19. An upside-down one would show it at row kH - 5, which is checked to be
    // transparent.
    expectColour(pixelAt(img, 5, 5), 255, 0, 0);
    EXPECT_EQ(pixelAt(img, 5, 5)[3], 255);
    EXPECT_EQ(pixelAt(img, 5, kH - 5)[3], 0);  // untouched target stays transparent
    EXPECT_EQ(pixelAt(img, 40, 5)[3], 0);

    const std::string dir = testsupport::makeTempDir("zlv-rtt-");
    for (const char* name : {"/shot.png", "/shot.jpg"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(rt->saveToFile(dir + name));
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(FileUtils::instance().getData(dir + name, bytes));
        ImageData back;
        std::string error;
        ASSERT_TRUE(sdl->decodeImage(bytes, back, error)) << error;
        EXPECT_EQ(back.width, kW);
        EXPECT_EQ(back.height, kH);
        // The wide tolerance allows for JPEG, which is lossy; alpha is not compared, as JPEG does
        // not store it.
        expectColour(pixelAt(back, 5, 5), 255, 0, 0, 12);
    }
    // Saving does not create missing folders; it answers false.
    EXPECT_FALSE(rt->saveToFile(dir + "/no/such/dir/shot.png"));
}

// Window mode and audio on SDL's dummy drivers: no display or sound card needed.
TEST(SdlWindow, DummyDriversGiveAWindowSizedOutputAndPlaySound) {
    testsupport::resetEngine();
    // SDL picks its drivers when it initialises, so the names must be in the environment before
    // the backend is created. They are removed at the end so that later tests in the process do
    // not inherit them.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlBackendOptions o;
    o.width = 320;
    o.height = 200;
    o.software = true;
    std::string error;
    // This backend is called directly and not handed to setBackend, so the engine's current one
    // needs no restoring.
    std::unique_ptr<SdlBackend> sdl = SdlBackend::create(o, error);
    ASSERT_TRUE(sdl) << error;
    EXPECT_NE(sdl->sdlWindow(), nullptr);
    EXPECT_EQ(sdl->outputWidth(), 320);
    EXPECT_EQ(sdl->outputHeight(), 200);
    int x, y, w, h;
    sdl->windowGeometry(x, y, w, h);
    EXPECT_EQ(w, 320);

    const std::string dir = testsupport::makeTempDir("zlv-audio-");
    gfxtest::writeFile(dir + "/tone.mp3", gfxtest::wavTone(22050, 0.5f));  // WAV data, ".mp3" name
    EXPECT_TRUE(sdl->playMusic(dir + "/tone.mp3", true));
    EXPECT_TRUE(sdl->isMusicPlaying());
    sdl->pauseMusic();
    // Paused music counts as not playing, though resumeMusic can pick it up again without another
    // playMusic.
    EXPECT_FALSE(sdl->isMusicPlaying());
    sdl->resumeMusic();
    EXPECT_TRUE(sdl->isMusicPlaying());
    sdl->setMusicVolume(1.36f);
    EXPECT_GT(sdl->playEffect(dir + "/tone.mp3"), 0);
    // A missing file starts nothing: playEffect answers 0, which is not the handle of a playing
    // effect, and playMusic answers false.
    EXPECT_EQ(sdl->playEffect(dir + "/missing.wav"), 0);
    sdl->stopAllEffects();
    sdl->stopMusic();
    EXPECT_FALSE(sdl->isMusicPlaying());
    EXPECT_FALSE(sdl->playMusic(dir + "/missing.mp3", false));
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace

// GL drivers that draw in software give way to the software renderer; real ones are kept.
TEST(SdlWindow, GlDriversThatDrawInSoftwareAreKnownByName) {
    for (const char* software : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer",
                                 "Mesa X11 swrast", "Gallium 0.4 on SWR"})
        EXPECT_TRUE(isSoftwareGlRenderer(software)) << software;
    // Some of these share words with the software names: one mentions LLVM, as llvmpipe's does,
    // and another Mesa, as the swrast one does, so neither word alone can decide.
    for (const char* hardware : {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)",
                                 "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce GTX 1060/PCIe/SSE2", ""})
        EXPECT_FALSE(isSoftwareGlRenderer(hardware)) << hardware;
}
