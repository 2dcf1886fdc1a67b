// The slab allocator engine objects come from: slots reused newest first within a size class
// only, objects made in turn side by side, alignment kept, large and over-aligned requests
// handed to the general allocator, and freed slots poisoned for the address sanitizer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "base/SlabAllocator.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

std::uintptr_t addr(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

TEST(SlabAllocatorTest, FreedSlotsComeBackNewestFirstAndOnlyToTheirSizeClass) {
    eng::SlabAllocator a;
    void* x = a.allocate(200);
    void* y = a.allocate(200);
    void* small = a.allocate(40);
    a.deallocate(x, 200);
    a.deallocate(y, 200);
    // Another class does not take them; the same class takes the newest first.
    void* other = a.allocate(72);
    EXPECT_NE(other, x);
    EXPECT_NE(other, y);
    EXPECT_EQ(a.allocate(250), y);  // 200 and 250 share the 256-byte class
    EXPECT_EQ(a.allocate(200), x);
    void* fresh = a.allocate(200);
    EXPECT_NE(fresh, x);
    EXPECT_NE(fresh, y);
    a.deallocate(small, 40);
    EXPECT_EQ(a.allocate(33), small);
}

TEST(SlabAllocatorTest, ObjectsMadeInTurnLieSideBySideAndLargeOnesStartOnACacheLine) {
    eng::SlabAllocator a;
    std::vector<void*> run;
    for (int i = 0; i < 8; ++i) run.push_back(a.allocate(232));
    for (std::size_t i = 1; i < run.size(); ++i) EXPECT_EQ(addr(run[i]), addr(run[i - 1]) + 256) << i;
    struct Case {
        std::size_t size, align, boundary;
    };
    for (const Case& c : {Case{16, 16, 16}, Case{48, 8, 16}, Case{64, 16, 64}, Case{88, 16, 64}, Case{320, 64, 64},
                          Case{20, 32, 32}, Case{512, 16, 64}, Case{513, 16, 16}, Case{100, 128, 128}, Case{4096, 16, 16}}) {
        void* p = a.allocate(c.size, c.align);
        EXPECT_EQ(addr(p) % c.boundary, 0u) << c.size << "/" << c.align;
        std::memset(p, 0xab, c.size);  // all of it is usable (the sanitizer build checks)
        a.deallocate(p, c.size, c.align);
    }
    for (void* p : run) a.deallocate(p, 232);
    EXPECT_GT(a.slabBytes(), 0u);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(SlabAllocatorTest, FreedAndUnusedSlabMemoryIsPoisoned) {
    eng::SlabAllocator a;
    auto* p = static_cast<char*>(a.allocate(128));
    EXPECT_FALSE(__asan_address_is_poisoned(p + 127));
    EXPECT_TRUE(__asan_address_is_poisoned(p + 128));  // not handed out yet
    a.deallocate(p, 128);
    EXPECT_TRUE(__asan_address_is_poisoned(p + 8));
    EXPECT_TRUE(__asan_address_is_poisoned(p + 127));
    EXPECT_EQ(a.allocate(128), p);
    EXPECT_FALSE(__asan_address_is_poisoned(p + 127));
}
#endif

}  // namespace
