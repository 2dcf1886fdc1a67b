// A recorded run as data, and its file (.zrp): the launch (seed, version, start, saved settings),
// the inputs that reached the game step by step, and a digest of the game state every 60 steps.
// The reader checks everything and explains a refusal in one line; it never trusts a length.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ReplayDigest.h"
#include "math/Geometry.h"

namespace host {

// How a run started: what the replay must rebuild before its first step.
struct ReplayStart {
    std::string programVersion;
    std::int64_t seed = 0;         // the clock's value at launch
    bool clockAdvances = false;    // the clock moves on by each step's time (no --seed given)
    bool newGame = false;          // --new-game: straight into a game, else from the logo
    int ship = 1;
    int startWaveIndex = 0;        // the wave record a --new-game starts at
    int frameWidth = 0, frameHeight = 0;
    float designWidth = 0, designHeight = 0;
    std::string lang;
    std::string settings;          // the settings file at launch (saved progress, weapons): "" = none
};

enum class ReplayEventType : std::uint8_t {
    Sticks = 1,      // a = move deflection, b = aim deflection (zero = released)
    Press = 2,       // id = HudButton
    TouchDown = 3,   // id = touch, a = design point
    TouchMove = 4,
    TouchUp = 5,
    Back = 6,        // the back key
    Background = 7,
    Foreground = 8,
    Pause = 9,       // the pause key
    TouchLook = 10,  // a.x = how much the touch controls show (0 to 1)
    Options = 11,    // the options key
};

// An input delivered before logic step 'step' (steps count from 1).
struct ReplayEvent {
    long long step = 0;
    ReplayEventType type = ReplayEventType::Back;
    int id = 0;
    eng::Vec2 a, b;
};

struct ReplayCheckpoint {
    long long step = 0;  // the digest was taken after this step
    ReplayDigest state;
};

struct Replay {
    ReplayStart start;
    long long steps = 0;  // logic steps recorded
    std::vector<ReplayEvent> events;            // in step order
    std::vector<ReplayCheckpoint> checkpoints;  // in step order
};

class ReplayFormat {
public:
    static constexpr char kMagic[4] = {'Z', 'R', 'P', 'L'};
    static constexpr std::uint32_t kVersion = 1;
    // Neither a real recording (hours of play are a few MB) nor its compressed form gets near this.
    static constexpr std::uint32_t kMaxPayloadBytes = 64u * 1024 * 1024;
    static constexpr long long kCheckpointEvery = 60;

    static std::string encode(const Replay& replay);
    // False with a one-line reason in 'error' for anything that is not a whole, current recording.
    static bool decode(const std::string& bytes, Replay& out, std::string& error);

    static bool writeFile(const std::string& path, const Replay& replay, std::string& error);
    static bool readFile(const std::string& path, Replay& out, std::string& error);
};

}  // namespace host
