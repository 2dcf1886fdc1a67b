// The generator's canvas: an RGBA picture in premultiplied float colour, plus colour helpers.
// Every picture is drawn here first, then packed into a sheet or written out as PNG.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen {

// Straight-alpha colour, components 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 0;
};
Color hex(uint32_t rgb, float alpha = 1.f);
Color mix(Color a, Color b, float t);
Color withAlpha(Color c, float alpha);
Color scaleRgb(Color c, float k);  // brighten or darken, alpha kept

// Premultiplied pixel.
struct Pixel {
  float r = 0, g = 0, b = 0, a = 0;
};

enum class Blend { Over, Add, Erase, Under };

class Image {
 public:
  Image() = default;
  Image(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h) {}
  int width() const { return w_; }
  int height() const { return h_; }
  bool empty() const { return w_ == 0 || h_ == 0; }
  Pixel& at(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
  const Pixel& at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
  std::vector<Pixel>& pixels() { return px_; }
  const std::vector<Pixel>& pixels() const { return px_; }

  void fill(Color c);
  // Blends colour c (straight alpha) into one pixel with the given coverage 0..1.
  void blend(int x, int y, Color c, float coverage, Blend mode);
  // Draws `src` with its top-left at (dx, dy).
  void draw(const Image& src, int dx, int dy, Blend mode = Blend::Over, float opacity = 1.f);
  // Multiplies every pixel (alpha included) by k: fades the whole picture.
  void fade(float k);
  // 8-bit straight RGBA, rows top to bottom.
  std::vector<uint8_t> toRgba8() const;
  // Sub-picture copy; the rectangle must lie inside.
  Image crop(int x, int y, int w, int h) const;

 private:
  int w_ = 0, h_ = 0;
  std::vector<Pixel> px_;
};

// Approximate Gaussian blur (three box passes) of premultiplied colour; radius in pixels.
Image blurred(const Image& src, float radius);
// The neon look: halo layers of the picture blurred at two radii drawn under it.
Image withGlow(const Image& shape, float radius, float strength, float wideRadius = 0,
               float wideStrength = 0);
// Rotated copy about the centre (degrees clockwise), same size, bilinear.
Image rotated(const Image& src, float deg);
// Rotate by a quarter turn clockwise: size swaps.
Image rotatedQuarterCw(const Image& src);
// Mirror left-right.
Image mirrored(const Image& src);
// Bilinear resample to a new size.
Image resized(const Image& src, int w, int h);

}  // namespace assetgen
