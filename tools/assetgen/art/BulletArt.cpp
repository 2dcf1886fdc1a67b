// Enemy and boss bullets (ebullet): beams that lie horizontally, balls and drops that point up,
// the turret laser and the dashes of the warning line. Every shot has a white-hot core inside a
// saturated hot rim and a halo, drawn to fill its frame: the frames are small (their sizes set
// the collision boxes, some names fix a 4 px height) and shown at 0.3-0.6 scale, so a thin glow
// around a small core would vanish on a phone. Round shapes and warm or violet hues keep them apart from the player's cyan bolts.
#include <algorithm>

#include "Generate.h"
#include "art/Style.h"
#include "core/SpriteSheet.h"

namespace assetgen {

namespace {
using namespace palette;

// Additive halo under a shot; `inner` is where it is strongest.
void halo(Painter& p, Vec2 c, float rx, float ry, Color col, float strength) {
  Blend old = p.blend();
  p.setBlend(Blend::Add);
  p.push();
  p.translate(c.x, c.y);
  p.scale(rx, ry);
  p.fillCircle({0, 0}, 1, Paint::radial({0, 0}, 1, withAlpha(col, strength), withAlpha(col, 0)));
  p.pop();
  p.setBlend(old);
}

// Ball: halo to the frame's edge, a saturated ring and a white core.
Image ball(int size, Color col) {
  Image img(size, size);
  Painter p(img);
  float s = static_cast<float>(size), r = s * 0.5f;
  Vec2 c{r, r};
  // At 0.4 scale a ball is 7 pixels: the solid body goes almost to the edge, or it shrinks to a
  // dot once the halo fades into the grid.
  halo(p, c, r, r, col, 1.f);
  p.fillCircle(c, r * 0.82f, Paint::radial(c, r * 0.82f, lighter(col, 0.6f), col));
  p.ring(c, r * 0.72f, std::max(1.2f, r * 0.18f), Paint::solid(lighter(col, 0.3f)));
  p.fillCircle(c, r * 0.45f, Paint::radial(c, r * 0.45f, kWhite, lighter(col, 0.8f)));
  return img;
}

// Horizontal beam, length along x, filling its height: hot rim rows, white core rows, rounded
// ends and a brighter head at the right (the front once the game turns it).
Image beam(int w, int h, Color col) {
  Image img(w, h);
  Painter p(img);
  float fh = static_cast<float>(h), fw = static_cast<float>(w), r = fh * 0.5f;
  halo(p, {fw * 0.5f, r}, fw * 0.5f, r, col, 1.f);
  p.roundRect(0, 0, fw, fh, r, Paint::linear({0, 0}, withAlpha(col, 0.75f), {fw, 0}, col));
  float core = std::max(1.4f, fh * 0.45f);
  p.roundRect(r * 0.6f, r - core * 0.5f, fw - r * 1.2f, core, core * 0.5f,
              Paint::linear({0, 0}, lighter(col, 0.6f), {fw, 0}, kWhite));
  halo(p, {fw - r * 1.5f, r}, r * 3, r, kWhite, 0.8f);
  return img;
}

// Upright drop: pointed front, round back, white core near the back.
Image drop(int w, int h, Color col) {
  Image img(w, h);
  Painter p(img);
  float cx = w * 0.5f, r = w * 0.42f, back = h - 1.f - r;
  halo(p, {cx, h * 0.55f}, w * 0.5f, h * 0.5f, col, 0.9f);
  Contour d = {{cx, 0.5f}};
  for (int i = 0; i <= 12; ++i) d.push_back(Vec2{cx, back} + dirDeg(60 + i * 20.f) * r);
  p.fillPolygon(d, Paint::linear({cx, 0}, lighter(col, 0.7f), {cx, static_cast<float>(h)}, col));
  p.fillCircle({cx, back}, r * 0.55f, Paint::radial({cx, back}, r * 0.55f, kWhite, lighter(col, 0.7f)));
  p.line({cx, 3}, {cx, back}, std::max(1.2f, r * 0.35f), Paint::solid(withAlpha(kWhite, 0.85f)));
  return img;
}

// Warning-line dash: a bright bar with a halo; `k` dims the second animation frame.
Image dash(Color col, float k) {
  Image img(24, 6);
  Painter p(img);
  halo(p, {12, 3}, 12, 3, col, 0.9f * k);
  p.roundRect(1, 1, 22, 4, 2, Paint::solid(withAlpha(col, 0.6f + 0.4f * k)));
  p.roundRect(3, 2.2f, 18, 1.6f, 0.8f, Paint::solid(withAlpha(lighter(col, 0.85f), k)));
  return img;
}
}  // namespace

void makeEnemyBullets(Output& out) {
  SpriteSheet s("VQSpriteSheet/ebullet.plist", "VQSpriteSheet/ebullet.pvr.ccz");
  const Color red = hex(0xff2a3a), violet = hex(0xc050ff), royal = hex(0x4a62ff), gold = hex(0xffb020);
  s.add("beam_red1.png", [&] {
    Image img(8, 26);
    Painter p(img);
    halo(p, {4, 13}, 4, 13, red, 1.f);
    p.roundRect(1, 1, 6, 24, 3, Paint::solid(red));
    p.roundRect(2.8f, 3, 2.4f, 19, 1.2f, Paint::solid(kWhite));
    return img;
  }());
  s.add("beam_red_h4x_o012.png", beam(26, 4, red));
  s.add("ball_purple18x_o012.png", ball(18, violet));
  s.add("bean_yellow1.png", drop(12, 20, kYellow));
  s.add("ball_blue18x_o03.png", ball(18, royal));
  s.add("ball_yellow16x_o01.png", ball(16, kYellow));
  s.add("beam_blue_h6x_o01.png", beam(34, 6, royal));
  s.add("ball_yellow02_h23x_o01.png", drop(13, 23, gold));
  s.add("bbullet02_o01.png", beam(72, 12, hex(0xff3070)));
  s.add("ball_blue19x_o012.png", ball(19, mix(royal, kViolet, 0.25f)));
  s.add("light_purple2_1o.png", beam(40, 12, kMagenta));
  s.add("bullet_line1_1o1.png", dash(kAmber, 1.f));
  s.add("bullet_line1_2o1.png", dash(hex(0xff4030), 0.7f));
  s.write(out);
}

}  // namespace assetgen
