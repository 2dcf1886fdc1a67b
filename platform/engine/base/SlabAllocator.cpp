// Size classes carved from slabs, with freed slots reused newest first. Under the address
// sanitizer the memory not handed out is poisoned (a freed slot but for its link), so a use of a
// freed object is still reported.
#include "base/SlabAllocator.h"

#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ENG_SLAB_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ENG_SLAB_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ENG_SLAB_POISON(p, n) ((void)(p), (void)(n))
#define ENG_SLAB_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace eng {

namespace {
// Big enough that a class of the largest slots holds a good hundred, small enough that a class
// used by a handful of objects wastes little.
constexpr std::size_t kSlabBytes = 64 * 1024;
}  // namespace

SlabAllocator::~SlabAllocator() {
    for (void* s : m_slabs) {
        ENG_SLAB_UNPOISON(s, kSlabBytes);
        ::operator delete(s, std::align_val_t(kLine));
    }
}

SlabAllocator& SlabAllocator::forObjects() {
    static auto* a = new SlabAllocator();
    return *a;
}

// A new slot from the newest slab; its unused rest is left when a slot no longer fits.
void* SlabAllocator::carve(std::size_t slot) {
    const std::size_t align = slot < kLine ? kGrain : kLine;
    auto fits = [&] {
        if (!m_bump) return false;
        const auto at = reinterpret_cast<std::uintptr_t>(m_bump);
        m_bump += (align - at % align) % align;
        return std::size_t(m_end - m_bump) >= slot;
    };
    if (!fits()) {
        auto* s = static_cast<char*>(::operator new(kSlabBytes, std::align_val_t(kLine)));
        ENG_SLAB_POISON(s, kSlabBytes);
        m_slabs.push_back(s);
        m_slabBytes += kSlabBytes;
        m_bump = s;
        m_end = s + kSlabBytes;
    }
    void* p = m_bump;
    m_bump += slot;
    return p;
}

void* SlabAllocator::allocate(std::size_t size, std::size_t align) {
    const std::size_t slot = slotSize(size, align);
    if (slot == 0)
        return align > alignof(std::max_align_t) ? ::operator new(size, std::align_val_t(align)) : ::operator new(size);
    SizeClass& c = classOf(slot);
    void* p;
    if (c.free) {
        FreeSlot* f = c.free;
        c.free = f->next;
        // Objects of a kind are mostly made in runs (a wave of units): the next one's slot is
        // asked for now, for writing.
        if (c.free) __builtin_prefetch(c.free, 1);
        p = f;
    } else {
        p = carve(slot);
    }
    ENG_SLAB_UNPOISON(p, slot);
    return p;
}

void SlabAllocator::deallocate(void* p, std::size_t size, std::size_t align) noexcept {
    if (!p) return;
    const std::size_t slot = slotSize(size, align);
    if (slot == 0) {
        if (align > alignof(std::max_align_t))
            ::operator delete(p, std::align_val_t(align));
        else
            ::operator delete(p);
        return;
    }
    SizeClass& c = classOf(slot);
    auto* f = static_cast<FreeSlot*>(p);
    f->next = c.free;
    c.free = f;
    ENG_SLAB_POISON(static_cast<char*>(p) + sizeof(FreeSlot), slot - sizeof(FreeSlot));
}

}  // namespace eng
