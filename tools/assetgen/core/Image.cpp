// Canvas storage, compositing, blur and resampling of the generator's pictures.
// Colour is kept premultiplied so blurs and scaling never bleed dark fringes.
#include "core/Image.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// One horizontal box pass of width 2r+1 on a premultiplied row, zero outside.
void boxRow(const Pixel* in, Pixel* out, int n, int stride, int r) {
  // The divisor is the full window width even near the ends, where part of the window lies outside
  // the row. Missing samples count as zero, so a blurred picture fades out towards its border.
  float inv = 1.f / (2 * r + 1);
  float sr = 0, sg = 0, sb = 0, sa = 0;
  // Primes the running sum with the window around index 0; indices off either end add nothing.
  for (int i = -r; i <= r; ++i) {
    if (i < 0 || i >= n) continue;
    const Pixel& p = in[static_cast<size_t>(i) * stride];
    sr += p.r, sg += p.g, sb += p.b, sa += p.a;
  }
  for (int i = 0; i < n; ++i) {
    Pixel& o = out[static_cast<size_t>(i) * stride];
    o = {sr * inv, sg * inv, sb * inv, sa * inv};
    // The sum is slid instead of recomputed, so the cost per pixel does not grow with r. With r =
    // 2 and i = 5 it holds samples 3 to 7; sample 8 then enters and sample 3 leaves. The leaving
    // sample lies behind the write position, so in and out must be different buffers.
    int add = i + r + 1, sub = i - r;
    if (add < n) {
      const Pixel& p = in[static_cast<size_t>(add) * stride];
      sr += p.r, sg += p.g, sb += p.b, sa += p.a;
    }
    if (sub >= 0) {
      const Pixel& p = in[static_cast<size_t>(sub) * stride];
      sr -= p.r, sg -= p.g, sb -= p.b, sa -= p.a;
    }
  }
}

Pixel sampleBilinear(const Image& src, float x, float y) {
  // Pixel centres sit at half coordinates. After the shift, x = 3.5 gives x0 = 3 and fx = 0, so
  // pixel 3 gets the full weight and its right neighbour none.
  x -= 0.5f, y -= 0.5f;
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - x0, fy = y - y0;
  Pixel acc;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      int xi = x0 + i, yj = y0 + j;
      // Neighbours outside the picture count as transparent and the remaining weights are not
      // scaled up, so resampled edges fade out softly.
      if (xi < 0 || yj < 0 || xi >= src.width() || yj >= src.height()) continue;
      float w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
      const Pixel& p = src.at(xi, yj);
      acc.r += p.r * w, acc.g += p.g * w, acc.b += p.b * w, acc.a += p.a * w;
    }
  return acc;
}
}  // namespace

Color hex(uint32_t rgb, float alpha) {
  return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, alpha};
}
Color mix(Color a, Color b, float t) {
  // Straight-alpha components are interpolated one by one. t is not limited here; Paint::at clamps
  // it before calling.
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
Color withAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
Color scaleRgb(Color c, float k) {
  return {clamp01(c.r * k), clamp01(c.g * k), clamp01(c.b * k), c.a};
}

void Image::fill(Color c) {
  // Canvas pixels are premultiplied while Color is straight, so the colour is multiplied by its
  // alpha on the way in.
  Pixel p{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
  std::fill(px_.begin(), px_.end(), p);
}

void Image::blend(int x, int y, Color c, float coverage, Blend mode) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0) return;
  Pixel& d = at(x, y);
  // Multiplying c by a both premultiplies it and applies the coverage. Alpha 0.8 at coverage 0.5
  // gives a = 0.4, so Over keeps 0.6 of what was there.
  float a = c.a * coverage;
  switch (mode) {
    case Blend::Over: {
      float k = 1 - a;
      d.r = c.r * a + d.r * k, d.g = c.g * a + d.g * k, d.b = c.b * a + d.b * k;
      d.a = a + d.a * k;
      break;
    }
    case Blend::Under: {
      // New colour fills just the transparency that is left. Over a pixel with alpha 0.75, a = 0.4
      // adds 0.1.
      float k = 1 - d.a;
      d.r += c.r * a * k, d.g += c.g * a * k, d.b += c.b * a * k, d.a += a * k;
      break;
    }
    case Blend::Add: {
      // Light added on top; alpha grows so the light also shows over transparent areas.
      d.r = std::min(1.f, d.r + c.r * a), d.g = std::min(1.f, d.g + c.g * a);
      d.b = std::min(1.f, d.b + c.b * a);
      // Alpha is kept at or above the brightest channel. The division in toRgba8 would otherwise
      // push colours past 1, where they are clipped and shift in hue.
      d.a = std::min(1.f, std::max(d.a, std::max(d.r, std::max(d.g, d.b))));
      break;
    }
    case Blend::Erase: {
      // Just the alpha of c matters here; its colour is ignored.
      float k = 1 - a;
      d.r *= k, d.g *= k, d.b *= k, d.a *= k;
      break;
    }
  }
}

