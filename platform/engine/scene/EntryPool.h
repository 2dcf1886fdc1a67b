// Storage for the scheduler's and the action manager's entries: freed entries are kept (up to a
// bound) and handed out again, newest first, so that units coming and going by the hundred each
// frame neither go through the general allocator nor land on cold memory. Kept storage is
// poisoned for the address sanitizer, which so still sees any use of a freed entry.
#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ENG_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ENG_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ENG_POOL_POISON(p, n) ((void)(p), (void)(n))
#define ENG_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace eng {

template <class T>
class EntryPool {
public:
    EntryPool() = default;
    EntryPool(const EntryPool&) = delete;
    EntryPool& operator=(const EntryPool&) = delete;
    ~EntryPool() {
        for (void* p : m_free) {
            ENG_POOL_UNPOISON(p, sizeof(T));
            ::operator delete(p);
        }
    }

    template <class... Args>
    T* make(Args&&... args) {
        void* p;
        if (m_free.empty()) {
            p = ::operator new(sizeof(T));
        } else {
            p = m_free.back();
            m_free.pop_back();
            ENG_POOL_UNPOISON(p, sizeof(T));
        }
        return new (p) T{std::forward<Args>(args)...};
    }

    void destroy(T* e) {
        e->~T();
        if (m_free.size() >= kKeepAtMost) {
            ::operator delete(static_cast<void*>(e));
            return;
        }
        m_free.push_back(e);
        ENG_POOL_POISON(static_cast<void*>(e), sizeof(T));
    }

private:
    static constexpr std::size_t kKeepAtMost = 16384;
    std::vector<void*> m_free;
};

// A target's entries in the order they came, chained through their prevOfTarget/nextOfTarget
// and flagged 'linked' while in the chain whose ends are first and last.
template <class E>
void chainAppend(E*& first, E*& last, E* e) {
    e->linked = true;
    e->prevOfTarget = last;
    (last ? last->nextOfTarget : first) = e;
    last = e;
}
template <class E>
void chainUnlink(E*& first, E*& last, E* e) {
    (e->prevOfTarget ? e->prevOfTarget->nextOfTarget : first) = e->nextOfTarget;
    (e->nextOfTarget ? e->nextOfTarget->prevOfTarget : last) = e->prevOfTarget;
    e->prevOfTarget = e->nextOfTarget = nullptr;
    e->linked = false;
}

// Takes the entries marked removed out of 'list' into 'dead', both in list order; what stays keeps
// its order (the walks' order) and no temporary buffer is needed, as a stable partition would take.
template <class List, class Dead>
void splitRemoved(List& list, Dead& dead) {
    std::size_t kept = 0;
    for (auto* e : list) {
        if (e->removed)
            dead.push_back(e);
        else
            list[kept++] = e;
    }
    list.resize(kept);
}

}  // namespace eng
