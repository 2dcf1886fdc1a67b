// Storage for the scheduler's and the action manager's entries: each entry takes whole cache
// lines, aligned so (what a walk reads of it is then one line), carved in turn out of blocks;
// freed entries are kept and handed out again, newest first, so that units coming and going by
// the hundred each frame neither go through the general allocator nor land on cold memory.
// Kept storage is poisoned for the address sanitizer, which so still sees any use of a freed
// entry. The blocks go with the pool.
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
        for (void* b : m_blocks) {
            ENG_POOL_UNPOISON(b, kBlockBytes);
            ::operator delete(b, std::align_val_t(kLine));
        }
    }

    template <class... Args>
    T* make(Args&&... args) {
        void* p;
        if (!m_free.empty()) {
            p = m_free.back();
            m_free.pop_back();
        } else {
            if (m_bump == m_end) {
                m_bump = static_cast<char*>(::operator new(kBlockBytes, std::align_val_t(kLine)));
                ENG_POOL_POISON(m_bump, kBlockBytes);
                m_blocks.push_back(m_bump);
                m_end = m_bump + kBlockBytes / kSlot * kSlot;
            }
            p = m_bump;
            m_bump += kSlot;
        }
        ENG_POOL_UNPOISON(p, sizeof(T));
        return new (p) T{std::forward<Args>(args)...};
    }

    void destroy(T* e) {
        e->~T();
        m_free.push_back(e);
        ENG_POOL_POISON(static_cast<void*>(e), sizeof(T));
    }

private:
    static constexpr std::size_t kLine = 64;
    static constexpr std::size_t kSlot = (sizeof(T) + kLine - 1) / kLine * kLine;
    static constexpr std::size_t kBlockBytes = kSlot * 256;
    std::vector<void*> m_free;
    std::vector<void*> m_blocks;
    char* m_bump = nullptr;  // the rest of the newest block, not handed out yet
    char* m_end = nullptr;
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
// Each entry's flag is asked for a few entries ahead: the entries lie anywhere in the pool.
template <class List, class Dead>
void splitRemoved(List& list, Dead& dead) {
    constexpr std::size_t kAhead = 16;
    std::size_t kept = 0;
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        if (i + kAhead < n) __builtin_prefetch(list[i + kAhead]);
        auto* e = list[i];
        if (e->removed)
            dead.push_back(e);
        else
            list[kept++] = e;
    }
    list.resize(kept);
}

}  // namespace eng
