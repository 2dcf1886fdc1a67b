// The web build's picture form against SDL2_image's decoders (the ones the page decodes with):
// translucent pixels keep what blending shows, opaque soft pictures become close JPEGs of the
// size the checklist reads, and flat art stays an exact PNG.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "Decoders.h"
#include "core/Image.h"
#include "core/Manifest.h"
#include "core/Png.h"
#include "core/WebPicture.h"

namespace {
int shown(int colour, int alpha) { return (colour * alpha + 127) / 255; }

// A soft glow on transparency (every alpha from 0 to 255) whose colour wanders most where it is
// faint, as the colour of blurred art does where little of it shows.
assetgen::Image glow(int w, int h, unsigned seed) {
  std::mt19937 rng(seed);
  assetgen::Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float d = std::hypot(x - w * 0.5f, y - h * 0.5f) / (w * 0.5f);
      const float a = std::clamp(1.2f - d, 0.f, 1.f);
      const float n = static_cast<float>(rng() % 64) / 255.f * std::pow(1.f - a, 4.f);
      img.at(x, y) = {(0.3f + n) * a, (0.8f - n) * a, 1.f * a, a};
    }
  return img;
}

// Random colours and alpha: nothing to gain from the colour kept, which the web form notices.
assetgen::Image noise(int w, int h) {
  std::mt19937 rng(11);
  assetgen::Image img(w, h);
  for (auto& p : img.pixels()) {
    const float a = static_cast<float>(rng() % 256) / 255.f;
    p = {a * static_cast<float>(rng() % 256) / 255.f, a * static_cast<float>(rng() % 256) / 255.f,
         a * static_cast<float>(rng() % 256) / 255.f, a};
  }
  return img;
}

// An opaque picture like the splash screens: gradients, a disc and fine noise.
assetgen::Image splash(int w, int h) {
  std::mt19937 rng(5);
  assetgen::Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float n = static_cast<float>(rng() % 8) / 255.f;
      const bool disc = std::hypot(x - w * 0.3f, y - h * 0.6f) < h * 0.2f;
      img.at(x, y) = {disc ? 0.9f : 0.1f + 0.5f * x / w + n, 0.2f + 0.6f * y / h, disc ? 0.2f : 0.6f - n, 1.f};
    }
  return img;
}

assetgen_test::Picture decodeWithSdl(const std::vector<uint8_t>& file) {
  SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) throw std::runtime_error(IMG_GetError());
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) throw std::runtime_error(SDL_GetError());
  assetgen_test::Picture pic;
  pic.width = rgba->w;
  pic.height = rgba->h;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    pic.rgba.insert(pic.rgba.end(), row, row + rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return pic;
}

void expectSameOnScreen(const std::vector<uint8_t>& original, const std::vector<uint8_t>& kept) {
  ASSERT_EQ(original.size(), kept.size());
  for (size_t i = 0; i < original.size(); i += 4) {
    const int a = original[i + 3];
    ASSERT_EQ(kept[i + 3], a) << "pixel " << i / 4;
    for (int c = 0; c < 3; ++c) {
      if (a == 255) ASSERT_EQ(kept[i + c], original[i + c]) << "opaque pixel " << i / 4;
      else ASSERT_EQ(shown(kept[i + c], a), shown(original[i + c], a)) << "pixel " << i / 4 << " channel " << c;
    }
  }
}
}  // namespace

TEST(WebPicture, TranslucentColourKeepsWhatBlendingShowsAndCompressesBetter) {
  const assetgen::Image img = glow(96, 80, 3);
  const std::vector<uint8_t> original = img.toRgba8();
  std::vector<uint8_t> kept = original;
  assetgen::keepOnlyVisibleColour(img.width(), img.height(), kept);
  expectSameOnScreen(original, kept);
  EXPECT_NE(kept, original) << "nothing was free to change";
  EXPECT_LT(assetgen::encodePng(96, 80, kept).size(), assetgen::encodePng(96, 80, original).size());

  // Written in the web form it stays a PNG, decoded by SDL2_image to those same shown colours.
  const std::vector<uint8_t> file = assetgen::encodeWebPicture(img);
  ASSERT_EQ(file[0], 0x89);
  const assetgen_test::Picture pic = decodeWithSdl(file);
  EXPECT_EQ(pic.width, 96);
  expectSameOnScreen(original, pic.rgba);

  // Where keeping the colour gains nothing, the web form is no larger than the plain PNG.
  const assetgen::Image rough = noise(64, 64);
  EXPECT_LE(assetgen::encodeWebPicture(rough).size(), assetgen::encodePng(64, 64, rough.toRgba8()).size());
}

TEST(WebPicture, OpaqueSoftPictureBecomesACloseJpegOfItsSize) {
  const assetgen::Image img = splash(320, 200);
  const std::vector<uint8_t> original = img.toRgba8();
  const std::vector<uint8_t> file = assetgen::encodeWebPicture(img);
  ASSERT_TRUE(file[0] == 0xFF && file[1] == 0xD8) << "not a JPEG";
  EXPECT_LT(file.size(), assetgen::encodePng(320, 200, original).size() * 8 / 10);
  const assetgen_test::Picture pic = decodeWithSdl(file);
  ASSERT_EQ(pic.width, 320);
  ASSERT_EQ(pic.height, 200);
  double error = 0;
  for (size_t i = 0; i < original.size(); ++i)
    if (i % 4 != 3) error += std::abs(int(pic.rgba[i]) - int(original[i]));
  EXPECT_LT(error / (320.0 * 200 * 3), 3.0) << "mean error per channel, in 255ths";

  // The checklist reads the size of a JPEG texture as of the other kinds.
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "zelvane-webpicture-test.jpg";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<long>(file.size()));
  int w = 0, h = 0;
  EXPECT_TRUE(assetgen::readPictureSize(path.string(), w, h));
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 200);
  std::filesystem::remove(path);
}

TEST(WebPicture, FlatOpaqueArtStaysAnExactPng) {
  assetgen::Image img(64, 48);
  img.fill(assetgen::hex(0x2040ff));
  for (int x = 0; x < 64; ++x) img.at(x, 20) = {1, 1, 1, 1};
  const std::vector<uint8_t> file = assetgen::encodeWebPicture(img);
  ASSERT_EQ(file[0], 0x89) << "a JPEG would not save enough to be worth its loss";
  EXPECT_EQ(assetgen_test::decodePng(file).rgba, img.toRgba8());
}
