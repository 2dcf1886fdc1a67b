// Creates bombs under reusable tags: ship 1's thrown bombs and the mines laid by flock enemies.
// A bomb is removed once its explosion has ended.
#pragma once

#include "engine/Engine.h"

class KXBombManager : public eng::Layer {
public:
    static KXBombManager* create();
    bool init() override;

    // Registers "BombExplosion1" and "BombFlash1".
    static void sharedExplodeAnimation();
    // 'count' bombs of 'bombType' at (x, y); owner 0 is the player (hits enemies), else an enemy.
    void createBulletByVector(int owner, int bombType, int count, float x, float y, int shotKind, int level,
                              int shotFlag, const eng::Vec2& direction);
    int getFreeTag();
    // Removes every bomb marked m_toRemove.
    void update(float dt) override;

    eng::SpriteBatchNode* m_bombBatch = nullptr;
    int m_tagCount = 0;

protected:
    KXBombManager() = default;
};
