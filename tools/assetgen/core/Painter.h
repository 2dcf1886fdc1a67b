// The software rasteriser: anti-aliased polygons, circles, rings, arcs and thick lines with
// solid or gradient paint, under a transform stack. All art of the generator goes through it.
#pragma once
#include <vector>

#include "core/Geometry.h"
#include "core/Image.h"

namespace assetgen {

struct Paint {
  enum class Kind { Solid, Linear, Radial } kind = Kind::Solid;
  Color c0, c1;
  Vec2 p0, p1;
  float radius = 1;
  static Paint solid(Color c) { return {Kind::Solid, c, c, {}, {}, 1}; }
  static Paint linear(Vec2 from, Color c0, Vec2 to, Color c1) {
    return {Kind::Linear, c0, c1, from, to, 1};
  }
  static Paint radial(Vec2 centre, float r, Color inner, Color outer) {
    return {Kind::Radial, inner, outer, centre, centre, r};
  }
  Color at(float x, float y) const;
};

// Coverage of a shape over a pixel rectangle.
struct Mask {
  int x0 = 0, y0 = 0, w = 0, h = 0;
  std::vector<float> cov;
  float& at(int x, int y) { return cov[static_cast<size_t>(y - y0) * w + (x - x0)]; }
};

class Painter {
 public:
  explicit Painter(Image& img) : img_(img) {}
  Image& image() { return img_; }

  void push() { stack_.push_back(xf_); }
  void pop() {
    xf_ = stack_.back();
    stack_.pop_back();
  }
  void translate(float x, float y) { xf_ = Xform::translate(x, y).then(xf_); }
  void rotate(float deg) { xf_ = Xform::rotation(deg).then(xf_); }
  void scale(float sx, float sy) { xf_ = Xform::scaling(sx, sy).then(xf_); }
  void scale(float s) { scale(s, s); }
  const Xform& transform() const { return xf_; }
  void setBlend(Blend b) { blend_ = b; }
  Blend blend() const { return blend_; }

  void fillPolygon(const Contour& c, const Paint& p);
  // Several contours filled together; even-odd so inner contours cut holes.
  void fillPath(const std::vector<Contour>& contours, const Paint& p, bool evenOdd = true);
  void fillCircle(Vec2 c, float r, const Paint& p);
  void fillEllipse(Vec2 c, float rx, float ry, const Paint& p);
  void ring(Vec2 c, float r, float width, const Paint& p);
  // Ring segment from startDeg to endDeg, clockwise from up.
  void arc(Vec2 c, float r, float width, float startDeg, float endDeg, const Paint& p);
  void line(Vec2 a, Vec2 b, float width, const Paint& p);
  void polyline(const Contour& pts, float width, bool closed, const Paint& p);
  void fillRect(float x, float y, float w, float h, const Paint& p);
  void roundRect(float x, float y, float w, float h, float r, const Paint& p);
  void strokeRoundRect(float x, float y, float w, float h, float r, float width, const Paint& p);

  static Contour roundRectContour(float x, float y, float w, float h, float r);

 private:
  Paint toPixels(const Paint& p) const;
  void apply(const Mask& m, const Paint& p);
  Mask emptyMask(float minX, float minY, float maxX, float maxY) const;

  Image& img_;
  Xform xf_;
  std::vector<Xform> stack_;
  Blend blend_ = Blend::Over;
};

}  // namespace assetgen