void Image::draw(const Image& src, int dx, int dy, Blend mode, float opacity) {
  for (int y = 0; y < src.height(); ++y) {
    int ty = y + dy;
    if (ty < 0 || ty >= h_) continue;
    for (int x = 0; x < src.width(); ++x) {
      int tx = x + dx;
      if (tx < 0 || tx >= w_) continue;
      const Pixel& s = src.at(x, y);
      Pixel& d = at(tx, ty);
      // The source is already premultiplied, so opacity scales all four components alike and no
      // further multiplication by alpha follows, unlike in blend.
      float sa = s.a * opacity;
      float sr = s.r * opacity, sg = s.g * opacity, sb = s.b * opacity;
      switch (mode) {
        case Blend::Over:
          d.r = sr + d.r * (1 - sa), d.g = sg + d.g * (1 - sa), d.b = sb + d.b * (1 - sa);
          d.a = sa + d.a * (1 - sa);
          break;
        case Blend::Under: {
          float k = 1 - d.a;
          d.r += sr * k, d.g += sg * k, d.b += sb * k, d.a += sa * k;
          break;
        }
        case Blend::Add:
          d.r = std::min(1.f, d.r + sr), d.g = std::min(1.f, d.g + sg);
          d.b = std::min(1.f, d.b + sb);
          // Added light raises alpha by half the source's alpha, or up to the brightest channel if
          // that is higher. With d.a = 0.2 and sa = 0.6 alpha becomes 0.5, unless a channel
          // exceeds that.
          d.a = std::min(1.f, std::max(d.a + sa * 0.5f, std::max(d.r, std::max(d.g, d.b))));
          break;
        case Blend::Erase:
          d.r *= 1 - sa, d.g *= 1 - sa, d.b *= 1 - sa, d.a *= 1 - sa;
          break;
      }
    }
  }
}

void Image::fade(float k) {
  for (Pixel& p : px_) p.r *= k, p.g *= k, p.b *= k, p.a *= k;
}

std::vector<uint8_t> Image::toRgba8() const {
  std::vector<uint8_t> out(px_.size() * 4);
  for (size_t i = 0; i < px_.size(); ++i) {
    const Pixel& p = px_[i];
    float a = clamp01(p.a);
    // Undoes the premultiplication. Almost transparent pixels come out as black with zero colour
    // instead of dividing by a value near zero.
    float inv = a > 1e-6f ? 1.f / a : 0.f;
    // A premultiplied 0.25 at alpha 0.5 is a straight 0.5, written as 128.
    out[i * 4 + 0] = static_cast<uint8_t>(std::lround(clamp01(p.r * inv) * 255));
    out[i * 4 + 1] = static_cast<uint8_t>(std::lround(clamp01(p.g * inv) * 255));
    out[i * 4 + 2] = static_cast<uint8_t>(std::lround(clamp01(p.b * inv) * 255));
    out[i * 4 + 3] = static_cast<uint8_t>(std::lround(a * 255));
  }
  return out;
}

Image Image::crop(int x, int y, int w, int h) const {
  Image out(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.at(i, j) = at(x + i, y + j);
  return out;
}

Image blurred(const Image& src, float radius) {
  Image a = src, b(src.width(), src.height());
  // A radius under half a pixel returns an unchanged copy. From there up, the box radius is at
  // least 1.
  if (radius < 0.5f || src.empty()) return a;
  // Three box passes whose variances add up to the Gaussian's.
  int r = std::max(1, static_cast<int>(std::lround(radius * 0.58f)));
  int w = src.width(), h = src.height();
  // Each pass goes from a to b along the rows and back from b to a down the columns, so a holds
  // the finished result after every pass. Columns reuse boxRow with a stride of one picture width.
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) boxRow(&a.at(0, y), &b.at(0, y), w, 1, r);
    for (int x = 0; x < w; ++x) boxRow(&b.at(x, 0), &a.at(x, 0), h, w, r);
  }
  return a;
}

Image withGlow(const Image& shape, float radius, float strength, float wideRadius,
               float wideStrength) {
  // The canvas is no larger than the shape's picture, so a halo is cut off at its border; the
  // shape needs an empty margin as wide as the glow. The halos go in first and the sharp shape is
  // drawn Over them, which keeps its own colours on top.
  Image out(shape.width(), shape.height());
  if (wideStrength > 0) out.draw(blurred(shape, wideRadius), 0, 0, Blend::Add, wideStrength);
  out.draw(blurred(shape, radius), 0, 0, Blend::Add, strength);
  out.draw(shape, 0, 0, Blend::Over);
  return out;
}

Image rotated(const Image& src, float deg) {
  Image out(src.width(), src.height());
  float r = deg * 3.14159265f / 180.f, cs = std::cos(r), sn = std::sin(r);
  float cx = src.width() * 0.5f, cy = src.height() * 0.5f;
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      // Walks the output and looks up where each pixel came from, so no holes appear. At 90
      // degrees the point 10 right of the centre reads the source 10 above it. The size stays the
      // same, so corners turned outside are lost.
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      // inverse of a clockwise turn on a y-down screen
      float sx = cs * dx + sn * dy + cx, sy = -sn * dx + cs * dy + cy;
      out.at(x, y) = sampleBilinear(src, sx, sy);
    }
  return out;
}

Image rotatedQuarterCw(const Image& src) {
  Image out(src.height(), src.width());
  // An exact copy without interpolation: the source's bottom-left pixel lands at the top-left.
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) out.at(x, y) = src.at(y, src.height() - 1 - x);
  return out;
}

Image mirrored(const Image& src) {
  Image out(src.width(), src.height());
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) out.at(x, y) = src.at(src.width() - 1 - x, y);
  return out;
}

Image resized(const Image& src, int w, int h) {
  Image out(w, h);
  // Source pixels per output pixel on each axis. Going from 200 to 50 wide gives 4, which leads to
  // a blur radius of 2. The larger ratio sets the blur for both axes.
  float kx = static_cast<float>(src.width()) / w, ky = static_cast<float>(src.height()) / h;
  // Down-scaling by more than 2 pre-blurs so thin lines do not alias away.
  const Image& base = (kx > 2 || ky > 2) ? blurred(src, std::max(kx, ky) * 0.5f) : src;
  // base refers to a temporary, either the blurred picture or a copy of src, which the const
  // reference keeps alive until the function returns.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.at(x, y) = sampleBilinear(base, (x + 0.5f) * kx, (y + 0.5f) * ky);
  return out;
}

}  // namespace assetgen
