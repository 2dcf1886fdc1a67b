// Arena helpers for moving units: the step clamp that keeps the player ship inside the walkable
// rectangle by dropping the component that would leave it.
#pragma once

#include "engine/Engine.h"

class GameUtility {
public:
    // The step with each component that would take 'position' outside the class-wide walkable
    // bounds set to 0. The bounds are inclusive: landing exactly on one passes.
    static eng::Vec2 formatVectorOnMapEdge(const eng::Vec2& position, const eng::Vec2& step);
};
