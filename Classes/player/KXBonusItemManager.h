// Creates the bonus items dropped by destroyed enemies under reusable tags and removes the ones
// that were picked up or timed out.
#pragma once

#include "engine/Engine.h"

class KXBonusItemManager : public eng::Layer {
public:
    static KXBonusItemManager* create();
    bool init() override;

    // An item of 'type' at (x, y); the spare argument (always 1) has no effect.
    void createItem(int type, int spare, float x, float y);
    int getFreeTag();
    // Removes every item whose sprite is hidden.
    void update(float dt) override;

    eng::SpriteBatchNode* m_itemBatch = nullptr;
    int m_tagCount = 0;

protected:
    KXBonusItemManager() = default;
};
