// Affine composition used by the drawing code: outer after inner, spelled out so the order is
// never in doubt, and the local-to-parent transform of a node from its plain fields.
#pragma once

#include "math/Geometry.h"

namespace eng {

// p -> outer(inner(p)).
inline AffineTransform compose(const AffineTransform& outer, const AffineTransform& inner) {
    AffineTransform r;
    r.a = outer.a * inner.a + outer.c * inner.b;
    r.b = outer.b * inner.a + outer.d * inner.b;
    r.c = outer.a * inner.c + outer.c * inner.d;
    r.d = outer.b * inner.c + outer.d * inner.d;
    r.tx = outer.a * inner.tx + outer.c * inner.ty + outer.tx;
    r.ty = outer.b * inner.tx + outer.d * inner.ty + outer.ty;
    return r;
}

}  // namespace eng
