// Backdrop layers: vertical gradient, blurred nebula blobs, stars, and a grid floor receding to
// a horizon. Drawn once per picture; the blur does the soft work.
#include "art/Backdrop.h"

#include <cmath>

#include "art/Style.h"

namespace assetgen {

using namespace palette;

// Builds pictures from layers, mostly a blurred copy added for glow with the sharp strokes drawn
// over it. spaceBackdrop() returns a new image whose random parts all come from one generator, so
// adding or moving a draw changes everything placed after it. drawTitle() paints onto the caller's
// image through layers of the same size, using the letter strokes below.
Image spaceBackdrop(int w, int h, uint32_t seed, bool floorGrid) {
  Image img(w, h);
  Painter p(img);
  p.fillRect(0, 0, static_cast<float>(w), static_cast<float>(h),
             Paint::linear({0, 0}, hex(0x05061a), {0, static_cast<float>(h)}, hex(0x170a2e)));
  Rng rng(seed);
  // Clouds are made at quarter size, which makes the wide blur cheap: radii of 20 to 70 here
  // become 80 to 280 in the picture.
  Image clouds(w / 4, h / 4);
  {
    Painter c(clouds);
    c.setBlend(Blend::Add);
    for (int i = 0; i < 14; ++i) {
      // Braces evaluate left to right, so x is always drawn before y.
      Vec2 at{rng.range(0, w / 4.f), rng.range(0, h / 4.f)};
      float r = rng.range(20, 70);
      Color col = mix(kViolet, kBlue, rng.uniform());
      // Overrides blobs 0, 4, 8 and 12 after the mix has taken its random number, so the sequence
      // stays the same for the rest.
      if (i % 4 == 0) col = kMagenta;
      c.fillCircle(at, r, Paint::radial(at, r, withAlpha(col, 0.22f), withAlpha(col, 0)));
    }
  }
  img.draw(resized(blurred(clouds, 6), w, h), 0, 0, Blend::Add);
  // One star per 900 pixels: 1152 x 648 gets 829.
  for (int i = 0; i < w * h / 900; ++i) {
    Vec2 at{rng.range(0, static_cast<float>(w)), rng.range(0, static_cast<float>(h))};
    float r = rng.uniform() < 0.92f ? rng.range(0.5f, 1.1f) : rng.range(1.3f, 2.2f);
    p.fillCircle(at, r, Paint::solid(withAlpha(mix(kWhite, kCyan, rng.uniform() * 0.5f), rng.range(0.3f, 1))));
  }
  if (floorGrid) {
    Image g(w, h);
    Painter q(g);
    float horizon = h * 0.62f, cx = w * 0.5f;
    Color line = withAlpha(kMagenta, 0.55f);
    // Lines fan out from the centre, 2% of the width apart at the horizon and 16% at the bottom;
    // the outer ones run off the sides.
    for (int i = -16; i <= 16; ++i)
      q.line({cx + i * w * 0.02f, horizon}, {cx + i * w * 0.16f, static_cast<float>(h)}, 1.6f, Paint::solid(line));
    for (int k = 1; k < 12; ++k) {
      // The power crowds rows towards the horizon: k = 1 gives about 0.005, k = 10 about 0.81, and
      // k = 11 exactly 1, the bottom edge.
      float t = std::pow(k / 11.f, 2.2f);
      float y = horizon + (h - horizon) * t;
      q.line({0, y}, {static_cast<float>(w), y}, 1 + 1.5f * t, Paint::solid(withAlpha(kMagenta, 0.25f + 0.4f * t)));
    }
    q.fillRect(0, horizon - 2, static_cast<float>(w), 3, Paint::solid(withAlpha(kPink, 0.9f)));
    img.draw(blurred(g, 4), 0, 0, Blend::Add, 0.9f);
    img.draw(g, 0, 0, Blend::Add, 0.8f);
  }
  return img;
}

namespace {
// Vector strokes of the title's letters on a 4 x 6 grid, so the diagonals stay straight lines.
const std::vector<Contour>& letterStrokes(char ch) {
  static const std::vector<Contour> z = {{{0, 0}, {4, 0}, {0, 6}, {4, 6}}};
  static const std::vector<Contour> e = {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}};
  static const std::vector<Contour> l = {{{0, 0}, {0, 6}, {4, 6}}};
  static const std::vector<Contour> v = {{{0, 0}, {2, 6}, {4, 0}}};
  static const std::vector<Contour> a = {{{0, 6}, {0, 2}, {2, 0}, {4, 2}, {4, 6}}, {{0, 4}, {4, 4}}};
  static const std::vector<Contour> n = {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}};
  switch (ch) {
    case 'Z': return z;
    case 'E': return e;
    case 'L': return l;
    case 'V': return v;
    case 'A': return a;
    // Serves 'N', and would draw any letter without a case as N too.
    default: return n;
  }
}

void strokeWord(Painter& p, float cx, float top, float pixel, const Paint& paint) {
  const std::string word = "ZELVANE";
  // Each letter is 4 units wide plus a gap of 2, and the last gap is taken off before centring: 7
  // * 6 - 2 = 40 units, so at pixel = 10 the word starts 200 left of cx.
  float adv = 6 * pixel, left = cx - (word.size() * adv - 2 * pixel) * 0.5f;
  for (size_t i = 0; i < word.size(); ++i)
    for (const Contour& c : letterStrokes(word[i])) {
      Contour pts;
      for (Vec2 v : c) pts.push_back({left + i * adv + v.x * pixel, top + v.y * pixel});
      p.polyline(pts, pixel * 0.7f, false, paint);
    }
}
}  // namespace

void drawTitle(Painter& p, float cx, float top, float pixel) {
  Image layer(p.image().width(), p.image().height());
  Painter q(layer);
  // The gradient ends at 6 * pixel, the height of the letters, so it spans them fully.
  strokeWord(q, cx, top, pixel, Paint::linear({0, top}, lighter(kCyan, 0.6f), {0, top + 6 * pixel}, kMagenta));
  p.image().draw(blurred(layer, pixel * 1.2f), 0, 0, Blend::Add, 1.2f);
  p.image().draw(layer, 0, 0, Blend::Over);
  Image core(layer.width(), layer.height());
  Painter r(core);
  // The white pass repeats the same strokes and goes on last at 35%, paling the colours without
  // hiding them.
  strokeWord(r, cx, top, pixel, Paint::solid(withAlpha(kWhite, 0.8f)));
  p.image().draw(blurred(core, 0.6f), 0, 0, Blend::Over, 0.35f);
}

}  // namespace assetgen
