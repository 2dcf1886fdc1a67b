// Small shared helpers of the boss family: its random draws and the walkable rectangle it
// spawns in and is held inside, so every boss draws and clamps the same way.
#pragma once

#include <cstdlib>

#include "BoidGameManager.h"
#include "KXGameMap.h"

// lrand48() converted to float times 2^-31: a uniform draw in [0, 1).
inline float bossRandom() { return float(lrand48()) * 4.656613e-10f; }
// A uniform draw in [-1, 1).
inline float bossSignedRandom() { return 2.0f * bossRandom() - 1.0f; }

struct BossEdges {
    float left, right, bottom, top;
};

// The walkable rectangle of the running game, or the class-wide copies without a map object.
inline BossEdges bossArenaEdges() {
    if (const KXGameMap* map = BoidGameManager::mGameMap) {
        return {float(map->getWalkableLeft()), float(map->getWalkableRight()), float(map->getWalkableBottom()),
                float(map->getWalkableTop())};
    }
    return {float(KXGameMap::map_min_x), float(KXGameMap::map_max_x), float(KXGameMap::map_min_y),
            float(KXGameMap::map_max_y)};
}
