// Reference counting for every engine object, with a process-wide count of live objects so tests
// and reports can see leaks and lifetimes.
#include "base/Ref.h"

#include <atomic>
#include <cassert>

#include "base/AutoreleasePool.h"

namespace eng {

namespace {
std::atomic<std::size_t> g_liveRefs{0};
}

Ref::Ref() { ++g_liveRefs; }

Ref::~Ref() { --g_liveRefs; }

void Ref::retain() {
    assert(m_referenceCount > 0);
    ++m_referenceCount;
}

void Ref::release() {
    assert(m_referenceCount > 0);
    if (--m_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

std::size_t Ref::liveCount() { return g_liveRefs.load(); }

}  // namespace eng
