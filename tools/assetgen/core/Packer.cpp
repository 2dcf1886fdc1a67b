// Frames are placed tallest first, left to right in shelves as wide as a near-square texture
// needs; the texture is then cut to the rows actually used.
#include "core/Packer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace assetgen {

PackSize packShelves(std::vector<PackRect>& rects, int padding) {
  if (rects.empty()) return {padding * 2 + 1, padding * 2 + 1};
  std::vector<size_t> order(rects.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return rects[a].h != rects[b].h ? rects[a].h > rects[b].h : rects[a].w > rects[b].w;
  });
  double area = 0;
  int maxW = 0;
  for (const PackRect& r : rects) {
    area += static_cast<double>(r.w + padding) * (r.h + padding);
    maxW = std::max(maxW, r.w);
  }
  int width = std::max(maxW + 2 * padding, static_cast<int>(std::ceil(std::sqrt(area * 1.12))));
  width = (width + 3) / 4 * 4;

  int x = padding, y = padding, shelfH = 0, usedW = 0;
  for (size_t i : order) {
    PackRect& r = rects[i];
    if (x + r.w + padding > width && x > padding) {
      y += shelfH + padding;
      x = padding;
      shelfH = 0;
    }
    r.x = x, r.y = y;
    x += r.w + padding;
    shelfH = std::max(shelfH, r.h);
    usedW = std::max(usedW, x);
  }
  return {usedW, y + shelfH + padding};
}

}  // namespace assetgen
