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
    std::vector<Ref*> objects;
    objects.swap(m_objects);
    for (Ref* o : objects) o->release();
    m_draining = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace eng
