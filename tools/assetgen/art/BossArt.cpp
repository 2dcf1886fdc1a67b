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

// Armour plate laid on the hull: darker fill, thinner rim, so the body reads as built of parts.
void plate(Painter& p, const Contour& c, Color col) { neonShape(p, c, mix(col, kNight, 0.25f), 1.6f, 0.7f); }

// The same left-half plate on both sides of a body `w` wide.
void platePair(Painter& p, int w, const Contour& left, Color col) {
  plate(p, left, col);
  Contour right;
  for (Vec2 v : left) right.push_back({w - v.x, v.y});
  plate(p, right, col);
}

// Cooling grille: short parallel bars.
void grille(Painter& p, Vec2 c, float width, int bars, Color col) {
  for (int i = 0; i < bars; ++i) {
    float y = c.y + (i - (bars - 1) * 0.5f) * 4.f;
    p.line({c.x - width * 0.5f, y}, {c.x + width * 0.5f, y}, 1.6f, Paint::solid(withAlpha(col, 0.8f)));
  }
}

// Running light: hot dot in a small halo.
void beacon(Painter& p, Vec2 c, Color col, float r = 2.2f) {
  lightSpot(p, c, r * 3.5f, col, 0.8f);
  p.fillCircle(c, r, Paint::solid(lighter(col, 0.75f)));
}

// Engine nozzle at the rear, glowing backwards.
void nozzle(Painter& p, Vec2 c, float r, Color col) {
  lightSpot(p, {c.x, c.y + r * 0.6f}, r * 2.4f, col, 0.9f);
  p.fillEllipse(c, r, r * 0.55f, Paint::radial(c, r, kWhite, withAlpha(col, 0.9f)));
  p.ring(c, r, 1.6f, Paint::solid(lighter(col, 0.3f)));
}

// Hot red eye: the menacing focus of a boss's face.
void eye(Painter& p, Vec2 c, float rx, float ry) {
  lightSpot(p, c, rx * 2.5f, kRed, 0.9f);
  p.fillEllipse(c, rx, ry, Paint::radial(c, rx, kWhite, kRed));
}

Image bossType1() {
  const int w = 120, h = 160;
  return glowing(w, h, 3.5f, 1.0f, [&](Painter& p) {
    Color col = hex(0xff2a55);
    nozzle(p, {44, 150}, 6, kOrange);
    nozzle(p, {76, 150}, 6, kOrange);
    // Forward mandibles either side of the nose.
    platePair(p, w, {{40, 8}, {46, 30}, {44, 46}, {34, 40}, {30, 20}}, col);
    Contour hull = mirrorX({{60, 6}, {50, 22}, {46, 44}, {18, 40}, {6, 70}, {10, 104}, {30, 118}, {38, 148}, {52, 154}, {60, 146}}, 60);
    plating(p, hull, col);
    platePair(p, w, {{14, 62}, {40, 56}, {44, 96}, {16, 100}}, col);
    platePair(p, w, {{34, 118}, {48, 112}, {54, 146}, {42, 148}}, col);
    neonShape(p, mirrorX({{60, 40}, {52, 52}, {50, 120}, {60, 128}}, 60), lighter(col, 0.2f), 2, 0.6f);
    grille(p, {60, 84}, 12, 4, lighter(col, 0.4f));
    eye(p, {60, 26}, 5, 3);
    for (float y : {70.f, 92.f}) {
      beacon(p, {9, y}, kAmber);
      beacon(p, {111, y}, kAmber);
    }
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
    for (float x : {40.f, 70.f, 127.f, 157.f}) nozzle(p, {x, 60}, 5, kAmber);
    // Claws at both wing tips reach forward.
    platePair(p, w, {{4, 4}, {22, 14}, {26, 30}, {10, 34}, {2, 18}}, col);
    Contour hull = mirrorX({{98.5f, 2}, {84, 12}, {60, 14}, {30, 10}, {8, 24}, {4, 44}, {26, 58}, {62, 52}, {80, 64}, {98.5f, 60}}, 98.5f);
    plating(p, hull, col);
    platePair(p, w, {{34, 18}, {64, 20}, {66, 48}, {30, 50}}, col);
    neonShape(p, mirrorX({{98.5f, 10}, {88, 18}, {86, 50}, {98.5f, 56}}, 98.5f), lighter(col, 0.25f), 2, 0.7f);
    neonLine(p, {20, 34}, {177, 34}, withAlpha(kAmber, 0.6f), 2);
    eye(p, {98.5f, 20}, 7, 3.5f);
    grille(p, {98.5f, 44}, 10, 3, kAmber);
    for (float x : {12.f, 185.f}) beacon(p, {x, 40}, kRed);
    const float k = 1 / 0.75f;
    for (float b : {0.f, -25.f, 25.f, -55.f, 55.f}) socket(p, at(w, h, 0, b * k), 11, col);
  });
}

