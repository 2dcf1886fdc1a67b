// The one wall test every weapon shares: bullets and missiles of both sides stop at a laser wall
// that blocks. Walls are looked up in the special-unit manager, in tag order.
#pragma once

#include "BoidGameManager.h"
#include "KXLaserWall.h"
#include "KXSpecUnitManager.h"
#include "engine/Engine.h"

// Calls fn(wall, tag) for every unit of the special-unit manager under tags 0 to its count - 1
// that exists, is visible and blocks bullets, in tag order, until fn returns true. Returns
// whether fn stopped the walk. No manager, no walls.
template <class F>
bool forEachBlockingLaserWall(F fn) {
    KXSpecUnitManager* units = BoidGameManager::m_specUnitManager;
    if (!units) return false;
    for (int tag = 0; tag < units->m_tagCount; ++tag) {
        auto* wall = dynamic_cast<KXLaserWall*>(units->getChildByTag(tag));
        if (!wall || !wall->isVisible() || wall->m_blocksBullets != 1) continue;
        if (fn(wall, tag)) return true;
    }
    return false;
}

// True when the box meets a box of a blocking wall (tested in order, first meeting wins).
bool laserWallStops(const eng::Rect& box);
