// The wave table and the wave in play: 110 fixed records, the lookup that repeats the later half
// for ever, the arena-clear test that drives the wave chain, and the saving of progress.
#pragma once

#include <vector>

#include "BoidGamePlaySceneWave.h"

class BoidGamePlaySceneInfo {
public:
    static constexpr int kMaxWaveIndex = 99999;
    // Beyond the table the lookup cycles through this many records, ending one before the last.
    static constexpr int kEndlessPeriod = 50;

    // Store keys written by the wave chain.
    static constexpr const char* kKeyLastCompletedWave = "53f7ed042b4a135d73e88f2cbeae18d9";
    static constexpr const char* kKeySavedScore = "f888e838f4468f3c3f28952614a3d2e3";

    // A plain object (not a node), owned by the game layer. nullptr when creation fails.
    static BoidGamePlaySceneInfo* create();
    BoidGamePlaySceneInfo();

    // Appends the 110 records in index order and sets currentWaveIndex to 0.
    void initWaveInfo();
    // The record for index i, always a valid record owned by this table (never nullptr).
    BoidGamePlaySceneWave* getWaveAtIndex(int i);
    int getWaveCount() const { return static_cast<int>(waves.size()); }

    // Makes n the wave in play (at most 99999) and saves the last completed wave.
    void setCurrentWaveIndex(int n);
    // Whether the arena holds no counted enemy; the result is also kept in waveCleared. A wave
    // that asked for enemies of which none ever appeared is not cleared: see watchArena.
    bool checkNextWaveStart();
    // Called by the game layer every frame. Once watched, a started wave whose record asks for
    // enemies holds back its clear until one of them has been in the arena: when none can be
    // created (a sheet without frames, a missing texture) the wave is neither cleared nor saved,
    // and the next wave does not start. Said once in the log.
    void watchArena();
    // Saves the weapon state of the ship being flown.
    void savePlayerData();
    // Saves the ship's score under the saved-score key (no outside service is reached).
    void submitScoreToGameCenter();
    // Saves the wave in play as the last completed wave, the value the next wave's start saves:
    // a cleared wave's number then reaches the disk together with its score and weapons.
    void saveCompletedWave();

    int currentWaveIndex = 0;
    bool waveCleared = false;
    std::vector<BoidGamePlaySceneWave> waves;
    // The wave in play asked for enemies and none has appeared yet.
    bool awaitingEnemies = false;

    // Waves started since the application was launched, over all games.
    static int realtime_playwave_count;

private:
    // Counted enemies in the arena, over every manager of the registry.
    static int arenaCount();

    // A game layer calls watchArena each frame (test fixtures without one keep the plain rule).
    bool m_watched = false;
    int m_framesAwaiting = 0;
};