Image bossType3() {
  const int w = 125, h = 270;
  return glowing(w, h, 3.5f, 1.0f, [&](Painter& p) {
    Color col = kViolet;
    nozzle(p, {44, 258}, 7, kMagenta);
    nozzle(p, {81, 258}, 7, kMagenta);
    // Swept fins along the flanks and a crown of horns at the nose.
    platePair(p, w, {{10, 150}, {2, 120}, {14, 128}, {28, 104}, {30, 170}}, col);
    platePair(p, w, {{50, 8}, {44, 40}, {52, 46}}, col);
    Contour hull = mirrorX({{62.5f, 4}, {52, 26}, {48, 70}, {26, 100}, {8, 150}, {14, 196}, {36, 212}, {40, 252}, {54, 266}, {62.5f, 258}}, 62.5f);
    plating(p, hull, col);
    platePair(p, w, {{20, 150}, {44, 130}, {48, 196}, {24, 190}}, col);
    neonShape(p, mirrorX({{62.5f, 30}, {55, 50}, {54, 200}, {62.5f, 214}}, 62.5f), lighter(col, 0.25f), 2, 0.5f);
    for (int i = 0; i < 6; ++i) {
      float y = 56 + i * 26.f;
      neonLine(p, {50, y}, {40 - (i > 1 ? 8.f : 0.f), y + 8}, withAlpha(kMagenta, 0.7f), 1.4f);
      neonLine(p, {75, y}, {85 + (i > 1 ? 8.f : 0.f), y + 8}, withAlpha(kMagenta, 0.7f), 1.4f);
    }
    eye(p, {62.5f, 40}, 5, 3);
    for (float y : {150.f, 176.f}) {
      beacon(p, {13, y}, kPink);
      beacon(p, {112, y}, kPink);
    }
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
    for (float x : {50.f, 75.f, 100.f}) nozzle(p, {x, 418}, 6, kBlue);
    // Broad side sponsons carry the two flank turrets.
    platePair(p, w, {{6, 230}, {30, 200}, {46, 210}, {46, 300}, {10, 300}}, col);
    Contour hull = mirrorX({{75, 6}, {60, 30}, {52, 80}, {44, 140}, {14, 250}, {10, 300}, {34, 320}, {40, 380}, {56, 420}, {75, 426}}, 75);
    neonShape(p, hull, col, 4, 0.9f);
    // Armour segments across the body, like a dreadnought's decks.
    for (int i = 0; i < 7; ++i) {
      float y = 60 + i * 48.f;
      float half = i < 2 ? 16 + i * 6.f : (i < 5 ? 30.f : 26.f);
      platePair(p, w, {{75 - half, y}, {72, y + 4}, {72, y + 38}, {75 - half + 4, y + 34}}, col);
    }
    neonShape(p, mirrorX({{75, 40}, {64, 60}, {62, 390}, {75, 404}}, 75), withAlpha(kRed, 0.9f), 2, 0.45f);
    for (int i = 0; i < 8; ++i) {
      beacon(p, {22 + i * 1.5f, 250 + i * 8.f}, kRed, 1.8f);
      beacon(p, {128 - i * 1.5f, 250 + i * 8.f}, kRed, 1.8f);
    }
    eye(p, {75, 30}, 6, 3.5f);
    const float turrets[8][2] = {{120, 0}, {-150, 0}, {85, 0}, {-105, 0}, {-196, 0}, {-124, -38}, {-124, 38}, {16, 0}};
    for (auto& t : turrets) {
      Vec2 c = at(w, h, t[0], t[1]);
      neonShape(p, regularPolygon(c, 16, 6, 30), col, 2.2f, 0.95f);
      p.ring(c, 10, 1.4f, Paint::solid(withAlpha(kRed, 0.8f)));
    }
    socket(p, {75, 430 - 200.f}, 14, kRed);
  });
}

