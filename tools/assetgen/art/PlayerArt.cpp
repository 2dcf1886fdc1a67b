// The player's sheets: both ships' idle animations and the hit flash (mainship1_2), and the
// shield's turning outer ring and animated inner ring (pshield).
#include <cmath>

#include "Generate.h"
#include "art/Ships.h"
#include "art/Style.h"
#include "core/SpriteSheet.h"

namespace assetgen {

namespace {
// Expects frames 0 to 2. The flash grows from radius 12 through 21 to 30 while it reddens, thins
// and fades.
Image hitFlash(int frame) {
  using namespace palette;
  float t = frame / 2.f;  // 0, 0.5, 1
  return glowing(72, 72, 4, 1.0f, [&](Painter& p) {
    Vec2 c{36, 36};
    float r = 12 + 18 * t;
    lightSpot(p, c, r + 6, mix(kWhite, kRed, t), 1.0f - 0.55f * t);
    neonRing(p, c, r, withAlpha(mix(kWhite, kRed, t * 0.8f), 1 - 0.5f * t), 4 - 2 * t);
    for (int i = 0; i < 8; ++i) {
      // Each frame turns the eight spokes by half their 45-degree spacing, so those of frame 1
      // fall in the gaps of frame 0.
      Vec2 d = dirDeg(i * 45.f + 22.5f * frame);
      // In the last frame the spokes reach 35 pixels from the centre, just inside the 36
      // available; a larger radius would clip them.
      p.line(c + d * (r * 0.55f), c + d * (r + 5), 2.2f - t, Paint::solid(withAlpha(kAmber, 1 - 0.6f * t)));
    }
  });
}

Image shieldOuter() {
  using namespace palette;
  Color col = mix(kCyan, kBlue, 0.35f);
  return glowing(98, 98, 3.5f, 1.1f, [&](Painter& p) {
    Vec2 c{49, 49};
    p.ring(c, 41, 2, Paint::solid(withAlpha(col, 0.55f)));
    for (int i = 0; i < 3; ++i) {
      // Each third holds an arc from 8 to 92 degrees and a dot at 106, inside the gap before the
      // next arc begins at 128.
      float a = i * 120.f;
      p.arc(c, 44, 5, a + 8, a + 92, Paint::solid(col));
      p.arc(c, 44, 1.8f, a + 10, a + 90, Paint::solid(lighter(col, 0.8f)));
      p.fillCircle(c + dirDeg(a + 106) * 44, 3, Paint::solid(lighter(col, 0.6f)));
    }
  });
}

Image shieldInner(int frame) {
  using namespace palette;
  Color col = mix(kTeal, kCyan, 0.5f);
  // Eight steps of 7.5 degrees make 60, the spacing of the six segments, so the frame after the
  // last would match the first and the loop has no jump. The cosine also completes one period in
  // eight frames.
  float phase = frame * 7.5f;
  float pulse = 0.5f + 0.5f * std::cos(frame * 2 * kPi / 8);
  return glowing(98, 98, 3, 1.0f, [&](Painter& p) {
    Vec2 c{49, 49};
    // The fill is clear at the centre and tinted only towards the rim, which keeps the ship inside
    // visible.
    p.fillCircle(c, 38, Paint::radial(c, 38, withAlpha(col, 0), withAlpha(col, 0.16f + 0.1f * pulse)));
    for (int i = 0; i < 6; ++i) {
      float a = phase + i * 60.f;
      p.arc(c, 35, 2.5f, a, a + 40, Paint::solid(withAlpha(col, 0.6f + 0.4f * pulse)));
      Vec2 node = c + dirDeg(a + 50) * 35;
      p.fillCircle(node, 2.2f + pulse, Paint::solid(lighter(col, 0.7f)));
    }
  });
}
}  // namespace

void makePlayerShips(Output& out) {
  SpriteSheet ships("VQSpriteSheet/mainship1_2.plist", "VQSpriteSheet/mainship1_2.pvr.ccz");
  for (int i = 0; i < 4; ++i) {
    // Four samples of one sine period give 0.5, 1, 0.5 and 0, so the animation loops. The glow
    // follows with 1.15, 1.4, 1.15 and 0.9.
    float pulse = 0.5f + 0.5f * std::sin(i * kPi / 2);
    ships.add(frameName("kxplayer3_9o%02d_96.png", i + 1),
              glowing(96, 96, 3.5f, 0.9f + 0.5f * pulse, [&](Painter& p) { drawShip1(p, pulse); }));
    ships.add(frameName("kxplayer5_3o%02d_96.png", i + 1),
              glowing(96, 96, 3.5f, 0.9f + 0.5f * pulse, [&](Painter& p) { drawShip2(p, pulse); }));
  }
  for (int i = 0; i < 3; ++i) ships.add(frameName("kxplayerflash03_o%02d_72.png", i + 1), hitFlash(i));
  ships.write(out);

  SpriteSheet shield("VQSpriteSheet/pshield.plist", "VQSpriteSheet/pshield.pvr.ccz");
  shield.add("pshieldout05_98x_o05.png", shieldOuter());
  // The count of eight is tied to the turn step and the cosine period in shieldInner; change all
  // three together. Frame names count from 1, the frames themselves from 0.
  for (int i = 0; i < 8; ++i) shield.add(frameName("pshieldout01_98x_o%02d.png", i + 1), shieldInner(i));
  shield.write(out);
}

}  // namespace assetgen
