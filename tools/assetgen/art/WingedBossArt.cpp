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
  for (float x : {52.f, 78.f}) {
    lightSpot(p, {x, 162}, 16, kMagenta, 0.9f);
    p.fillEllipse({x, 156}, 6, 3.5f, Paint::radial({x, 156}, 6, kWhite, kMagenta));
  }
  // Horned head, a keeled chest where the wings lock on, and a barbed tail.
  Contour horns = mirrorX({{65, 20}, {44, 2}, {50, 22}, {56, 34}, {65, 30}}, 65);
  neonShape(p, horns, lighter(kHull, 0.2f), 2.4f, 0.85f);
  Contour hull = mirrorX({{65, 10}, {56, 26}, {50, 58}, {30, 76}, {22, 110}, {34, 140}, {46, 150}, {52, 166}, {65, 158}}, 65);
  neonShape(p, hull, kHull, 3.4f, 0.9f);
  neonShape(p, mirrorX({{65, 60}, {40, 80}, {34, 108}, {48, 128}, {65, 120}}, 65), mix(kHull, kNight, 0.3f), 1.6f, 0.7f);
  neonShape(p, mirrorX({{65, 34}, {58, 60}, {57, 130}, {65, 140}}, 65), kAmber, 2, 0.5f);
  for (int i = 0; i < 4; ++i) {
    float y = 84 + i * 10.f;
    neonLine(p, {44, y}, {54, y + 3}, withAlpha(kAmber, 0.7f), 1.3f);
    neonLine(p, {86, y}, {76, y + 3}, withAlpha(kAmber, 0.7f), 1.3f);
  }
  energyBall(p, {65, 92}, 11, kMagenta);
  lightSpot(p, {65, 92}, 24, kMagenta, 0.6f);
  // Two red eyes under the horns.
  for (float x : {59.f, 71.f}) {
    lightSpot(p, {x, 40}, 8, kRed, 0.9f);
    p.fillEllipse({x, 40}, 3, 2, Paint::solid(lighter(kRed, 0.6f)));
  }
  Color side = mix(kHull, kWhite, 0.5f);
  if (bank > 0) neonLine(p, {96, 80}, {100, 120}, side, 2.5f);
  if (bank < 0) neonLine(p, {34, 80}, {30, 120}, side, 2.5f);
  p.pop();
}

// Nose-up right wing: root on the left of its frame (towards the body), blade to the right.
// A bat's wing: an armoured root pod, a bony leading edge out to a claw, and three long
// feathered blades swept back.
void drawRightWing(Painter& p) {
  const Color edge = lighter(kHull, 0.25f);
  const float blades[3][4] = {{40, 60, 118, 136}, {58, 52, 132, 118}, {74, 44, 137, 96}};
  for (auto& b : blades) {
    Contour blade = {{b[0], b[1]}, {b[2] - 10, b[3] - 20}, {b[2], b[3]}, {b[2] - 26, b[3] - 4}, {b[0] - 14, b[1] + 30}};
    neonShape(p, blade, mix(kHull, kViolet, 0.4f), 2.2f, 0.85f);
    neonLine(p, {b[0], b[1] + 6}, {b[2] - 6, b[3] - 6}, withAlpha(kAmber, 0.7f), 1.3f);
  }
  Contour membrane = {{14, 40}, {40, 26}, {126, 70}, {134, 92}, {74, 56}, {56, 70}, {40, 80}, {20, 110}};
  neonShape(p, membrane, kHull, 3.0f, 0.9f);
  neonLine(p, {36, 30}, {128, 76}, edge, 2.6f);
  // Claw at the wing's elbow.
  neonShape(p, {{126, 70}, {139, 58}, {134, 80}}, kAmber, 1.8f, 0.9f);
  neonShape(p, Painter::roundRectContour(10, 40, 26, 74, 11), lighter(kHull, 0.15f), 2.2f, 0.95f);
  for (int i = 0; i < 4; ++i) p.line({15, 56 + i * 12.f}, {31, 56 + i * 12.f}, 1.5f, Paint::solid(withAlpha(kAmber, 0.8f)));
  energyBall(p, {23, 50}, 5, kRed);
  energyBall(p, {128, 80}, 4, kRed);
  lightSpot(p, {23, 50}, 12, kRed, 0.7f);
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
