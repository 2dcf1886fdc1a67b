// KXEnemyManager: the flock of the running wave in one linked list, steered each frame; the
// removal of finished enemies one per frame; and the wave chain's start of every new wave
// (1.5 s after the first frame that finds the arena clear).
#include "KXEnemyManager.h"

#include <algorithm>
#include <cstdlib>

#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"
#include "BoidGamePlaySceneWave.h"
#include "BoidGameSceneInfoLayer.h"
#include "BoidPlayerSprite.h"
#include "KXEnemy.h"

namespace {

constexpr int kBatchCapacity = 29;
constexpr float kWaveStartDelay = 1.5f;
// Direction arrows appear once this few flock enemies are left.
constexpr std::size_t kArrowMaxShips = 8;
// Waves past this index get extra enemies of one random type.
constexpr int kEndlessBonusFrom = 120;
constexpr int kEndlessBonusStep = 50;
// Wave indices up to these give levels 1 and 2; later waves level 3.
constexpr int kLevel1LastWave = 41;
constexpr int kLevel2LastWave = 110;

// Flock weights and radii shared by every flocking type.
constexpr float kSeparationWeight = 1.5f;
constexpr float kAlignmentWeight = 0.15f;
constexpr float kCohesionWeight = 0.2f;
constexpr float kAlignmentRadius = 35.0f;
constexpr float kCohesionRadius = 25.0f;
constexpr float kWanderWeight = 0.45f;
constexpr float kSeparationRadius1 = 15.0f, kSeparationRadius3 = 20.0f;
// From this many enemies on, the neighbour searches go through a grid (same result, fewer bodies
// looked at).
constexpr int kGridFlockFrom = 32;

KXEnemy* nextOf(const KXEnemy* e) { return static_cast<KXEnemy*>(e->m_next); }

}  // namespace

KXEnemyManager* KXEnemyManager::create() { return eng::createAndInit<KXEnemyManager>(); }

bool KXEnemyManager::init() {
    if (!eng::Layer::init()) return false;
    m_flockCount = 0;
    m_flockHead = nullptr;
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile("VQSpriteSheet/normalship.plist");
    m_shipBatch = eng::SpriteBatchNode::create("VQSpriteSheet/normalship.pvr.ccz", kBatchCapacity);
    if (!m_shipBatch) return false;
    addChild(m_shipBatch);
    schedule(&KXEnemyManager::updateWithWave);
    return true;
}

void KXEnemyManager::updateWithWave(float dt) {
    updateBoidFlock(dt);
    deleteBoidEnemyFromLinkedlistWithWave();
    BoidGamePlaySceneInfo* info = BoidGameManager::playSceneInfo;
    if (m_flockCount == 0 && !m_flockHead && info && info->checkNextWaveStart()) {
        info->savePlayerData();
        info->submitScoreToGameCenter();
        info->saveCompletedWave();
        // Re-arming while pending keeps the first countdown.
        scheduleOnce(&KXEnemyManager::addFlockEnemyWithWave, kWaveStartDelay);
    }
}

void KXEnemyManager::addFlockEnemyWithWave(float /*dt*/) {
    BoidGamePlaySceneInfo* info = BoidGameManager::playSceneInfo;
    if (!info) return;
    const int index = info->currentWaveIndex;
    const BoidGamePlaySceneWave* wave = info->getWaveAtIndex(index);
    if (BoidGameSceneInfoLayer* banner = BoidGameManager::m_sceneInfoLayer) banner->showEnemyWaveInfo();
    info->setCurrentWaveIndex(index + 1);
    ++BoidGamePlaySceneInfo::realtime_playwave_count;
    if (wave) createFlockWithWave(index, *wave);
}

