// The arena sheet (bguigrid2): the 1028 x 1028 arena grid with its glowing border band, the
// darker outer background around it, and the edge and corner pieces that frame the arena.
#include <cmath>

#include "Generate.h"
#include "art/Style.h"
#include "core/SpriteSheet.h"

namespace assetgen {

namespace {
using namespace palette;
constexpr int kArena = 1028;
constexpr int kCorner = 64;
constexpr int kEdgeThick = 16;

// Grid lines every `minor` px, brighter every `major` px, over a dark ground with a vignette.
Image grid(int size, int minor, int major, Color ground, Color line, float lineAlpha, uint32_t seed) {
  Image img(size, size);
  img.fill(ground);
  Rng rng(seed);
  // Faint stars and dust under the grid.
  for (int i = 0; i < size * size / 3000; ++i) {
    int x = static_cast<int>(rng.range(0, size)), y = static_cast<int>(rng.range(0, size));
    img.blend(x, y, lighter(line, 0.6f), rng.range(0.05f, 0.35f), Blend::Add);
  }
  Image lines(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int dx = std::min(x % minor, minor - x % minor), dy = std::min(y % minor, minor - y % minor);
      bool majorX = (x % major) < 2 || (x % major) > major - 2, majorY = (y % major) < 2 || (y % major) > major - 2;
      float a = 0;
      if (dx == 0 || dy == 0) a = lineAlpha;
      if (majorX || majorY) a = std::min(1.f, lineAlpha * 1.9f);
      if (a > 0) {
        Pixel& p = lines.at(x, y);
        p = {line.r * a, line.g * a, line.b * a, a};
      }
    }
  img.draw(blurred(lines, 3), 0, 0, Blend::Add, 0.9f);
  img.draw(lines, 0, 0, Blend::Add, 0.8f);
  return img;
}

Image arena() {
  Image img = grid(kArena, 32, 128, hex(0x060a1a), hex(0x2a6cff), 0.22f, 11);
  // Soft vignette towards the centre and a glowing band along the border area.
  Image band(kArena, kArena);
  for (int y = 0; y < kArena; ++y)
    for (int x = 0; x < kArena; ++x) {
      float edge = static_cast<float>(std::min({x, y, kArena - 1 - x, kArena - 1 - y}));
      float a = 0.55f * std::exp(-edge / 26.f) + 0.12f * std::exp(-edge / 110.f);
      Color c = mix(kCyan, kViolet, static_cast<float>(x + y) / (2 * kArena));
      band.at(x, y) = {c.r * a, c.g * a, c.b * a, a};
    }
  img.draw(band, 0, 0, Blend::Add);
  Painter p(img);
  for (int i = 0; i < 4; ++i) {  // bright hairline just inside the border
    float o = 10;
    p.strokeRoundRect(o, o, kArena - 2 * o, kArena - 2 * o, 8, 2, Paint::solid(withAlpha(kCyan, 0.35f)));
  }
  // Centre mark so the player can tell where the arena's middle is.
  p.ring({kArena * 0.5f, kArena * 0.5f}, 90, 2, Paint::solid(withAlpha(kBlue, 0.35f)));
  p.ring({kArena * 0.5f, kArena * 0.5f}, 6, 2, Paint::solid(withAlpha(kCyan, 0.45f)));
  return img;
}

Image outer() {
  Image img = grid(1200, 60, 240, hex(0x03040c), hex(0x5a2aa0), 0.12f, 23);
  return img;
}

// Straight piece, lying horizontally; symmetric top to bottom so it serves both sides.
Image edge() {
  const int len = kArena - kCorner + 2;
  return glowing(len, kEdgeThick, 2, 0.9f, [&](Painter& p) {
    p.fillRect(0, 2, static_cast<float>(len), kEdgeThick - 4.f, Paint::solid(withAlpha(hex(0x101a38), 0.95f)));
    p.fillRect(0, kEdgeThick * 0.5f - 1.5f, static_cast<float>(len), 3, Paint::solid(kCyan));
    p.fillRect(0, kEdgeThick * 0.5f - 0.5f, static_cast<float>(len), 1, Paint::solid(kWhite));
    for (int x = 24; x < len - 10; x += 48) {
      p.fillRect(static_cast<float>(x), 3, 14, 2, Paint::solid(withAlpha(kViolet, 0.9f)));
      p.fillRect(static_cast<float>(x), kEdgeThick - 5.f, 14, 2, Paint::solid(withAlpha(kViolet, 0.9f)));
    }
  });
}

// Top-left corner, centred on the arena's corner point: its arms lie where the top and left
// edge pieces lie (above and left of the corner point).
Image corner() {
  return glowing(kCorner, kCorner, 2.5f, 1.1f, [](Painter& p) {
    float c = kCorner * 0.5f, t = kEdgeThick;
    Contour l = {{c - t, c - t}, {static_cast<float>(kCorner), c - t}, {static_cast<float>(kCorner), c},
                 {c, c}, {c, static_cast<float>(kCorner)}, {c - t, static_cast<float>(kCorner)}};
    p.fillPolygon(l, Paint::solid(withAlpha(hex(0x101a38), 0.95f)));
    p.polyline({{c - t * 0.5f, static_cast<float>(kCorner)}, {c - t * 0.5f, c - t * 0.5f}, {static_cast<float>(kCorner), c - t * 0.5f}},
               3, false, Paint::solid(kCyan));
    neonShape(p, regularPolygon({c - t * 0.5f, c - t * 0.5f}, 12, 4, 45), kMagenta, 2.5f, 0.95f);
    p.fillCircle({c - t * 0.5f, c - t * 0.5f}, 3.5f, Paint::solid(kWhite));
  });
}
}  // namespace

void makeArena(Output& out) {
  SpriteSheet s("sceneBG/bguigrid2.plist", "sceneBG/bguigrid2.pvr.ccz");
  s.add("bg_grid_to3.png", arena());
  s.add("mbgbrid_o01.png", outer());
  s.add("mapEdgeCorner03_o1.png", corner());
  s.add("mapEdge03_o1.png", edge());
  s.write(out);
}

}  // namespace assetgen
