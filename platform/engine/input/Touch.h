// A touch (a finger or the mouse) in design coordinates.
#pragma once

#include "base/Ref.h"
#include "math/Geometry.h"

namespace eng {

class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);
    int getId() const { return m_id; }
    const Vec2& getLocation() const { return m_location; }
    const Vec2& getPreviousLocation() const { return m_previous; }
    const Vec2& getStartLocation() const { return m_start; }
    void moveTo(const Vec2& location) { m_previous = m_location; m_location = location; }

private:
    Touch() = default;
    int m_id = 0;
    Vec2 m_location, m_previous, m_start;
};

}  // namespace eng
