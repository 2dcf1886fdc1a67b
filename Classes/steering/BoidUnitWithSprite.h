// The unit layer of the steered family: frame name, collision size and heading questions on top
// of the steering body (whose m_sprite it uses). Bullets, missiles and laser walls derive from it.
#pragma once

#include "BoidWithSprite.h"

class BoidUnitWithSprite : public BoidWithSprite {
public:
    // Heading of a vector (degrees, 0 up, clockwise).
    float getAngleByVector(const eng::Vec2& v) const;
    // Heading from the sprite's current position to (x, y).
    float getAngle(float x, float y) const;
    // Heading of to - from.
    float getFaceTargeAngle(const eng::Vec2& from, const eng::Vec2& to) const;
    // Collision square on the sprite with side m_collideWidth; classes that use the height hide it.
    eng::Rect getCollideBox() const;

    // Copies a frame name into m_frameName (truncated to 31 characters).
    void setFrameName(const char* name);

    char m_frameName[32] = {};
    int m_collideHeight = 0;
    int m_collideWidth = 0;

protected:
    BoidUnitWithSprite() = default;
};
