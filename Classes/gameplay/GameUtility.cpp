// Arena helpers for moving units.
#include "GameUtility.h"

#include "KXGameMap.h"

// Tests each axis on its own against the last sized map, so a ship at the right edge stepping (3,
// 2) still slides up by (0, 2).
eng::Vec2 GameUtility::formatVectorOnMapEdge(const eng::Vec2& position, const eng::Vec2& step) {
    eng::Vec2 result = step;
    const float x = position.x + step.x;
    const float y = position.y + step.y;
    if (x < static_cast<float>(KXGameMap::map_min_x) || x > static_cast<float>(KXGameMap::map_max_x)) result.x = 0.0f;
    if (y < static_cast<float>(KXGameMap::map_min_y) || y > static_cast<float>(KXGameMap::map_max_y)) result.y = 0.0f;
    return result;
}
