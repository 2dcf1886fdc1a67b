// Enemy and boss bullets (ebullet): beams that lie horizontally, balls and drops that point up,
// the turret laser and the dashes of the warning line. Hot colours so they stand out from the
// player's cool cyan shots.
#include "Generate.h"
#include "art/Style.h"
#include "core/SpriteSheet.h"

namespace assetgen {

namespace {
using namespace palette;

Image ball(int size, Color col) {
  return glowing(size, size, 1.5f, 1.3f, [&](Painter& p) {
    Vec2 c{size * 0.5f, size * 0.5f};
    energyBall(p, c, size * 0.36f, col);
  });
}

// Horizontal beam with a white core; length along x.
Image beam(int w, int h, Color col) {
  return glowing(w, h, h * 0.35f, 1.2f, [&](Painter& p) {
    float r = h * 0.32f;
    p.roundRect(1, h * 0.5f - r, w - 2.f, r * 2, r, Paint::solid(col));
    p.line({h * 0.5f, h * 0.5f}, {w - h * 0.5f, h * 0.5f}, std::max(1.f, r * 0.8f), Paint::solid(lighter(col, 0.85f)));
  });
}

// Upright drop: pointed front, round back.
Image drop(int w, int h, Color col) {
  return glowing(w, h, 1.5f, 1.2f, [&](Painter& p) {
    float cx = w * 0.5f, r = w * 0.36f;
    Contour d = {{cx, 1.5f}};
    for (int i = 0; i <= 12; ++i) d.push_back(Vec2{cx, h - 1.5f - r} + dirDeg(60 + i * 20.f) * r);
    p.fillPolygon(d, Paint::linear({cx, 1}, lighter(col, 0.8f), {cx, static_cast<float>(h)}, col));
    p.fillCircle({cx, h - 1.5f - r}, r * 0.45f, Paint::solid(kWhite));
  });
}

Image dash(Color col, float k) {
  return glowing(24, 6, 1.5f, 1.2f * k, [&](Painter& p) {
    p.roundRect(2, 1.5f, 20, 3, 1.5f, Paint::solid(withAlpha(lighter(col, 0.3f * k), k)));
  });
}
}  // namespace

void makeEnemyBullets(Output& out) {
  SpriteSheet s("VQSpriteSheet/ebullet.plist", "VQSpriteSheet/ebullet.pvr.ccz");
  s.add("beam_red1.png", glowing(8, 26, 1.5f, 1.2f, [](Painter& p) {
          p.roundRect(1.5f, 1, 5, 24, 2.5f, Paint::solid(kRed));
          p.line({4, 4}, {4, 20}, 1.6f, Paint::solid(lighter(kRed, 0.85f)));
        }));
  s.add("beam_red_h4x_o012.png", beam(26, 4, kRed));
  s.add("ball_purple18x_o012.png", ball(18, kViolet));
  s.add("bean_yellow1.png", drop(12, 20, kYellow));
  s.add("ball_blue18x_o03.png", ball(18, kBlue));
  s.add("ball_yellow16x_o01.png", ball(16, kYellow));
  s.add("beam_blue_h6x_o01.png", beam(34, 6, kBlue));
  s.add("ball_yellow02_h23x_o01.png", drop(13, 23, kAmber));
  s.add("bbullet02_o01.png", beam(72, 12, mix(kCyan, kWhite, 0.3f)));
  s.add("ball_blue19x_o012.png", ball(19, mix(kBlue, kCyan, 0.4f)));
  s.add("light_purple2_1o.png", beam(40, 12, kMagenta));
  s.add("bullet_line1_1o1.png", dash(kAmber, 1.f));
  s.add("bullet_line1_2o1.png", dash(kRed, 0.6f));
  s.write(out);
}

}  // namespace assetgen
