// Points and affine transforms for the generator's drawing code.
// Pictures are drawn in pixel space, origin top-left, y growing downwards.
#pragma once
#include <cmath>
#include <vector>

namespace assetgen {

constexpr float kPi = 3.14159265358979f;

struct Vec2 {
  float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float length(Vec2 a) { return std::sqrt(dot(a, a)); }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
// Unit vector at an angle in degrees clockwise from up (screen up is -y).
inline Vec2 dirDeg(float deg) {
  float r = deg * kPi / 180.f;
  return {std::sin(r), -std::cos(r)};
}

// 2x3 affine map: p' = (a*x + c*y + e, b*x + d*y + f).
struct Xform {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  // Length scale of the map (mean of the two axes), used for radii and widths.
  float scale() const { return 0.5f * (std::hypot(a, b) + std::hypot(c, d)); }
  Xform then(const Xform& o) const;  // o applied after this
  static Xform translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Xform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Xform rotation(float deg);  // clockwise on screen
};

inline Xform Xform::then(const Xform& o) const {
  return {o.a * a + o.c * b, o.b * a + o.d * b, o.a * c + o.c * d,
          o.b * c + o.d * d, o.a * e + o.c * f + o.e, o.b * e + o.d * f + o.f};
}
inline Xform Xform::rotation(float deg) {
  float r = deg * kPi / 180.f, cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

using Contour = std::vector<Vec2>;

// Regular polygon or star helpers (angles clockwise from up).
Contour regularPolygon(Vec2 c, float r, int n, float startDeg = 0);
Contour star(Vec2 c, float rOuter, float rInner, int points, float startDeg = 0);
Contour mirrorX(const Contour& half, float cx);  // closes a left half into a symmetric shape

}  // namespace assetgen
