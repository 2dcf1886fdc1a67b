// WingedContact: squares for the collide boxes and the counted contact test of the winged boss and
// its wings.
#include "WingedContact.h"

#include "BoidBossCRoleSprite.h"
#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"

namespace WingedContact {

namespace {
// The test against this is strict, so a count of 4 is kept and the next overlap triggers.
constexpr int kContactLimit = 4;
}  // namespace

eng::Rect squareAt(const eng::Vec2& centre, float side) {
    return eng::Rect(centre.x - side * 0.5f, centre.y - side * 0.5f, side, side);
}

// The caller must keep contactCount between calls, and all boxes share it. With three boxes
// overlapped from a count of 0, the first call ends at 3; in the second the count reaches 4, then
// 5 and back to 0, and the third box leaves 1.
BoidPlayerSprite* contactDue(const BoidBossCRoleSprite& unit, const eng::Rect* boxes, int boxCount, int& contactCount) {
    BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    if (unit.m_isDead || !player || !player->m_sprite || player->m_hasShield) return nullptr;
    const eng::Rect playerBox = player->getCollideBox();
    if (!playerBox.intersectsRect(unit.m_sprite->getBoundingBox())) return nullptr;
    bool due = false;
    for (int i = 0; i < boxCount; ++i) {
        if (!boxes[i].intersectsRect(playerBox)) continue;
        contactCount += 1;
        if (contactCount > kContactLimit) {
            contactCount = 0;
            // The loop runs on after a hit falls due, so the remaining boxes still count towards
            // the next one.
            due = true;
        }
    }
    return due ? player : nullptr;
}

}  // namespace WingedContact
