// The cap on copies of one effect: how many may sound together and how close their starts may be.
#include <gtest/gtest.h>

#include <vector>

#include "audio/EffectVoices.h"

namespace {

TEST(EffectVoices, CopiesAreCappedAndSpacedApart) {
    using V = eng::EffectVoices;
    struct Case {
        const char* name;
        std::vector<double> sounding;
        double now;
        bool mayStart;
    };
    const double gap = V::kMinSpacingSeconds;
    const Case cases[] = {
        {"none sounding", {}, 10.0, true},
        {"one a moment ago", {10.0 - gap}, 10.0, true},
        {"one started just now (in phase)", {10.0 - gap * 0.5}, 10.0, false},
        {"one started this very instant", {10.0}, 10.0, false},
        {"two below the cap", {8.0, 9.0}, 10.0, V::kMaxCopies > 2},
        {"the cap reached", std::vector<double>(V::kMaxCopies, 5.0), 10.0, false},
        {"the newest too close among old ones", {5.0, 10.0 - gap * 0.2}, 10.0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(V::mayStart(c.sounding, c.now), c.mayStart) << c.name;
}

}  // namespace
