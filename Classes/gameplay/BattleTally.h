// Counts of the enemy side destroyed by the player since the program started, by kind, over every
// game played. The game only adds to them; the desktop host reads them for its run report.
#pragma once

#include <array>
#include <cstddef>

class BattleTally {
public:
    enum Kind : std::size_t {
        kFlock,
        kElite,
        kNewborn,
        kTurret,
        kFormation,
        kBoss,
        kEnemyMissile,
        kEnemyBullet,
        kBossBullet,
        kLaserWall,
        kKindCount
    };

    // Key names of the run report, indexed by Kind.
    static constexpr std::array<const char*, kKindCount> kKeys = {
        "flock", "elite", "newborn", "turret", "formation", "boss", "enemy_missile", "enemy_bullet", "boss_bullet", "laser_wall"};

    static void countKill(Kind kind) { s_kills[kind] += 1; }
    static long kills(Kind kind) { return s_kills[kind]; }
    static void reset() { s_kills.fill(0); }

private:
    static std::array<long, kKindCount> s_kills;
};
