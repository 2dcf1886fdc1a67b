// Screen controls and HUD art: the joystick bases and thumb, pause, skill and weapon buttons,
// the HP bar and its outline (uictrl); the peffect glow sheet; the two digit character maps;
// the boss HP bar fill and frame images.
#include <cmath>

#include "Generate.h"
#include "art/Style.h"
#include "core/BitmapFont.h"
#include "core/CharMap.h"
#include "core/SpriteSheet.h"

namespace assetgen {

namespace {
using namespace palette;

// `aim` picks the look: four ticks set diagonally and an inner ring, or four outward chevrons on
// the axes.
Image stickBase(Color col, bool aim) {
  return glowing(120, 120, 3.5f, 1.0f, [&](Painter& p) {
    Vec2 c{60, 60};
    // Radius 54 in a half-size of 60 leaves 6 pixels for the rim's outer half and the glow; a
    // larger disc would have its halo cut off.
    p.fillCircle(c, 54, Paint::radial(c, 54, withAlpha(darker(col, 0.3f), 0.25f), withAlpha(darker(col, 0.4f), 0.5f)));
    neonRing(p, c, 54, col, 3.5f);
    p.ring(c, 40, 1.5f, Paint::solid(withAlpha(col, 0.35f)));
    // One mark is drawn at the top and turned about the centre: to 0, 90, 180 and 270 degrees, or
    // 45, 135, 225 and 315 when aiming. The push and pop keep each turn from adding to the one
    // before.
    for (int i = 0; i < 4; ++i) {
      p.push();
      p.translate(60, 60);
      p.rotate(i * 90.f + (aim ? 45 : 0));
      if (aim) {
        neonLine(p, {0, -50}, {0, -36}, col, 3);
      } else {
        neonPolyline(p, {{-8, -38}, {0, -47}, {8, -38}}, col, 3.5f);
      }
      p.pop();
    }
    if (aim) p.ring(c, 18, 2, Paint::solid(withAlpha(col, 0.6f)));
  });
}

Image thumb() {
  return glowing(68, 68, 3, 0.9f, [](Painter& p) {
    Vec2 c{34, 34};
    // The gradient's centre sits up and left of the disc's, at {28, 27} against {34, 34}, which
    // makes the thumb look domed.
    p.fillCircle(c, 28, Paint::radial({28, 27}, 34, withAlpha(hex(0xe8f4ff), 0.9f), withAlpha(hex(0x4a6a9a), 0.75f)));
    p.ring(c, 28, 2.5f, Paint::solid(kWhite));
    p.ring(c, 17, 1.5f, Paint::solid(withAlpha(kWhite, 0.5f)));
  });
}

// Disc, rim and glow scale with `size`: 112 gives a radius of 49.28, a rim of 5.04 and a glow of
// 3.92. Pressing brightens the fill, rim, icon colour and glow. The icon is drawn last, in the
// picture's own pixels, and is not told the size, so each callback must already fit it.
Image roundButton(int size, Color col, bool pressed, const std::function<void(Painter&, Color)>& icon) {
  return glowing(size, size, size * 0.035f, pressed ? 1.5f : 1.0f, [&](Painter& p) {
    Vec2 c{size * 0.5f, size * 0.5f};
    float r = size * 0.44f;
    Color fill = pressed ? withAlpha(darker(col, 0.6f), 0.9f) : withAlpha(darker(col, 0.25f), 0.78f);
    p.fillCircle(c, r, Paint::radial(c, r, fill, withAlpha(darker(col, 0.15f), 0.85f)));
    neonRing(p, c, r, pressed ? lighter(col, 0.5f) : col, size * 0.045f);
    icon(p, pressed ? kWhite : lighter(col, 0.45f));
  });
}

void burstIcon(Painter& p, Color c, float size) {
  Vec2 ctr{size * 0.5f, size * 0.5f};
  neonShape(p, star(ctr, size * 0.28f, size * 0.1f, 8, 0), c, size * 0.03f, 0.9f);
  p.fillCircle(ctr, size * 0.07f, Paint::solid(kWhite));
}

void cycleIcon(Painter& p, Color c, float size) {
  Vec2 ctr{size * 0.5f, size * 0.5f};
  float r = size * 0.24f, w = size * 0.06f;
  // The two arcs leave gaps of 40 degrees, from 160 to 200 and from 340 to 20, which the arrow
  // heads below fill.
  p.arc(ctr, r, w, 20, 160, Paint::solid(c));
  p.arc(ctr, r, w, 200, 340, Paint::solid(c));
  for (float a : {160.f, 340.f}) {
    // `along` is the tangent at the arc's end, so the head points on round the circle. At size 112
    // it is about 14.8 long in a gap of about 18.8, so it stops short of the other arc.
    Vec2 tip = ctr + dirDeg(a) * r, along = dirDeg(a + 90);
    Contour head = {tip + along * (w * 2.2f), tip + dirDeg(a) * (w * 1.8f), tip - dirDeg(a) * (w * 1.8f)};
    p.fillPolygon(head, Paint::solid(c));
  }
  p.fillCircle(ctr, w * 0.9f, Paint::solid(c));
}

// Seven-segment digits: segments a..g, bit 0 = a.
Image segmentDigit(int d, int w, int h, Color col) {
  static const int kSegs[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  return glowing(w, h, 1.5f, 1.0f, [&](Painter& p) {
    // `g` shortens each segment at both ends so that neighbours stay apart. At 18 x 26 the
    // verticals stand at x 4 and 14, and the top bar runs from 5.6 to 12.4.
    float l = 4, r = w - 4.f, t = 3, m = h * 0.5f, b = h - 3.f, sw = 3.2f, g = 1.6f;
    Vec2 seg[7][2] = {{{l + g, t}, {r - g, t}}, {{r, t + g}, {r, m - g}}, {{r, m + g}, {r, b - g}},
                      {{l + g, b}, {r - g, b}}, {{l, m + g}, {l, b - g}}, {{l, t + g}, {l, m - g}},
                      {{l + g, m}, {r - g, m}}};
    for (int s = 0; s < 7; ++s) {
      // Bit s of the mask lights seg[s], so the order of `seg` and the bits of kSegs must change
      // together. `d` must be 0 to 9, as it indexes the table directly.
      bool on = kSegs[d] & (1 << s);
      p.line(seg[s][0], seg[s][1], sw, Paint::solid(on ? col : withAlpha(col, 0.0f)));
      if (on) p.line(seg[s][0], seg[s][1], sw * 0.4f, Paint::solid(lighter(col, 0.8f)));
    }
  });
}

Image fontDigit(int d, int w, int h, Color col) {
  return glowing(w, h, 1.5f, 1.1f, [&](Painter& p) {
    float px = 3.4f;
    // Centres a cell of 5 x 7 font pixels: at 22 x 30 it is 17 x 23.8, which starts at x 2.5 and y
    // 3.1. Adding `d` to '0' gives a digit only for 0 to 9.
    drawText(p, (w - 5 * px) * 0.5f, (h - 7 * px) * 0.5f, std::string(1, static_cast<char>('0' + d)), px,
             Paint::linear({0, 0}, lighter(col, 0.6f), {0, static_cast<float>(h)}, col), FontStyle::Strokes);
  });
}
}  // namespace

void makeUiControls(Output& out) {
  SpriteSheet ui("VQSpriteSheet/uictrl.plist", "VQSpriteSheet/uictrl.png");
  ui.add("joystick_base02_o03.png", stickBase(kCyan, false));
  ui.add("joystick_base03_o03.png", stickBase(kOrange, true));
  ui.add("joystick_thumb02_68xo01.png", thumb());
  // Both icons are laid out for a 64-pixel button. The bars span 22 to 29 and 35 to 42, symmetric
  // about 32; at another size they would sit off centre.
  auto pauseIcon = [](Painter& p, Color c) {
    p.roundRect(22, 19, 7, 26, 2, Paint::solid(c));
    p.roundRect(35, 19, 7, 26, 2, Paint::solid(c));
  };
  // The corners' x values average 32, so the triangle's centre of mass, not its bounding box, is
  // on the button's centre.
  auto playIcon = [](Painter& p, Color c) { p.fillPolygon({{25, 18}, {46, 32}, {25, 46}}, Paint::solid(c)); };
  ui.add("btn_pauseo02.png", roundButton(64, kCyan, false, pauseIcon));
  ui.add("btn_playo02.png", roundButton(64, kCyan, true, playIcon));
  ui.add("hp_baro031.png", [] {
    Image img(200, 14);
    Painter p(img);
    p.fillRect(0, 0, 200, 14, Paint::linear({0, 0}, hex(0x20ff70), {200, 0}, hex(0xc8ff40)));
    p.fillRect(0, 2, 200, 3, Paint::solid(withAlpha(kWhite, 0.45f)));
    p.fillRect(0, 11, 200, 3, Paint::solid(withAlpha(hex(0x004020), 0.35f)));
    return img;
  }());
  // At 206 x 20 the outline is 3 pixels larger on each side than the 200 x 14 bar when the two are
  // centred on each other.
  ui.add("hp_baro04.png", glowing(206, 20, 1.5f, 0.8f, [](Painter& p) {
           p.strokeRoundRect(1.5f, 1.5f, 203, 17, 3, 2.2f, Paint::solid(kTeal));
         }));
  // The 112 inside the lambda must match the button size, because roundButton passes only the
  // painter and the colour.
  ui.add("btn_spec02_o1.png", roundButton(112, kMagenta, false, [](Painter& p, Color c) { burstIcon(p, c, 112); }));
  ui.add("btn_spec03_o1.png", roundButton(112, kMagenta, true, [](Painter& p, Color c) { burstIcon(p, c, 112); }));
  ui.add("btn_specRefresho1.png", [] {
    Image img(112, 112);
    Painter p(img);
    // Radius 50 is just over the 49.28 of a 112-pixel roundButton, so the shade reaches its rim.
    p.fillCircle({56, 56}, 50, Paint::solid(withAlpha(hex(0x050814), 0.72f)));
    return img;
  }());
  ui.add("btn_bulletChange02_o01.png", roundButton(112, kGreen, false, [](Painter& p, Color c) { cycleIcon(p, c, 112); }));
  ui.add("btn_bulletChange02_o02.png", roundButton(112, kGreen, true, [](Painter& p, Color c) { cycleIcon(p, c, 112); }));
  ui.write(out);

  SpriteSheet fx("VQSpriteSheet/peffect.plist", "VQSpriteSheet/peffect.png");
  fx.add("peffect_glow01.png", [] {
    Image img(32, 32);
    Painter p(img);
    p.fillCircle({16, 16}, 15, Paint::radial({16, 16}, 15, kWhite, withAlpha(kCyan, 0)));
    return img;
  }());
  fx.write(out);

  std::vector<Image> score, skill;
  // Digits are pushed in ascending order because writeCharMap gets '0' as the character of the
  // first picture; each set also keeps one cell size.
  for (int d = 0; d < 10; ++d) score.push_back(segmentDigit(d, 18, 26, hex(0x7ff4ff)));
  for (int d = 0; d < 10; ++d) skill.push_back(fontDigit(d, 22, 30, kAmber));
  writeCharMap(out, "VQSpriteSheet/num022.plist", "VQSpriteSheet/num022.png", score, '0');
  writeCharMap(out, "VQSpriteSheet/num02.plist", "VQSpriteSheet/num02.png", skill, '0');

  // Boss HP bar: fill and frame share one size, the fill inset so the frame's rim shows.
  Image fill(100, 12), frame(100, 12);
  {
    Painter p(fill);
    // The inset of 2 on every side leaves a 96 x 8 bar in the 100 x 12 picture.
    p.fillRect(2, 2, 96, 8, Paint::linear({2, 0}, hex(0xff2040), {98, 0}, hex(0xffa030)));
    p.fillRect(2, 3, 96, 2, Paint::solid(withAlpha(kWhite, 0.55f)));
    p.fillRect(2, 8, 96, 2, Paint::solid(withAlpha(hex(0x800818), 0.6f)));
    // Segment notches every tenth, so a shrinking bar reads as a count-down at a glance.
    for (int i = 1; i < 10; ++i) p.fillRect(2 + i * 9.6f - 0.5f, 2, 1, 8, Paint::solid(withAlpha(hex(0x300010), 0.7f)));
  }
  {
    Painter p(frame);
    p.roundRect(0.5f, 0.5f, 99, 11, 2, Paint::solid(withAlpha(hex(0x10060c), 0.75f)));
    p.strokeRoundRect(0.8f, 0.8f, 98.4f, 10.4f, 2, 1.4f, Paint::solid(hex(0xffd0a0)));
    p.strokeRoundRect(1.6f, 1.6f, 96.8f, 8.8f, 1.5f, 0.6f, Paint::solid(withAlpha(hex(0xff5030), 0.8f)));
  }
  out.writePng("VQSpriteSheet/hp_boss1o.png", fill);
  out.writePng("VQSpriteSheet/hp_boss2o.png", frame);
}

}  // namespace assetgen
