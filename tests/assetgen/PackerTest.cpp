// The shelf packer never lets frames overlap or touch, keeps them inside the texture and
// keeps the padding gap to the border and between frames.
#include <gtest/gtest.h>

#include <random>

#include "core/Packer.h"

namespace {
// One random packing run. The fixed seed makes a failing case repeat exactly, and maxSide is the
// largest side a frame can get, since sides are drawn from 1 to maxSide.
struct PackCase {
  unsigned seed;
  int count, maxSide, padding;
};

// One clear axis is enough. A gap of exactly pad passes: with pad 2, a frame at x = 2 and 10 wide
// clears one at x = 14 but not at 13.
bool apart(const assetgen::PackRect& a, const assetgen::PackRect& b, int pad) {
  return a.x + a.w + pad <= b.x || b.x + b.w + pad <= a.x || a.y + a.h + pad <= b.y || b.y + b.h + pad <= a.y;
}
}  // namespace

class Packing : public ::testing::TestWithParam<PackCase> {};

TEST_P(Packing, FramesStayApartAndInside) {
  const PackCase c = GetParam();
  std::mt19937 rng(c.seed);
  std::vector<assetgen::PackRect> rects;
  for (int i = 0; i < c.count; ++i)
    rects.push_back({1 + static_cast<int>(rng() % c.maxSide), 1 + static_cast<int>(rng() % c.maxSide), 0, 0});
  // Packing writes positions into rects itself, so this copy proves that sizes and frame order
  // survive.
  std::vector<assetgen::PackRect> sizes = rects;
  assetgen::PackSize size = assetgen::packShelves(rects, c.padding);
  for (size_t i = 0; i < rects.size(); ++i) {
    const auto& r = rects[i];
    EXPECT_EQ(r.w, sizes[i].w) << "frames are never resized or rotated";
    EXPECT_EQ(r.h, sizes[i].h);
    EXPECT_GE(r.x, c.padding);
    EXPECT_GE(r.y, c.padding);
    EXPECT_LE(r.x + r.w + c.padding, size.width);
    EXPECT_LE(r.y + r.h + c.padding, size.height);
    for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_TRUE(apart(r, rects[j], c.padding)) << i << " vs " << j;
  }
}

// With padding 0 in the last case, frames may share an edge but still not overlap.
INSTANTIATE_TEST_SUITE_P(Sets, Packing,
                         ::testing::Values(PackCase{1, 1, 50, 2}, PackCase{2, 30, 40, 2},
                                           PackCase{3, 200, 20, 1}, PackCase{4, 12, 600, 2},
                                           PackCase{5, 60, 130, 0}));

TEST(Packing, OneHugeFrameAmongSmallOnes) {
  std::vector<assetgen::PackRect> rects = {{1028, 1028, 0, 0}, {10, 10, 0, 0}, {966, 16, 0, 0}, {64, 64, 0, 0}};
  assetgen::PackSize size = assetgen::packShelves(rects, 2);
  // The widest frame needs its own 1028 plus 2 on either side.
  EXPECT_GE(size.width, 1032);
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_TRUE(apart(rects[i], rects[j], 2));
}
