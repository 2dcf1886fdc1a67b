// The application icons. Each size is drawn afresh from the vector art rather than scaled down
// from the largest, so the ship's outline stays crisp at 16 and 24 pixels.
#include "AppIcons.h"

#include "art/Ships.h"
#include "art/Style.h"
#include "core/Output.h"

namespace assetgen {

namespace {
constexpr float kBox = 96;     // the units everything below is drawn in (the ships' own box)
constexpr float kInset = 4;    // margin of the tile, as icon themes leave round their pictures
constexpr float kCorner = 18;
}  // namespace

const std::vector<int>& appIconSizes() {
  static const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};
  return sizes;
}

Image appIcon(int size) {
  using namespace palette;
  const float k = size / kBox;
  Image icon(size, size);
  Painter p(icon);
  p.scale(k);
  const float side = kBox - 2 * kInset;
  p.roundRect(kInset, kInset, side, side, kCorner, Paint::radial({48, 42}, 64, hex(0x16245a), kNight));
  // The arena's grid; at the smallest sizes its lines would only blur the ship.
  if (size >= 32) {
    const Paint grid = Paint::solid(withAlpha(hex(0x1c3a6a), 0.9f));
    for (float g = 24; g < kBox - kInset - kCorner; g += 16) {
      p.line({g, kInset + 1}, {g, kBox - kInset - 1}, 1.0f, grid);
      p.line({kInset + 1, g}, {kBox - kInset - 1, g}, 1.0f, grid);
    }
  }
  p.strokeRoundRect(kInset, kInset, side, side, kCorner, 2.0f, Paint::solid(withAlpha(kCyan, 0.55f)));
  // Ship 1 with its engines lit, a little smaller than its sprite box so its glow fits the tile.
  const Image ship = glowing(size, size, 3.5f * k, 1.3f, [&](Painter& s) {
    s.scale(k);
    s.translate(48, 50);
    s.scale(0.78f);
    s.translate(-48, -48);
    drawShip1(s, 1.0f);
  });
  icon.draw(ship, 0, 0);
  // The glow is cut to the tile: outside it the icon stays clear for whatever panel it sits on.
  Image tile(size, size);
  Painter t(tile);
  t.scale(k);
  t.roundRect(kInset, kInset, side, side, kCorner, Paint::solid(kWhite));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Pixel& px = icon.at(x, y);
      const float cover = tile.at(x, y).a;
      px = {px.r * cover, px.g * cover, px.b * cover, px.a * cover};
    }
  return icon;
}

int writeAppIcons(const std::string& dir, const std::string& appId) {
  Output out(dir);
  for (int size : appIconSizes()) {
    const std::string n = std::to_string(size);
    out.writePng("hicolor/" + n + "x" + n + "/apps/" + appId + ".png", appIcon(size));
  }
  return out.filesWritten();
}

}  // namespace assetgen
