// The children of a node by tag: an open-addressing table (linear probing, backward-shift removal)
// so that a look-up by tag costs the same with ten children or ten thousand, and adding or
// removing a tagged child allocates nothing once the table has grown to the node's size. Small
// non-negative tags are also kept in a bit set with a summary of full words, so the lowest tag
// no child uses (how unit pools hand out tags) is found without asking tag by tag.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "scene/BackwardShift.h"

namespace eng {

class Node;

class TagIndex {
public:
    struct Entry {
        int tag = 0;
        int count = 0;         // children with this tag; 0 marks an empty slot
        Node* node = nullptr;  // the one child when count is 1 and it is known; else nullptr
    };

    void add(int tag, Node* child) {
        if ((m_used + 1) * 2 > m_slots.size()) grow();
        Entry& e = m_slots[probe(tag)];
        if (e.count == 0) {
            e.tag = tag;
            e.count = 1;
            e.node = child;
            ++m_used;
            markUsed(tag, true);
            return;
        }
        ++e.count;
        e.node = nullptr;  // which one comes first in drawing order is decided by a walk
    }

    void remove(int tag, const Node* child) {
        if (m_slots.empty()) return;
        const std::size_t i = probe(tag);
        Entry& e = m_slots[i];
        if (e.count == 0) return;
        if (--e.count > 0) {
            if (e.node == child) e.node = nullptr;
            return;
        }
        backwardShiftErase(
            m_slots, i, [](const Entry& n) { return n.count == 0; }, [this](const Entry& n) { return slotOf(n.tag); });
        --m_used;
        markUsed(tag, false);
    }

    // The lowest tag in [0, limit) that no child has; limit when every one is taken.
    int lowestFree(int limit) const {
        if (limit <= 0) return limit;
        if (limit > kBitTags) {
            // Past the bit set: ask tag by tag (no pool grows that far).
            const int inSet = lowestFree(kBitTags);
            if (inSet < kBitTags) return inSet;
            for (int t = kBitTags; t < limit; ++t)
                if (!const_cast<TagIndex*>(this)->find(t)) return t;
            return limit;
        }
        // Every word before the first one not full is full: its first clear bit is the answer.
        for (std::size_t s = 0; s * 64 * 64 < std::size_t(limit); ++s) {
            const std::uint64_t full = s < m_fullWords.size() ? m_fullWords[s] : 0;
            if (full == ~std::uint64_t(0)) continue;
            const std::size_t w = s * 64 + std::size_t(__builtin_ctzll(~full));
            const std::uint64_t bits = w < m_bits.size() ? m_bits[w] : 0;
            const int t = int(w * 64) + __builtin_ctzll(~bits);
            return t < limit ? t : limit;
        }
        return limit;
    }

    // The entry of the tag, or nullptr when no child has it.
    Entry* find(int tag) {
        if (m_used == 0) return nullptr;
        Entry& e = m_slots[probe(tag)];
        return e.count ? &e : nullptr;
    }

    void clear() {
        for (Entry& e : m_slots) e = Entry{};
        m_used = 0;
        for (std::uint64_t& w : m_bits) w = 0;
        for (std::uint64_t& w : m_fullWords) w = 0;
    }

private:
    static constexpr int kBitTags = 1 << 20;  // tags 0 .. kBitTags-1 are in the bit set

    void markUsed(int tag, bool used) {
        if (tag < 0 || tag >= kBitTags) return;
        const std::size_t w = std::size_t(tag) / 64, s = w / 64;
        if (w >= m_bits.size()) {
            if (!used) return;
            m_bits.resize(std::max(w + 1, m_bits.size() * 2), 0);
            m_fullWords.resize((m_bits.size() + 63) / 64, 0);
        }
        const std::uint64_t bit = std::uint64_t(1) << (tag % 64);
        if (used)
            m_bits[w] |= bit;
        else
            m_bits[w] &= ~bit;
        const std::uint64_t wordBit = std::uint64_t(1) << (w % 64);
        if (m_bits[w] == ~std::uint64_t(0))
            m_fullWords[s] |= wordBit;
        else
            m_fullWords[s] &= ~wordBit;
    }

    std::size_t slotOf(int tag) const {
        // Fibonacci hashing of the tag's group of four: the groups spread over the table (probe
        // runs stay short), while four consecutive tags (the pools' 0, 1, 2 ...) sit side by
        // side, so a walk over a pool's tags reads a cache line for every four, not for each.
        const std::uint32_t u = std::uint32_t(tag);
        const std::uint64_t h = std::uint64_t(u >> 2) * 0x9E3779B97F4A7C15ull;
        return ((std::size_t(h >> 32) << 2) | std::size_t(u & 3u)) & (m_slots.size() - 1);
    }
    std::size_t probe(int tag) const {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = slotOf(tag);
        while (m_slots[i].count != 0 && m_slots[i].tag != tag) i = (i + 1) & mask;
        return i;
    }
    void grow() {
        std::vector<Entry> old;
        old.swap(m_slots);
        m_slots.assign(old.empty() ? 16 : old.size() * 2, Entry{});
        for (const Entry& e : old)
            if (e.count != 0) m_slots[probe(e.tag)] = e;
    }

    std::vector<Entry> m_slots;  // size 0 or a power of two, at most half full
    std::size_t m_used = 0;
    std::vector<std::uint64_t> m_bits;       // bit t: some child has tag t
    std::vector<std::uint64_t> m_fullWords;  // bit w: word w of m_bits is full
};

}  // namespace eng
