// BossSlots: slot tags, off-screen arrows and the removal of dead bosses, shared by the first-kind
// boss manager and the boss-wave manager.
#include "BossSlots.h"

#include "BoidBossCRoleSprite.h"
#include "TagPool.h"

namespace BossSlots {

namespace {
constexpr int kZBoss = 1;
}  // namespace

// An empty slot and a child of another class both give nullptr, so callers test the result.
BoidBossCRoleSprite* bossAt(const eng::Node& manager, int tag) {
    return dynamic_cast<BoidBossCRoleSprite*>(manager.getChildByTag(tag));
}

// Sprite and boss sit under different parents but share one tag, which lets sweep remove the pair
// by slot number.
void addToFreeSlot(eng::Node& manager, eng::SpriteBatchNode& bodies, int& tagCount, BoidBossCRoleSprite& boss) {
    const int slot = lowestFreeTag(&bodies, tagCount);
    bodies.addChild(boss.m_sprite, kZBoss, slot);
    manager.addChild(&boss, kZBoss, slot);
}

void sweep(eng::Node& manager, eng::SpriteBatchNode& bodies, int tagCount, std::size_t arrowMaxBodies) {
    for (int i = 0; i < tagCount; ++i) {
        BoidBossCRoleSprite* boss = bossAt(manager, i);
        // Read afresh for each slot, since a removal below shrinks the batch: with a limit of 3
        // and 4 bodies, removing slot 0 lets slot 1 show its arrow in the same pass.
        const std::size_t count = bodies.getChildrenCount();
        if (count <= arrowMaxBodies && boss && !boss->m_isDead) {
            boss->showDirectionNote(true);
        } else if (count == 1 && boss && boss->m_isDead) {
            boss->showDirectionNote(false);
        }
        if (boss && boss->m_isDead) {
            bodies.removeChildByTag(i, true);
            manager.removeChildByTag(i, true);
        }
    }
}

}  // namespace BossSlots
