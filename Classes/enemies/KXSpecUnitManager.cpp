// KXSpecUnitManager: creates laser walls under the lowest free tag and removes the hidden ones
// in its next update, so their tags can be handed out again.
#include "KXSpecUnitManager.h"

#include "KXLaserWall.h"

namespace {
constexpr int kWallZ = 1;
constexpr int kWallKind = 1;
constexpr int kWallVariant = 1;
}  // namespace

KXSpecUnitManager* KXSpecUnitManager::create() { return eng::createAndInit<KXSpecUnitManager>(); }

bool KXSpecUnitManager::init() {
    if (!eng::Layer::init()) return false;
    m_tagCount = 0;
    scheduleUpdate();
    return true;
}

void KXSpecUnitManager::createUnitByVector(int /*a*/, int /*b*/, float x, float y, const eng::Vec2& direction) {
    KXLaserWall* wall = KXLaserWall::create(kWallKind, kWallVariant, x, y, direction);
    if (!wall) return;
    addChild(wall, kWallZ, getFreeTag());
    wall->addLaserWallScaleAction();
}

int KXSpecUnitManager::getFreeTag() {
    for (int tag = 0; tag < m_tagCount; ++tag) {
        if (!getChildByTag(tag)) return tag;
    }
    return m_tagCount++;
}

void KXSpecUnitManager::update(float /*dt*/) {
    for (int tag = 0; tag < m_tagCount; ++tag) {
        eng::Node* unit = getChildByTag(tag);
        if (unit && !unit->isVisible()) removeChild(unit, true);
    }
}
