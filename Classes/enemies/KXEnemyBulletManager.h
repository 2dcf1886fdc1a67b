// KXEnemyBulletManager: the shared gun of flock and elite enemies. It creates the bullets of a
// volley under reusable integer tags (sprite in one batch, bullet under the manager) and removes
// the spent ones, whose sprites are hidden, in its next update.
#pragma once

#include "engine/Engine.h"

class KXEnemyBulletManager : public eng::Layer {
public:
    static KXEnemyBulletManager* create();
    bool init() override;

    // Removes every bullet whose sprite is hidden (hit or end of flight).
    void update(float dt) override;

    // A whole volley of count bullets from (x, y) along aim (any length). owner and the two
    // extra integers have no effect on the bullets.
    void createBulletByVector(int owner, int bulletType, int count, float x, float y, int speedLevel, int extraA,
                              int extraB, const eng::Vec2& aim);
    // Bullet number index (1-based) of a volley of count, on its own.
    void createBulletByWithIndex(int owner, int bulletType, int count, int index, float x, float y, int speedLevel,
                                 int extraA, int extraB, const eng::Vec2& aim);
    // The lowest tag no bullet sprite holds, else a new one.
    int getFreeTag();

    eng::SpriteBatchNode* m_bulletBatch = nullptr;
    int m_tagCount = 0;

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    KXEnemyBulletManager() = default;
};
