// Creates the bullets of the ship's volleys under reusable integer tags and removes spent ones;
// every bullet sprite shares one batch node.
#pragma once

#include "engine/Engine.h"

class KXPlayerBulletManager : public eng::Layer {
public:
    static KXPlayerBulletManager* create();
    bool init() override;

    // 'count' bullets of one volley, i = 1..count, each under a fresh tag (sprite in the batch,
    // bullet in the manager).
    void createBulletByVector(int owner, int bulletType, int count, float x, float y, int shotKind, int level,
                              int shotFlag, const eng::Vec2& aim);
    // Lowest tag below m_tagCount with no batch child, else m_tagCount (which then grows).
    int getFreeTag();
    // Removes every bullet whose sprite is hidden.
    void update(float dt) override;

    eng::SpriteBatchNode* m_bulletBatch = nullptr;
    int m_tagCount = 0;

protected:
    KXPlayerBulletManager() = default;
};
