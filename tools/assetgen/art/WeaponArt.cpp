// The player's and enemies' ordnance sheets: player bullets (pbullet), missiles of both sides
// (pmissile), bombs, mines and their blasts (specb), and the special-skill blast (specski).
#include <cmath>

#include "Generate.h"
#include "art/Style.h"
#include "core/SpriteSheet.h"

namespace assetgen {

namespace {
using namespace palette;

Image bolt(int w, int h, Color col, bool diamond) {
  return glowing(w, h, 2.5f, 1.2f, [&](Painter& p) {
    // The margins of 3 and 3.5 pixels hold the glow. A width of 14 gives a body 7 wide; `w` must
    // stay above 7 or the half-width `hw` drops to zero or less.
    float cx = w * 0.5f, top = 3, bot = h - 3.f, hw = w * 0.5f - 3.5f;
    if (diamond) {
      // The widest point lies 35% of the height below the top, so the diamond is blunt in front
      // and tapers behind: at height 40 it is at y 17.
      Contour d = {{cx, top}, {cx + hw, top + h * 0.35f}, {cx, bot}, {cx - hw, top + h * 0.35f}};
      p.fillPolygon(d, Paint::linear({cx, top}, lighter(col, 0.9f), {cx, bot}, withAlpha(col, 0.5f)));
    } else {
      // A corner radius equal to the half-width turns the rectangle into a capsule.
      p.roundRect(cx - hw, top, hw * 2, bot - top, hw,
                  Paint::linear({cx, top}, lighter(col, 0.9f), {cx, bot}, withAlpha(col, 0.35f)));
    }
    // The white core covers only the front: at height 44 it runs from y 6 to 25.8, leaving the
    // tail to the fading body colour. The floor of 1.5 keeps it visible on very thin bolts.
    p.line({cx, top + 3}, {cx, top + (bot - top) * 0.6f}, std::max(1.5f, hw * 0.7f),
           Paint::solid(withAlpha(kWhite, 0.95f)));
  });
}

// A missile pointing up: nose cone, body, fins, exhaust glow at the tail. Enemy missiles pass a
// `warhead` colour: a hot glowing tip that reads as a threat from across the arena.
Image missile(int w, int h, Color body, Color fin, float finSpan, Color warhead = {}) {
  return glowing(w, h, 2.5f, 1.0f, [&](Painter& p) {
    float cx = w * 0.5f, bw = w * 0.22f;
    // The last 16 rows are kept for the flame, so a 96-pixel missile has its tail at 80 and its
    // flame tip at 94.
    float nose = 3, tail = h - 16.f;
    // Drawn before the fins and hull so the exhaust light shines from behind them.
    lightSpot(p, {cx, tail + 7}, w * 0.42f, fin, 0.9f);
    // Both fins form one contour that also crosses the body; the hull drawn next covers the join.
    // Half-width plus `finSpan` must stay inside the frame: at width 32 with a span of 7, the left
    // fin tip is at x 1.96.
    Contour fins = {{cx - bw, tail - 14}, {cx - bw - finSpan, tail + 2}, {cx - bw, tail - 2},
                    {cx + bw, tail - 2}, {cx + bw + finSpan, tail + 2}, {cx + bw, tail - 14}};
    neonShape(p, fins, fin, 1.6f);
    Contour hull = {{cx, nose}, {cx + bw, nose + bw * 2.6f}, {cx + bw, tail}, {cx - bw, tail},
                    {cx - bw, nose + bw * 2.6f}};
    neonShape(p, hull, body, 1.8f, 0.9f);
    p.fillCircle({cx, nose + bw * 2.8f}, bw * 0.55f, Paint::solid(lighter(body, 0.8f)));
    Contour fl = {{cx - bw * 0.8f, tail}, {cx + bw * 0.8f, tail}, {cx, static_cast<float>(h) - 2}};
    p.fillPolygon(fl, Paint::linear({cx, tail}, lighter(fin, 0.9f), {cx, h - 2.f}, withAlpha(fin, 0)));
    // A zero alpha means no warhead. The tip comes last, over the hull, and is narrower than it:
    // 0.8 of `bw` at its base where the hull is about 0.92, so a strip of body colour stays around
    // it.
    if (warhead.a > 0) {
      lightSpot(p, {cx, nose + bw * 1.6f}, w * 0.5f, warhead, 1.f);
      Contour tip = {{cx, nose}, {cx + bw * 0.8f, nose + bw * 2.4f}, {cx - bw * 0.8f, nose + bw * 2.4f}};
      p.fillPolygon(tip, Paint::linear({cx, nose}, kWhite, {cx, nose + bw * 2.4f}, lighter(warhead, 0.5f)));
    }
  });
}

Image spikyBall(int size, Color col, int spikes, bool mine) {
  return glowing(size, size, 2.5f, 1.1f, [&](Painter& p) {
    Vec2 c{size * 0.5f, size * 0.5f};
    // At size 40 the ball's radius is 12 and its spikes reach 16.56, which leaves about 3.4 pixels
    // for the glow.
    float r = size * 0.30f;
    neonShape(p, star(c, r * 1.38f, r, spikes, 0), col, 2.f);
    p.fillCircle(c, r * 0.55f, Paint::radial(c, r * 0.55f, lighter(col, 0.9f), col));
    if (mine) {
      for (int i = 0; i < 4; ++i)
        p.fillCircle(c + dirDeg(i * 90.f + 45) * (r * 0.72f), 1.8f, Paint::solid(kWhite));
    }
  });
}

Image plainBomb(int size) {
  return glowing(size, size, 2.5f, 1.f, [&](Painter& p) {
    // The centre sits below the middle to make room for the fuse. At size 40 the spark's light
    // reaches up to y 1.16; with the bomb centred at 20 it would be cut by the top edge.
    Vec2 c{size * 0.5f, size * 0.56f};
    float r = size * 0.28f;
    p.fillCircle(c, r, Paint::radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.3f, lighter(kOrange, 0.6f),
                                     darker(kOrange, 0.5f)));
    neonRing(p, c, r, kOrange, 2);
    p.line({c.x + r * 0.5f, c.y - r * 0.8f}, {c.x + r * 0.9f, c.y - r * 1.35f}, 2.2f, Paint::solid(kSteel));
    lightSpot(p, {c.x + r * 0.95f, c.y - r * 1.45f}, 5, kYellow, 1);
  });
}

// Six-frame blast: hot core blooms out, ring expands, everything fades.
Image bombBlast(int frame) {
  // `frame` runs from 0 to 5, so `t` covers 0 to 1. Each frame seeds its own Rng, so the sparks
  // differ from frame to frame but come out the same on every run.
  float t = frame / 5.f;
  Rng rng(40 + frame);
  return glowing(64, 64, 3, 1.1f, [&](Painter& p) {
    Vec2 c{32, 32};
    // The square root makes the blast open fast and then slow down: the radius is 8, then about
    // 16.9 in the second frame, and 28 in the last.
    float r = 8 + 20 * std::sqrt(t);
    float fade = 1 - t * 0.85f;
    lightSpot(p, c, r + 6, mix(kWhite, kOrange, t), fade);
    // The core shrinks while the ring grows, from radius 6.6 to 1; the added 1 keeps a dot in the
    // last frame.
    p.fillCircle(c, r * (1 - t) * 0.7f + 1, Paint::solid(withAlpha(mix(kWhite, kAmber, t), fade)));
    neonRing(p, c, r, withAlpha(mix(kAmber, kRed, t), fade), 3.5f - 2.5f * t);
    for (int i = 0; i < 10; ++i) {
      Vec2 d = dirDeg(rng.range(0, 360));
      float len = r * rng.range(0.6f, 1.1f);
      p.line(c + d * (len * 0.5f), c + d * len, 1.6f, Paint::solid(withAlpha(kYellow, fade)));
    }
  });
}

Image mineFlash(int frame) {
  // Only the middle frame is at full strength, so the sequence pulses dim, bright, dim while the
  // ring widens from 9 to 12 to 15.
  float k = frame == 1 ? 1.f : 0.45f;
  return glowing(48, 48, 3, 1.2f, [&](Painter& p) {
    Vec2 c{24, 24};
    lightSpot(p, c, 20, kRed, k);
    neonRing(p, c, 9 + frame * 3.f, withAlpha(mix(kRed, kWhite, k * 0.6f), k), 2.5f);
    p.fillCircle(c, 5, Paint::solid(withAlpha(kWhite, k)));
  });
}

// The special skill: a shockwave of white and cyan that fills the frame by frame 6.
Image skillBlast(int frame) {
  const int size = 400;
  // Counting from frame + 1 skips the empty start: the first frame already has a radius of about
  // 101, and the last reaches 190 of the 200 available.
  float t = (frame + 1) / 6.f;
  Rng rng(900 + frame);
  return glowing(size, size, 6, 1.0f, [&](Painter& p) {
    Vec2 c{size * 0.5f, size * 0.5f};
    float r = 40 + 150 * std::sqrt(t);
    // Full strength through frame 3, then 0.7 and 0.4 for the last two.
    float fade = frame < 4 ? 1.f : 1.f - (frame - 3) * 0.3f;
    // Hollow shock front: clear in the middle, bright towards the rim.
    p.setBlend(Blend::Add);
    p.fillCircle(c, r, Paint::radial(c, r, withAlpha(kCyan, 0), withAlpha(kCyan, 0.3f * fade)));
    p.setBlend(Blend::Over);
    neonRing(p, c, r, withAlpha(kCyan, fade), 10 - 5 * t);
    neonRing(p, c, r * 0.72f, withAlpha(kViolet, 0.7f * fade), 5 - 2 * t);
    for (int i = 0; i < 36; ++i) {
      // Streaks stand 10 degrees apart with a jitter under 4 either way, so neighbours never cross
      // or leave a large hole.
      Vec2 d = dirDeg(i * 10.f + rng.range(-4, 4));
      // Inner ends stay below 0.8 of the radius and outer ends start at 0.9, so no streak
      // collapses. The longest reaches 1.05 x 190 = 199.5, still inside the frame.
      float a = r * rng.range(0.35f, 0.8f), b = r * rng.range(0.9f, 1.05f);
      p.line(c + d * a, c + d * b, rng.range(1.5f, 3.5f), Paint::solid(withAlpha(lighter(kCyan, 0.6f), 0.8f * fade)));
    }
    // The added 0.1 keeps some light in the centre on the last frame, where 1 - t is zero.
    lightSpot(p, c, r * 0.6f, kWhite, 0.7f * (1 - t) + 0.1f);
  });
}
}  // namespace

