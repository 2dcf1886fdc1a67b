// What a run of the program measured, and its JSON form (--report): frame and design sizes,
// startup time, frame cost, node and draw-call peaks, memory, and the game's figures.
#pragma once

#include <string>
#include <vector>

#include "GameProbe.h"

namespace host {

struct RunReport {
    long long frames = 0;
    int frameWidth = 0, frameHeight = 0;
    float designWidth = 0, designHeight = 0;
    double startupMs = 0;  // from main() to the first drawn frame
    bool headless = false;
    bool autoplay = false;
    long long seed = -1;
    std::string renderer;  // the SDL renderer and its video driver

    // Frame cost over every logic step and every draw of the run.
    double logicMsTotal = 0, drawMsTotal = 0;
    long long logicSteps = 0, draws = 0;
    // The same over the frames of the benchmark wave only (--bench-wave), when it ran.
    int benchWave = 0;
    double benchLogicMsTotal = 0, benchDrawMsTotal = 0;
    long long benchFrames = 0;
    // Pictures drawn over the benchmark's frames and the time they took: in a window, where the
    // loop keeps real time, frames per second (headless runs go as fast as they can).
    long long benchDraws = 0;
    double benchWallMs = 0;

    std::size_t peakNodes = 0;
    int maxDrawCalls = 0;
    long peakRssKb = -1;
    int screenshots = 0;

    bool gameRan = false;
    GameFigures game;  // the last figures seen while a game ran
    int deaths = 0;
    int gamesStarted = 0;               // game scenes built during the run
    const void* lastGameScene = nullptr;
    bool everGameOver = false;
    // The most of each kind of the enemy side alive at once, and the kills (BattleTally) at the end.
    GameProbe::KindCounts peakLive{};
    GameProbe::KindCounts kills{};
    // Live nodes when each wave started (wave number, count), to see growth between waves.
    std::vector<std::pair<int, std::size_t>> nodesAtWaveStart;

    // --replay: whether every recorded step ran and every checkpoint agreed, and the first step
    // whose state differed (-1 = none).
    bool replayed = false;
    bool replayVerified = false;
    long long replayFirstMismatchStep = -1;
};

std::string reportJson(const RunReport& r);
bool writeReport(const std::string& path, const RunReport& r);
// Peak resident set (VmHWM) of this process in kB; -1 when unknown.
long peakResidentKb();

// Keeps the report's game figures up to date; call after each logic step.
void trackGame(RunReport& r);

}  // namespace host
