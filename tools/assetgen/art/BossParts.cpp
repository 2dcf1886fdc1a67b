// Animated boss sub-parts: turning gun domes, radar dishes and flickering exhausts.
#include "art/BossParts.h"

#include <cmath>

#include "art/Style.h"

namespace assetgen {

using namespace palette;

// Only the marks are drawn between push and pop, so the octagon and the core stay still while the
// ring turns. The white mark at i == 0 makes the turn readable: eight equal marks 45 degrees apart
// would look the same after every 45 degrees.
Image rotatingGun(int size, Color col, float deg) {
  return glowing(size, size, 2.5f, 1.1f, [&](Painter& p) {
    float c = size * 0.5f, r = size * 0.36f;
    neonShape(p, regularPolygon({c, c}, r, 8, 22.5f), col, 2.4f, 0.95f);
    p.push();
    p.translate(c, c);
    p.rotate(deg);
    for (int i = 0; i < 8; ++i) {
      Vec2 d = dirDeg(i * 45.f);
      p.line(d * (r * 0.45f), d * (r * 0.8f), 2.2f, Paint::solid(i == 0 ? kWhite : lighter(col, 0.4f)));
    }
    p.pop();
    energyBall(p, {c, c}, r * 0.32f, col);
  });
}

Image radarDish(int size, Color col, float deg) {
  return glowing(size, size, 2.5f, 1.1f, [&](Painter& p) {
    Vec2 c{size * 0.5f, size * 0.5f};
    float r = size * 0.38f;
    p.fillCircle(c, r, Paint::solid(withAlpha(darker(col, 0.2f), 0.9f)));
    neonRing(p, c, r, col, 2.4f);
    neonRing(p, c, r * 0.55f, withAlpha(col, 0.7f), 1.5f);
    // The band covers the 40 degrees up to `deg` and the white line lies at `deg`, so the band
    // trails the line as the angle grows.
    p.arc(c, r * 0.5f, r * 0.9f, deg - 40, deg, Paint::solid(withAlpha(lighter(col, 0.5f), 0.45f)));
    neonLine(p, c, c + dirDeg(deg) * r, kWhite, 2);
  });
}

Image exhaust(int w, int h, Color col, int step) {
  const float lens[5] = {0.7f, 0.95f, 0.8f, 1.0f, 0.75f};
  // The modulo wraps steps past 4; `step` must not be negative, or the index falls before the
  // array.
  float len = lens[step % 5];
  return glowing(w, h, 3, 1.2f, [&](Painter& p) {
    // With h = 48 the flame ends at y = 32 for step 0 and at 44 for step 3, which leaves 4 px at
    // both ends.
    float cx = w * 0.5f, top = 4, bot = top + (h - 8) * len;
    Contour f = {{cx - w * 0.3f, top}, {cx + w * 0.3f, top}, {cx + w * 0.08f, bot}, {cx - w * 0.08f, bot}};
    p.fillPolygon(f, Paint::linear({cx, top}, lighter(col, 0.9f), {cx, bot}, withAlpha(col, 0)));
    Contour core = {{cx - w * 0.14f, top}, {cx + w * 0.14f, top}, {cx, top + (bot - top) * 0.7f}};
    p.fillPolygon(core, Paint::linear({cx, top}, kWhite, {cx, bot}, withAlpha(lighter(col, 0.6f), 0)));
    lightSpot(p, {cx, top + 2}, w * 0.35f, col, 0.8f);
  });
}

}  // namespace assetgen
