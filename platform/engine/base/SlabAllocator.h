// Memory for engine objects: slots are carved one after the other out of large slabs, whatever
// their size, and a freed slot goes on the list of its size class, newest first. Objects made
// together (a unit's node, its actions) so lie side by side, with no allocator header between
// them, and an object made right after one died takes the dead one's slot while it is still in
// the cache: units coming and going by the hundred each frame neither go through the general
// allocator nor spread over cold memory. Slabs are kept until the allocator goes (a freed slot
// only ever serves its own class). One thread only, as the engine's objects are.
#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class SlabAllocator {
public:
    static constexpr std::size_t kGrain = 16;     // slot sizes of small objects are multiples of this
    static constexpr std::size_t kLine = 64;      // larger ones take whole cache lines, aligned so
    static constexpr std::size_t kLargest = 512;  // larger objects go to the general allocator

    SlabAllocator() = default;
    SlabAllocator(const SlabAllocator&) = delete;
    SlabAllocator& operator=(const SlabAllocator&) = delete;
    ~SlabAllocator();

    // 'align' up to kLine is honoured from slabs; beyond it (or past kLargest) the general
    // allocator is asked.
    void* allocate(std::size_t size, std::size_t align = alignof(std::max_align_t));
    // Takes back what allocate() gave for the same size and alignment.
    void deallocate(void* p, std::size_t size, std::size_t align = alignof(std::max_align_t)) noexcept;

    // Bytes of slab memory taken so far (for reports and tests).
    std::size_t slabBytes() const { return m_slabBytes; }

    // The one that Ref-derived objects are allocated from (never destroyed: objects may be
    // released while static objects are torn down).
    static SlabAllocator& forObjects();

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    struct SizeClass {
        FreeSlot* free = nullptr;  // freed slots, newest first
    };
    // Slots of 16, 32 and 48 bytes, then of whole lines: an object of a line or more starts on
    // one, so that what its first bytes hold (most of what a step reads) is one miss away.
    static constexpr std::size_t kSmallClasses = kLine / kGrain - 1;
    static constexpr std::size_t kClasses = kSmallClasses + kLargest / kLine;
    // The slot size serving (size, align), or 0 when the general allocator must.
    static std::size_t slotSize(std::size_t size, std::size_t align) {
        if (align > kLine || size > kLargest) return 0;
        if (size == 0) size = 1;
        if (size < kLine && align <= kGrain) return (size + kGrain - 1) / kGrain * kGrain;
        return (size + kLine - 1) / kLine * kLine;
    }
    SizeClass& classOf(std::size_t slot) {
        return m_classes[slot < kLine ? slot / kGrain - 1 : kSmallClasses + slot / kLine - 1];
    }
    void* carve(std::size_t slot);

    SizeClass m_classes[kClasses];
    char* m_bump = nullptr;  // the rest of the newest slab, not handed out yet
    char* m_end = nullptr;
    std::vector<void*> m_slabs;
    std::size_t m_slabBytes = 0;
};

}  // namespace eng
