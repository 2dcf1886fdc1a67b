// Start pictures of the logo scene: the Zelvane title splash in landscape, and the same
// composition turned a quarter for the two portrait pictures (the game turns them back).
#include <algorithm>

#include "Generate.h"
#include "art/Backdrop.h"
#include "art/Ships.h"
#include "art/Style.h"

namespace assetgen {

namespace {
using namespace palette;

Image splash(int w, int h) {
  Image img = spaceBackdrop(w, h, 77, true);
  Painter p(img);
  float px = std::min(w / 60.f, h / 22.f);
  drawTitle(p, w * 0.5f, h * 0.2f, px);
  // The two ships climbing out of the grid, big and glowing.
  for (int ship = 1; ship <= 2; ++ship) {
    Image layer(w, h);
    Painter q(layer);
    float s = h / 300.f;
    q.translate(w * 0.5f + (ship == 1 ? -1 : 1) * w * 0.16f - 48 * s, h * 0.52f - (ship == 1 ? 0 : 30 * s));
    q.scale(s);
    if (ship == 1) drawShip1(q, 1);
    else drawShip2(q, 1);
    img.draw(blurred(layer, 6 * s), 0, 0, Blend::Add, 1.0f);
    img.draw(layer, 0, 0, Blend::Over);
  }
  p.fillRect(w * 0.3f, h * 0.2f + px * 9, w * 0.4f, px * 0.4f, Paint::solid(withAlpha(kCyan, 0.8f)));
  return img;
}
}  // namespace

void makeStartPictures(Output& out) {
  out.writePng("defaultpage/Default-Landscape.png", splash(1024, 768));
  out.writePng("defaultpage/Default@2x.png", rotatedQuarterCw(splash(960, 640)));
  out.writePng("defaultpage/Default-568h@2x.png", rotatedQuarterCw(splash(1136, 640)));
}

}  // namespace assetgen
