// How many copies of one sound effect may sound together. Copies of one effect started at the
// same moment add up in phase (four make it 12 dB louder) and clip the mix, and a crowd of them
// sounds no louder to the ear than a few: a new copy starts only a little after the last one and
// while fewer than kMaxCopies still sound.
#pragma once

#include <vector>

namespace eng {

class EffectVoices {
public:
    static constexpr int kMaxCopies = 3;
    static constexpr double kMinSpacingSeconds = 0.05;

    // Whether a new copy may start at 'now' (seconds) beside the copies still sounding, given by
    // the times they started.
    static bool mayStart(const std::vector<double>& soundingSince, double now);
};

}  // namespace eng
