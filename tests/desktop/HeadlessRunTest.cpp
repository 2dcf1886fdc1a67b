// A whole headless run of the program in-process: the logo at the design resolution of a
// 1280x720 frame, two screenshots and the report, and the settings file in the data directory.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "DesktopHost.h"
#include "TestEngine.h"

namespace {

using testsupport::readFile;

// Runs the whole host in-process with command-line arguments and judges it by its exit status and
// the files it leaves behind. Each test has its own temporary directory for the report and data,
// so runs share no settings. Reports are searched as plain text, so key spelling, spacing and
// number format are all part of what is checked.
TEST(HeadlessRun, WritesScreenshotsAndTheReport) {
    const std::string dir = testsupport::makeTempDir("zelvane-run-");
    const int status = host::runDesktopHost({"--headless", "--frames", "120", "--screenshot-every", "60",
                                             "--screenshot-dir", dir + "/shots", "--report", dir + "/report.json",
                                             "--data-dir", dir + "/data"},
                                            std::chrono::steady_clock::now());
    ASSERT_EQ(status, host::kExitOk);
    // 120 frames with a shot every 60 gives files numbered 60 and 120; the last frame is included
    // and nothing follows it.
    EXPECT_TRUE(std::filesystem::exists(dir + "/shots/shot_000060.png"));
    EXPECT_TRUE(std::filesystem::exists(dir + "/shots/shot_000120.png"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/shots/shot_000180.png"));
    const std::string report = readFile(dir + "/report.json");
    // Without a window option the frame is 1280x720, and a design width of 576 gives a height of
    // 576 * 720 / 1280 = 324. The startup time varies from run to run, so only its key is checked.
    for (const char* key : {"\"frames\": 120,", "\"frame_width\": 1280,", "\"frame_height\": 720,",
                            "\"design_width\": 576.0000,", "\"design_height\": 324.0000,", "\"startup_ms\": ",
                            "\"screenshots\": 2"})
        EXPECT_NE(report.find(key), std::string::npos) << key << "\n" << report;
    // The logo and the menu run no game: no game figures.
    EXPECT_EQ(report.find("\"wave\""), std::string::npos);
}

TEST(HeadlessRun, WindowOptionSetsTheHeadlessFrame) {
    const std::string dir = testsupport::makeTempDir("zelvane-run-");
    // Two frames are enough, since only the sizes in the report matter here.
    ASSERT_EQ(host::runDesktopHost({"--headless", "--window", "800x480", "--frames", "2", "--report",
                                    dir + "/r.json", "--data-dir", dir + "/data"},
                                   std::chrono::steady_clock::now()),
              host::kExitOk);
    const std::string report = readFile(dir + "/r.json");
    EXPECT_NE(report.find("\"frame_width\": 800,"), std::string::npos) << report;
    // The design width stays 576 and the height follows the frame's shape: 576 * 480 / 800 =
    // 345.6.
    EXPECT_NE(report.find("\"design_height\": 345.6000,"), std::string::npos) << report;
}

TEST(HeadlessRun, NewGameReportsTheGameAndSavesProgress) {
    const std::string dir = testsupport::makeTempDir("zelvane-run-");
    // The fixed seed and short run keep the game in its first wave with no deaths, which the
    // report check relies on.
    ASSERT_EQ(host::runDesktopHost({"--headless", "--window", "640x360", "--new-game", "--autoplay", "--seed", "7", "--frames", "240",
                                    "--report", dir + "/r.json", "--data-dir", dir + "/data"},
                                   std::chrono::steady_clock::now()),
              host::kExitOk);
    const std::string report = readFile(dir + "/r.json");
    // Lives, score and the peak figures depend on how play went, so they are matched by key only,
    // while wave, deaths and game_over are matched with their values.
    for (const char* key : {"\"wave\": 1,", "\"lives\": ", "\"score\": ", "\"deaths\": 0,", "\"game_over\": false",
                            "\"peak_nodes\": ", "\"max_draw_calls\": "})
        EXPECT_NE(report.find(key), std::string::npos) << key << "\n" << report;
    // The new game wrote its weapon keys into the data directory's store.
    EXPECT_NE(readFile(dir + "/data/settings.plist").find("bullettypeindex1"), std::string::npos);
}

}  // namespace
