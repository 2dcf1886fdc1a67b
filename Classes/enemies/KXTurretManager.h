// KXTurretManager: owner of the running wave's turrets. It raises the turrets a wave record asks
// for near the arena's corners, 6.5 s after the all-clear, under reusable tags (sprite in one
// batch, turret under the manager), shows their arrows when few are left and removes the dead.
#pragma once

#include "engine/Engine.h"

class KXTurretManager : public eng::Layer {
public:
    static KXTurretManager* create();
    bool init() override;

    // The per-frame step: remove dead turrets, point the arrows, arm the next wave's turrets.
    void updateWithWave(float dt);
    // Creates the turrets of the current wave record (scheduled once after an all-clear).
    void createNewEnemysWithWave(float dt = 0.0f);
    // One managed turret of the type and level under the lowest free tag, spawning.
    void addEnemyWithAnimate(int type, int level);

    // Read by the player's weapons (tags 0 to m_tagCount - 1) and by the wave-clear test.
    eng::SpriteBatchNode* m_turretBatch = nullptr;
    int m_tagCount = 0;
    int m_turretTotal = 0;

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    KXTurretManager() = default;
};
