// Shape helpers built on the point type: regular polygons, stars, mirrored outlines.
// Ships and icons are mostly symmetric, so most are drawn as one mirrored half.
#include "core/Geometry.h"

namespace assetgen {

Contour regularPolygon(Vec2 c, float r, int n, float startDeg) {
  Contour out;
  for (int i = 0; i < n; ++i) out.push_back(c + dirDeg(startDeg + 360.f * i / n) * r);
  return out;
}

Contour star(Vec2 c, float rOuter, float rInner, int points, float startDeg) {
  Contour out;
  for (int i = 0; i < points * 2; ++i)
    out.push_back(c + dirDeg(startDeg + 180.f * i / points) * (i % 2 ? rInner : rOuter));
  return out;
}

Contour mirrorX(const Contour& half, float cx) {
  // `half` runs from the top centre down the left side; append its mirror in reverse.
  Contour out = half;
  for (int i = static_cast<int>(half.size()) - 1; i >= 0; --i) {
    Vec2 p = half[i];
    if (std::fabs(p.x - cx) < 1e-4f) continue;
    out.push_back({2 * cx - p.x, p.y});
  }
  return out;
}

}  // namespace assetgen
