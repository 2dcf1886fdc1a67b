// The instructions picture: how the touch sticks and buttons work, and the desktop keys,
// written with the built-in pixel font over a neon panel.
#include "Generate.h"
#include "art/Style.h"
#include "core/BitmapFont.h"

namespace assetgen {

namespace {
using namespace palette;
constexpr int kW = 672, kH = 480;

void stick(Painter& p, Vec2 c, Color col, Vec2 thumbOffset, bool aim) {
  p.fillCircle(c, 50, Paint::solid(withAlpha(darker(col, 0.3f), 0.5f)));
  neonRing(p, c, 50, col, 3.5f);
  for (int i = 0; i < 4; ++i) {
    Vec2 d = dirDeg(i * 90.f + (aim ? 45 : 0)), n = dirDeg(i * 90.f + (aim ? 45 : 0) + 90);
    Vec2 tip = c + d * 44;
    p.polyline({tip - d * 7 + n * 7, tip, tip - d * 7 - n * 7}, 3, false, Paint::solid(col));
  }
  Vec2 t = c + thumbOffset;
  p.fillCircle(t, 22, Paint::radial(t - Vec2{5, 5}, 28, withAlpha(hex(0xe8f4ff), 0.95f), withAlpha(hex(0x4a6a9a), 0.85f)));
  p.ring(t, 22, 2.5f, Paint::solid(kWhite));
  // Motion hint: a dashed path from the centre to the thumb.
  p.line(c, t - thumbOffset * 0.45f, 2, Paint::solid(withAlpha(kWhite, 0.5f)));
}

void button(Painter& p, Vec2 c, Color col, int kind) {
  p.fillCircle(c, 20, Paint::solid(withAlpha(darker(col, 0.3f), 0.85f)));
  neonRing(p, c, 20, col, 3);
  Color w = lighter(col, 0.6f);
  if (kind == 0) {
    p.fillRect(c.x - 7, c.y - 8, 5, 16, Paint::solid(w));
    p.fillRect(c.x + 2, c.y - 8, 5, 16, Paint::solid(w));
  } else if (kind == 1) {
    p.fillPolygon(star(c, 13, 5, 8, 0), Paint::solid(w));
  } else {
    p.arc(c, 10, 4, 20, 160, Paint::solid(w));
    p.arc(c, 10, 4, 200, 340, Paint::solid(w));
  }
}
}  // namespace

void makeInstructions(Output& out) {
  Image img(kW, kH);
  Painter p(img);
  p.roundRect(6, 6, kW - 12.f, kH - 12.f, 22, Paint::solid(withAlpha(hex(0x070b1e), 0.9f)));
  p.strokeRoundRect(6, 6, kW - 12.f, kH - 12.f, 22, 4, Paint::solid(kCyan));
  const float big = 4, mid = 3, small = 2.2f;
  Paint amber = Paint::solid(kAmber), white = Paint::solid(kWhite), cyan = Paint::solid(lighter(kCyan, 0.3f));
  drawTextCentred(p, kW * 0.5f, 22, "HOW TO PLAY", big, amber, FontStyle::Strokes);

  // Touch: the two sticks and the three buttons.
  stick(p, {118, 128}, kCyan, {22, -16}, false);
  stick(p, {554, 128}, kOrange, {-18, -22}, true);
  drawTextCentred(p, 118, 188, "MOVE", mid, cyan);
  drawTextCentred(p, 554, 188, "AIM + FIRE", mid, Paint::solid(lighter(kOrange, 0.3f)));
  button(p, {336, 92}, kCyan, 0);
  button(p, {286, 160}, kMagenta, 1);
  button(p, {386, 160}, kGreen, 2);
  drawTextCentred(p, 336, 118, "PAUSE", small, white);
  drawTextCentred(p, 286, 186, "SKILL", small, white);
  drawTextCentred(p, 386, 186, "WEAPON", small, white);
  drawTextCentred(p, kW * 0.5f, 222, "LEFT STICK MOVES, RIGHT STICK AIMS AND FIRES", small, Paint::solid(withAlpha(kWhite, 0.8f)));
  p.line({30, 252}, {kW - 30.f, 252}, 2, Paint::solid(withAlpha(kViolet, 0.9f)));

  // Desktop keys, mouse and gamepad.
  drawTextCentred(p, kW * 0.5f, 266, "KEYBOARD, MOUSE AND GAMEPAD", mid, cyan);
  struct Row {
    const char* key;
    const char* action;
  };
  // The mouse aims only while a button is held, and then the ship fires too: one row, as the
  // right stick's.
  const Row left[] = {{"WASD / LEFT STICK", "MOVE"},
                      {"HOLD MOUSE BUTTON", "AIM + FIRE"},
                      {"RIGHT STICK", "AIM + FIRE"},
                      {"SPACE", "SPECIAL SKILL"}};
  const Row right[] = {{"Q / TAB", "SWITCH WEAPON"},
                       {"P", "PAUSE"},
                       {"ESC", "BACK"},
                       {"F11", "FULLSCREEN"}};
  auto table = [&](float x, const Row* rows, int n) {
    for (int i = 0; i < n; ++i) {
      float y = 304 + i * 32.f;
      std::string key = rows[i].key;
      drawText(p, x, y, key, small, amber);
      drawText(p, x + textWidth(key + "  ", small), y, rows[i].action, small, white);
    }
  };
  table(28, left, 4);
  table(352, right, 4);
  out.writePng("VQSpriteSheet/instruct01_672_o2.png", withGlow(img, 2.5f, 0.6f));
}

}  // namespace assetgen
