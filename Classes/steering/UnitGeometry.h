// Heading and collision-square rules shared by the fixed and steered unit families, so both
// answer heading questions and build collision boxes identically.
#pragma once

#include "engine/Engine.h"

// Heading of (dx, dy) in degrees: 0 up, clockwise, results in [-90, 270).
float unitHeadingOfVector(float dx, float dy);
// Square of side 'side' centred on 'centre', its corner at centre minus the integer half side.
eng::Rect unitCollideSquare(const eng::Vec2& centre, int side);
