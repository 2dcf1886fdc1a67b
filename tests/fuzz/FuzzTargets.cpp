// The table of fuzz targets and the abort they share.
#include "FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

namespace fuzzing {

// The table is built on the first call and shared from then on, so references to its entries stay
// valid while targets run.
const std::vector<FuzzTarget>& fuzzTargets() {
    static const std::vector<FuzzTarget> targets = {
        {"plist", fuzzPlist},         {"texture", fuzzTextureContainer}, {"particle", fuzzParticleFile},
        {"fontmap", fuzzFontMap},     {"sheet", fuzzFrameSheet},         {"settings", fuzzSettings},
        {"language", fuzzLanguageFile}, {"wav", fuzzWavHeader},
    };
    return targets;
}

void invariantBroken(const char* target, const char* what) {
    // Printed before the abort, because nothing after it runs.
    std::fprintf(stderr, "fuzz target %s: %s\n", target, what);
    std::abort();
}

}  // namespace fuzzing
