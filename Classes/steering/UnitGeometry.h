// Heading and collision-square rules shared by the fixed and steered unit families, so both
// answer heading questions and build collision boxes identically.
#pragma once

#include "engine/Engine.h"

// Heading of (dx, dy) in degrees: 0 up, clockwise, results in [-90, 270).
float unitHeadingOfVector(float dx, float dy);
// Square of side 'side' centred on 'centre', its corner at centre minus the integer half side.
eng::Rect unitCollideSquare(const eng::Vec2& centre, int side);
// Off-screen arrows: places 'arrow' on the circle of 'radius' round the player, on the line to the
// target and pointing at it; hides it while the target is within 'minDistance' of the player.
void placeDirectionArrow(eng::Sprite* arrow, const eng::Vec2& player, const eng::Vec2& target, float minDistance,
                         float radius);
