// Particle textures (plain PNGs, mostly white so the systems can tint them) and the one particle
// file, a short warm additive burst for the flock enemies' deaths.
#include "Generate.h"
#include "art/Style.h"
#include "core/ParticleFile.h"

namespace assetgen {

namespace {
using namespace palette;

// Paints a radial gradient from 'centre' to 'edge', adds a ring in the centre colour if 'rim' is
// above zero, then blurs the result so that ring and disc melt together. All measures scale with
// 'size'.
Image softDisc(int size, Color centre, Color edge, float rim) {
  Image img(size, size);
  Painter p(img);
  Vec2 c{size * 0.5f, size * 0.5f};
  float r = size * 0.48f;
  p.fillCircle(c, r, Paint::radial(c, r, centre, edge));
  if (rim > 0) p.ring(c, r * 0.8f, size * 0.08f, Paint::solid(withAlpha(centre, rim)));
  return blurred(img, size * 0.04f);
}
}  // namespace

void makeParticles(Output& out) {
  const std::string dir = "particleEffect_Old/";
  out.writePng(dir + "circle_red_bubble.png", softDisc(32, hex(0xff6a50), withAlpha(hex(0xff2020), 0), 0.5f));
  // The edge is white with zero alpha, not black, so only the opacity falls along the gradient and
  // the rim doesn't turn grey.
  out.writePng(dir + "circle_white_bubble_o.png", softDisc(32, kWhite, withAlpha(kWhite, 0), 0));
  out.writePng(dir + "poly4_edge_white_o1.png", glowing(32, 32, 1.5f, 1.f, [](Painter& p) {
                 p.polyline(regularPolygon({16, 16}, 11, 4, 0), 3, true, Paint::solid(kWhite));
               }));
  out.writePng(dir + "comet_yellow_o1.png", glowing(64, 64, 4, 1.2f, [](Painter& p) {
                 p.fillCircle({32, 32}, 26, Paint::radial({32, 32}, 26, withAlpha(kYellow, 0.9f), withAlpha(kAmber, 0)));
                 p.fillCircle({32, 32}, 7, Paint::solid(lighter(kYellow, 0.8f)));
               }));
  out.writePng(dir + "poly_exploo03.png", glowing(32, 32, 1.5f, 1.f, [](Painter& p) {
                 Contour shard = {{16, 3}, {22, 12}, {29, 14}, {21, 20}, {23, 29}, {15, 23}, {6, 27}, {9, 17}, {3, 10}, {12, 10}};
                 p.fillPolygon(shard, Paint::radial({16, 16}, 14, kWhite, withAlpha(lighter(kOrange, 0.6f), 0.8f)));
               }));
  // This tail fades from top to bottom, while the next one fades from right to left. On a 10-pixel
  // image even the glow has to stay about a pixel wide.
  out.writePng(dir + "rect_tail_10px_o03.png", glowing(10, 10, 1, 0.8f, [](Painter& p) {
                 p.roundRect(2, 1, 6, 8, 2, Paint::linear({5, 1}, kWhite, {5, 9}, withAlpha(hex(0xffe0c0), 0.4f)));
               }));
  out.writePng(dir + "rect_tail_10px_o02.png", glowing(10, 10, 1, 0.8f, [](Painter& p) {
                 p.fillRect(1.5f, 2.5f, 7, 5, Paint::linear({1, 5}, withAlpha(kWhite, 0.5f), {9, 5}, kWhite));
               }));
  out.writePng(dir + "laser_wall_o12.png", softDisc(64, withAlpha(kWhite, 0.95f), withAlpha(hex(0xc0f0ff), 0), 0.3f));

  ParticleConfig burst;
  // The cap equals rate times duration, 400 x 0.1 = 40. Raise one of the three alone and the burst
  // is either cut short by the cap or never reaches it.
  burst.maxParticles = 40;
  burst.duration = 0.1f;
  burst.emitterType = 0;
  // A variance of 360 already covers the full turn, so the base angle of 90 gives the burst no
  // direction.
  burst.angle = 90, burst.angleVariance = 360;
  burst.speed = 120, burst.speedVariance = 60;
  // Lives range from 0.2 to 0.8 seconds, so the last sparks are gone about 0.9 seconds after the
  // start.
  burst.life = 0.5f, burst.lifeVariance = 0.3f;
  burst.startSize = 12, burst.startSizeVariance = 4;
  burst.finishSize = 4, burst.finishSizeVariance = 2;
  // Red stays at full while green and blue drop, which takes the sparks from warm yellow to deep
  // red. Only the starting colour is varied.
  const float start[4] = {1.f, 0.72f, 0.3f, 1.f}, startVar[4] = {0, 0.15f, 0.1f, 0};
  const float finish[4] = {1.f, 0.22f, 0.08f, 0.f};
  for (int i = 0; i < 4; ++i)
    burst.startColor[i] = start[i], burst.startColorVariance[i] = startVar[i], burst.finishColor[i] = finish[i];
  // The OpenGL factors for source alpha and one: each spark adds its light in proportion to its
  // alpha, so the finish alpha of 0 lets it vanish smoothly.
  burst.blendSource = 770, burst.blendDestination = 1;
  burst.emissionRate = 400;  // all forty within the 0.1 s burst
  // The name has no folder because the texture is written to the same folder as this file. It must
  // match the PNG name used at the top of this function.
  burst.textureFileName = "circle_red_bubble.png";
  writeParticleFile(out, dir + "star03_explore.plist", burst);
}

}  // namespace assetgen
