// Sprite sheets, the texture cache and the texture container: good files load with the right
// frames; each kind of bad file gives one log line naming it and no crash.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <utility>

#include "GraphicsFixtures.h"
#include "TestEngine.h"
#include "engine/Engine.h"

using namespace eng;

namespace {

// Exercises sheet loading, the texture container's decoders, the animation cache and some
// generated assets. Most sheet tests write small files into a temporary directory, load them
// through the caches by path, then check the frames, the pixels and the log. Enciphering takes the
// key as an argument, while decoding uses key parts set beforehand in texture_container, so a test
// must set them before it loads a container. That key is shared by the whole process, and the one
// test that uses another key puts this one back at its end.
const std::uint32_t kBuildKey[4] = {ZELVANE_SHEET_KEY_PARTS};

// Hands over the key one part at a time. The decoders take no key argument, so this must run
// before any load of a container enciphered with kBuildKey.
void useBuildKey() {
    for (int i = 0; i < 4; ++i) texture_container::setKeyPart(i, kBuildKey[i]);
}

// Gives each test a reset engine, the build key and a directory of its own, so that frames,
// textures and log lines left by one test cannot decide the result of the next.
class SheetLoading : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngine();
        useBuildKey();
        dir = testsupport::makeTempDir("zlv-sheets-");
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    std::string dir;
};

TEST_F(SheetLoading, FrameListGivesFramesOfTheStatedRectangles) {
    // The second frame ends exactly at the sheet's edges, 40 + 24 = 64 and 4 + 28 = 32, so a
    // bounds check that is off by one would refuse it.
    gfxtest::writePng(path("ships.png"), gfxtest::solidImage(64, 32, 10, 20, 30));
    // The sheet names its picture by bare file name, so the loader has to look for it beside the
    // plist.
    gfxtest::writeFile(path("ships.plist"),
                       gfxtest::sheetPlist("ships.png", {{"a.png", 0, 0, 40, 20}, {"b.png", 40, 4, 24, 28}}, 64, 32));
    auto& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile(path("ships.plist")));
    SpriteFrame* b = cache.getSpriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getRect(), Rect(40, 4, 24, 28));
    EXPECT_EQ(b->getTexture()->getPixelsWide(), 64);
    // Loading again is harmless and keeps the same frame objects.
    ASSERT_TRUE(cache.addSpriteFramesWithFile(path("ships.plist")));
    EXPECT_EQ(cache.getSpriteFrameByName("b.png"), b);

    // A sprite takes its size from its frame, not from the 64 x 32 texture. Changing the frame
    // below must move both the content size and the texture rectangle.
    Sprite* s = Sprite::createWithSpriteFrameName("a.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(40, 20));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(s->isFrameDisplayed(cache.getSpriteFrameByName("a.png")));
    s->setSpriteFrame("b.png");
    EXPECT_EQ(s->getContentSize(), Size(24, 28));
    EXPECT_EQ(s->getTextureRect(), Rect(40, 4, 24, 28));
    EXPECT_TRUE(testsupport::logLines().empty());
}

TEST_F(SheetLoading, EncipheredContainerSheetLoads) {
    gfxtest::writeFile(path("c.pvr.ccz"), texture_container::encode(gfxtest::solidImage(20, 10, 1, 2, 3), kBuildKey));
    gfxtest::writeFile(path("c.plist"), gfxtest::sheetPlist("c.pvr.ccz", {{"c1.png", 0, 0, 20, 10}}, 20, 10));
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(path("c.plist")));
    SpriteFrame* f = SpriteFrameCache::instance().getSpriteFrameByName("c1.png");
    ASSERT_NE(f, nullptr);
    // What reached the backend is the deciphered picture.
    const ImageData* pixels = testsupport::nullBackend().texturePixels(f->getTexture()->getId());
    ASSERT_NE(pixels, nullptr);
    // 800 bytes are required before any is indexed. Red and blue differ (1 and 3), so swapped
    // channels would show.
    ASSERT_EQ(pixels->rgba.size(), 20u * 10u * 4u);
    EXPECT_EQ(pixels->rgba[0], 1);
    EXPECT_EQ(pixels->rgba[2], 3);
}

