// The tag pool every unit manager of the player's weapons shares: a new unit takes the lowest tag
// below the counter that no child of the holder (the manager's batch) uses, else the counter.
#pragma once

#include "engine/Engine.h"

// Lowest tag t < tagCount with no child of 'holder' tagged t; else tagCount, which then grows.
inline int lowestFreeTag(const eng::Node* holder, int& tagCount) {
    if (tagCount > 0 && !holder) return 0;
    const int t = holder ? holder->lowestFreeChildTag(tagCount) : tagCount;
    return t < tagCount ? t : tagCount++;
}
