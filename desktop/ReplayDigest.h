// A compact picture of the game state for replays, read through the game's registry: the ship
// (position, HP, lives, score), the wave, every live enemy of every group and every bullet with
// their positions, and the random generator. Two runs that agree on it agree on what a player sees.
#pragma once

#include <cstdint>
#include <string>

namespace host {

struct ReplayDigest {
    bool inGame = false;
    std::int32_t wave = 0, score = 0, lives = 0, hp = 0;
    float shipX = 0, shipY = 0;  // arena coordinates
    std::uint32_t enemies = 0, bullets = 0;
    std::uint64_t enemyHash = 0;   // kinds and positions of the live enemies, in walk order
    std::uint64_t bulletHash = 0;  // positions of every bullet, missile and mine, both sides
    std::uint64_t randomHash = 0;  // the generator's state

    bool operator==(const ReplayDigest&) const = default;

    // The state now (no game: only the random state and inGame false).
    static ReplayDigest capture();
    // What differs between a recorded and a replayed digest, for the desync message.
    static std::string difference(const ReplayDigest& recorded, const ReplayDigest& replayed);
};

}  // namespace host
