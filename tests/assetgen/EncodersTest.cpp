// The generator's binary writers against independent decoders: PNG, the enciphered texture
// container (right key, wrong key, damaged payload) and WAV headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include "Decoders.h"
#include "audio/Mp3.h"
#include "audio/Wav.h"
#include "core/Png.h"
#include "core/TextureContainer.h"

using assetgen_test::Picture;

namespace {
std::vector<uint8_t> randomPixels(int w, int h, unsigned seed, bool smooth) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px.size(); ++i)
    px[i] = smooth ? static_cast<uint8_t>((i / 4 % w) * 7 + (i / 4 / w) * 3 + i % 4 * 50) : static_cast<uint8_t>(rng());
  return px;
}

const uint32_t kKey[4] = {0x01234567, 0x89abcdef, 0xfedcba98, 0x76543210};
}  // namespace

struct PictureCase {
  int w, h;
  bool smooth;  // smooth pictures make the writer pick Sub/Up/Paeth filters, noise picks None
};

class PictureRoundTrip : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureRoundTrip, PngDecodesToTheSamePixels) {
  const PictureCase c = GetParam();
  std::vector<uint8_t> px = randomPixels(c.w, c.h, 7, c.smooth);
  Picture pic = assetgen_test::decodePng(assetgen::encodePng(c.w, c.h, px));
  EXPECT_EQ(pic.width, c.w);
  EXPECT_EQ(pic.height, c.h);
  EXPECT_EQ(pic.rgba, px);
}

TEST_P(PictureRoundTrip, ContainerDecodesWithTheKey) {
  const PictureCase c = GetParam();
  std::vector<uint8_t> px = randomPixels(c.w, c.h, 9, c.smooth);
  std::vector<uint8_t> file = assetgen::encodeTextureContainer(c.w, c.h, px, kKey);
  ASSERT_EQ(std::memcmp(file.data(), "ZLVT", 4), 0);
  EXPECT_EQ(file[6] & 1, 1) << "payload must be marked enciphered";
  EXPECT_EQ((file.size() - 28) % 4, 0u);
  Picture pic = assetgen_test::decodeContainer(file, kKey);
  EXPECT_EQ(pic.width, c.w);
  EXPECT_EQ(pic.height, c.h);
  EXPECT_EQ(pic.rgba, px);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PictureRoundTrip,
                         ::testing::Values(PictureCase{1, 1, false}, PictureCase{3, 2, true},
                                           PictureCase{17, 5, false}, PictureCase{64, 33, true}));

TEST(Png, KnownPixelAndHeader) {
  std::vector<uint8_t> px(2 * 2 * 4, 0);
  const uint8_t red[4] = {255, 16, 32, 200};
  std::memcpy(&px[(1 * 2 + 1) * 4], red, 4);
  std::vector<uint8_t> file = assetgen::encodePng(2, 2, px);
  // IHDR is the first chunk, right after the signature.
  EXPECT_EQ(std::string(file.begin() + 12, file.begin() + 16), "IHDR");
  Picture pic = assetgen_test::decodePng(file);
  EXPECT_EQ(pic.pixel(1, 1), 0xff1020c8u);
  EXPECT_EQ(pic.pixel(0, 0), 0u);
}

TEST(Container, WrongKeyOrDamageIsDetected) {
  std::vector<uint8_t> px = randomPixels(40, 30, 3, true);
  std::vector<uint8_t> file = assetgen::encodeTextureContainer(40, 30, px, kKey);
  uint32_t wrong[4] = {kKey[0], kKey[1], kKey[2], kKey[3] ^ 1};
  EXPECT_THROW(assetgen_test::decodeContainer(file, wrong), std::runtime_error);
  std::vector<uint8_t> damaged = file;
  damaged[28 + (damaged.size() - 28) / 2] ^= 0x40;
  EXPECT_THROW(assetgen_test::decodeContainer(damaged, kKey), std::runtime_error);
  // The payload really is enciphered: the zlib header is not visible in the clear.
  EXPECT_FALSE(file[28] == 0x78 && (file[28] * 256 + file[29]) % 31 == 0);
}

TEST(Container, BuildKeyIsTheConfiguredOne) {
  const uint32_t expected[4] = {ZELVANE_SHEET_KEY_PARTS};
  EXPECT_EQ(std::memcmp(assetgen::sheetKey(), expected, sizeof expected), 0);
}

TEST(Wav, HeaderDescribes16BitPcm) {
  std::vector<float> samples = {0.f, 1.f, -1.f, 0.5f, 2.f, -2.f};
  std::vector<uint8_t> w = assetgen::encodeWav(samples, 2, 22050);
  ASSERT_EQ(w.size(), 44u + samples.size() * 2);
  auto u16 = [&](size_t o) { return w[o] | (w[o + 1] << 8); };
  auto u32 = [&](size_t o) { return static_cast<uint32_t>(u16(o) | (u16(o + 2) << 16)); };
  EXPECT_EQ(std::string(w.begin(), w.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(w.begin() + 8, w.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u16(20), 1);       // PCM
  EXPECT_EQ(u16(22), 2);       // channels
  EXPECT_EQ(u32(24), 22050u);  // rate
  EXPECT_EQ(u32(28), 22050u * 4);
  EXPECT_EQ(u16(34), 16);
  EXPECT_EQ(u32(40), samples.size() * 2);
  // Out-of-range samples clip instead of wrapping.
  EXPECT_EQ(static_cast<int16_t>(u16(44 + 8)), 32767);
  EXPECT_EQ(static_cast<int16_t>(u16(44 + 10)), -32767);
}

// A stereo tone on the left channel only comes back as MP3 data of its rate and length (within
// the coder's delay and padding), the left loud and the right silent, the level kept.
TEST(Mp3, StereoToneRoundTrips) {
  const int rate = 22050;
  std::vector<float> samples;
  for (int i = 0; i < rate; ++i) {
    samples.push_back(0.4f * std::sin(6.2831853f * 440.f * i / rate));
    samples.push_back(0.f);
  }
  std::vector<uint8_t> mp3 = assetgen::encodeMp3(samples, 2, rate);
  ASSERT_GT(mp3.size(), 1000u);
  EXPECT_TRUE(mp3[0] == 0xFF && (mp3[1] & 0xE0) == 0xE0) << "starts with a frame, no tag or header of another format";
  std::vector<float> back;
  int channels = 0, backRate = 0;
  ASSERT_TRUE(assetgen::decodeMp3(mp3, back, channels, backRate));
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(backRate, rate);
  EXPECT_NEAR(static_cast<double>(back.size() / 2), rate, 4 * 1152);
  float left = 0, right = 0;
  for (size_t i = 0; i + 1 < back.size(); i += 2) {
    left = std::max(left, std::abs(back[i]));
    right = std::max(right, std::abs(back[i + 1]));
  }
  EXPECT_NEAR(left, 0.4f, 0.06f);
  EXPECT_LT(right, 0.05f);
}
