// The unit layer of the fixed family: units that place their own sprite (elites, turrets, bosses,
// items, bombs, the special-skill blast). Same fields and heading questions as the steered family.
#pragma once

#include "engine/Engine.h"

class CUnitSprite : public eng::Layer {
public:
    bool init() override;

    float getAngleByVector(const eng::Vec2& v) const;
    float getAngle(float x, float y) const;
    float getFaceTargeAngle(const eng::Vec2& from, const eng::Vec2& to) const;
    // Collision square on the sprite with side m_collideWidth; classes that use the height hide it.
    eng::Rect getCollideBox() const;

    void setFrameName(const char* name);

    char m_frameName[32] = {};
    int m_collideHeight = 0;
    int m_collideWidth = 0;
    eng::Sprite* m_sprite = nullptr;  // child of the unit layer, made by the concrete class

protected:
    CUnitSprite() = default;
};
