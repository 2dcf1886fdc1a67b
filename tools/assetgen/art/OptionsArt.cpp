// The options sheet (optionsui): the gear icon the main menu opens the options with, the page
// tabs, the plates that carry a setting's value or a key's name, the minus and plus buttons of
// the sliders, and the options panel. Same neon look as the front-end sheet.
#include <cmath>

#include "Generate.h"
#include "art/Style.h"
#include "core/SpriteSheet.h"

namespace assetgen {

namespace {
using namespace palette;

// A round icon button of 'size' pixels, drawn on a 96-pixel grid.
Image roundButton(int size, Color col, bool pressed, const std::function<void(Painter&, Color)>& icon) {
  return glowing(size, size, 4, pressed ? 1.5f : 1.0f, [&](Painter& p) {
    const Vec2 c{size * 0.5f, size * 0.5f};
    const float r = size * 0.42f;
    p.fillCircle(c, r, Paint::solid(pressed ? withAlpha(darker(col, 0.7f), 0.92f) : withAlpha(darker(col, 0.22f), 0.85f)));
    neonRing(p, c, r, pressed ? lighter(col, 0.5f) : col, size * 0.045f);
    p.push();
    p.scale(size / 96.f);
    icon(p, pressed ? kWhite : lighter(col, 0.5f));
    p.pop();
  });
}

void gearIcon(Painter& p, Color c) {
  const Vec2 centre{48, 48};
  constexpr int kTeeth = 8;
  Contour outline;
  for (int i = 0; i < kTeeth * 4; ++i) {
    // Each tooth: two points out, two in, around the wheel.
    const float a = (static_cast<float>(i) + 0.5f) * 3.14159265f * 2.f / (kTeeth * 4);
    const float r = (i % 4 < 2) ? 28.f : 21.f;
    outline.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  p.fillPolygon(outline, Paint::solid(c));
  p.fillCircle(centre, 9.f, Paint::solid(withAlpha(kNight, 0.95f)));
}

// A plate a caption is drawn over: setting values, key names, page tabs and wide buttons.
Image plate(int w, int h, Color col, bool pressed) {
  return glowing(w, h, 4, pressed ? 1.4f : 1.0f, [&](Painter& p) {
    const float m = 6;
    Color fill = pressed ? withAlpha(darker(col, 0.7f), 0.92f) : withAlpha(darker(col, 0.25f), 0.84f);
    p.roundRect(m, m, w - 2 * m, h - 2 * m, (h - 2 * m) * 0.3f, Paint::solid(fill));
    p.strokeRoundRect(m, m, w - 2 * m, h - 2 * m, (h - 2 * m) * 0.3f, 3, Paint::solid(pressed ? lighter(col, 0.5f) : col));
    p.strokeRoundRect(m, m, w - 2 * m, h - 2 * m, (h - 2 * m) * 0.3f, 1.f, Paint::solid(lighter(col, 0.8f)));
  });
}

Image optionsPanel() {
  constexpr int w = 720, h = 600;
  return glowing(w, h, 6, 1.0f, [&](Painter& p) {
    p.roundRect(14, 14, w - 28, h - 28, 26, Paint::linear({0, 14}, withAlpha(hex(0x0d1638), 0.95f), {0, h - 14.f},
                                                          withAlpha(hex(0x060a1e), 0.96f)));
    p.strokeRoundRect(14, 14, w - 28, h - 28, 26, 4, Paint::solid(kCyan));
    p.strokeRoundRect(22, 22, w - 44, h - 44, 20, 1.4f, Paint::solid(withAlpha(kBlue, 0.8f)));
    p.line({60, 96}, {w - 60.f, 96}, 2, Paint::solid(withAlpha(kMagenta, 0.6f)));
  });
}
}  // namespace

void makeOptionsArt(Output& out) {
  SpriteSheet s("sceneBG/optionsui.plist", "sceneBG/optionsui.png");
  s.add("options_gear_o1.png", roundButton(96, kAmber, false, gearIcon));
  s.add("options_gear_o2.png", roundButton(96, kAmber, true, gearIcon));
  auto minus = [](Painter& p, Color c) { p.line({28, 48}, {68, 48}, 9, Paint::solid(c)); };
  auto plus = [](Painter& p, Color c) {
    p.line({28, 48}, {68, 48}, 9, Paint::solid(c));
    p.line({48, 28}, {48, 68}, 9, Paint::solid(c));
  };
  s.add("options_minus_o1.png", roundButton(64, kTeal, false, minus));
  s.add("options_minus_o2.png", roundButton(64, kTeal, true, minus));
  s.add("options_plus_o1.png", roundButton(64, kTeal, false, plus));
  s.add("options_plus_o2.png", roundButton(64, kTeal, true, plus));
  s.add("options_value_o1.png", plate(240, 60, kCyan, false));
  s.add("options_value_o2.png", plate(240, 60, kCyan, true));
  s.add("options_tab_o1.png", plate(260, 64, kViolet, false));
  s.add("options_tab_o2.png", plate(260, 64, kMagenta, true));
  s.add("options_wide_o1.png", plate(300, 64, kAmber, false));
  s.add("options_wide_o2.png", plate(300, 64, kAmber, true));
  s.add("options_panel.png", optionsPanel());
  s.write(out);
}

}  // namespace assetgen
