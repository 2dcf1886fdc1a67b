// One bonus item: waits 9 s where it was dropped and gives its effect and points to the ship
// when the ship's sprite touches it.
#pragma once

#include "CRoleSprite.h"

class KXBonusItemSprite : public CRoleSprite {
public:
    static constexpr float kScale = 0.32f;
    static constexpr float kLifeTime = 9.0f;

    static KXBonusItemSprite* create(int type, int spare, float x, float y);
    bool initWithType(int type, int spare, float x, float y);

    // Frame and points by item type; false for a type that is never dropped.
    bool setAttr(int type);
    // Pickup test against the ship sprite's bounding box.
    void update(float dt) override;
    void shoot(float dt) override;
    void destroy(eng::Node* node) override;

    float m_scale = kScale;
    int m_itemType = 0;
    int m_points = 0;

protected:
    KXBonusItemSprite() = default;
};
