// The cap on copies of one effect; see EffectVoices.h.
#include "audio/EffectVoices.h"

namespace eng {

bool EffectVoices::mayStart(const std::vector<double>& soundingSince, double now) {
    if (static_cast<int>(soundingSince.size()) >= kMaxCopies) return false;
    for (double started : soundingSince)
        if (now - started < kMinSpacingSeconds) return false;
    return true;
}

}  // namespace eng
