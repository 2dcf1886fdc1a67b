// Ship 1: a cyan arrowhead fighter. Ship 2: a gold twin-pronged gunship with a magenta core.
// Distinct outlines and colours so either reads at 24 pixels.
#include "art/Ships.h"

#include "art/Style.h"

namespace assetgen {

namespace {
// The flame is a triangle pointing down the picture, pale at the base and fully transparent at the
// tip. The light spot then hides the hard upper edge.
void flame(Painter& p, Vec2 base, float width, float len, Color col) {
  Contour f = {{base.x - width, base.y}, {base.x + width, base.y}, {base.x, base.y + len}};
  p.fillPolygon(f, Paint::linear(base, lighter(col, 0.8f), {base.x, base.y + len}, withAlpha(col, 0)));
  lightSpot(p, {base.x, base.y + 2}, width * 2.2f, col, 0.8f);
}
}  // namespace

// Draws in a 96 x 96 space with the nose up, so callers set the position through the painter's
// transform. The pulse is expected between 0 and 1: at 1 the flames end at y 94, just inside the
// picture.
void drawShip1(Painter& p, float pulse) {
  using namespace palette;
  const float cx = 48;
  // The flames come before the hull, which then covers their bases so that they seem to leave the
  // engines.
  flame(p, {40, 78}, 4, 8 + 8 * pulse, kCyan);
  flame(p, {56, 78}, 4, 8 + 8 * pulse, kCyan);
  // Only the left half is listed, from nose to tail, and mirrorX supplies the right. The first and
  // last points lie on the axis x 48, where the halves meet.
  Contour hull = mirrorX({{48, 5}, {42, 22}, {37, 42}, {15, 62}, {9, 78}, {22, 80}, {35, 72},
                          {39, 82}, {48, 76}},
                         cx);
  neonShape(p, hull, kCyan, 3.2f);
  // Wing ribs and the spine.
  neonLine(p, {37, 46}, {18, 68}, withAlpha(kCyan, 0.8f), 1.6f);
  // Details outside the hull contour are mirrored by hand as 96 - x, so 37 becomes 59 and 18
  // becomes 78. Edit both sides together.
  neonLine(p, {59, 46}, {78, 68}, withAlpha(kCyan, 0.8f), 1.6f);
  neonLine(p, {48, 50}, {48, 72}, withAlpha(kTeal, 0.7f), 1.4f);
  p.fillEllipse({48, 36}, 4.2f, 9, Paint::linear({48, 27}, lighter(kCyan, 0.9f), {48, 45}, kBlue));
  // Running lights on the wing tips blink with the pulse.
  Color tip = mix(kTeal, kWhite, pulse);
  p.fillCircle({12, 76}, 2.6f, Paint::solid(tip));
  p.fillCircle({84, 76}, 2.6f, Paint::solid(tip));
  lightSpot(p, {12, 76}, 7, kTeal, 0.35f + 0.5f * pulse);
  lightSpot(p, {84, 76}, 7, kTeal, 0.35f + 0.5f * pulse);
}

void drawShip2(Painter& p, float pulse) {
  using namespace palette;
  const float cx = 48;
  flame(p, {38, 82}, 3.5f, 7 + 7 * pulse, kAmber);
  flame(p, {48, 85}, 4.5f, 9 + 9 * pulse, kMagenta);
  flame(p, {58, 82}, 3.5f, 7 + 7 * pulse, kAmber);
  // The half outline starts in the notch at (48, 28), climbs to the prong's tip at (38, 6) and
  // comes back down, so mirroring it yields two prongs.
  Contour hull = mirrorX({{48, 28}, {42, 25}, {38, 6}, {31, 24}, {29, 42}, {9, 56}, {6, 70},
                          {28, 68}, {33, 82}, {48, 87}},
                         cx);
  neonShape(p, hull, kAmber, 3.2f);
  neonLine(p, {30, 48}, {12, 64}, withAlpha(kOrange, 0.85f), 1.6f);
  neonLine(p, {66, 48}, {84, 64}, withAlpha(kOrange, 0.85f), 1.6f);
  // Gun prongs.
  neonLine(p, {38, 10}, {38, 30}, lighter(kAmber, 0.3f), 1.8f);
  neonLine(p, {58, 10}, {58, 30}, lighter(kAmber, 0.3f), 1.8f);
  // Energy core pulses.
  energyBall(p, {48, 52}, 7.5f, kMagenta);
  // The ball itself is the same in every frame; this light over it makes the beat, going from 0.35
  // to 0.8 with the pulse.
  lightSpot(p, {48, 52}, 16, kMagenta, 0.35f + 0.45f * pulse);
  // The wing lights shift from amber to white, in step with the flames and the core, as all of
  // them use the same pulse.
  p.fillCircle({8, 68}, 2.4f, Paint::solid(mix(kAmber, kWhite, pulse)));
  p.fillCircle({88, 68}, 2.4f, Paint::solid(mix(kAmber, kWhite, pulse)));
}

}  // namespace assetgen
