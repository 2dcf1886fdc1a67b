// The boss sheet, part two: the winged boss. Its body, banking frames and shadow-dash frames,
// both wings and their shadow frames all point DOWN at rotation 0 (the game turns them by -180).
// Everything is drawn nose-up as the player would see it flying up, then turned half a circle.
#include <cmath>

#include "art/BossParts.h"
#include "art/Style.h"

namespace assetgen {

namespace {
using namespace palette;
constexpr int kBodyW = 130, kBodyH = 170;
constexpr int kWingW = 140, kWingH = 150;
const Color kHull = hex(0xd04dff);

// Nose-up body; `bank` -1..1 squeezes one side as the boss rolls.
void drawBody(Painter& p, float bank) {
  p.push();
  p.translate(kBodyW * 0.5f, 0);
  p.scale(1 - 0.14f * std::fabs(bank), 1);
  p.translate(-kBodyW * 0.5f + bank * 6, 0);
  Contour hull = mirrorX({{65, 6}, {56, 26}, {50, 58}, {30, 76}, {22, 110}, {34, 140}, {46, 150}, {52, 166}, {65, 158}}, 65);
  neonShape(p, hull, kHull, 3.4f, 0.9f);
  neonShape(p, mirrorX({{65, 34}, {58, 60}, {57, 130}, {65, 140}}, 65), kAmber, 2, 0.5f);
  energyBall(p, {65, 92}, 11, kMagenta);
  p.fillEllipse({65, 40}, 6, 12, Paint::solid(lighter(kAmber, 0.7f)));
  Color side = mix(kHull, kWhite, 0.5f);
  if (bank > 0) neonLine(p, {96, 80}, {100, 120}, side, 2.5f);
  if (bank < 0) neonLine(p, {34, 80}, {30, 120}, side, 2.5f);
  p.pop();
}

// Nose-up right wing: root on the left of its frame (towards the body), blade to the right.
void drawRightWing(Painter& p) {
  // Swept blade: leading edge up and out to the tip, feathered trailing edge back to the root.
  Contour blade = {{12, 36}, {40, 24}, {136, 94}, {133, 112}, {112, 108}, {120, 126}, {94, 120},
                   {98, 138}, {62, 124}, {36, 130}, {14, 102}};
  neonShape(p, blade, kHull, 3.2f, 0.9f);
  neonLine(p, {38, 38}, {126, 100}, withAlpha(kAmber, 0.85f), 1.8f);
  neonLine(p, {30, 70}, {102, 116}, withAlpha(kAmber, 0.6f), 1.5f);
  neonShape(p, Painter::roundRectContour(16, 48, 22, 62, 10), lighter(kHull, 0.2f), 2, 0.95f);
  energyBall(p, {120, 104}, 5.5f, kRed);
  energyBall(p, {27, 60}, 5, kRed);
}

Image pointDown(const Image& noseUp) { return rotated(noseUp, 180); }

Image body(float bank) {
  return pointDown(glowing(kBodyW, kBodyH, 3.5f, 1.0f, [&](Painter& p) { drawBody(p, bank); }));
}

Image rightWing() { return pointDown(glowing(kWingW, kWingH, 3.5f, 1.0f, drawRightWing)); }

// Shadow frames: the picture dissolves into violet scan lines and fades step by step.
Image shadowOf(const Image& src, int step, int steps) {
  float t = static_cast<float>(step + 1) / steps;
  Image out = src;
  for (int y = 0; y < out.height(); ++y) {
    bool gap = (y % 4) < static_cast<int>(t * 4.f);
    float k = (gap ? 0.15f : 1.f) * (1 - 0.85f * t);
    for (int x = 0; x < out.width(); ++x) {
      Pixel& px = out.at(x, y);
      float tint = 0.6f * t;
      px.r = (px.r * (1 - tint) + px.a * 0.55f * tint) * k;
      px.g = (px.g * (1 - tint) + px.a * 0.25f * tint) * k;
      px.b = (px.b * (1 - tint) + px.a * 1.0f * tint) * k;
      px.a *= k;
    }
  }
  // A little horizontal smear sells the speed of the dash.
  Image smear = blurred(out, 1 + 3 * t);
  out.draw(smear, 0, 0, Blend::Add, 0.5f * t);
  return out;
}
}  // namespace

void addWingedBoss(SpriteSheet& s) {
  Image straight = body(0);
  s.add("boss_e06_m1_2_01.png", straight);
  // The picture is turned, so a bank to the right shows on the picture's left.
  s.add("boss_e06_m1_2_r01.png", body(-1));
  s.add("boss_e06_m1_2_l01.png", body(1));
  for (int i = 0; i < 6; ++i) s.add(frameName("boss_e06_m1_2_o%02d.png", i + 1), shadowOf(straight, i, 6));
  Image right = rightWing(), left = mirrored(right);
  s.add("wingfli_l01.png", left);
  s.add("wingfli_r01.png", right);
  for (int i = 0; i < 5; ++i) s.add(frameName("boss_e06_w2_o%02d.png", i + 1), shadowOf(left, i, 5));
  for (int i = 0; i < 5; ++i) s.add(frameName("boss_e06_w1_o%02d.png", i + 1), shadowOf(right, i, 5));
}

}  // namespace assetgen
