// Headings and the collision square of the fixed unit family, measured from the unit's sprite.
#include "CUnitSprite.h"

#include <cstring>

#include "UnitGeometry.h"

// Answers heading questions and builds the collision square through the shared geometry functions,
// using the sprite's position, or (0, 0) when there is no sprite. None of these methods moves or
// creates the sprite.
bool CUnitSprite::init() { return eng::Layer::init(); }

float CUnitSprite::getAngleByVector(const eng::Vec2& v) const { return unitHeadingOfVector(v.x, v.y); }

float CUnitSprite::getAngle(float x, float y) const {
    const eng::Vec2 p = m_sprite ? m_sprite->getPosition() : eng::Vec2();
    return unitHeadingOfVector(x - p.x, y - p.y);
}

float CUnitSprite::getFaceTargeAngle(const eng::Vec2& from, const eng::Vec2& to) const {
    return unitHeadingOfVector(to.x - from.x, to.y - from.y);
}

eng::Rect CUnitSprite::getCollideBox() const {
    return unitCollideSquare(m_sprite ? m_sprite->getPosition() : eng::Vec2(), m_collideWidth);
}

void CUnitSprite::setFrameName(const char* name) {
    // Null becomes an empty name, and at most 31 characters are copied. A longer name would be
    // left unterminated, hence the explicit zero in the last byte.
    std::strncpy(m_frameName, name ? name : "", sizeof(m_frameName) - 1);
    m_frameName[sizeof(m_frameName) - 1] = '\0';
}
