// The command line: good options parse into the run's settings, bad ones give one line and
// exit status 2 before anything starts.
#include <gtest/gtest.h>

#include <chrono>

#include "CommandLine.h"
#include "DesktopHost.h"

namespace {

using host::HostOptions;
using host::ParseResult;

// An empty argument list must parse as Ok and leave the defaults in place; ASSERT stops the test
// on failure, since the fields checked below would mean nothing then.
TEST(CommandLine, DefaultsAreAWindowedGameFromTheLogo) {
    HostOptions o;
    std::string error;
    ASSERT_EQ(host::parseCommandLine({}, o, error), ParseResult::Ok);
    EXPECT_EQ(o.windowWidth, 1280);
    EXPECT_EQ(o.windowHeight, 720);
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.newGame);
    // The seed is an optional, so "none given" stays distinct from seed 0, which is a valid value.
    EXPECT_FALSE(o.seed.has_value());
    // -1 stands for no frame count given. It can't clash with a typed value, because the parser
    // refuses 0 and negative counts.
    EXPECT_EQ(o.frames, -1);
    EXPECT_EQ(o.ship, 1);
}

TEST(CommandLine, EveryOptionParses) {
    HostOptions o;
    std::string error;
    // Some options depend on others: --ship 2 is accepted here beside --new-game and
    // --screenshot-every beside --screenshot-dir, while each alone is among the refused inputs
    // below.
    ASSERT_EQ(host::parseCommandLine({"--window", "800x600", "--integer-scale", "--software", "--gpu", "--headless", "--frames",
                                      "120", "--seed", "7", "--autoplay", "--new-game", "--ship", "2",
                                      "--screenshot-every", "60", "--screenshot-dir", "/tmp/s", "--report", "r.json",
                                      "--data-dir", "/tmp/d", "--lang", "fr_FR.UTF-8", "--pause-at", "30",
                                      "--resources", "/tmp/r"},
                                     o, error),
              ParseResult::Ok)
        << error;
    EXPECT_EQ(o.windowWidth, 800);
    EXPECT_EQ(o.windowHeight, 600);
    // Tells a typed size from the default one, which the width and height alone can't do when
    // someone types 1280x720.
    EXPECT_TRUE(o.windowSizeGiven);
    EXPECT_TRUE(o.integerScale);
    EXPECT_TRUE(o.software);
    EXPECT_TRUE(o.gpu);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.seed, 7);
    EXPECT_TRUE(o.autoplay);
    EXPECT_TRUE(o.newGame);
    EXPECT_EQ(o.ship, 2);
    EXPECT_EQ(o.screenshotEvery, 60);
    EXPECT_EQ(o.screenshotDir, "/tmp/s");
    EXPECT_EQ(o.reportFile, "r.json");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.lang, "fr_FR.UTF-8");
    EXPECT_EQ(o.pauseAt, 30);
    EXPECT_EQ(o.resources, "/tmp/r");
    EXPECT_TRUE(o.shipGiven);

    // A capital X is a size too, as people type it.
    ASSERT_EQ(host::parseCommandLine({"--window", "1280X720"}, o, error), ParseResult::Ok) << error;
    EXPECT_EQ(o.windowWidth, 1280);
    EXPECT_EQ(o.windowHeight, 720);

    // The same options object is reused after a parse that set headless. Since --fullscreen with
    // --headless is refused, Ok here means that earlier headless doesn't count against this call.
    ASSERT_EQ(host::parseCommandLine({"--fullscreen", "--seed", "0"}, o, error), ParseResult::Ok);
    EXPECT_TRUE(o.fullscreen);
    // An empty optional never equals 0, so this also proves that the seed was stored.
    EXPECT_EQ(o.seed, 0);
    // Help is a result of its own, returned even when valid options come before it.
    EXPECT_EQ(host::parseCommandLine({"--headless", "--help"}, o, error), ParseResult::Help);
}

class BadCommandLine : public ::testing::TestWithParam<std::vector<std::string>> {};

// Each input goes through the parser alone, then through the whole host. The parser's message has
// no newline, so the host's stderr must be exactly one line: the prefix, that message and a
// closing newline.
TEST_P(BadCommandLine, IsOneLineAndStatusTwo) {
    HostOptions o;
    std::string error;
    EXPECT_EQ(host::parseCommandLine(GetParam(), o, error), ParseResult::Error);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos);

    testing::internal::CaptureStderr();
    const int status = host::runDesktopHost(GetParam(), std::chrono::steady_clock::now());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, host::kExitUsage);
    EXPECT_EQ(err, "zelvane: " + error + "\n");
}

// The vector type is spelled out because Values deduces its argument types and can't do so from
// bare braces. The 23-digit frame count overflows even a 64-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadCommandLine,
    ::testing::Values(std::vector<std::string>{"--frames"}, std::vector<std::string>{"--frames", "abc"},
                      std::vector<std::string>{"--frames", "12x"}, std::vector<std::string>{"--frames", "0"},
                      std::vector<std::string>{"--frames", "-5"},
                      std::vector<std::string>{"--frames", "99999999999999999999999"},
                      std::vector<std::string>{"--seed", "-1"}, std::vector<std::string>{"--ship", "3"},
                      std::vector<std::string>{"--window", "800"}, std::vector<std::string>{"--window", "800x"},
                      std::vector<std::string>{"--window", "10x10"}, std::vector<std::string>{"--window", "800x600x2"},
                      std::vector<std::string>{"--screenshot-every", "60"},
                      std::vector<std::string>{"--screenshot-dir", ""}, std::vector<std::string>{"--report", ""},
                      std::vector<std::string>{"--fullscreen", "--headless"},
                      std::vector<std::string>{"--bogus"}, std::vector<std::string>{"headless"},
                      std::vector<std::string>{"--window", " 100x100"}, std::vector<std::string>{"--window", "100x+100"},
                      std::vector<std::string>{"--frames", "+5"}, std::vector<std::string>{"--lang", "xx"},
                      std::vector<std::string>{"--lang", "english"}, std::vector<std::string>{"--ship", "2"},
                      std::vector<std::string>{"--resources", ""}));

TEST(FrameLoop, RunsTheStepsRealTimeAsksAndDropsAStall) {
    const double step = 1.0 / 60.0;
    // Each row gives the time accumulated, the steps expected and the time left over.
    struct {
        double accumulated;
        int steps;
        double left;
    } cases[] = {
        {0.0, 0, 0.0},
        {step * 0.5, 0, step * 0.5},
        {step * 1.0, 1, 0.0},
        {step * 2.5, 2, step * 0.5},
        {step * 5.0, 5, 0.0},
        // A stall: the cap runs and the rest is dropped rather than caught up.
        {1.0, 5, 0.0},
    };
    for (const auto& c : cases) {
        // logicStepsFor changes the accumulator it is given, so each row works on a copy. With 2.5
        // steps accumulated it returns 2 and leaves half a step for the next call; with 1.0 s,
        // worth 60 steps, it returns the cap of 5 and leaves 0.
        double acc = c.accumulated;
        EXPECT_EQ(host::logicStepsFor(acc, step, 5), c.steps) << c.accumulated;
        // The remainder comes from floating-point arithmetic, hence a tolerance instead of
        // equality.
        EXPECT_NEAR(acc, c.left, 1e-9) << c.accumulated;
    }
}

}  // namespace
