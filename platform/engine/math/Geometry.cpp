// Geometry constants and the non-inline parts of points and affine transforms.
#include "math/Geometry.h"

#include <algorithm>

namespace eng {

const Vec2 Vec2::ZERO{0.0f, 0.0f};
const Size Size::ZERO{0.0f, 0.0f};
const Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};
const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const AffineTransform AffineTransform::IDENTITY{};

Vec2 Vec2::getNormalized() const {
    float len = length();
    // Dividing by a zero length would give NaN, which would spread through later sums.
    if (len == 0.0f) return Vec2(1.0f, 0.0f);
    return Vec2(x / len, y / len);
}

Vec2 Vec2::rotateByAngle(const Vec2& pivot, float radians) const {
    float c = std::cos(radians), s = std::sin(radians);
    // Rotates the offset from the pivot, then adds the pivot back: (1, 0) about the origin by pi/2
    // gives (0, 1).
    Vec2 d = *this - pivot;
    return Vec2(pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c);
}

Rect AffineTransform::apply(const Rect& r) const {
    // Any corner can become an extreme after rotation, so all four are mapped. A 2 by 1 box at the
    // origin turned a quarter counter-clockwise becomes origin (-1, 0), size 1 by 2.
    Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                 apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::concat(const AffineTransform& t2) const {
    // (t2 after this): p -> t2(this(p)).
    AffineTransform r;
    r.a = a * t2.a + b * t2.c;
    r.b = a * t2.b + b * t2.d;
    r.c = c * t2.a + d * t2.c;
    r.d = c * t2.b + d * t2.d;
    // This translation passes through t2's linear part: a move by 10 followed by a scale of 2
    // gives tx 20, while the opposite order gives 10.
    r.tx = tx * t2.a + ty * t2.c + t2.tx;
    r.ty = tx * t2.b + ty * t2.d + t2.ty;
    return r;
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane, such as a scale of 0, cannot be undone.
    if (det == 0.0f) return IDENTITY;
    float inv = 1.0f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Undoes the move in the inverted axes: scale 2 with tx 10 gives a 0.5 and tx -5, so 12 maps
    // back to 1.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

}  // namespace eng
