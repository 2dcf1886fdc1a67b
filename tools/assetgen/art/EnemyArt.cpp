// Enemy ship sheets: the five flock ships, the spinner's animation and the flock arrow
// (normalship); the elites, formation ships, turret guns, turret platform, warning marker and
// elite arrow (elites). Every ship points up; each kind has its own outline and colour.
#include <cmath>
#include <initializer_list>

#include "Generate.h"
#include "art/Style.h"
#include "core/SpriteSheet.h"

namespace assetgen {

namespace {
using namespace palette;

// `half` is one side of the outline, from nose to tail, in frame pixels; mirrorX adds the other
// side about x = size / 2. The outlines passed here start and end on that axis, so the two sides
// meet without a gap. `under` paints before the hull and `extra` after it; either may be left
// empty, which the tests below allow for.
Image ship(int size, Color col, const Contour& half, const std::function<void(Painter&)>& extra = {},
           const std::function<void(Painter&)>& under = {}) {
  return glowing(size, size, 3, 1.1f, [&](Painter& p) {
    if (under) under(p);
    neonShape(p, mirrorX(half, size * 0.5f), col, size < 64 ? 2.6f : 3.2f);
    if (extra) extra(p);
  });
}

// Engine glows at the rear of a ship, drawn before the hull so the hull sits over their roots.
void engines(Painter& p, std::initializer_list<float> xs, float y, Color col) {
  // Callers pass the x positions as pairs about the ship's axis, such as 37 and 51 around 44,
  // because nothing here mirrors them.
  for (float x : xs) {
    lightSpot(p, {x, y}, 9, col, 0.9f);
    p.fillEllipse({x, y}, 3.2f, 4.5f, Paint::radial({x, y}, 4.5f, kWhite, col));
  }
}

Image arrow(int size, Color col) {
  return glowing(size, size, 2.5f, 1.2f, [&](Painter& p) {
    // The outline is laid out on a 32-unit grid and scaled to the frame: at size 40, s is 1.25 and
    // the tip lands at (20, 3.75). The stroke scales too, so both arrow sizes keep the same
    // proportions.
    float s = size / 32.f;
    Contour a = {{16 * s, 3 * s}, {28 * s, 24 * s}, {16 * s, 18 * s}, {4 * s, 24 * s}};
    neonShape(p, a, col, 2.2f * s, 0.9f);
  });
}

// Four equal blades make the picture repeat every 90 degrees, so an animation needs to cover only
// a quarter turn. The core is drawn last, after the rotation is undone, and covers the blade
// roots.
Image spinner(float deg) {
  return glowing(56, 56, 3, 1.1f, [&](Painter& p) {
    Vec2 c{28, 28};
    p.push();
    p.translate(28, 28);
    p.rotate(deg);
    std::vector<Contour> blades;
    for (int i = 0; i < 4; ++i) {
      // The inner push and pop make each blade turn from `deg` alone; without them the angles
      // would add up from blade to blade. Blade points are relative to the pivot, with negative y
      // pointing outward.
      p.push();
      p.rotate(i * 90.f);
      Contour b = {{-4, -6}, {2, -24}, {10, -20}, {6, -6}};
      neonShape(p, b, kYellow, 2.4f);
      p.pop();
    }
    p.pop();
    energyBall(p, c, 7, kAmber);
  });
}

// Turret gun pointing up about a pivot at pivotY: armoured housing ring, barrels with a bright
// muzzle, a hot core. Each type has its own colour, barrel count and housing.
Image turretGun(int w, int h, float pivotY, Color col, float barrelW, int barrels, int housingSides) {
  return glowing(w, h, 2.5f, 1.1f, [&](Painter& p) {
    float cx = w * 0.5f, r = w * 0.3f;
    for (int i = 0; i < barrels; ++i) {
      // A single barrel sits on the axis. Two are set evenly about it: with barrelW 6 the offsets
      // are -4.8 and 4.8. The formula centres no other count, so more barrels would need a
      // different one.
      float off = barrels == 1 ? 0 : (i - 0.5f) * barrelW * 1.6f;
      // The barrel widens from half of barrelW on each side at the muzzle to 0.7 at the pivot. Its
      // lower end is covered by the housing, which is drawn after the loop.
      Contour b = {{cx + off - barrelW * 0.5f, 6}, {cx + off + barrelW * 0.5f, 6},
                   {cx + off + barrelW * 0.7f, pivotY}, {cx + off - barrelW * 0.7f, pivotY}};
      neonShape(p, b, lighter(col, 0.3f), 2);
      // Cooling rings along the barrel.
      for (float t : {0.35f, 0.6f}) {
        // `t` runs from muzzle to pivot: with pivotY 46.4 the rings lie at about y = 20.1 and
        // 30.2. Their half width of 0.65 barrelW is slightly more than the barrel's there (0.57
        // and 0.62), so the ends stick out.
        float y = 6 + (pivotY - 6) * t;
        p.line({cx + off - barrelW * 0.65f, y}, {cx + off + barrelW * 0.65f, y}, 1.6f, Paint::solid(withAlpha(col, 0.9f)));
      }
      lightSpot(p, {cx + off, 7}, barrelW * 1.4f, col, 0.9f);
      p.fillCircle({cx + off, 7}, barrelW * 0.45f, Paint::solid(kWhite));
    }
    // Turning the polygon by 180 / housingSides is half the angle between two corners: 30 degrees
    // for six sides, 45 for four. The octagon on top uses the same rule with 22.5.
    neonShape(p, regularPolygon({cx, pivotY}, r * 1.12f, housingSides, 180.f / housingSides), mix(col, kSteel, 0.4f), 2.2f, 0.9f);
    neonShape(p, regularPolygon({cx, pivotY}, r * 0.8f, 8, 22.5f), col, 2.4f, 0.9f);
    energyBall(p, {cx, pivotY}, r * 0.38f, col);
    lightSpot(p, {cx, pivotY}, r, col, 0.6f);
  });
}
}  // namespace

// Builds two sheets one after the other, each filled completely before its write. The shapes are
// given in pixels of their own frame, so changing a frame size means moving its points, axis and
// details as well.
void makeEnemies(Output& out) {
  SpriteSheet flock("VQSpriteSheet/normalship.plist", "VQSpriteSheet/normalship.pvr.ccz");
  flock.add("plane_no01.png", ship(56, kRed, {{28, 5}, {23, 20}, {7, 44}, {14, 51}, {22, 43}, {24, 50}, {28, 46}},
                                  [](Painter& p) { neonLine(p, {28, 8}, {28, 30}, kWhite, 1.6f); }));
  flock.add("plane_no02.png",
            ship(56, kOrange, {{28, 14}, {21, 5}, {13, 12}, {17, 22}, {8, 30}, {11, 45}, {20, 51}, {28, 47}},
                 [](Painter& p) { energyBall(p, {28, 32}, 6, kAmber); }));
  flock.add("plane_no042.png", ship(56, kLime, {{28, 3}, {24, 26}, {11, 52}, {28, 43}},
                                    [](Painter& p) { neonLine(p, {28, 12}, {28, 38}, kWhite, 1.4f); }));
  flock.add("plane_no052.png",
            ship(56, kViolet, {{28, 17}, {23, 5}, {18, 17}, {7, 23}, {9, 42}, {20, 52}, {28, 48}},
                 [](Painter& p) { energyBall(p, {28, 33}, 6.5f, kMagenta); }));
  flock.add("plane_no08.png", spinner(0));
  // Eight steps of 11.25 degrees end at 78.75; the next would be 90, which looks like 0, so the
  // loop closes without a jump. The first frame is the same picture as plane_no08.png.
  for (int i = 0; i < 8; ++i) flock.add(frameName("plane_no08_o%d.png", i + 1), spinner(i * 11.25f));
  flock.add("arraw_o52.png", arrow(32, kRed));
  flock.write(out);

  SpriteSheet elites("VQSpriteSheet/elites.plist", "VQSpriteSheet/elites.pvr.ccz");
  Color crimson = hex(0xff2a6a);
  elites.add("plane_eo062.png",
             ship(88, crimson, {{44, 4}, {38, 18}, {34, 34}, {12, 28}, {5, 44}, {29, 57}, {25, 75}, {36, 81}, {44, 70}},
                  [&](Painter& p) {
                    // Details are not mirrored as the hull is, so both sides are written out: x
                    // becomes 88 - x, and 34 and 14 turn into 54 and 74. Moving one line means
                    // moving its twin.
                    neonLine(p, {34, 36}, {14, 34}, lighter(crimson, 0.3f), 1.8f);
                    neonLine(p, {54, 36}, {74, 34}, lighter(crimson, 0.3f), 1.8f);
                    p.fillEllipse({44, 34}, 5, 10, Paint::solid(lighter(crimson, 0.85f)));
                  },
                  [&](Painter& p) { engines(p, {37, 51}, 80, kOrange); }));
  elites.add("plane_eo031.png", glowing(88, 88, 3, 1.1f, [](Painter& p) {
               Vec2 c{44, 46};
               for (int i = 0; i < 3; ++i) {
                 p.push();
                 p.translate(c.x, c.y);
                 // The offset of 60 puts the fins at 60, 180 and 300 degrees, leaving the top free
                 // for the gun. They are drawn before the disc, which hides their roots.
                 p.rotate(i * 120.f + 60);
                 neonShape(p, {{-6, -24}, {8, -40}, {10, -26}}, kMagenta, 2.4f);
                 p.pop();
               }
               neonShape(p, regularPolygon(c, 26, 16, 0), kViolet, 3.2f);
               // The disc's top edge is near y = 20, so a barrel reaching down to 24 overlaps it
               // and shows no gap.
               neonShape(p, {{40, 8}, {48, 8}, {50, 24}, {38, 24}}, lighter(kViolet, 0.3f), 2.4f);
               neonRing(p, c, 15, kMagenta, 2.4f);
               energyBall(p, c, 7, kMagenta);
             }));
  elites.add("plane_eo071.png",
             ship(100, kBlue, {{50, 8}, {42, 22}, {38, 40}, {8, 56}, {6, 70}, {30, 72}, {36, 90}, {50, 82}},
                  [](Painter& p) {
                    neonShape(p, {{44, 30}, {56, 30}, {58, 62}, {42, 62}}, kCyan, 2, 0.8f);
                    energyBall(p, {22, 64}, 4.5f, kCyan);
                    energyBall(p, {78, 64}, 4.5f, kCyan);
                  },
                  [](Painter& p) { engines(p, {38, 62}, 90, kBlue); }));
  elites.add("plane_eo084.png",
             ship(88, kGreen, {{44, 26}, {38, 22}, {33, 4}, {28, 22}, {26, 44}, {8, 62}, {12, 72}, {30, 66}, {36, 80}, {44, 76}},
                  [](Painter& p) {
                    neonLine(p, {33, 8}, {33, 28}, kWhite, 1.6f);
                    neonLine(p, {55, 8}, {55, 28}, kWhite, 1.6f);
                    energyBall(p, {44, 50}, 7, kLime);
                  },
                  [](Painter& p) { engines(p, {36, 52}, 80, kGreen); }));
  elites.add("plane_eo091.png",
             ship(88, kOrange, {{44, 8}, {36, 14}, {28, 30}, {6, 50}, {10, 60}, {30, 56}, {38, 76}, {44, 70}},
                  [](Painter& p) {
                    neonLine(p, {28, 34}, {12, 52}, kAmber, 1.8f);
                    neonLine(p, {60, 34}, {76, 52}, kAmber, 1.8f);
                    p.fillEllipse({44, 32}, 5, 9, Paint::solid(lighter(kAmber, 0.8f)));
                  },
                  [](Painter& p) { engines(p, {38, 50}, 76, kAmber); }));
  elites.add("plane_eo061.png", ship(64, kLime, {{32, 6}, {22, 24}, {6, 46}, {16, 52}, {32, 38}}));
  elites.add("plane_eo032.png", ship(64, kPink, {{32, 4}, {14, 32}, {32, 60}},
                                     [](Painter& p) { energyBall(p, {32, 32}, 7, kPink); }));
  // The pivot is written as the frame height less the share below it: 80 - 0.42 * 80 gives pivotY
  // 46.4.
  elites.add("turret03_2_o1.png", turretGun(64, 80, 80 - 0.42f * 80, kBlue, 8, 1, 6));
  elites.add("turret02_1_o1.png", glowing(72, 72, 2.5f, 1.1f, [](Painter& p) {
               neonShape(p, Painter::roundRectContour(14, 14, 44, 48, 8), kRed, 2.8f, 0.9f);
               for (int i = 0; i < 4; ++i) {
                 // The remainder picks the column and the integer division the row, giving centres
                 // at x 22 or 50 and y 24 or 44. The division must stay in integers, or the second
                 // and fourth tubes would slip half a row down.
                 float x = 22 + (i % 2) * 28.f, y = 24 + (i / 2) * 20.f;
                 p.fillCircle({x, y}, 5, Paint::solid(darker(kRed, 0.2f)));
                 neonRing(p, {x, y}, 5, kOrange, 1.8f);
               }
               neonShape(p, {{30, 4}, {42, 4}, {44, 14}, {28, 14}}, kOrange, 2);
             }));
  elites.add("turret05_o2.png", turretGun(56, 112, 112 - 0.26f * 112, hex(0xff3070), 10, 1, 4));
  elites.add("boss_e04_neck2_o1.png", glowing(56, 120, 3, 1.0f, [](Painter& p) {
               for (int i = 0; i < 5; ++i) {
                 // Segments start every 21 px and are 20 px tall, leaving a 1 px seam; the last
                 // runs from 92 to 112, inside the 120 px frame. The half width shrinks from 18 to
                 // 12, so the neck tapers downward.
                 float y = 8 + i * 21.f, w = 18 - i * 1.5f;
                 neonShape(p, {{28 - w, y + 4}, {28, y}, {28 + w, y + 4}, {28 + w - 3, y + 20}, {28 - w + 3, y + 20}},
                           i == 0 ? kRed : kSteel, 2.2f, 0.9f);
               }
               energyBall(p, {28, 16}, 5, kRed);
             }));
  elites.add("turret06_2_o1.png", turretGun(64, 80, 80 - 0.4f * 80, kViolet, 6, 2, 5));
  elites.add("turret_platform_o2.png", glowing(120, 120, 4, 0.8f, [](Painter& p) {
               Vec2 c{60, 60};
               neonShape(p, regularPolygon(c, 52, 6, 30), kSteel, 4, 0.85f);
               neonShape(p, regularPolygon(c, 34, 6, 30), withAlpha(kBlue, 0.9f), 3, 0.6f);
               // Radius 44 places the bolts between the inner hexagon at 34 and the outer one at
               // 52.
               for (int i = 0; i < 6; ++i) p.fillCircle(c + dirDeg(i * 60.f) * 44, 3.5f, Paint::solid(kAmber));
             }));
  // The warning marker of a coming formation or boss: a hot double chevron with a white core,
  // the brightest thing on the grid for its two seconds.
  elites.add("bgdirnote_5_o1.png", glowing(48, 40, 3, 1.6f, [](Painter& p) {
               // The light goes down first so both chevrons stay crisp on top of it. The upper
               // one's notch is at y = 17 and the lower one's tip at y = 20, which keeps them
               // apart as two marks.
               lightSpot(p, {24, 20}, 22, kOrange, 0.7f);
               neonShape(p, {{24, 2}, {45, 26}, {37, 31}, {24, 17}, {11, 31}, {3, 26}}, kAmber, 2.6f, 1.f);
               neonShape(p, {{24, 20}, {38, 36}, {31, 38}, {24, 31}, {17, 38}, {10, 36}}, kRed, 2.2f, 1.f);
               p.line({24, 6}, {24, 14}, 2.4f, Paint::solid(kWhite));
             }));
  elites.add("arraw_o621.png", arrow(40, kOrange));
  elites.write(out);
}

}  // namespace assetgen
