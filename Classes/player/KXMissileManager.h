// Creates ship 2's homing missiles under reusable tags and removes the spent ones.
#pragma once

#include "engine/Engine.h"

class KXMissileManager : public eng::Layer {
public:
    static KXMissileManager* create();
    bool init() override;

    void createMissileByVector(int owner, int missileType, int count, float x, float y, const eng::Vec2& direction);
    int getFreeTag();
    // Removes every missile whose sprite is hidden.
    void update(float dt) override;

    eng::SpriteBatchNode* m_missileBatch = nullptr;
    int m_tagCount = 0;

protected:
    KXMissileManager() = default;
};
