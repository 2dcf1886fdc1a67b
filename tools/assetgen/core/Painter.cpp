// Scanline polygon filling with four sub-rows and exact horizontal coverage, and distance-based
// coverage for round shapes. Each call builds a coverage mask over its bounds, then paints it once,
// so overlapping pieces of one stroke never double their alpha.
#include "core/Painter.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
// Each sub-row adds a quarter of a pixel's coverage, so near-horizontal edges get four steps while
// vertical ones are exact.
constexpr int kSubRows = 4;

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Adds the span from xa to xb to the row, each pixel by the share of its width that is covered.
// From 2.25 to 4.5 at weight 0.25, pixel 2 gains 0.1875, pixel 3 gains 0.25 and pixel 4 gains
// 0.125.
void addSpan(float* row, float xa, float xb, float weight, int w) {
  xa = std::max(xa, 0.f);
  xb = std::min(xb, static_cast<float>(w));
  if (xb <= xa) return;
  int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
  if (ia == ib) {
    row[ia] += (xb - xa) * weight;
    return;
  }
  row[ia] += (ia + 1 - xa) * weight;
  for (int i = ia + 1; i < ib; ++i) row[i] += weight;
  // A span ending exactly on the right border has ib == w, which is no pixel of the mask.
  if (ib < w) row[ib] += (xb - ib) * weight;
}

float segDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = dot(ab, ab);
  // Clamping t measures beyond the ends to the end point itself, which gives strokes round caps
  // and joints. A segment of zero length is treated as the point a.
  float t = len2 > 0 ? std::clamp(dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
  return length(p - (a + ab * t));
}
}  // namespace

Color Paint::at(float x, float y) const {
  switch (kind) {
    case Kind::Solid:
      return c0;
    case Kind::Linear: {
      Vec2 d = p1 - p0;
      float len2 = dot(d, d);
      // Projects the point onto the line from p0 to p1: 0 at p0, 1 at p1. With p0 = (0,0) and p1 =
      // (0,40), any point at y = 10 gives 0.25. Beyond the ends the colour stays at c0 or c1.
      float t = len2 > 0 ? dot(Vec2{x, y} - p0, d) / len2 : 0;
      return mix(c0, c1, clamp01(t));
    }
    case Kind::Radial: {
      float t = length(Vec2{x, y} - p0) / radius;
      return mix(c0, c1, clamp01(t));
    }
  }
  return c0;
}

Paint Painter::toPixels(const Paint& p) const {
  Paint out = p;
  // Gradients are given in the same coordinates as the shape, so they pass through the same
  // transform and stay attached to it. The radius uses the mean scale, so a radial gradient
  // remains round even under uneven scaling.
  out.p0 = xf_.apply(p.p0);
  out.p1 = xf_.apply(p.p1);
  out.radius = p.radius * xf_.scale();
  return out;
}

Mask Painter::emptyMask(float minX, float minY, float maxX, float maxY) const {
  Mask m;
  // One pixel of margin leaves room for soft edges, and the clip to the picture means shapes may
  // hang over its border. A shape wholly outside ends up with w or h of 0, and the callers' loops
  // then do nothing.
  int x0 = std::max(0, static_cast<int>(std::floor(minX)) - 1);
  int y0 = std::max(0, static_cast<int>(std::floor(minY)) - 1);
  int x1 = std::min(img_.width(), static_cast<int>(std::ceil(maxX)) + 1);
  int y1 = std::min(img_.height(), static_cast<int>(std::ceil(maxY)) + 1);
  m.x0 = x0, m.y0 = y0;
  m.w = std::max(0, x1 - x0), m.h = std::max(0, y1 - y0);
  m.cov.assign(static_cast<size_t>(m.w) * m.h, 0.f);
  return m;
}

void Painter::apply(const Mask& m, const Paint& paint) {
  Paint p = toPixels(paint);
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x) {
      float c = m.cov[static_cast<size_t>(y) * m.w + x];
      if (c <= 0) continue;
      int px = m.x0 + x, py = m.y0 + y;
      // The paint is sampled at the pixel's centre. The cap at 1 is needed because summed spans
      // can go slightly over.
      img_.blend(px, py, p.at(px + 0.5f, py + 0.5f), std::min(c, 1.f), blend_);
    }
}

void Painter::fillPolygon(const Contour& c, const Paint& p) { fillPath({c}, p, false); }