void makePlayerWeapons(Output& out) {
  SpriteSheet bullets("VQSpriteSheet/pbullet.plist", "VQSpriteSheet/pbullet.pvr.ccz");
  bullets.add("pbullet_ro03_08.png", bolt(14, 44, kCyan, false));
  bullets.add("pbullet_ro04_03.png", bolt(16, 40, kAmber, true));
  bullets.add("pbullet_bo04_03.png", bolt(18, 36, kViolet, true));
  bullets.write(out);

  SpriteSheet missiles("VQSpriteSheet/pmissile.plist", "VQSpriteSheet/pmissile.pvr.ccz");
  // The first three missiles pass no warhead colour and so rely on the default.
  missiles.add("missile6_o02.png", missile(28, 96, kYellow, kAmber, 6));
  missiles.add("missile5_o1.png", missile(28, 96, kLime, kGreen, 6));
  missiles.add("missile6_o1.png", missile(28, 96, lighter(kYellow, 0.5f), kOrange, 6));
  // Enemy missiles: each kind its own hot hue and fin span, all with a glowing warhead.
  missiles.add("missile7_o01.png", missile(32, 96, kOrange, kRed, 7, kRed));
  missiles.add("missile41_o1.png", missile(20, 90, kMagenta, kPink, 3, kMagenta));
  missiles.add("missile8_o01.png", missile(30, 96, kRed, hex(0xff2a55), 7, kAmber));
  missiles.add("missile9_o01.png", missile(30, 90, kViolet, kMagenta, 6, kPink));
  missiles.write(out);

  SpriteSheet bombs("VQSpriteSheet/specb.plist", "VQSpriteSheet/specb.pvr.ccz");
  bombs.add("bombback03_o01.png", spikyBall(40, kCyan, 8, false));
  bombs.add("bombback05_o5_01.png", spikyBall(40, kRed, 6, true));
  bombs.add("bomb1_o01.png", plainBomb(40));
  // Drawing counts from 0 while frame names count from 01, hence the i + 1 here and in the loops
  // below.
  for (int i = 0; i < 6; ++i) bombs.add(frameName("bombback01_expo%02d.png", i + 1), bombBlast(i));
  for (int i = 0; i < 3; ++i) bombs.add(frameName("bomb05_f01_o%02d.png", i + 1), mineFlash(i));
  bombs.write(out);

  SpriteSheet skill("VQSpriteSheet/specski.plist", "VQSpriteSheet/specski.pvr.ccz");
  for (int i = 0; i < 6; ++i) skill.add(frameName("specskill02_o%02d.png", i + 1), skillBlast(i));
  skill.write(out);
}

}  // namespace assetgen
