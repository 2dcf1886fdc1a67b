// Reference counting for every engine object, with a process-wide count of live objects so tests
// and reports can see leaks and lifetimes.
#include "base/Ref.h"

#include <cassert>

#include "base/AutoreleasePool.h"
#include "base/SlabAllocator.h"

namespace eng {

namespace {
// Engine objects live on one thread: a plain count (an atomic one made each new object wait for
// its first stores to reach memory).
std::size_t g_liveRefs = 0;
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

std::size_t Ref::liveCount() { return g_liveRefs; }

#if defined(__SANITIZE_ADDRESS__)
void* Ref::operator new(std::size_t size) { return ::operator new(size); }
void* Ref::operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
void Ref::operator delete(void* p, std::size_t size) noexcept { ::operator delete(p, size); }
void Ref::operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
    ::operator delete(p, size, align);
}
#else
void* Ref::operator new(std::size_t size) { return SlabAllocator::forObjects().allocate(size); }
void* Ref::operator new(std::size_t size, std::align_val_t align) {
    return SlabAllocator::forObjects().allocate(size, std::size_t(align));
}
void Ref::operator delete(void* p, std::size_t size) noexcept { SlabAllocator::forObjects().deallocate(p, size); }
void Ref::operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
    SlabAllocator::forObjects().deallocate(p, size, std::size_t(align));
}
#endif

}  // namespace eng