void Painter::fillPath(const std::vector<Contour>& contours, const Paint& p, bool evenOdd) {
  struct Edge {
    Vec2 a, b;
    int dir;
  };
  std::vector<Edge> edges;
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const Contour& c : contours) {
    size_t n = c.size();
    // Fewer than three points enclose no area.
    if (n < 3) continue;
    for (size_t i = 0; i < n; ++i) {
      Vec2 a = xf_.apply(c[i]), b = xf_.apply(c[(i + 1) % n]);
      minX = std::min({minX, a.x}), maxX = std::max({maxX, a.x});
      minY = std::min({minY, a.y}), maxY = std::max({maxY, a.y});
      // Horizontal edges cross no sub-row and would divide by zero below. Their points have
      // already been counted in the bounds.
      if (a.y == b.y) continue;
      // Edges are stored top to bottom; dir remembers which way the contour ran, which the winding
      // rule needs.
      edges.push_back(a.y < b.y ? Edge{a, b, 1} : Edge{b, a, -1});
    }
  }
  if (edges.empty()) return;
  Mask m = emptyMask(minX, minY, maxX, maxY);
  if (m.w == 0 || m.h == 0) return;
  std::vector<std::pair<float, int>> xs;
  std::vector<float> row(m.w + 1);
  for (int y = 0; y < m.h; ++y) {
    std::fill(row.begin(), row.end(), 0.f);
    for (int s = 0; s < kSubRows; ++s) {
      // Sub-rows are sampled at their middles: 0.125, 0.375, 0.625 and 0.875 of the pixel.
      float sy = m.y0 + y + (s + 0.5f) / kSubRows;
      xs.clear();
      for (const Edge& e : edges) {
        // The top end is included and the bottom end is not, so a vertex shared by two edges
        // running on downwards is crossed once, not twice. Counting it twice would flip inside and
        // outside for the rest of the row.
        if (sy < e.a.y || sy >= e.b.y) continue;
        float t = (sy - e.a.y) / (e.b.y - e.a.y);
        xs.push_back({e.a.x + (e.b.x - e.a.x) * t - m.x0, e.dir});
      }
      std::sort(xs.begin(), xs.end());
      int wind = 0;
      for (size_t i = 0; i + 1 < xs.size(); ++i) {
        // For two nested contours running the same way the winding goes 1, 2, 1 and everything is
        // filled; run in opposite ways it goes 1, 0, 1 and leaves a hole. With evenOdd the hole
        // appears whichever way they run.
        wind += evenOdd ? 1 : xs[i].second;
        bool inside = evenOdd ? (wind % 2 != 0) : (wind != 0);
        if (inside) addSpan(row.data(), xs[i].first, xs[i + 1].first, 1.f / kSubRows, m.w);
      }
    }
    for (int x = 0; x < m.w; ++x) m.cov[static_cast<size_t>(y) * m.w + x] = row[x];
  }
  apply(m, p);
}

void Painter::fillCircle(Vec2 c, float r, const Paint& p) {
  Vec2 pc = xf_.apply(c);
  float pr = r * xf_.scale();
  Mask m = emptyMask(pc.x - pr, pc.y - pr, pc.x + pr, pc.y + pr);
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x) {
      float d = length(Vec2{m.x0 + x + 0.5f, m.y0 + y + 0.5f} - pc);
      // The edge fades over one pixel around the radius: for pr = 10 the coverage is 1 at 9.5, 0.5
      // at 10 and 0 at 10.5. Dots under half a pixel in radius get dimmer instead of vanishing: pr
      // = 0.25 gives 0.25 at its centre.
      float cov = pr < 0.5f ? clamp01(pr * 2 - d) * pr * 2 : clamp01(pr - d + 0.5f);
      m.cov[static_cast<size_t>(y) * m.w + x] = cov;
    }
  apply(m, p);
}

void Painter::fillEllipse(Vec2 c, float rx, float ry, const Paint& p) {
  Contour e;
  // A 72-sided polygon goes through the full transform, so the ellipse may be rotated or
  // stretched, whereas fillCircle stays round.
  int n = 72;
  for (int i = 0; i < n; ++i) {
    float t = 2 * kPi * i / n;
    e.push_back({c.x + rx * std::cos(t), c.y + ry * std::sin(t)});
  }
  fillPolygon(e, p);
}

void Painter::ring(Vec2 c, float r, float width, const Paint& p) {
  // A sweep of 360 makes arc skip its angle test, so the ring has no seam.
  arc(c, r, width, 0, 360, p);
}

