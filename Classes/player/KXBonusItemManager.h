// Creates the bonus items dropped by destroyed enemies under reusable tags and removes the ones
// that were picked up or timed out.
#pragma once

#include "engine/Engine.h"

class KXBonusItemManager : public eng::Layer {
public:
    static KXBonusItemManager* create();

    // The drop rules of flock enemies and elites share these two choices. The item that unlocks
    // the ship's next bullet type once the wave is far enough, or -1.
    static int nextBulletTypeItem(int shipType, int bulletType, int wave);
    // The item of the ship's secondary weapon (bombs or homing missiles) from wave 11 on, or -1.
    static int secondaryWeaponItem(int shipType, int wave);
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
