// One wave record: how many units of each kind the managers spawn when a wave starts.
// The wave table (BoidGamePlaySceneInfo) holds 110 of them; each manager reads its own counts.
#pragma once

struct BoidGamePlaySceneWave {
    // Elite ships, read by the elite manager.
    int eliteType1Count = 0;
    int eliteType2Count = 0;
    int eliteType3Count = 0;
    int eliteType4Count = 0;
    int eliteType5Count = 0;
    // Boid bosses, read by the boid boss manager.
    int bossType1Count = 0;
    int bossType2Count = 0;
    int bossType3Count = 0;
    // Boss-wave bosses, read by the boss-wave manager (kind 3 also by the player ship).
    int kxBossType1Count = 0;
    int kxBossType2Count = 0;
    int kxBossType3Count = 0;
    // Flock enemies, read by the flock manager. A fresh record asks for a small flock.
    int flockType1Count = 3;
    int flockType2Count = 2;
    int flockType3Count = 0;
    int flockType4Count = 0;
    int flockType5Count = 0;
    // Turrets, read by the turret manager.
    int turretType1Count = 0;
    int turretType2Count = 0;
    int turretType3Count = 0;
    // Special formations of the first and second kind, read by the special-wave manager.
    int specWaveCountA = 0;
    int specWaveCountB = 0;
};
