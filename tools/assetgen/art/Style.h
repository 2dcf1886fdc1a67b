// The look shared by all pictures: the neon palette and helpers that draw a shape as a dark
// tinted body with a bright rim, then wrap the picture in a soft glow.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/Painter.h"

namespace assetgen {

namespace palette {
inline const Color kCyan = hex(0x2ee6ff), kTeal = hex(0x22ffc8), kBlue = hex(0x3d7bff),
                   kViolet = hex(0x9a5cff), kMagenta = hex(0xff3df0), kPink = hex(0xff5fa8),
                   kRed = hex(0xff3344), kOrange = hex(0xff8a1f), kAmber = hex(0xffc233),
                   kYellow = hex(0xfff04a), kLime = hex(0x9dff3a), kGreen = hex(0x33ff77),
                   kWhite = hex(0xffffff), kNight = hex(0x070b1c), kSteel = hex(0x8aa0c8);
}

inline Color lighter(Color c, float t = 0.55f) { return mix(c, withAlpha(palette::kWhite, c.a), t); }
inline Color darker(Color c, float k = 0.22f) { return scaleRgb(c, k); }

// Body of a vector shape: dark tinted fill, bright rim, thin white-hot inner rim.
void neonShape(Painter& p, const Contour& c, Color col, float rim, float fillAlpha = 0.78f);
void neonPath(Painter& p, const std::vector<Contour>& cs, Color col, float rim, float fillAlpha = 0.78f);
void neonLine(Painter& p, Vec2 a, Vec2 b, Color col, float width);
void neonPolyline(Painter& p, const Contour& pts, Color col, float width, bool closed = false);
void neonRing(Painter& p, Vec2 c, float r, Color col, float width);
// Filled glowing disc with a hot centre.
void energyBall(Painter& p, Vec2 c, float r, Color col);
// Soft additive light spot.
void lightSpot(Painter& p, Vec2 c, float r, Color col, float intensity = 1.f);

// Draws with `fn` into a w x h picture and adds the glow halo around what was drawn.
Image glowing(int w, int h, float radius, float strength, const std::function<void(Painter&)>& fn);

// printf-style frame name with one integer, e.g. frameName("boss_o%02d.png", 3).
std::string frameName(const char* fmt, int i);

// Deterministic random numbers for sparks, stars and noise (same output on every run).
class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed ? seed : 1) {}
  uint32_t next() {
    s_ ^= s_ << 13, s_ ^= s_ >> 17, s_ ^= s_ << 5;
    return s_;
  }
  float uniform() { return (next() >> 8) * (1.f / 16777216.f); }
  float range(float a, float b) { return a + (b - a) * uniform(); }

 private:
  uint32_t s_;
};

}  // namespace assetgen
