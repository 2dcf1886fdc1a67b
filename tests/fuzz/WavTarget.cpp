// Fuzz target "wav": the look at a sound file's WAV header that stands between a damaged file
// and the mixer.
#include <string>

#include "FuzzSandbox.h"
#include "FuzzTargets.h"
#include "backend/sdl/WavCheck.h"

namespace fuzzing {

int fuzzWavHeader(const std::uint8_t* data, std::size_t size) {
    FuzzSandbox& sandbox = FuzzSandbox::instance();
    FuzzSandbox::Input input;
    const std::string path = sandbox.put("input.wav", data, size);
    (void)eng::wavHeaderProblem(path);
    return 0;
}

}  // namespace fuzzing
