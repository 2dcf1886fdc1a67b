// KXEnemyMissileManager: the launcher of the first kind of enemy missile (elites, turrets and the
// first-kind bosses). It creates each launch under reusable integer tags (sprite in one batch,
// missile under the manager) and removes the spent missiles, whose sprites are hidden.
#pragma once

#include "engine/Engine.h"

class KXEnemyMissileManager : public eng::Layer {
public:
    static KXEnemyMissileManager* create();
    bool init() override;

    // Removes every missile whose sprite is hidden. Missiles are not cleared at a wave's end.
    void update(float dt) override;

    // A launch of count missiles (indexes 1..count) from (x, y) along direction (any length).
    // owner has no effect.
    void createMissileByVector(int owner, int missileType, int count, float x, float y, const eng::Vec2& direction);
    // Missile number index of a launch of count, on its own; the index is used as given.
    void createMissileWithIndex(int owner, int missileType, int count, int index, float x, float y,
                                const eng::Vec2& direction);
    // The lowest tag no missile sprite holds, else a new one.
    int getFreeTag();

    eng::SpriteBatchNode* m_missileBatch = nullptr;
    int m_tagCount = 0;

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    KXEnemyMissileManager() = default;
};
