// KXEnemyMissileManager2: the launcher of the second kind of enemy missile (the winged boss and
// its wings). Missiles live under reusable integer tags; spent ones are removed, and every one of
// them goes at once when the wave is cleared.
#pragma once

#include "engine/Engine.h"

class KXEnemyMissileManager2 : public eng::Layer {
public:
    static KXEnemyMissileManager2* create();
    bool init() override;

    // Removes spent, hidden missiles; on a wave clear removes them all and starts a fresh batch.
    void update(float dt) override;

    // One missile from (x, y) along direction (any length). owner has no effect.
    void createMissileByVector(int owner, int missileType, float x, float y, const eng::Vec2& direction);
    // The lowest tag no missile sprite holds, else a new one.
    int getFreeTag();

    eng::SpriteBatchNode* m_missileBatch = nullptr;
    int m_tagCount = 0;

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    KXEnemyMissileManager2() = default;

private:
    bool createBatch();
};
