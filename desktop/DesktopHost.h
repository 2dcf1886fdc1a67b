// The desktop and headless host: sets the engine up from the command line, runs the frame loop
// (fixed 1/60 s logic steps, drawing after them) and shuts down with everything saved.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace host {

// Exit statuses of the program.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;      // bad command line
constexpr int kExitNoDisplay = 3;  // a window was asked for and none could open

// The whole program; 'started' is when main() began (for the startup time).
int runDesktopHost(const std::vector<std::string>& args, std::chrono::steady_clock::time_point started);

// How many logic steps a loop turn runs for the real time accumulated, with a cap after a stall
// (the time beyond the cap is dropped, so the game slows down instead of leaping ahead).
int logicStepsFor(double& accumulatedSeconds, double stepSeconds, int maxSteps);

}  // namespace host
