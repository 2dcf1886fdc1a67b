// The ten bonus items (pbonusitem): each a glowing badge with its own outline, colour and
// symbol, so the player can tell a repair from a weapon unlock at a glance.
#include <cmath>

#include "Generate.h"
#include "art/Style.h"
#include "core/SpriteSheet.h"

namespace assetgen {

namespace {
using namespace palette;
constexpr int kSize = 80;
const Vec2 kC{40, 40};

Image badge(Color col, const Contour& frame, const std::function<void(Painter&)>& symbol) {
  return glowing(kSize, kSize, 3.5f, 1.2f, [&](Painter& p) {
    neonShape(p, frame, col, 4, 0.7f);
    symbol(p);
  });
}

void chevron(Painter& p, float y, float w, Color col) {
  neonPolyline(p, {{kC.x - w, y + w * 0.7f}, {kC.x, y}, {kC.x + w, y + w * 0.7f}}, col, 5);
}
}  // namespace

void makeBonusItems(Output& out) {
  SpriteSheet items("VQSpriteSheet/pbonusitem.plist", "VQSpriteSheet/pbonusitem.pvr.ccz");
  // Weapon level up: green hexagon with rising chevrons.
  items.add("bulletlevel01o1.png", badge(kGreen, regularPolygon(kC, 33, 6, 0), [](Painter& p) {
    chevron(p, 22, 15, lighter(kGreen, 0.4f));
    chevron(p, 36, 15, lighter(kGreen, 0.4f));
    chevron(p, 50, 15, lighter(kGreen, 0.4f));
  }));
  // Fan shot: cyan circle with three spreading rays.
  items.add("itembultype02o1.png", badge(kCyan, regularPolygon(kC, 33, 20, 0), [](Painter& p) {
    for (float a : {-38.f, 0.f, 38.f}) {
      Vec2 tip = Vec2{40, 60} + dirDeg(a) * 32;
      neonLine(p, {40, 60}, tip, kWhite, 3.5f);
      p.fillCircle(tip, 5, Paint::solid(lighter(kCyan, 0.7f)));
    }
  }));
  // Three-way shot: blue trident.
  items.add("itembultype03o1.png", badge(kBlue, regularPolygon(kC, 33, 8, 22.5f), [](Painter& p) {
    Color c = lighter(kBlue, 0.6f);
    neonLine(p, {40, 62}, {40, 18}, c, 5);
    neonPolyline(p, {{22, 24}, {22, 40}, {58, 40}, {58, 24}}, c, 5);
  }));
  // Bomb launcher: orange rounded square with a bomb.
  items.add("itembackbomb01o1.png",
            badge(kOrange, Painter::roundRectContour(8, 8, 64, 64, 14), [](Painter& p) {
              p.fillCircle({38, 44}, 14, Paint::radial({34, 40}, 16, lighter(kOrange, 0.8f), kOrange));
              neonLine(p, {46, 33}, {54, 22}, kSteel, 3.5f);
              lightSpot(p, {55, 20}, 7, kYellow, 1);
            }));
  // Four-way shot: gold diamond with a cross of arrows.
  items.add("itembultype12o1.png", badge(kAmber, regularPolygon(kC, 36, 4, 0), [](Painter& p) {
    Color c = lighter(kAmber, 0.6f);
    for (int i = 0; i < 4; ++i) {
      Vec2 d = dirDeg(i * 90.f), n = dirDeg(i * 90.f + 90);
      Vec2 tip = kC + d * 22;
      neonLine(p, kC, tip, c, 4);
      neonPolyline(p, {tip - d * 7 + n * 6, tip, tip - d * 7 - n * 6}, c, 4);
    }
  }));
  // Full circle shot: violet star burst.
  items.add("itembultype13o1.png", badge(kViolet, regularPolygon(kC, 33, 20, 0), [](Painter& p) {
    neonShape(p, star(kC, 24, 10, 8, 0), lighter(kViolet, 0.5f), 3, 0.9f);
    p.fillCircle(kC, 6, Paint::solid(kWhite));
  }));
  // Missile level: yellow rounded square with a missile.
  items.add("itemmissile01o1.png",
            badge(kYellow, Painter::roundRectContour(8, 8, 64, 64, 20), [](Painter& p) {
              p.push();
              p.translate(40, 40);
              p.rotate(35);
              Contour m = {{0, -24}, {6, -12}, {6, 12}, {13, 22}, {-13, 22}, {-6, 12}, {-6, -12}};
              neonShape(p, m, lighter(kYellow, 0.3f), 3, 0.9f);
              p.pop();
            }));
  // Repair: red circle with a white cross.
  items.add("itemrevive01o1.png", badge(kRed, regularPolygon(kC, 33, 24, 0), [](Painter& p) {
    Contour plus = {{33, 16}, {47, 16}, {47, 33}, {64, 33}, {64, 47}, {47, 47},
                    {47, 64}, {33, 64}, {33, 47}, {16, 47}, {16, 33}, {33, 33}};
    neonShape(p, plus, lighter(kRed, 0.8f), 3, 0.95f);
  }));
  // Shield: blue-teal shield outline.
  items.add("itemshield01o1.png", badge(kTeal, regularPolygon(kC, 33, 24, 0), [](Painter& p) {
    Contour s = {{40, 14}, {62, 22}, {60, 44}, {40, 66}, {20, 44}, {18, 22}};
    neonShape(p, s, lighter(kTeal, 0.3f), 4, 0.6f);
    neonLine(p, {40, 22}, {40, 56}, kWhite, 3);
  }));
  // Special-skill charge: magenta ring with a white four-point star.
  items.add("itemspecbomb01o1.png", badge(kMagenta, regularPolygon(kC, 34, 24, 0), [](Painter& p) {
    neonRing(p, kC, 22, lighter(kMagenta, 0.3f), 3);
    neonShape(p, star(kC, 20, 6, 4, 0), kWhite, 2, 0.95f);
  }));
  items.write(out);
}

}  // namespace assetgen
