// The per-frame autorelease pool. Draining swaps the list out first, so objects autoreleased by
// destructors during the drain wait for the next drain instead of growing the list being walked.
#include "base/AutoreleasePool.h"

#include <algorithm>

#include "base/Ref.h"

namespace eng {

AutoreleasePool& AutoreleasePool::instance() {
    // Never destroyed: objects may still be released while static objects are torn down.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::add(Ref* object) {
    if (object) m_objects.push_back(object);
}

void AutoreleasePool::drain() {
    if (m_draining) return;
    m_draining = true;
    // Objects autoreleased while these are released wait for the next drain. Both lists keep
    // their storage, so a steady frame's drain allocates nothing.
    m_releasing.swap(m_objects);
    for (Ref* o : m_releasing) o->release();
    m_releasing.clear();
    m_draining = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace eng