TEST_F(SheetLoading, GeneratedSheetFromTheBuildTree) {
    const std::string sheet = "VQSpriteSheet/pbullet.plist";
    if (!FileUtils::instance().isFileExist(sheet)) GTEST_SKIP() << sheet << " has not been generated";
    ValueMap root;
    ASSERT_TRUE(loadPlistDictionary(sheet, root));
    // The streamed log line is evaluated only when the assertion fails, so an empty log does no
    // harm after a good load.
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(sheet)) << testsupport::logLines().front();
    const ValueMap& frames = root["frames"].asMap();
    ASSERT_FALSE(frames.empty());
    // The expected values come from the plist itself, read separately by loadPlistDictionary, so
    // the test holds for whatever frames the generator packed. A frame may touch the texture's
    // right edge but not pass it.
    for (const auto& [name, entry] : frames) {
        SpriteFrame* f = SpriteFrameCache::instance().getSpriteFrameByName(name);
        ASSERT_NE(f, nullptr) << name;
        Rect r;
        ASSERT_TRUE(parseRectString(entry.asMap().at("frame").asString(), r));
        EXPECT_EQ(f->getRect(), r) << name;
        EXPECT_LE(r.getMaxX(), float(f->getTexture()->getPixelsWide())) << name;
    }
    EXPECT_TRUE(testsupport::logLines().empty());
}

TEST_F(SheetLoading, BadFilesGiveOneLineNamingTheFile) {
    const ImageData img = gfxtest::solidImage(8, 8, 200, 0, 0);
    // One flipped bit in one part is enough: the file is enciphered with this key, then read with
    // the build key.
    std::uint32_t wrongKey[4] = {kBuildKey[0] ^ 1u, kBuildKey[1], kBuildKey[2], kBuildKey[3]};
    std::vector<std::uint8_t> damaged = texture_container::encode(img, kBuildKey);
    damaged[damaged.size() - 5] ^= 0x5a;

    // The text ends inside the frames dictionary with every opened element still unclosed.
    gfxtest::writeFile(path("broken.plist"), "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>");
    // No missing.png is written, so here the log must name the picture and not the plist that
    // asked for it.
    gfxtest::writeFile(path("noimage.plist"), gfxtest::sheetPlist("missing.png", {{"m.png", 0, 0, 4, 4}}, 8, 8));
    gfxtest::writeFile(path("wrongkey.pvr.ccz"), texture_container::encode(img, wrongKey));
    gfxtest::writeFile(path("wrongkey.plist"), gfxtest::sheetPlist("wrongkey.pvr.ccz", {{"w.png", 0, 0, 4, 4}}, 8, 8));
    gfxtest::writeFile(path("damaged.pvr.ccz"), damaged);
    gfxtest::writeFile(path("damaged.plist"), gfxtest::sheetPlist("damaged.pvr.ccz", {{"d.png", 0, 0, 4, 4}}, 8, 8));
    {
        // A frame marked rotated is refused.
        std::string text = gfxtest::sheetPlist("ok.png", {{"r.png", 0, 0, 4, 4}}, 8, 8);
        // 8 is the length of "<false/>"; only its first occurrence is replaced, which marks the
        // single frame as rotated.
        text.replace(text.find("<false/>"), 8, "<true/>");
        gfxtest::writeFile(path("rotated.plist"), text);
        // The picture exists, so the refusal can only come from the rotation mark and not from a
        // missing image.
        gfxtest::writePng(path("ok.png"), img);
    }

    struct Case {
        const char* what;
        std::string file;      // the load to try
        bool sheet;            // sheet load or plain image load
        std::string named;     // the file the log line must name
        std::string reason;    // part of the reason
    };
    const Case cases[] = {
        {"missing plist", path("nothere.plist"), true, "nothere.plist", ""},
        {"malformed plist", path("broken.plist"), true, "broken.plist", ""},
        {"missing image", path("noimage.plist"), true, "missing.png", "not found"},
        {"wrong key", path("wrongkey.plist"), true, "wrongkey.pvr.ccz", "wrong key"},
        {"damaged container", path("damaged.plist"), true, "damaged.pvr.ccz", "damaged"},
        {"rotated frame", path("rotated.plist"), true, "rotated.plist", "rotated"},
        {"missing image file", path("absent.png"), false, "absent.png", "not found"},
        {"container as image", path("wrongkey.pvr.ccz"), false, "wrongkey.pvr.ccz", "wrong key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case expects exactly one log line, so the engine is reset every time round. The
        // files stay on disk and are shared by the cases.
        testsupport::resetEngine();
        useBuildKey();
        if (c.sheet) {
            EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile(c.file));
        } else {
            // Both calls ask for the same bad path. The second must also fail, yet add nothing to
            // the log, or the count of one below breaks.
            EXPECT_EQ(TextureCache::instance().addImage(c.file), nullptr);
            EXPECT_EQ(Sprite::create(c.file), nullptr);  // the same failure is not logged twice
        }
        const auto& lines = testsupport::logLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    }
    EXPECT_EQ(SpriteFrameCache::instance().getSpriteFrameByName("w.png"), nullptr);
}

