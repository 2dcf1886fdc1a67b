// BossSlots: the slot rules both boss managers keep: a boss and its body share one slot tag (the
// body in the manager's batch, the boss on the manager), and each frame the living bosses point
// their arrows while few bodies are left and the dead ones leave their slots.
#pragma once

#include <cstddef>

#include "engine/Engine.h"

class BoidBossCRoleSprite;

namespace BossSlots {

// The boss under the slot tag of the manager, or nullptr.
BoidBossCRoleSprite* bossAt(const eng::Node& manager, int tag);
// Puts the boss into the lowest free slot (tagCount grows when none is free), its body in the batch.
void addToFreeSlot(eng::Node& manager, eng::SpriteBatchNode& bodies, int& tagCount, BoidBossCRoleSprite& boss);
// For every slot below tagCount: with at most arrowMaxBodies bodies left a living boss shows its
// arrow; the last body, dead, hides it; a dead boss and its body are removed with cleanup.
void sweep(eng::Node& manager, eng::SpriteBatchNode& bodies, int tagCount, std::size_t arrowMaxBodies);

}  // namespace BossSlots
