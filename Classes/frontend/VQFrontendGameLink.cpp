// The front end's reads and writes of the game's registry and globals; see VQFrontendGameLink.h.
// The registry is cleared when the game scene goes, so every read checks it.
#include "VQFrontendGameLink.h"

#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"
#include "BoidPlayerSprite.h"

int VQFrontendGameLink::playerScore() {
    return BoidGameManager::m_pPlayer ? BoidGameManager::m_pPlayer->m_score : 0;
}

int VQFrontendGameLink::currentWaveIndex() {
    return BoidGameManager::playSceneInfo ? BoidGameManager::playSceneInfo->currentWaveIndex : 0;
}

int VQFrontendGameLink::wavesPlayedSinceLaunch() { return BoidGamePlaySceneInfo::realtime_playwave_count; }

void VQFrontendGameLink::setShipType(int type) { g_sType = type; }
int VQFrontendGameLink::shipType() { return g_sType; }

void VQFrontendGameLink::setStartValues(int waveIndex, int score) {
    g_resumeWaveIndex = waveIndex;
    g_prev_topScore = score;
}

int VQFrontendGameLink::startWaveIndex() { return g_resumeWaveIndex; }
int VQFrontendGameLink::startScore() { return g_prev_topScore; }
