// WingedContact: the collide boxes of the winged boss and its wings and their contact rule, in
// which damage comes only every fifth overlapping box-frame, shared by the boss and both wings.
#pragma once

#include "engine/Engine.h"

class BoidBossCRoleSprite;
class BoidPlayerSprite;

namespace WingedContact {

// The square of the side centred on the point.
eng::Rect squareAt(const eng::Vec2& centre, float side);
// Nothing while the unit is dead, there is no player, his shield is up or his box misses the
// unit's bounding box. Otherwise each box he overlaps adds 1 to contactCount; once it passes 4 it
// returns to 0 and the player is returned: he and the unit then take 1 hit point each.
BoidPlayerSprite* contactDue(const BoidBossCRoleSprite& unit, const eng::Rect* boxes, int boxCount, int& contactCount);

}  // namespace WingedContact
