// The front-end sheet (menubgbtn021): menu and start-scene front pictures (with transparent
// windows for what moves behind them), the drifting back picture, button faces that carry the
// game's captions, icon buttons, ship-choice items, the arrow, unlock and back buttons, and the
// popup panel.
#include <cmath>

#include "Generate.h"
#include "art/Backdrop.h"
#include "art/Ships.h"
#include "art/Style.h"
#include "core/SpriteSheet.h"

namespace assetgen {

namespace {
using namespace palette;

// Caption holder: rounded neon plate; the game draws the caption over it.
Image face(int w, int h, Color col, bool pressed) {
  return glowing(w, h, 5, pressed ? 1.4f : 1.0f, [&](Painter& p) {
    // The plate stands 9 pixels in from every side, which leaves the halo room inside the image. A
    // 300 x 96 face gets a plate of 282 x 78 with a corner radius of 26.9, so the radius stays
    // under half the plate's height.
    float m = 9;
    Color fill = pressed ? withAlpha(darker(col, 0.7f), 0.92f) : withAlpha(darker(col, 0.25f), 0.82f);
    p.roundRect(m, m, w - 2 * m, h - 2 * m, h * 0.28f, Paint::linear({0, m}, fill, {0, h - m}, withAlpha(darker(col, 0.12f), 0.9f)));
    // Both strokes follow the same outline. The 4-pixel one has to come first, as the thin pale
    // one on top of it makes the bright core of the tube.
    p.strokeRoundRect(m, m, w - 2 * m, h - 2 * m, h * 0.28f, 4, Paint::solid(pressed ? lighter(col, 0.5f) : col));
    p.strokeRoundRect(m, m, w - 2 * m, h - 2 * m, h * 0.28f, 1.4f, Paint::solid(lighter(col, 0.8f)));
    // The sheen starts 0.3 h in from each side of the plate, a little more than the corner radius
    // of 0.28 h, so it never runs into the rounding. On a 300 x 96 face it spans x 37.8 to 262.2.
    p.fillRect(m + h * 0.3f, m + 5, w - 2 * m - h * 0.6f, 3, Paint::solid(withAlpha(kWhite, pressed ? 0.35f : 0.18f)));
  });
}

// The disc and rim are sized in real pixels from 'size', while the icon callback draws on a fixed
// 96-pixel grid centred on (48, 48). One icon function therefore serves any button size, and
// receives its colour rather than choosing it.
Image iconButton(int size, Color col, bool pressed, const std::function<void(Painter&, Color)>& icon) {
  return glowing(size, size, 4, pressed ? 1.5f : 1.0f, [&](Painter& p) {
    Vec2 c{size * 0.5f, size * 0.5f};
    // At 96 pixels the radius is 40.3, which leaves about 7.7 pixels to the image edge for the
    // outer half of the rim and the glow.
    float r = size * 0.42f;
    p.fillCircle(c, r, Paint::solid(pressed ? withAlpha(darker(col, 0.7f), 0.92f) : withAlpha(darker(col, 0.22f), 0.85f)));
    neonRing(p, c, r, pressed ? lighter(col, 0.5f) : col, size * 0.045f);
    p.push();
    // Only the icon is scaled: a 240-pixel button enlarges it by 2.5, line widths included. The
    // scale comes after the disc and ring, which already use 'size', and pop() undoes it.
    p.scale(size / 96.f);
    icon(p, pressed ? kWhite : lighter(col, 0.5f));
    p.pop();
  });
}

void questionIcon(Painter& p, Color c) {
  // Angles count clockwise from the top, so the hook starts at the left, passes over the top to
  // the right at 450 and goes 40 degrees further. It ends near (58, 46), where the next stroke
  // takes over at (56, 48).
  p.arc({48, 38}, 13, 7, 270, 450 + 40, Paint::solid(c));
  p.line({56, 48}, {48, 56}, 7, Paint::solid(c));
  p.line({48, 56}, {48, 60}, 7, Paint::solid(c));
  p.fillCircle({48, 72}, 4.5f, Paint::solid(c));
}

void envelopeIcon(Painter& p, Color c) {
  p.strokeRoundRect(24, 31, 48, 34, 4, 5, Paint::solid(c));
  p.polyline({{26, 34}, {48, 52}, {70, 34}}, 5, false, Paint::solid(c));
}

void shareNodesIcon(Painter& p, Color c) {
  Vec2 a{64, 28}, b{32, 48}, d{64, 68};
  p.line(a, b, 5, Paint::solid(c));
  p.line(b, d, 5, Paint::solid(c));
  // The dots are drawn after the links so that they cover the line ends.
  for (Vec2 v : {a, b, d}) p.fillCircle(v, 9, Paint::solid(c));
}

void shareArrowIcon(Painter& p, Color c) {
  // The tray is left open between x 38 and 58 on its top side; the arrow's shaft at x 48 rises
  // through that gap.
  p.polyline({{38, 40}, {28, 40}, {28, 70}, {68, 70}, {68, 40}, {58, 40}}, 5, false, Paint::solid(c));
  p.line({48, 58}, {48, 22}, 5, Paint::solid(c));
  p.polyline({{37, 33}, {48, 22}, {59, 33}}, 5, false, Paint::solid(c));
}

// Main-menu front: a title plate up top, corner brackets and side rails; the middle stays clear.
Image menuFront() {
  const int w = 1024, h = 768;
  return glowing(w, h, 6, 1.0f, [&](Painter& p) {
    // A hexagon symmetric about x 512, with its side points at 212 and 812. The rails below are
    // placed from the same centre, so moving or widening the plate means changing them too.
    Contour plate = {{262, 72}, {762, 72}, {812, 120}, {762, 168}, {262, 168}, {212, 120}};
    p.fillPolygon(plate, Paint::linear({0, 72}, withAlpha(hex(0x0c1030), 0.88f), {0, 168}, withAlpha(hex(0x1a0c30), 0.88f)));
    p.polyline(plate, 4, true, Paint::solid(kCyan));
    p.polyline(plate, 1.5f, true, Paint::solid(lighter(kCyan, 0.8f)));
    for (float s : {-1.f, 1.f}) {
      // Every horizontal offset is multiplied by s, which mirrors the rails. They run from 194 to
      // 52 on the left and from 830 to 972 on the right, starting 18 pixels outside the plate's
      // points.
      float x0 = 512 + s * 318, x1 = 512 + s * 460;
      p.line({x0, 120}, {x1, 120}, 3, Paint::solid(kMagenta));
      p.line({x0 + s * 20, 104}, {x1 - s * 30, 104}, 2, Paint::solid(withAlpha(kMagenta, 0.6f)));
      p.line({x0 + s * 20, 136}, {x1 - s * 30, 136}, 2, Paint::solid(withAlpha(kMagenta, 0.6f)));
    }
    for (int i = 0; i < 4; ++i) {
      // The low bit of i picks the side and the high bit the top or bottom, while dx and dy point
      // back into the picture. For i = 3 the corner is (1000, 744) and its arms reach (1000, 654)
      // and (910, 744).
      bool right = i % 2, bottom = i / 2;
      float x = right ? w - 24.f : 24, y = bottom ? h - 24.f : 24, dx = right ? -1.f : 1, dy = bottom ? -1.f : 1;
      neonPolyline(p, {{x, y + dy * 90}, {x, y}, {x + dx * 90, y}}, kCyan, 4);
      p.fillCircle({x + dx * 12, y + dy * 12}, 5, Paint::solid(kMagenta));
    }
    p.fillRect(0, h - 10.f, static_cast<float>(w), 10, Paint::linear({0, 0}, withAlpha(kViolet, 0.1f), {static_cast<float>(w), 0}, withAlpha(kCyan, 0.6f)));
    for (float s : {-1.f, 1.f}) p.line({512 + s * 250, 700}, {512 + s * 470, 700}, 2, Paint::solid(withAlpha(kViolet, 0.8f)));
  });
}

// Start/resume front: an info box at the top left, a frame round the ship choice, a base strip.
Image startFront() {
  const int w = 1024, h = 768;
  return glowing(w, h, 6, 1.0f, [&](Painter& p) {
    p.roundRect(36, 40, 470, 130, 14, Paint::solid(withAlpha(hex(0x0a0e26), 0.8f)));
    p.strokeRoundRect(36, 40, 470, 130, 14, 3, Paint::solid(kTeal));
    p.fillRect(52, 52, 6, 106, Paint::solid(kAmber));
    // An octagon with 28-pixel cut corners, centred on x 512. It is only stroked, never filled, so
    // whatever lies behind the picture shows through the middle.
    Contour frame = {{262, 232}, {762, 232}, {790, 260}, {790, 600}, {762, 628}, {262, 628}, {234, 600}, {234, 260}};
    p.polyline(frame, 4, true, Paint::solid(withAlpha(kCyan, 0.9f)));
    p.polyline(frame, 1.4f, true, Paint::solid(lighter(kCyan, 0.8f)));
    // The two bars sit 14 pixels inside the frame's top and bottom edges (232 and 628), so they
    // must move with it.
    for (float y : {246.f, 614.f}) p.line({420, y}, {604, y}, 3, Paint::solid(kMagenta));
    // The strip is fully transparent at its upper edge, y 618, and darkens downwards. It therefore
    // has no visible seam, even where it overlaps the lowest 10 pixels of the frame.
    p.fillRect(0, h - 150.f, static_cast<float>(w), 150, Paint::linear({0, h - 150.f}, withAlpha(hex(0x0a0e26), 0), {0, static_cast<float>(h)}, withAlpha(hex(0x0a0e26), 0.85f)));
    p.line({0, h - 46.f}, {static_cast<float>(w), h - 46.f}, 2, Paint::solid(withAlpha(kViolet, 0.8f)));
  });
}

// Any ship number other than 1 gets the second ship's colour and drawing. The number also sets how
// many pips are drawn.
Image shipItem(int ship, bool selected) {
  const int w = 300, h = 134;
  Color col = ship == 1 ? kCyan : kAmber;
  return glowing(w, h, 4, selected ? 1.5f : 0.8f, [&](Painter& p) {
    p.roundRect(8, 8, w - 16.f, h - 16.f, 18, Paint::solid(selected ? withAlpha(darker(col, 0.45f), 0.9f) : withAlpha(hex(0x0a0e22), 0.8f)));
    p.strokeRoundRect(8, 8, w - 16.f, h - 16.f, 18, selected ? 4.5f : 2.5f, Paint::solid(selected ? lighter(col, 0.3f) : withAlpha(col, 0.55f)));
    p.push();
    // The ship drawings use a 96-pixel grid, so this offset centres them vertically, (134 - 96) /
    // 2 = 19. They end at x 126, clear of the pips and bars that start at 150.
    p.translate(30, 19);
    // The pulse is frozen, as this is a still picture: 1 gives the chosen ship its longest flames
    // and brightest lights, 0.3 a dimmer look.
    if (ship == 1) drawShip1(p, selected ? 1.f : 0.3f);
    else drawShip2(p, selected ? 1.f : 0.3f);
    p.pop();
    // Roman-style pips name the ship; bars hint at its strengths (hull, fire power).
    for (int i = 0; i < ship; ++i) p.roundRect(150 + i * 22.f, 30, 12, 30, 3, Paint::solid(lighter(col, 0.4f)));
    // These shares are fixed here and are not read from any ship data, so a change to a ship's
    // real strengths has to be repeated by hand.
    float hull = ship == 1 ? 0.7f : 0.85f, power = ship == 1 ? 0.85f : 0.7f;
    for (int k = 0; k < 2; ++k) {
      float y = 78 + k * 20.f, v = k == 0 ? hull : power;
      // The faint full-length track goes down first and the value is laid over it: 0.85 fills 102
      // of the 120 pixels, 0.7 fills 84.
      p.roundRect(150, y, 120, 8, 4, Paint::solid(withAlpha(col, 0.25f)));
      p.roundRect(150, y, 120 * v, 8, 4, Paint::solid(selected ? lighter(col, 0.4f) : withAlpha(col, 0.7f)));
    }
  });
}

Image padlock(bool pressed) {
  return glowing(64, 64, 3, pressed ? 1.5f : 1.0f, [&](Painter& p) {
    Color col = pressed ? lighter(kAmber, 0.5f) : kAmber;
    // The shackle is the upper half circle, ending at x 21 and 43 (32 - 11 and 32 + 11). The two
    // legs continue from there to y 32, 2 pixels past the body's top edge, and the body drawn
    // afterwards covers their ends.
    p.arc({32, 26}, 11, 5, 270, 450, Paint::solid(col));
    p.line({21, 26}, {21, 32}, 5, Paint::solid(col));
    p.line({43, 26}, {43, 32}, 5, Paint::solid(col));
    p.roundRect(14, 30, 36, 26, 5, Paint::solid(withAlpha(darker(col, 0.4f), 0.95f)));
    p.strokeRoundRect(14, 30, 36, 26, 5, 3, Paint::solid(col));
    p.fillCircle({32, 41}, 4, Paint::solid(kWhite));
    p.line({32, 41}, {32, 49}, 3, Paint::solid(kWhite));
  });
}

Image popupPanel() {
  const int w = 420, h = 358;
  return glowing(w, h, 5, 1.0f, [&](Painter& p) {
    Contour c = {{34, 12}, {w - 34.f, 12}, {w - 12.f, 34}, {w - 12.f, h - 34.f}, {w - 34.f, h - 12.f}, {34, h - 12.f}, {12, h - 34.f}, {12, 34}};
    p.fillPolygon(c, Paint::linear({0, 12}, withAlpha(hex(0x0c1232), 0.93f), {0, h - 12.f}, withAlpha(hex(0x180a2c), 0.93f)));
    p.polyline(c, 4, true, Paint::solid(kCyan));
    p.polyline(c, 1.4f, true, Paint::solid(lighter(kCyan, 0.8f)));
    // Both list entries must be floats, as a braced list in a range-for needs a single type. The
    // dots land 34 pixels in from each side, next to the cut corners.
    for (float x : {34.f, w - 34.f})
      for (float y : {34.f, h - 34.f}) p.fillCircle({x, y}, 4, Paint::solid(kMagenta));
    p.line({120, 26}, {300, 26}, 3, Paint::solid(kMagenta));
    p.line({120, h - 26.f}, {300, h - 26.f}, 3, Paint::solid(kMagenta));
  });
}
}  // namespace

// The sheet collects every picture first and is written once at the end, so each add must come
// before write(). The suffixes don't tell the state reliably: menubtn015q_o2 is a pressed face,
// but uiicon_selbtn_o02 is the unselected one.
void makeMenus(Output& out) {
  SpriteSheet s("sceneBG/menubgbtn021.plist", "sceneBG/menubgbtn021.pvr.ccz");
  s.add("menubg03_022_o1.png", menuFront());
  // The back picture is 40 pixels larger each way than the 1024 x 768 front, which gives it 20
  // pixels to drift on every side before an edge would show.
  s.add("menubg03_02_bgo01.png", spaceBackdrop(1064, 808, 5, true));
  s.add("menubg06_o02.png", startFront());
  s.add("menubtn015_o1.png", face(300, 96, kCyan, false));
  s.add("menubtn018_o01.png", face(300, 96, kCyan, true));
  s.add("menubtn016_o03.png", face(300, 96, kMagenta, false));
  // This amber frame and the magenta menubtn016_o2 below differ in name only by a zero, yet both
  // are needed as separate frames.
  s.add("menubtn016_o02.png", face(300, 96, kAmber, true));
  s.add("menubtn016_o2.png", face(300, 96, kMagenta, true));
  s.add("menubtn020emp_o1.png", face(200, 90, kTeal, false));
  s.add("menubtn015q_o1.png", iconButton(96, kTeal, false, questionIcon));
  s.add("menubtn015q_o2.png", iconButton(96, kTeal, true, questionIcon));
  s.add("menubtn016m_o1.png", iconButton(96, kViolet, false, envelopeIcon));
  s.add("menubtn016m_o2.png", iconButton(96, kViolet, true, envelopeIcon));
  s.add("menubtn018t_o1.png", iconButton(96, kBlue, false, shareNodesIcon));
  s.add("menubtn017f_o1.png", iconButton(96, hex(0x5b6cff), false, shareArrowIcon));
  s.add("appbundle_o1.png", iconButton(240, kGreen, false, [](Painter& p, Color c) {
          // Integer division and remainder turn i into a row and a column before the float
          // multiply. The four tiles cover 27 to 69 both ways, centred on 48.
          for (int i = 0; i < 4; ++i) p.roundRect(27 + (i % 2) * 23.f, 27 + (i / 2) * 23.f, 19, 19, 4, Paint::solid(c));
        }));
  s.add("uiicon_rate01_o01.png", iconButton(132, kAmber, false, [](Painter& p, Color c) {
          p.fillPolygon(star({48, 50}, 26, 11, 5, 0), Paint::solid(c));
        }));
  s.add("uiicon_selbtn_o02.png", shipItem(1, false));
  s.add("uiicon_selbtn_o01.png", shipItem(1, true));
  s.add("uiicon_selbtn_o22.png", shipItem(2, false));
  s.add("uiicon_selbtn_o21.png", shipItem(2, true));
  // Both back buttons share this icon, so the arrow doesn't shift when the button is pressed.
  auto backIcon = [](Painter& p, Color c) {
    p.line({64, 48}, {34, 48}, 7, Paint::solid(c));
    p.polyline({{48, 32}, {32, 48}, {48, 64}}, 7, false, Paint::solid(c));
  };
  s.add("uiicon_backbtn_o02.png", iconButton(120, kCyan, false, backIcon));
  s.add("uiicon_backbtn_o03.png", iconButton(120, kCyan, true, backIcon));
  s.add("uiicon_arrowo01.png", glowing(64, 64, 3, 1.3f, [](Painter& p) {
          neonShape(p, {{8, 20}, {34, 20}, {34, 8}, {58, 32}, {34, 56}, {34, 44}, {8, 44}}, kAmber, 3, 0.9f);
        }));
  s.add("uiicon_unlock01_o01.png", padlock(false));
  s.add("uiicon_unlock01_o02.png", padlock(true));
  s.add("popmenu01_o02.png", popupPanel());
  s.write(out);
}

}  // namespace assetgen
