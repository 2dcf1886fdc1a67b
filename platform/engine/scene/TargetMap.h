// A small value per node, found by the node's address: an open-addressing table (linear probing,
// backward-shift removal) holding the values in its own slots, so that a look-up reads one or two
// cache lines of one array and adding or removing a node allocates nothing once the table has
// grown. The scheduler and the action manager index their entries by target with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "scene/BackwardShift.h"

namespace eng {

class Node;

template <class Value>
class TargetMap {
public:
    // The node's value, or nullptr. Valid until the next insertion or removal.
    Value* find(const Node* key) {
        if (m_used == 0) return nullptr;
        Slot& s = m_slots[probe(key)];
        return s.key ? &s.value : nullptr;
    }
    const Value* find(const Node* key) const { return const_cast<TargetMap*>(this)->find(key); }

    // The node's value, made (value-initialised) when it has none.
    Value& insert(const Node* key) {
        if ((m_used + 1) * 2 > m_slots.size()) grow();
        Slot& s = m_slots[probe(key)];
        if (!s.key) {
            s.key = key;
            s.value = Value{};
            ++m_used;
        }
        return s.value;
    }

    void erase(const Node* key) {
        if (m_used == 0) return;
        const std::size_t i = probe(key);
        if (!m_slots[i].key) return;
        backwardShiftErase(
            m_slots, i, [](const Slot& n) { return !n.key; }, [this](const Slot& n) { return slotOf(n.key); });
        --m_used;
    }

    // Asks for the slot where the node's value is (or would be) found.
    [[gnu::always_inline]] void prefetch(const Node* key) const {
        if (!m_slots.empty()) __builtin_prefetch(&m_slots[slotOf(key)]);
    }

    void clear() {
        for (Slot& s : m_slots) s = Slot{};
        m_used = 0;
    }
    std::size_t size() const { return m_used; }

private:
    struct Slot {
        const Node* key = nullptr;  // nullptr marks an empty slot
        Value value{};
    };

    std::size_t slotOf(const Node* key) const {
        // Fibonacci hashing of the address without the bits allocation alignment keeps at zero.
        const std::uint64_t h = (std::uint64_t(reinterpret_cast<std::uintptr_t>(key)) >> 4) * 0x9E3779B97F4A7C15ull;
        return std::size_t(h >> m_shift);
    }
    std::size_t probe(const Node* key) const {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = slotOf(key);
        while (m_slots[i].key && m_slots[i].key != key) i = (i + 1) & mask;
        return i;
    }
    void grow() {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        m_shift = 64u - unsigned(__builtin_ctzll(m_slots.size()));
        for (const Slot& s : old)
            if (s.key) m_slots[probe(s.key)] = s;
    }

    std::vector<Slot> m_slots;  // size 0 or a power of two, at most half full
    std::size_t m_used = 0;
    unsigned m_shift = 64;  // 64 - log2 of the size: the hash's top bits pick the slot
};

}  // namespace eng