// A container left unenciphered around the zlib stream of 'pixels' (bytes), stated as w x h.
std::vector<std::uint8_t> plainContainer(int w, int h, const std::vector<std::uint8_t>& pixels) {
    // compressBound gives the worst-case size for the buffer; compress2 then overwrites zlen with
    // the length really used.
    uLongf zlen = compressBound(uLong(pixels.size()));
    std::vector<std::uint8_t> stream(zlen);
    compress2(stream.data(), &zlen, pixels.data(), uLong(pixels.size()), 6);
    // Pads with zeros to a multiple of four, so a stream of 361 bytes takes up 364. zlen keeps the
    // unpadded length, and the header states both.
    stream.resize((zlen + 3) / 4 * 4, 0);
    // These eight bytes and the five words after them make a 28-byte header. The stream's real
    // length is at offset 16 and the stream itself starts at 28, offsets the test below relies on.
    std::vector<std::uint8_t> out = {'Z', 'L', 'V', 'T', 1, 0, 0, 0};
    // Appends a word low byte first, whatever the byte order of the machine.
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    };
    u32(std::uint32_t(w));
    u32(std::uint32_t(h));
    u32(std::uint32_t(zlen));
    u32(std::uint32_t(stream.size()));
    u32(0);  // the pixels' CRC, not read
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}