void KXEnemyManager::createFlockWithWave(int waveIndex, const BoidGamePlaySceneWave& wave) {
    int counts[5] = {wave.flockType1Count, wave.flockType2Count, wave.flockType3Count, wave.flockType4Count,
                     wave.flockType5Count};
    if (waveIndex > kEndlessBonusFrom) counts[lrand48() % 5] += waveIndex / kEndlessBonusStep;
    m_flockTotal = counts[0] + counts[1] + counts[2] + counts[3] + counts[4];
    if (m_flockTotal <= 0) return;

    // The first enemy has a random type and counts towards no type.
    addEnemyToFlock(KXEnemy::create(static_cast<int>(lrand48() % 5) + 1), waveIndex);
    int remaining = m_flockTotal - 1;
    for (int type = 1; type <= 5; ++type) {
        for (int made = 0; made < counts[type - 1] && remaining > 0; ++made, --remaining) {
            addEnemyToFlock(KXEnemy::create(type), waveIndex);
        }
    }
}

void KXEnemyManager::addEnemyToFlock(KXEnemy* enemy, int waveIndex) {
    if (!enemy) return;
    enemy->m_level = waveIndex <= kLevel1LastWave ? 1 : (waveIndex <= kLevel2LastWave ? 2 : 3);
    enemy->setPos(enemy->m_sprite->getPosition());
    // Only the threshold changes; m_maxForce keeps the value drawn at creation.
    enemy->m_maxForceSq = 2.0f;
    enemy->setWanderingRadius(16.0f, 40.0f, 0.2f);
    enemy->setEdgeBehavior(1);
    m_shipBatch->addChild(enemy->m_sprite, 1);
    addChild(enemy, 1);
    enemy->startSpawnAnimation();
    ++m_flockCount;
    // Appending keeps the list in creation order.
    KXEnemy* tail = m_flockHead;
    while (tail && tail->m_next) tail = nextOf(tail);
    if (tail) tail->m_next = enemy;
    else m_flockHead = enemy;
}

void KXEnemyManager::updateBoidFlock(float dt) {
    const BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    const bool hasPlayer = player && player->m_sprite;
    const eng::Vec2 target = hasPlayer ? player->m_sprite->getPosition() : eng::Vec2();
    const bool useGrid = m_flockCount >= kGridFlockFrom;
    if (useGrid) m_grid.build(m_flockHead, std::max(kAlignmentRadius, std::max(kCohesionRadius, kSeparationRadius3)));
    // Each enemy steers from the others as they are now: those before it have already moved.
    auto flock = [&](KXEnemy* e, float separationRadius) {
        if (useGrid)
            e->flock(m_grid, kSeparationWeight, kAlignmentWeight, kCohesionWeight, separationRadius, kAlignmentRadius,
                     kCohesionRadius);
        else
            e->flock(m_flockHead, kSeparationWeight, kAlignmentWeight, kCohesionWeight, separationRadius,
                     kAlignmentRadius, kCohesionRadius);
    };
    std::size_t order = 0;
    for (KXEnemy* e = m_flockHead; e; ++order) {
        KXEnemy* next = nextOf(e);
        if (e->m_isDead && !e->m_isActive) {
            e = next;
            continue;
        }
        switch (e->m_type) {
            case 1:
                e->wander(kWanderWeight);
                if (hasPlayer) e->seek(target, 0.25f);
                flock(e, kSeparationRadius1);
                if (hasPlayer) e->flee(target, 120.0f, 3.0f);
                break;
            case 2: e->stopMoveToContinus(dt); break;
            case 3:
                e->wander(kWanderWeight);
                if (hasPlayer) e->seek(target, 0.75f);
                flock(e, kSeparationRadius3);
                break;
            default:
                e->wander(kWanderWeight);
                flock(e, kSeparationRadius1);
                break;
        }
        e->updateBoid(dt);
        if (useGrid) m_grid.refile(order);
        e->showDirectionNote(m_shipBatch->getChildrenCount() <= kArrowMaxShips && !e->m_isDead);
        e = next;
    }
}

void KXEnemyManager::deleteBoidEnemyFromLinkedlistWithWave() {
    KXEnemy* previous = nullptr;
    KXEnemy* e = m_flockHead;
    while (e && !e->m_isDead) {
        previous = e;
        e = nextOf(e);
    }
    if (!e) return;
    if (previous) previous->m_next = e->m_next;
    else m_flockHead = nextOf(e);
    e->m_next = nullptr;
    m_shipBatch->removeChild(e->m_sprite, true);
    removeChild(e, true);
    if (m_flockCount > 0) --m_flockCount;
}
