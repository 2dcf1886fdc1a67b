// The desktop program's command line: window, headless runs, repeatable seeds, the bot,
// screenshots, the report and the data directory. Bad input is one line and exit status 2.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct HostOptions {
    int windowWidth = 1280;
    int windowHeight = 720;
    bool windowSizeGiven = false;
    bool fullscreen = false;
    bool integerScale = false;
    bool software = false;
    bool gpu = false;  // GL even where its driver draws in software
    bool headless = false;
    long long frames = -1;  // -1 = until the player quits (headless: a default demo length)
    std::optional<std::int64_t> seed;
    bool autoplay = false;
    bool newGame = false;
    int ship = 1;
    bool shipGiven = false;
    float autoplaySkill = 1.0f;
    bool verbose = false;  // --verbose: the game's debug lines too  // --autoplay-skill, 0 to 1
    int screenshotEvery = 0;
    std::string screenshotDir;
    std::string reportFile;
    std::string dataDir;
    std::string lang;
    std::string resources;  // --resources: the only folder assets are read from
    bool help = false;
    int benchWave = 0;  // > 0: heavy-wave frame-cost run at that wave
    long long pauseAt = 0;  // > 0: presses the pause button at that frame (screenshots of the popup)
    std::string recordFile;  // --record: the run's inputs and state digests, written at the end
    std::string replayFile;  // --replay: plays a recording back and checks it
    double replaySpeed = 1.0;  // --replay-speed 1|2|4 in the window
};

enum class ParseResult { Ok, Help, Error };

// On Error, 'error' holds the one-line message (without the program name).
ParseResult parseCommandLine(const std::vector<std::string>& args, HostOptions& out, std::string& error);
std::string usageText();

}  // namespace host
