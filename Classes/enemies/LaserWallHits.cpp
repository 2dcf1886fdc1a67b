// The shared wall test: the first box of a blocking wall that meets the given box stops it.
#include "LaserWallHits.h"

bool laserWallStops(const eng::Rect& box) {
    return forEachBlockingLaserWall([&](KXLaserWall* wall, int /*tag*/) {
        for (const eng::Rect& r : wall->m_collideBoxes) {
            if (r.intersectsRect(box)) return true;
        }
        return false;
    });
}
