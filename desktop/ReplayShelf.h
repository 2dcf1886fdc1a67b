// The data directory's replays/ folder: after a game over the run's recording is kept there, named
// by date, ship, wave and score, and only the ten most recent stay.
#pragma once

#include <ctime>
#include <string>

#include "ReplayFormat.h"

namespace host {

class ReplayShelf {
public:
    static constexpr int kKept = 10;

    // "2024-05-01_14-03-59_ship1_wave7_score12340.zrp"
    static std::string fileName(std::time_t when, int ship, int wave, int score);
    // Writes the recording into dir and removes the oldest beyond kKept; the path, or "" on failure.
    static std::string keep(const std::string& dir, const Replay& replay, std::time_t when, int ship, int wave,
                            int score);
};

}  // namespace host