Image laserWallBoss() {
  const int w = 160, h = 300;
  return glowing(w, h, 4, 0.9f, [&](Painter& p) {
    Color col = kTeal;
    nozzle(p, {56, 286}, 7, kGreen);
    nozzle(p, {104, 286}, 7, kGreen);
    // A hammerhead: a wide emitter head, a waisted neck, heavy pods and twin tail fins.
    platePair(p, w, {{30, 230}, {14, 270}, {30, 296}, {52, 270}}, col);
    Contour hull = mirrorX({{80, 4}, {60, 8}, {20, 22}, {6, 44}, {28, 56}, {54, 64}, {50, 96}, {16, 120},
                            {8, 170}, {24, 210}, {46, 226}, {56, 280}, {80, 270}},
                           80);
    neonShape(p, hull, col, 4, 0.9f);
    platePair(p, w, {{14, 34}, {44, 24}, {56, 50}, {28, 50}}, col);
    platePair(p, w, {{18, 128}, {48, 112}, {54, 200}, {26, 204}}, col);
    // Charging coils run from the pods up to the emitter.
    for (int i = 0; i < 5; ++i) {
      float y = 70 + i * 10.f;
      p.line({64, y}, {96, y}, 2, Paint::solid(withAlpha(kLime, 0.75f)));
    }
    neonLine(p, {80, 60}, {80, 250}, withAlpha(kLime, 0.7f), 2);
    // The head laser gun sits 123 px ahead of the centre.
    Vec2 gun = at(w, h, 123, 0);
    neonShape(p, {{gun.x - 12, gun.y - 22}, {gun.x + 12, gun.y - 22}, {gun.x + 18, gun.y + 30}, {gun.x - 18, gun.y + 30}}, kLime, 2.4f, 0.95f);
    lightSpot(p, gun, 26, kLime, 0.9f);
    energyBall(p, gun, 9, mix(kLime, kWhite, 0.3f));
    for (float x : {16.f, 144.f}) beacon(p, {x, 42}, kRed);
    for (float x : {14.f, 146.f}) beacon(p, {x, 168}, kLime);
    const float turrets[6][2] = {{69, 0}, {14, -23}, {14, 23}, {-43, -23}, {-43, 23}, {-81, 0}};
    for (auto& t : turrets) neonShape(p, regularPolygon(at(w, h, t[0], t[1]), 13, 6, 30), col, 2, 0.95f);
  });
}

Image laserBeam() {
  const int w = 360, h = 28;
  return glowing(w, h, 4, 1.3f, [&](Painter& p) {
    // Source flare at the right end; the beam runs left from it and thins out.
    // Lime like the boss's emitter, never the player's cyan.
    Contour beam = {{2, 10}, {w - 10.f, 5}, {w - 10.f, 23}, {2, 18}};
    p.fillPolygon(beam, Paint::linear({2, 14}, withAlpha(kLime, 0.55f), {w - 10.f, 14}, kLime));
    Contour core = {{4, 12.5f}, {w - 12.f, 10}, {w - 12.f, 18}, {4, 15.5f}};
    p.fillPolygon(core, Paint::linear({4, 14}, withAlpha(kWhite, 0.6f), {w - 12.f, 14}, kWhite));
    energyBall(p, {w - 13.f, 14}, 11, mix(kLime, kWhite, 0.5f));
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
