// Every fuzz target by name: one function per file format the game reads. Each returns 0 and
// aborts on a broken invariant; sanitizers report the rest. The libFuzzer programs call one
// each; the regression test replays committed inputs and the seed corpus through all of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzzing {

using FuzzFunction = int (*)(const std::uint8_t* data, std::size_t size);

int fuzzPlist(const std::uint8_t* data, std::size_t size);
int fuzzTextureContainer(const std::uint8_t* data, std::size_t size);
int fuzzParticleFile(const std::uint8_t* data, std::size_t size);
int fuzzFontMap(const std::uint8_t* data, std::size_t size);
int fuzzFrameSheet(const std::uint8_t* data, std::size_t size);
int fuzzSettings(const std::uint8_t* data, std::size_t size);
int fuzzLanguageFile(const std::uint8_t* data, std::size_t size);
int fuzzWavHeader(const std::uint8_t* data, std::size_t size);

struct FuzzTarget {
    const char* name;  // also the folder of its seeds and regression inputs
    FuzzFunction run;
};
const std::vector<FuzzTarget>& fuzzTargets();

// Aborts with the target's message: libFuzzer keeps the input as a crash.
[[noreturn]] void invariantBroken(const char* target, const char* what);

}  // namespace fuzzing
