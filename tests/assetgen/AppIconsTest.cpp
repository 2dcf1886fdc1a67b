// The application icons as a desktop reads them: one square PNG per theme size at the path the
// icon theme looks up, a tile with see-through corners and the ship lit in its middle.
#include <gtest/gtest.h>

#include <algorithm>

#include "AppIcons.h"
#include "Decoders.h"
#include "TestEngine.h"

namespace {

uint8_t alphaOf(uint32_t rgba) { return rgba & 0xff; }
// The brightest channel: the ship's neon rim is near white-cyan, the tile night blue.
int brightness(uint32_t rgba) {
  return std::max({int(rgba >> 24), int(rgba >> 16 & 0xff), int(rgba >> 8 & 0xff)});
}

TEST(AppIcons, EveryThemeSizeIsASquareTileWithTheShipInIt) {
  const std::string dir = testsupport::makeTempDir("zelvane-icons-");
  const auto& sizes = assetgen::appIconSizes();
  ASSERT_EQ(assetgen::writeAppIcons(dir, "org.example.Game"), int(sizes.size()));
  for (int size : sizes) {
    const std::string n = std::to_string(size);
    const auto pic = assetgen_test::decodePng(
        assetgen_test::readFile(dir + "/hicolor/" + n + "x" + n + "/apps/org.example.Game.png"));
    ASSERT_EQ(pic.width, size);
    ASSERT_EQ(pic.height, size);
    // Rounded corners stay transparent, so the icon sits on any panel colour.
    EXPECT_EQ(alphaOf(pic.pixel(0, 0)), 0) << size;
    EXPECT_EQ(alphaOf(pic.pixel(size - 1, size - 1)), 0) << size;
    // The tile is opaque, and the ship stands out of it along the middle column.
    EXPECT_EQ(alphaOf(pic.pixel(size / 2, size - size / 8)), 255) << size;
    int brightest = 0;
    for (int y = size / 4; y < size * 3 / 4; ++y) brightest = std::max(brightest, brightness(pic.pixel(size / 2, y)));
    EXPECT_GT(brightest, 160) << size;
    EXPECT_LT(brightness(pic.pixel(size / 8 + 1, size / 2)), brightest - 60) << size;
  }
}

}  // namespace
