// Files the game reads can be damaged or hostile; none of them may crash the program or make it
// allocate without bound. Each is refused (naming the file) or clamped to a documented limit.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "sprites/TextureContainer.h"

namespace {

// Writes small broken files into a temporary directory, the only search path, and checks that the
// loaders refuse them, mostly by looking for the file's name in the captured log. Two tests work
// without files: one converts extreme numbers, the other decodes bytes built in memory. Messages
// logged only once are re-armed during set-up, so that an earlier test cannot have used them up.
class DamagedFiles : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngine();
        eng::resetLogOnce();
        eng::setLogSink([this](const std::string& line) { log.push_back(line); });
        dir = testsupport::makeTempDir("zelvane-damaged-");
        eng::FileUtils::instance().setSearchPaths({dir});
    }
    // The sink holds a pointer to this fixture, so it must be taken out before the fixture and its
    // log are destroyed.
    void TearDown() override { eng::setLogSink(nullptr); }
    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a loader opens it.
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
    }
    bool loggedAbout(const std::string& name) const {
        for (const std::string& line : log)
            if (line.find(name) != std::string::npos) return true;
        return false;
    }
    static std::string plist(const std::string& body) {
        return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
    }
    std::vector<std::string> log;
    std::string dir;
};

// In C++ converting a double outside the range of int is undefined, so the value has to be limited
// first. 9000000000 lies above 2147483647 and becomes that maximum, NaN becomes 0, and 12.9 is cut
// to 12.
TEST_F(DamagedFiles, NumbersOutOfRangeSaturateInsteadOfOverflowing) {
    const int maxInt = std::numeric_limits<int>::max(), minInt = std::numeric_limits<int>::min();
    const struct {
        eng::Value value;
        int expected;
    } cases[] = {
        {eng::Value(1e99), maxInt},
        {eng::Value(-1e99), minInt},
        {eng::Value(std::nan("")), 0},
        {eng::Value(std::numeric_limits<double>::infinity()), maxInt},
        {eng::Value(9000000000LL), maxInt},
        {eng::Value(-9000000000LL), minInt},
        {eng::Value(std::string("99999999999")), maxInt},
        {eng::Value(12.9), 12},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.asInt(), c.expected) << c.value.asString();
}

TEST_F(DamagedFiles, AParticleFileAskingForABillionParticlesIsRefused) {
    write("huge.plist", plist("<key>maxParticles</key><real>1e9</real>"));
    write("nan.plist", plist("<key>maxParticles</key><string>nan</string>"));
    write("fine.plist", plist("<key>maxParticles</key><integer>12</integer><key>duration</key><real>0.1</real>"));
    EXPECT_EQ(eng::ParticleSystemQuad::create("huge.plist"), nullptr);
    EXPECT_TRUE(loggedAbout("huge.plist"));
    EXPECT_EQ(eng::ParticleSystemQuad::create("nan.plist"), nullptr);
    // The limit also holds for a count passed in code, from one above the maximum.
    EXPECT_EQ(eng::ParticleSystemQuad::createWithTotalParticles(eng::ParticleSystemQuad::kMaxTotalParticles + 1), nullptr);
    // A count of 12 is accepted, which shows that the loader does not refuse such short files as a
    // rule.
    EXPECT_NE(eng::ParticleSystemQuad::create("fine.plist"), nullptr);
}

TEST_F(DamagedFiles, AFontMapWithAFirstCharOutsideAByteIsRefused) {
    // A byte holds 0 to 255, so 256 is the first value too large; the other two lie far out on
    // either side.
    for (const char* first : {"-2147483648", "1e99", "256"}) {
        SCOPED_TRACE(first);
        // The file name is the same in each pass. Re-arming the message and dropping old lines
        // makes the check below see this pass's refusal.
        eng::resetLogOnce();
        log.clear();
        write("digits.plist", plist("<key>textureFilename</key><string>digits.png</string>"
                                    "<key>itemWidth</key><integer>8</integer><key>itemHeight</key><integer>8</integer>"
                                    "<key>firstChar</key><real>" + std::string(first) + "</real>"));
        EXPECT_EQ(eng::LabelAtlas::create("123", "digits.plist"), nullptr);
        EXPECT_TRUE(loggedAbout("digits.plist"));
    }
}

TEST_F(DamagedFiles, ATextureClaimingMoreThanItsDataHoldsIsRefusedBeforeAllocating) {
    // A 28-byte header and 8 bytes of data that claim a 16384 x 16384 picture.
    std::vector<std::uint8_t> bytes = {'Z', 'L', 'V', 'T'};
    const auto u16 = [&](std::uint16_t v) { bytes.push_back(std::uint8_t(v)), bytes.push_back(std::uint8_t(v >> 8)); };
    // Writes the low half first and its low byte first: 16384 is 0x4000 and becomes 00 40 00 00.
    const auto u32 = [&](std::uint32_t v) { u16(std::uint16_t(v)), u16(std::uint16_t(v >> 16)); };
    eng::ImageData small;
    small.width = small.height = 2;
    small.rgba.assign(16, 0x7f);
    const std::uint32_t key[4] = {1, 2, 3, 4};
    const std::vector<std::uint8_t> good = eng::texture_container::encode(small, key);
    // Taking the version from a freshly encoded container keeps the version from being the reason
    // for refusal, so the claimed size is what gets tested.
    u16(std::uint16_t(good[4] | good[5] << 8));  // the version of a real container
    u16(0);
    u32(16384);
    u32(16384);
    u32(8);
    u32(8);
    u32(0);
    bytes.resize(bytes.size() + 8, 0);
    eng::ImageData out;
    std::string error;
    EXPECT_FALSE(eng::texture_container::decode(bytes, out, error));
    // At four bytes a pixel the claim would need 1 GiB. The error must name the size and the
    // output must stay empty.
    EXPECT_NE(error.find("16384x16384"), std::string::npos) << error;
    EXPECT_TRUE(out.rgba.empty());
}

TEST_F(DamagedFiles, SheetsWithBadRectanglesOrNoFramesAreRefusedNamingTheFrame) {
    const auto sheet = [](const std::string& frames) {
        return plist("<key>frames</key><dict>" + frames +
                     "</dict><key>metadata</key><dict><key>textureFileName</key><string>none.png</string></dict>");
    };
    const auto frame = [](const std::string& rect) {
        return "<key>f.png</key><dict><key>frame</key><string>" + rect + "</string></dict>";
    };
    // One fault to a file: an origin that is not a number, an infinite width, a negative origin.
    // The last sheet is well formed but has no frames, so only its file name is looked for.
    write("nan.plist", sheet(frame("{{nan,0},{8,8}}")));
    write("inf.plist", sheet(frame("{{0,0},{inf,8}}")));
    write("neg.plist", sheet(frame("{{-4,0},{8,8}}")));
    write("empty.plist", sheet(""));
    for (const char* name : {"nan.plist", "inf.plist", "neg.plist"}) {
        EXPECT_FALSE(eng::SpriteFrameCache::instance().addSpriteFramesWithFile(name)) << name;
        EXPECT_TRUE(loggedAbout(name)) << name;
        EXPECT_TRUE(loggedAbout("'f.png'")) << name;
    }
    EXPECT_FALSE(eng::SpriteFrameCache::instance().addSpriteFramesWithFile("empty.plist"));
    EXPECT_TRUE(loggedAbout("empty.plist"));
}

}  // namespace
