// Shared animation sheets: the 32-frame explosion every role plays (kxexplode02) and the
// warp-in rings of the four spawn animations (spawanim).
#include <cmath>

#include "Generate.h"
#include "art/Style.h"
#include "core/SpriteSheet.h"

namespace assetgen {

namespace {
using namespace palette;

// Flash, fireball that cools from white to red, shock ring, sparks and smoke; all fade out.
Image explosionFrame(int f) {
  const int size = 128;
  const float t = f / 31.f;
  Rng rng(7);  // same sparks in every frame so they fly instead of flickering
  return glowing(size, size, 4, 1.0f, [&](Painter& p) {
    Vec2 c{64, 64};
    float fade = std::pow(1 - t * 0.95f, 1.3f);  // the last frame keeps a faint wisp
    // Smoke first, under the fire.
    for (int i = 0; i < 9; ++i) {
      Vec2 d = dirDeg(rng.range(0, 360));
      float dist = rng.range(10, 30) * std::sqrt(t) + 4;
      // The smoke stops short of nothing, so the last frame still shows a wisp.
      float a = 0.45f * std::sin(std::min(1.f, t * 1.4f) * kPi * 0.97f);
      Vec2 pc = c + d * dist;
      float r = 8 + 16 * t;
      p.fillCircle(pc, r, Paint::radial(pc, r, withAlpha(hex(0x3a2a4a), a), withAlpha(hex(0x1a1426), 0)));
    }
    Color hot = t < 0.12f ? mix(kWhite, kYellow, t / 0.12f)
              : t < 0.4f ? mix(kYellow, kOrange, (t - 0.12f) / 0.28f)
                         : mix(kOrange, hex(0xa01028), (t - 0.4f) / 0.6f);
    // Fireball: a cluster of hot blobs that swells and cools.
    p.setBlend(Blend::Add);
    for (int i = 0; i < 8; ++i) {
      Vec2 d = dirDeg(rng.range(0, 360));
      Vec2 pc = c + d * (rng.range(0, 16) * std::sqrt(t));
      float r = (16 + 36 * std::sqrt(t)) * rng.range(0.55f, 0.9f);
      p.fillCircle(pc, r, Paint::radial(pc, r, withAlpha(hot, 0.75f * fade), withAlpha(hot, 0)));
    }
    p.setBlend(Blend::Over);
    if (f < 8) lightSpot(p, c, 16 + f * 5.f, kWhite, 1 - f / 8.f);
    float ringR = 8 + 52 * std::pow(t, 0.6f);
    if (t < 0.5f) p.ring(c, ringR, 3 * (1 - t) + 1, Paint::solid(withAlpha(lighter(kAmber, 0.4f), 0.7f * std::pow(1 - t / 0.5f, 2))));
    for (int i = 0; i < 22; ++i) {
      Vec2 d = dirDeg(rng.range(0, 360));
      float speed = rng.range(0.5f, 1.f);
      float head = 8 + 54 * speed * std::pow(t, 0.5f);
      float len = 16 * speed * (1 - t) + 2;
      float a = std::pow(1 - t, 1.6f);
      if (head > 60) continue;
      p.line(c + d * std::max(0.f, head - len), c + d * head, 2.4f, Paint::solid(withAlpha(mix(lighter(kYellow, 0.5f), kOrange, t), a)));
    }
  });
}

// Converging rings and a turning tick ring; cyclic, since the game loops it. `sides` > 0 adds
// the kind's own sigil, a polygon turning against the ticks (3 elites, 4 turrets, 6 bosses), so
// what is about to arrive reads before it lands.
Image spawnFrame(int size, Color col, int frame, int frames, int sides = 0) {
  float t = static_cast<float>(frame) / frames;
  return glowing(size, size, size * 0.03f + 1.5f, 1.2f, [&](Painter& p) {
    Vec2 c{size * 0.5f, size * 0.5f};
    float R = size * 0.44f, w = std::max(2.f, size * 0.025f);
    for (int k = 0; k < 3; ++k) {
      float ph = std::fmod(t + k / 3.f, 1.f);
      float r = R * (1 - ph) + 2;
      p.ring(c, r, w * (0.6f + ph), Paint::solid(withAlpha(lighter(col, 0.3f * ph), 0.25f + 0.75f * ph)));
    }
    p.push();
    p.translate(c.x, c.y);
    p.rotate(t * 90);
    for (int i = 0; i < 12; ++i) {
      Vec2 d = dirDeg(i * 30.f);
      p.line(d * (R * 0.8f), d * (R * 0.95f), w, Paint::solid(withAlpha(col, 0.8f)));
    }
    p.pop();
    if (sides > 0) {
      p.push();
      p.translate(c.x, c.y);
      p.rotate(-t * 360.f / sides);
      float pr = R * (0.62f + 0.06f * std::sin(t * 2 * kPi));
      p.polyline(regularPolygon({0, 0}, pr, sides, 0), w * 1.1f, true, Paint::solid(withAlpha(lighter(col, 0.35f), 0.9f)));
      p.polyline(regularPolygon({0, 0}, pr * 0.55f, sides, 180.f / sides), w * 0.8f, true, Paint::solid(withAlpha(col, 0.7f)));
      for (int i = 0; i < sides; ++i) {
        Vec2 d = dirDeg(i * 360.f / sides);
        p.fillCircle(d * pr, w * 1.3f, Paint::solid(lighter(col, 0.7f)));
      }
      p.pop();
    }
    lightSpot(p, c, R * 0.45f, col, 0.4f + 0.4f * std::sin(t * 2 * kPi));
    p.fillCircle(c, w * 1.2f, Paint::solid(lighter(col, 0.8f)));
  });
}
}  // namespace

void makeEffects(Output& out) {
  SpriteSheet boom("VQSpriteSheet/kxexplode02.plist", "VQSpriteSheet/kxexplode02.pvr.ccz");
  for (int i = 0; i < 32; ++i) boom.add(frameName("kxexplode02_%02d.png", i + 1), explosionFrame(i));
  boom.write(out);

  SpriteSheet spawn("VQSpriteSheet/spawanim.plist", "VQSpriteSheet/spawanim.pvr.ccz");
  for (int i = 0; i < 6; ++i) spawn.add(frameName("spawnanim05_o%02d.png", i + 1), spawnFrame(96, kRed, i, 6));
  for (int i = 0; i < 8; ++i) spawn.add(frameName("spawnanim02_o%02d.png", i + 1), spawnFrame(144, kAmber, i, 8, 3));
  for (int i = 0; i < 6; ++i) spawn.add(frameName("spawnanim04_o%02d.png", i + 1), spawnFrame(128, kLime, i, 6, 4));
  for (int i = 0; i < 7; ++i) spawn.add(frameName("spawnanim03_o%02d.png", i + 1), spawnFrame(320, kMagenta, i, 7, 6));
  spawn.write(out);
}

}  // namespace assetgen
