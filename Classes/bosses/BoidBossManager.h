// BoidBossManager: the layer that brings in each wave's first-kind bosses, one slot tag each,
// points arrows at them when few are left, removes the dead and arms its part of the next wave.
// Every body sprite is drawn from the one batch m_bodyBatch, tagged with its boss's slot.
#pragma once

#include "engine/Engine.h"

class BoidBossCRoleSprite;

class BoidBossManager : public eng::Layer {
public:
    static BoidBossManager* create();
    bool init() override;
    // The manager's own frame callback: everything happens in updateWithWave.
    void update(float dt) override;

    // Per frame: arrows, removal of dead bosses, and the next wave's bosses after a clear.
    void updateWithWave(float dt);
    // Creates the bosses of the current wave record (scheduled once, 3.5 s after a clear).
    void createNewEnemysWithWave(float dt);
    // Creates one boss of the body type, gives it a slot and starts its spawn animation.
    void addEnemyWithAnimate(int type, int level);
    // The boss in slot 'tag', or nullptr.
    BoidBossCRoleSprite* bossAtSlot(int tag) const;

    // Read by the player's weapons, the boss steering and the arena-clear test.
    eng::SpriteBatchNode* m_bodyBatch = nullptr;
    int m_tagCount = 0;
    int m_bossTotal = 0;

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    BoidBossManager() = default;
};
