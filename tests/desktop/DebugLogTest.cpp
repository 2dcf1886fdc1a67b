// The game's developer lines stay out of the terminal unless asked for; warnings always show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/Engine.h"

namespace {

TEST(DebugLog, HiddenUntilAskedForWarningsAlwaysShown) {
    testsupport::resetEngine();
    std::vector<std::string> lines;
    eng::setLogSink([&lines](const std::string& l) { lines.push_back(l); });
    eng::setDebugLogging(false);
    eng::logDebug("rand_factor: %d", 3);
    eng::log("audio: file not found: %s", "x.wav");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "audio: file not found: x.wav");
    eng::setDebugLogging(true);
    eng::logDebug("rand_factor: %d", 4);
    eng::setDebugLogging(false);
    eng::setLogSink(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "rand_factor: 4");
}

}  // namespace
