// The boss sheet (bship), part one: the three first-kind boss bodies with their glows and
// animated turret and tail parts, the turret boss and the laser-wall boss with their parts and
// beam, and the boss arrow. Sockets are drawn where the game places glows and turrets.
#include <cmath>

#include "Generate.h"
#include "art/BossParts.h"
#include "art/Style.h"

namespace assetgen {

namespace {
using namespace palette;

// Body-pixel point from forward/right offsets (a, b) about the picture centre, nose up.
Vec2 at(int w, int h, float a, float b) { return {w * 0.5f + b, h * 0.5f - a}; }

void socket(Painter& p, Vec2 c, float r, Color col) {
  p.fillCircle(c, r, Paint::solid(withAlpha(darker(col, 0.12f), 0.95f)));
  p.ring(c, r, 2, Paint::solid(withAlpha(col, 0.9f)));
}

void plating(Painter& p, const Contour& hull, Color col) { neonShape(p, hull, col, 3.5f, 0.88f); }

Image bossType1() {
  const int w = 120, h = 160;
  return glowing(w, h, 3.5f, 1.0f, [&](Painter& p) {
    Color col = hex(0xff2a55);
    Contour hull = mirrorX({{60, 6}, {50, 22}, {46, 44}, {18, 40}, {6, 70}, {10, 104}, {30, 118}, {38, 148}, {52, 154}, {60, 146}}, 60);
    plating(p, hull, col);
    neonShape(p, mirrorX({{60, 40}, {52, 52}, {50, 120}, {60, 128}}, 60), lighter(col, 0.2f), 2, 0.6f);
    const float k = 1 / 0.75f;
    const float glows[7][2] = {{30, -20}, {-36, -15}, {0, -23}, {30, 20}, {-36, 15}, {0, 23}, {-6, 0}};
    for (auto& g : glows) socket(p, at(w, h, g[0] * k, g[1] * k), 11, col);
    socket(p, {60, 160 - 102.f}, 15, lighter(col, 0.3f));
  });
}

Image bossType2() {
  const int w = 197, h = 68;
  return glowing(w, h, 3.5f, 1.0f, [&](Painter& p) {
    Color col = kOrange;
    Contour hull = mirrorX({{98.5f, 4}, {84, 12}, {60, 14}, {30, 8}, {6, 26}, {4, 44}, {26, 58}, {62, 52}, {80, 64}, {98.5f, 60}}, 98.5f);
    plating(p, hull, col);
    neonLine(p, {20, 34}, {177, 34}, withAlpha(kAmber, 0.6f), 2);
    const float k = 1 / 0.75f;
    for (float b : {0.f, -25.f, 25.f, -55.f, 55.f}) socket(p, at(w, h, 0, b * k), 11, col);
  });
}

Image bossType3() {
  const int w = 125, h = 270;
  return glowing(w, h, 3.5f, 1.0f, [&](Painter& p) {
    Color col = kViolet;
    Contour hull = mirrorX({{62.5f, 4}, {52, 26}, {48, 70}, {26, 100}, {8, 150}, {14, 196}, {36, 212}, {40, 252}, {54, 266}, {62.5f, 258}}, 62.5f);
    plating(p, hull, col);
    neonShape(p, mirrorX({{62.5f, 30}, {55, 50}, {54, 200}, {62.5f, 214}}, 62.5f), lighter(col, 0.25f), 2, 0.5f);
    const float k = 1 / 0.75f;
    const float glows[6][2] = {{70, 0}, {-50, -28}, {-80, -16}, {40, 0}, {-50, 28}, {-80, 16}};
    for (auto& g : glows) socket(p, at(w, h, g[0] * k, g[1] * k), 11, col);
    socket(p, at(w, h, -5 * k, 0), 24, kMagenta);
    socket(p, {62.5f, 270 - 92.f}, 17, lighter(col, 0.3f));
  });
}

Image turretBoss() {
  const int w = 150, h = 430;
  return glowing(w, h, 4, 0.9f, [&](Painter& p) {
    Color col = mix(kSteel, kBlue, 0.35f);
    Contour hull = mirrorX({{75, 6}, {60, 30}, {52, 80}, {44, 140}, {14, 250}, {10, 300}, {34, 320}, {40, 380}, {56, 420}, {75, 426}}, 75);
    neonShape(p, hull, col, 4, 0.9f);
    neonShape(p, mirrorX({{75, 40}, {64, 60}, {62, 390}, {75, 404}}, 75), withAlpha(kRed, 0.9f), 2, 0.45f);
    const float turrets[8][2] = {{120, 0}, {-150, 0}, {85, 0}, {-105, 0}, {-196, 0}, {-124, -38}, {-124, 38}, {16, 0}};
    for (auto& t : turrets) {
      Vec2 c = at(w, h, t[0], t[1]);
      neonShape(p, regularPolygon(c, 16, 6, 30), col, 2.2f, 0.95f);
    }
    socket(p, {75, 430 - 200.f}, 14, kRed);
  });
}

Image laserWallBoss() {
  const int w = 160, h = 300;
  return glowing(w, h, 4, 0.9f, [&](Painter& p) {
    Color col = kTeal;
    Contour hull = mirrorX({{80, 10}, {66, 24}, {58, 60}, {26, 90}, {10, 150}, {18, 220}, {40, 250}, {50, 290}, {80, 282}}, 80);
    neonShape(p, hull, col, 4, 0.9f);
    // The head laser gun sits 123 px ahead of the centre.
    Vec2 gun = at(w, h, 123, 0);
    neonShape(p, {{gun.x - 9, gun.y - 14}, {gun.x + 9, gun.y - 14}, {gun.x + 14, gun.y + 30}, {gun.x - 14, gun.y + 30}}, kCyan, 2.4f, 0.95f);
    energyBall(p, gun, 8, kCyan);
    const float turrets[6][2] = {{69, 0}, {14, -23}, {14, 23}, {-43, -23}, {-43, 23}, {-81, 0}};
    for (auto& t : turrets) neonShape(p, regularPolygon(at(w, h, t[0], t[1]), 13, 6, 30), col, 2, 0.95f);
  });
}

Image laserBeam() {
  const int w = 360, h = 28;
  return glowing(w, h, 4, 1.3f, [&](Painter& p) {
    // Source flare at the right end; the beam runs left from it and thins out.
    Contour beam = {{2, 12}, {w - 10.f, 7}, {w - 10.f, 21}, {2, 16}};
    p.fillPolygon(beam, Paint::linear({2, 14}, withAlpha(kCyan, 0.5f), {w - 10.f, 14}, kCyan));
    p.line({6, 14}, {w - 12.f, 14}, 3.5f, Paint::solid(kWhite));
    energyBall(p, {w - 13.f, 14}, 9, mix(kCyan, kWhite, 0.5f));
  });
}

Image glowSpot(int size) {
  return glowing(size, size, size * 0.1f, 1.2f, [&](Painter& p) {
    Vec2 c{size * 0.5f, size * 0.5f};
    lightSpot(p, c, size * 0.48f, kOrange, 0.9f);
    energyBall(p, c, size * 0.27f, hex(0xff5a2a));
    p.fillCircle(c, size * 0.1f, Paint::solid(kWhite));
  });
}
}  // namespace

void addFirstKindBosses(SpriteSheet& s) {
  s.add("boss_120x160_e01_5o1.png", bossType1());
  s.add("boss_197x68_eo02_3.png", bossType2());
  s.add("boss_125x270_e03_o61.png", bossType3());
  s.add("boss_e01_bg30x.png", glowSpot(30));
  s.add("boss_e01_bg60x.png", glowSpot(60));
  for (int i = 1; i <= 9; ++i)
    s.add(frameName("boss_e01_part3_o%02d.png", i), rotatingGun(48, hex(0xff2a55), (i - 1) * 45.f / 8));
  for (int i = 1; i <= 5; ++i) s.add(frameName("boss_e03_part1_o%02d.png", i), radarDish(56, kViolet, (i - 1) * 72.f));
  for (int i = 2; i <= 6; ++i) s.add(frameName("boss_e03_61_tail%02d.png", i), exhaust(64, 48, kMagenta, i - 2));
  s.add("arraw_o62.png", glowing(56, 56, 3, 1.2f, [](Painter& p) {
          neonShape(p, {{28, 4}, {50, 44}, {28, 34}, {6, 44}}, kMagenta, 3, 0.9f);
          neonShape(p, {{28, 18}, {38, 38}, {28, 33}, {18, 38}}, kWhite, 1.5f, 0.9f);
        }));
}

void addBossWaveBodies(SpriteSheet& s) {
  s.add("boss_e04_o6.png", turretBoss());
  for (int i = 1; i <= 5; ++i) s.add(frameName("boss_e04_part1_o%02d.png", i), rotatingGun(64, kRed, (i - 1) * 18.f));
  for (int i = 1; i <= 5; ++i) s.add(frameName("boss_e04_61_tail_o%02d.png", i), exhaust(80, 56, kBlue, i - 1));
  s.add("boss_e05_5_o1.png", laserWallBoss());
  s.add("laser_wall_o117.png", laserBeam());
}

void makeBosses(Output& out) {
  SpriteSheet s("VQSpriteSheet/bship.plist", "VQSpriteSheet/bship.pvr.ccz");
  addFirstKindBosses(s);
  addBossWaveBodies(s);
  addWingedBoss(s);
  s.write(out);
}

}  // namespace assetgen
