// A look at a sound file's WAV header before SDL_mixer decodes it: a header that claims no
// channels, no sample rate or no sample size makes the mixer divide by zero, so such a file is
// refused here, by name, instead.
#pragma once

#include <string>

namespace eng {

// "" when the file is not WAV (other decoders judge it) or its format chunk is sane; otherwise
// what is wrong with it.
std::string wavHeaderProblem(const std::string& path);

}  // namespace eng
