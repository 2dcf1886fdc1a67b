// Points compared axis by axis within a tolerance, for the tests of positions, headings and forces.
#pragma once

#include <gtest/gtest.h>

#include "math/Geometry.h"

namespace testsupport {

inline void expectNear(const eng::Vec2& actual, const eng::Vec2& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace testsupport
