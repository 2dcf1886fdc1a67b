// The battle mock-up for people judging the art: enemy-side frames drawn at the scales the game
// uses, on the dark blue grid, in a picture of the headless design size doubled (1152 x 648, as
// a phone screen shows it). Nothing here goes into Resources/.
#include <cmath>

#include "Generate.h"
#include "art/Style.h"

namespace assetgen {

namespace {
struct Placed {
  const char* frame;
  float x, y, scale, rotation;
};

// Draws `img` centred at (x, y), scaled and turned clockwise by `deg`.
void place(Image& dst, const Image& img, float x, float y, float scale, float deg) {
  int w = std::max(1, static_cast<int>(std::lround(img.width() * scale)));
  int h = std::max(1, static_cast<int>(std::lround(img.height() * scale)));
  Image small = resized(img, w, h);
  if (deg != 0) {
    int side = static_cast<int>(std::ceil(std::hypot(w, h))) + 2;
    Image square(side, side);
    square.draw(small, (side - w) / 2, (side - h) / 2);
    small = rotated(square, deg);
    w = h = side;
  }
  dst.draw(small, static_cast<int>(x - w * 0.5f), static_cast<int>(y - h * 0.5f));
}
}  // namespace

void writeBattleMock(const Output& out) {
  // Game units are drawn at 2 pixels each: the design size 576 x 324 on a 1152 x 648 screen.
  constexpr float kZoom = 2.f;
  const Placed scene[] = {
      {"plane_eo062.png", 60, 40, 0.5f, 160}, {"plane_eo031.png", 110, 40, 0.5f, 200},
      {"plane_eo071.png", 160, 40, 0.5f, 180}, {"plane_eo084.png", 210, 40, 0.5f, 150},
      {"plane_eo091.png", 260, 40, 0.5f, 210}, {"plane_eo061.png", 310, 40, 0.4f, 90},
      {"plane_eo061.png", 330, 40, 0.4f, 90}, {"plane_eo032.png", 360, 40, 0.4f, 270},
      {"turret_platform_o2.png", 60, 100, 0.27f, 0}, {"turret03_2_o1.png", 60, 100, 0.32f, 30},
      {"turret_platform_o2.png", 110, 100, 0.27f, 0}, {"turret02_1_o1.png", 110, 100, 0.32f, 200},
      {"turret_platform_o2.png", 160, 100, 0.27f, 0}, {"turret05_o2.png", 160, 100, 0.32f, 120},
      {"turret06_2_o1.png", 210, 100, 0.45f, 300}, {"bgdirnote_5_o1.png", 260, 100, 1, 90},
      {"bgdirnote_5_o1.png", 300, 100, 1, 90}, {"arraw_o621.png", 340, 100, 0.4f, 45},
      {"arraw_o62.png", 370, 100, 0.65f, 300},
      {"beam_red_h4x_o012.png", 60, 150, 0.5f, 0}, {"beam_red_h4x_o012.png", 60, 156, 0.5f, 0},
      {"ball_purple18x_o012.png", 90, 150, 0.4f, 0}, {"ball_blue18x_o03.png", 105, 150, 0.4f, 0},
      {"beam_blue_h6x_o01.png", 130, 150, 0.5f, 0}, {"ball_yellow02_h23x_o01.png", 160, 150, 0.4f, 0},
      {"bbullet02_o01.png", 200, 150, 0.4f, 0}, {"ball_blue19x_o012.png", 240, 150, 0.4f, 0},
      {"light_purple2_1o.png", 265, 150, 0.32f, 0}, {"bullet_line1_1o1.png", 300, 150, 1, 0},
      {"bullet_line1_1o1.png", 320, 150, 1, 0}, {"missile7_o01.png", 350, 150, 0.25f, 20},
      {"missile41_o1.png", 370, 150, 0.2f, 0}, {"missile8_o01.png", 390, 150, 0.3f, 330},
      {"missile9_o01.png", 410, 150, 0.25f, 60}, {"pbullet_ro03_08.png", 440, 150, 0.5f, 0},
      {"boss_120x160_e01_5o1.png", 60, 250, 0.75f, 0}, {"boss_197x68_eo02_3.png", 160, 230, 0.75f, 0},
      {"boss_125x270_e03_o61.png", 260, 230, 0.75f, 0}, {"boss_e04_o6.png", 360, 190, 0.8f, 90},
      {"boss_e05_5_o1.png", 470, 230, 0.8f, 0}, {"boss_e06_m1_2_01.png", 520, 80, 0.55f, 180},
      {"wingfli_l01.png", 490, 80, 0.55f, 180}, {"wingfli_r01.png", 550, 80, 0.55f, 180},
  };
  Image img(static_cast<int>(576 * kZoom), static_cast<int>(324 * kZoom));
  for (const Placed& s : scene) {
    auto it = out.keptFrames().find(s.frame);
    if (it == out.keptFrames().end()) continue;
    place(img, it->second, s.x * kZoom, s.y * kZoom, s.scale * kZoom, s.rotation);
  }
  out.writePreview("battle_mock", img);
}

}  // namespace assetgen
