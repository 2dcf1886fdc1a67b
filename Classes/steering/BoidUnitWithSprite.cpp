// Headings and the collision square of the steered unit family, measured from the body's sprite.
#include "BoidUnitWithSprite.h"

#include <cstring>

#include "UnitGeometry.h"

// Passes plain coordinate differences to the shared geometry functions, so a unit stores no angle
// and each answer follows the sprite's present position. A unit without a sprite is measured from
// (0, 0).
float BoidUnitWithSprite::getAngleByVector(const eng::Vec2& v) const { return unitHeadingOfVector(v.x, v.y); }

float BoidUnitWithSprite::getAngle(float x, float y) const {
    const eng::Vec2 p = m_sprite ? m_sprite->getPosition() : eng::Vec2();
    return unitHeadingOfVector(x - p.x, y - p.y);
}

float BoidUnitWithSprite::getFaceTargeAngle(const eng::Vec2& from, const eng::Vec2& to) const {
    return unitHeadingOfVector(to.x - from.x, to.y - from.y);
}

eng::Rect BoidUnitWithSprite::getCollideBox() const {
    return unitCollideSquare(m_sprite ? m_sprite->getPosition() : eng::Vec2(), m_collideWidth);
}

void BoidUnitWithSprite::setFrameName(const char* name) {
    // A null name is stored as empty. strncpy writes no terminator when the name fills the count,
    // so the last byte is set separately.
    std::strncpy(m_frameName, name ? name : "", sizeof(m_frameName) - 1);
    m_frameName[sizeof(m_frameName) - 1] = '\0';
}
