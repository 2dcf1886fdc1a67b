// The two player ships as vector drawings, shared by the ship sheet and the ship-choice items.
// Both are drawn in a 96 x 96 box, nose up.
#pragma once
#include "core/Painter.h"

namespace assetgen {

// pulse 0..1 drives the engine flame and the running lights of the idle animation.
void drawShip1(Painter& p, float pulse);
void drawShip2(Painter& p, float pulse);

}  // namespace assetgen
