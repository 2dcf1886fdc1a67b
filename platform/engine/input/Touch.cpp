// A touch in design coordinates, remembering where it started and where it was last.
#include "input/Touch.h"

namespace eng {

Touch* Touch::create(int id, const Vec2& location) {
    auto* t = new Touch();
    t->m_id = id;
    t->m_location = t->m_previous = t->m_start = location;
    t->autorelease();
    return t;
}

}  // namespace eng