// The decoders: RGBA bytes (plain or into unset storage), and the texels the texture cache uploads (0xAARRGGBB words).
TEST(TextureContainer, RoundTripAndRejections) {
    const std::uint32_t key[4] = {0x01234567u, 0x89abcdefu, 0xdeadbeefu, 0x0badf00du};
    // A key of this test's own, used both to encipher and to decode; the build key is put back at
    // the end.
    for (int i = 0; i < 4; ++i) texture_container::setKeyPart(i, key[i]);
    // The large one comes out of zlib in several pieces.
    for (const auto& [w, h] : {std::pair{13, 7}, std::pair{300, 300}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        ImageData img;
        img.width = w;
        img.height = h;
        // Without the last term the bytes would repeat every 256. Adding i / 1021 shifts the
        // pattern along, so a piece put in the wrong place is more likely to show.
        for (int i = 0; i < w * h * 4; ++i) img.rgba.push_back(std::uint8_t(i * 37 + 11 + i / 1021));
        const std::vector<std::uint8_t> bytes = texture_container::encode(img, key);
        ASSERT_TRUE(texture_container::looksLikeContainer(bytes));
        ImageData back;
        std::string error;
        ASSERT_TRUE(texture_container::decode(bytes, back, error)) << error;
        EXPECT_EQ(back.width, w);
        EXPECT_EQ(back.height, h);
        EXPECT_EQ(back.rgba, img.rgba);
        texture_container::RawPixels raw;
        int rawW = 0, rawH = 0;
        ASSERT_TRUE(texture_container::decodeRaw(bytes, rawW, rawH, raw, error)) << error;
        EXPECT_EQ(rawW, w);
        EXPECT_EQ(rawH, h);
        // With both ends given, std::equal compares the lengths as well as the bytes.
        EXPECT_TRUE(std::equal(raw.begin(), raw.end(), img.rgba.begin(), img.rgba.end()));
        TexelImage texels;
        ASSERT_TRUE(texture_container::decodeTexels(bytes, texels, error)) << error;
        ASSERT_EQ(texels.argb.size(), std::size_t(w * h));
        // Counts mismatches so that a broken decoder gives one failure instead of up to 90000.
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < texels.argb.size(); ++i) {
            const std::uint8_t* p = &img.rgba[i * 4];
            // Bytes 10, 20, 30, 255 must become 0xFF0A141E: alpha moves from the last byte to the
            // top of the word.
            wrong += texels.argb[i] != (std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
        }
        EXPECT_EQ(wrong, 0u);
        EXPECT_FALSE(texels.opaque);
    }
    ImageData solid = gfxtest::solidImage(300, 300, 9, 8, 7);
    TexelImage texels;
    std::string error;
    ASSERT_TRUE(texture_container::decodeTexels(texture_container::encode(solid, key), texels, error)) << error;
    EXPECT_TRUE(texels.opaque);
    EXPECT_EQ(texels.argb.back(), 0xFF090807u);
    // Index 359999, the final byte of the picture. The opaque flag must take in the last piece
    // from zlib, and must be cleared in a TexelImage that still says true from the decode before.
    solid.rgba[(300 * 300 - 1) * 4 + 3] = 254;  // the very last texel
    ASSERT_TRUE(texture_container::decodeTexels(texture_container::encode(solid, key), texels, error)) << error;
    EXPECT_FALSE(texels.opaque);

    ImageData img;
    img.width = 13;
    img.height = 7;
    for (int i = 0; i < 13 * 7 * 4; ++i) img.rgba.push_back(std::uint8_t(i * 37 + 11));
    const std::vector<std::uint8_t> bytes = texture_container::encode(img, key);
    struct Bad {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string reason;
    };
    // Drops one whole word, so the payload is shorter than the header states.
    std::vector<std::uint8_t> truncated(bytes.begin(), bytes.end() - 4);
    std::vector<std::uint8_t> badMagic = bytes;
    badMagic[0] = 'X';
    std::vector<std::uint8_t> flipped = bytes;
    // Offset 28 is the first payload byte, just after the header. The expected message leaves open
    // whether the key or the data is at fault.
    flipped[28] ^= 0xff;
    // zlib's own check of the pixels (Adler-32, the stream's last four bytes) stands for the CRC.
    std::vector<std::uint8_t> badCheck = plainContainer(13, 7, img.rgba);
    // Bytes 16 and 17 are the low half of the stream's unpadded length, enough for 364 bytes of
    // pixels. A length of 375 gives index 402, the last byte of the checksum and not of the
    // padding.
    badCheck[28 + (badCheck[16] | badCheck[17] << 8) - 1] ^= 1;
    // The last two cases state 312 and 416 bytes of pixels around a stream that holds 364, so
    // zlib's output either overruns the stated size or falls short of it.
    const Bad cases[] = {
        {"truncated", truncated, "damaged"},
        {"bad magic", badMagic, "not a texture container"},
        {"flipped payload", flipped, "wrong key or damaged"},
        {"bad pixel check", badCheck, "damaged data (zlib error"},
        {"more pixels than stated", plainContainer(13, 6, img.rgba), "damaged data (zlib error"},
        {"fewer pixels than stated", plainContainer(13, 8, img.rgba), "damaged data (zlib error"},
    };
    // The same builder with the true size must decode, which shows that the refusals below come
    // from the one thing changed in each case.
    ImageData back;
    ASSERT_TRUE(texture_container::decode(plainContainer(13, 7, img.rgba), back, error)) << error;
    EXPECT_EQ(back.rgba, img.rgba);
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before each decoder, so that a reason left by the previous call cannot satisfy
        // the check.
        error.clear();
        EXPECT_FALSE(texture_container::decode(c.bytes, back, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        error.clear();
        EXPECT_FALSE(texture_container::decodeTexels(c.bytes, texels, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // Changes a single part, which shows that a key right in the other three is still refused.
    texture_container::setKeyPart(3, key[3] + 1);
    error.clear();
    EXPECT_FALSE(texture_container::decode(bytes, back, error));
    EXPECT_NE(error.find("wrong key"), std::string::npos) << error;
    EXPECT_FALSE(texture_container::decodeTexels(bytes, texels, error));
    // The key parts outlive this test, so the altered key must not be left for whatever runs next.
    useBuildKey();
}

}  // namespace

namespace {

TEST(AnimationCache, KeepsOneAnimationPerNameAndSkipsUnknownFrames) {
    testsupport::resetEngine();
    Texture2D* t = TextureCache::instance().addImage(gfxtest::solidImage(8, 8, 1, 1, 1), "anim");
    Animation* first = Animation::createWithSpriteFrames({SpriteFrame::create(t, Rect(0, 0, 4, 4))}, 0.04f);
    Animation* second = Animation::create();
    second->addSpriteFrame(SpriteFrame::create(t, Rect(4, 4, 4, 4)));
    // The unknown name is logged and skipped, so the animation keeps one frame and lasts 1 x 0.1
    // s.
    second->addSpriteFrameWithName("nosuch.png");
    second->setDelayPerUnit(0.1f);
    EXPECT_EQ(second->getFrames().size(), 1u);
    EXPECT_FLOAT_EQ(second->getDuration(), 0.1f);
    EXPECT_TRUE(testsupport::logContains("nosuch.png"));

    AnimationCache::instance().addAnimation(first, "kxExplosion");
    AnimationCache::instance().addAnimation(second, "kxExplosion");
    EXPECT_EQ(AnimationCache::instance().getAnimation("kxExplosion"), second);
    AutoreleasePool::instance().drain();  // the cache alone keeps the replacement alive
    // Reads through to the frame's rectangle, so the frame must have survived the drain too.
    // Corner (4, 4) tells the replacement from the first animation, whose frame starts at (0, 0).
    EXPECT_EQ(AnimationCache::instance().getAnimation("kxExplosion")->getFrames()[0]->getRect(), Rect(4, 4, 4, 4));
    AnimationCache::instance().removeAnimation("kxExplosion");
    EXPECT_EQ(AnimationCache::instance().getAnimation("kxExplosion"), nullptr);
}

}  // namespace

namespace {

// The generator's other formats, read by the engine as the game reads them.
TEST(GeneratedAssets, ParticleFilesAndCharacterMapsLoad) {
    testsupport::resetEngine();
    const std::string particles = "particleEffect_Old/star03_explore.plist";
    const std::string digits = "VQSpriteSheet/num022.plist";
    // Both files are needed, so the test is skipped if either is absent.
    if (!FileUtils::instance().isFileExist(particles) || !FileUtils::instance().isFileExist(digits))
        GTEST_SKIP() << "assets have not been generated";
    ParticleSystemQuad* p = ParticleSystemQuad::create(particles);
    ASSERT_NE(p, nullptr);
    EXPECT_GT(p->getTotalParticles(), 0);
    EXPECT_NE(p->getTexture(), nullptr);
    LabelAtlas* score = LabelAtlas::create("0", digits);
    ASSERT_NE(score, nullptr);
    EXPECT_GT(score->getContentSize().width, 0);
    EXPECT_GT(score->getContentSize().height, 0);
    // Any log line is a fault here, and each is reported as a failure with its own text.
    for (const auto& line : testsupport::logLines()) ADD_FAILURE() << line;
}

}  // namespace
