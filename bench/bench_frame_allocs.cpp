// Heap allocations of a steady battle frame: the game's heaviest wave run by the real host
// (headless, autoplay), with every operator new and every allocation SDL makes counted. The draw
// (engine and backend only) is counted apart from the rest of the turn (logic, host), and the
// nodes made in the same frames are given next to it: the game's own allocations are its new nodes.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "render/Renderer.h"
#include "scene/Node.h"

namespace {

std::atomic<long> g_allocations{0};

// Frames before the battle is steady (the wave starts, its flock comes out); frames counted then.
constexpr long kSettleFrames = 420;

struct FrameCounts {
    long frame = 0;
    long drawStart = 0, turnStart = 0;
    long drawAllocations = 0, otherAllocations = 0, nodes = 0, counted = 0;
    std::size_t nodesAtTurn = 0;
};
FrameCounts g_counts;

void onFrame(bool begins) {
    FrameCounts& c = g_counts;
    const long now = g_allocations.load(std::memory_order_relaxed);
    if (begins) {
        c.drawStart = now;
        if (c.frame > kSettleFrames) {
            c.otherAllocations += now - c.turnStart;
            c.nodes += long(eng::Node::createdNodeCount() - c.nodesAtTurn);
        }
        return;
    }
    ++c.frame;
    if (c.frame > kSettleFrames) {
        c.drawAllocations += now - c.drawStart;
        ++c.counted;
    }
    c.turnStart = g_allocations.load(std::memory_order_relaxed);
    c.nodesAtTurn = eng::Node::createdNodeCount();
}

void* countedMalloc(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n);
}
void* countedCalloc(std::size_t n, std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::calloc(n, size);
}
void* countedRealloc(void* p, std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::realloc(p, n);
}

}  // namespace

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// Over-aligned types (sprites sit on cache lines) come through these.
void* operator new(std::size_t n, std::align_val_t a) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t align = static_cast<std::size_t>(a);
    if (void* p = std::aligned_alloc(align, (std::max<std::size_t>(n, 1) + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
    // Before SDL allocates anything: its temporary surfaces and buffers are counted too.
    SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, std::free);
    const std::string wave = argc > 1 ? argv[1] : "99";
    const std::string dataDir = argc > 2 ? argv[2] : "/tmp/zelvane-bench-allocs";
    eng::Renderer::instance().setFrameObserver(onFrame);
    const std::vector<std::string> args = {"--bench-wave", wave,    "--seed", "7", "--frames", "900", "--window",
                                           "1280x720",     "--data-dir", dataDir, "--report", dataDir + "/report.json"};
    const int status = host::runDesktopHost(args, std::chrono::steady_clock::now());
    eng::Renderer::instance().setFrameObserver(nullptr);
    const FrameCounts& c = g_counts;
    if (status != 0 || c.counted == 0) {
        std::fprintf(stderr, "bench_frame_allocs: the run failed (status %d, %ld frames counted)\n", status, c.counted);
        return 1;
    }
    const double frames = double(c.counted);
    std::printf("allocations per steady frame of wave record %s (%ld frames): draw (engine and backend) %.2f; "
                "logic and host %.2f, with %.2f new nodes a frame\n",
                wave.c_str(), c.counted, double(c.drawAllocations) / frames, double(c.otherAllocations) / frames,
                double(c.nodes) / frames);
    std::printf("engine_allocs_per_frame: %.3f\n", double(c.drawAllocations) / frames);
    return 0;
}