void Painter::arc(Vec2 c, float r, float width, float startDeg, float endDeg, const Paint& p) {
  Vec2 pc = xf_.apply(c);
  float s = xf_.scale();
  // The half width has a floor so that a thin line still touches pixel centres; thin then lowers
  // its strength. A width of 0.4 pixels uses hw = 0.35 and peaks at 0.85 * 0.4 = 0.34.
  float pr = r * s, hw = std::max(width * s * 0.5f, 0.35f);
  float thin = std::min(1.f, width * s);  // sub-pixel rings fade instead of vanishing
  float ext = pr + hw + 1;
  Mask m = emptyMask(pc.x - ext, pc.y - ext, pc.x + ext, pc.y + ext);
  bool full = endDeg - startDeg >= 360;
  // The transform's rotation moves the arc's angles too.
  float rot = std::atan2(xf_.b, xf_.a) * 180.f / kPi;
  // The arc is handled as a middle direction and half a sweep, so one distance from the middle
  // tests both ends.
  float mid = 0.5f * (startDeg + endDeg) + rot, half = 0.5f * (endDeg - startDeg);
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x) {
      Vec2 q = Vec2{m.x0 + x + 0.5f, m.y0 + y + 0.5f} - pc;
      float d = length(q);
      float cov = clamp01(hw - std::fabs(d - pr) + 0.5f) * (width * s < 1 ? thin : 1.f);
      if (cov > 0 && !full) {
        float ang = std::atan2(q.x, -q.y) * 180.f / kPi;  // clockwise from up
        // Folds the difference into 0 to 180 so that arcs may cross the wrap of atan2. For ang =
        // -170 and mid = 170 the raw difference is 340, which becomes 20.
        float diff = std::fmod(std::fabs(ang - mid) + 720.f, 360.f);
        if (diff > 180) diff = 360 - diff;
        // Turns the angle left before the arc's end into pixels along the circle, so the ends
        // soften over about one pixel at any radius.
        float edgePx = (half - diff) * kPi / 180.f * std::max(d, 1.f);
        cov *= clamp01(edgePx + 0.5f);
      }
      m.cov[static_cast<size_t>(y) * m.w + x] = cov;
    }
  apply(m, p);
}

void Painter::polyline(const Contour& pts, float width, bool closed, const Paint& p) {
  if (pts.size() < 2) return;
  std::vector<Vec2> q;
  // Points are transformed first, so distances and the line width below are in pixels.
  for (Vec2 v : pts) q.push_back(xf_.apply(v));
  float hw = std::max(width * xf_.scale() * 0.5f, 0.35f);
  float thin = std::min(1.f, width * xf_.scale());
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (Vec2 v : q)
    minX = std::min(minX, v.x), maxX = std::max(maxX, v.x), minY = std::min(minY, v.y),
    maxY = std::max(maxY, v.y);
  Mask m = emptyMask(minX - hw - 1, minY - hw - 1, maxX + hw + 1, maxY + hw + 1);
  // An open line has one segment fewer than it has points; when closed, the modulo below joins the
  // last point to the first.
  size_t segs = closed ? q.size() : q.size() - 1;
  for (size_t i = 0; i < segs; ++i) {
    Vec2 a = q[i], b = q[(i + 1) % q.size()];
    // Each segment visits just the pixels it can reach, cut to the mask, so long outlines do not
    // scan the whole mask for every segment.
    int sx0 = std::max(m.x0, static_cast<int>(std::floor(std::min(a.x, b.x) - hw - 1)));
    int sx1 = std::min(m.x0 + m.w, static_cast<int>(std::ceil(std::max(a.x, b.x) + hw + 1)));
    int sy0 = std::max(m.y0, static_cast<int>(std::floor(std::min(a.y, b.y) - hw - 1)));
    int sy1 = std::min(m.y0 + m.h, static_cast<int>(std::ceil(std::max(a.y, b.y) + hw + 1)));
    for (int y = sy0; y < sy1; ++y)
      for (int x = sx0; x < sx1; ++x) {
        float d = segDistance({x + 0.5f, y + 0.5f}, a, b);
        float cov = clamp01(hw - d + 0.5f) * (width * xf_.scale() < 1 ? thin : 1.f);
        float& dst = m.at(x, y);
        // Taking the maximum instead of the sum keeps joints and crossings at the strength of a
        // single stroke.
        dst = std::max(dst, cov);
      }
  }
  apply(m, p);
}

void Painter::line(Vec2 a, Vec2 b, float width, const Paint& p) { polyline({a, b}, width, false, p); }

void Painter::fillRect(float x, float y, float w, float h, const Paint& p) {
  fillPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, p);
}

Contour Painter::roundRectContour(float x, float y, float w, float h, float r) {
  // The radius is limited to half the shorter side, or the corner arcs would overlap. A 40x10 box
  // with r = 20 gets 5 and becomes a pill.
  r = std::min({r, w * 0.5f, h * 0.5f});
  Contour c;
  const int n = 8;
  // Centres run clockwise from the top-right, matching the angles below. The straight sides come
  // from joining one corner's last point to the next one's first.
  Vec2 centres[4] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= n; ++i) {
      float deg = k * 90.f + 90.f * i / n;  // clockwise from up, starting at the top-right corner
      c.push_back(centres[k] + dirDeg(deg) * r);
    }
  return c;
}

void Painter::roundRect(float x, float y, float w, float h, float r, const Paint& p) {
  fillPolygon(roundRectContour(x, y, w, h, r), p);
}

void Painter::strokeRoundRect(float x, float y, float w, float h, float r, float width,
                              const Paint& p) {
  // The stroke is centred on the outline, so a width of 4 reaches 2 beyond the rectangle on each
  // side.
  polyline(roundRectContour(x, y, w, h, r), width, true, p);
}

}  // namespace assetgen
