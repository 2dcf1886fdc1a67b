// Neon drawing helpers; rim widths are in the picture's own pixels.
#include "art/Style.h"

#include <cstdio>

namespace assetgen {

// The name is cut at 127 characters plus the terminator, so an overlong one is shortened instead
// of running past buf. `fmt` must take one int, since it is handed to snprintf unchecked.
std::string frameName(const char* fmt, int i) {
  char buf[128];
  std::snprintf(buf, sizeof buf, fmt, i);
  return buf;
}

void neonShape(Painter& p, const Contour& c, Color col, float rim, float fillAlpha) {
  neonPath(p, {c}, col, rim, fillAlpha);
}

// The fill goes down first so the rims lie over it. Every coloured rim is drawn before the first
// bright core, so where contours cross, no coloured stroke covers a core. A rim of 2 gets a core
// 0.76 wide.
void neonPath(Painter& p, const std::vector<Contour>& cs, Color col, float rim, float fillAlpha) {
  Color body = withAlpha(darker(col, 0.28f), fillAlpha);
  p.fillPath(cs, Paint::solid(body));
  for (const Contour& c : cs) p.polyline(c, rim, true, Paint::solid(col));
  for (const Contour& c : cs) p.polyline(c, rim * 0.38f, true, Paint::solid(lighter(col, 0.7f)));
}

void neonLine(Painter& p, Vec2 a, Vec2 b, Color col, float width) {
  p.line(a, b, width, Paint::solid(col));
  p.line(a, b, width * 0.4f, Paint::solid(lighter(col, 0.7f)));
}

void neonPolyline(Painter& p, const Contour& pts, Color col, float width, bool closed) {
  p.polyline(pts, width, closed, Paint::solid(col));
  p.polyline(pts, width * 0.4f, closed, Paint::solid(lighter(col, 0.7f)));
}

void neonRing(Painter& p, Vec2 c, float r, Color col, float width) {
  p.ring(c, r, width, Paint::solid(col));
  p.ring(c, r, width * 0.4f, Paint::solid(lighter(col, 0.7f)));
}

void energyBall(Painter& p, Vec2 c, float r, Color col) {
  p.fillCircle(c, r, Paint::radial(c, r, lighter(col, 0.95f), withAlpha(col, 0.9f)));
  p.ring(c, r - 0.6f, 1.2f, Paint::solid(withAlpha(lighter(col, 0.3f), 0.9f)));
}

// Puts the painter's former blend back, so callers can mix light spots with normal drawing.
void lightSpot(Painter& p, Vec2 c, float r, Color col, float intensity) {
  Blend old = p.blend();
  p.setBlend(Blend::Add);
  p.fillCircle(c, r, Paint::radial(c, r, withAlpha(col, intensity), withAlpha(col, 0)));
  p.setBlend(old);
}

// `fn` has finished before the glow is computed, so lambdas may capture locals by reference. A
// radius of 3.5 adds a second halo of 9.1 at 0.45 of the strength.
Image glowing(int w, int h, float radius, float strength, const std::function<void(Painter&)>& fn) {
  Image img(w, h);
  Painter p(img);
  fn(p);
  return withGlow(img, radius, strength, radius * 2.6f, strength * 0.45f);
}

}  // namespace assetgen
