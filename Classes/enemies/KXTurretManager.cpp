// KXTurretManager: the wave's turrets under tags 0 to m_tagCount - 1 (turret and its sprite share
// the tag, the spawn sprite takes tag + 2000). Its step removes turrets marked dead and, once the
// arena is clear, starts the next wave's turrets 6.5 s later, 5 s after that wave's flock.
#include "KXTurretManager.h"

#include <cstddef>

#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"
#include "BoidGamePlaySceneWave.h"
#include "KXTurretSprite.h"
#include "TagPool.h"

namespace {
constexpr int kBatchCapacity = 29;
constexpr int kBatchZ = 10;
constexpr int kTurretZ = 1;
constexpr int kSpawnZ = 2;
constexpr int kSpawnTagOffset = 2000;
constexpr int kInitialTotal = 3;
constexpr float kWaveStartDelay = 6.5f;
// Direction arrows appear once this few turrets are left.
constexpr std::size_t kArrowMaxTurrets = 5;
// Wave indices above these give levels 2 and 3.
constexpr int kLevel2After = 40;
constexpr int kLevel3After = 100;
}  // namespace

KXTurretManager* KXTurretManager::create() { return eng::createAndInit<KXTurretManager>(); }

bool KXTurretManager::init() {
    if (!eng::Layer::init()) return false;
    m_turretTotal = kInitialTotal;
    m_tagCount = 0;
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile("VQSpriteSheet/elites.plist");
    m_turretBatch = eng::SpriteBatchNode::create("VQSpriteSheet/elites.pvr.ccz", kBatchCapacity);
    if (!m_turretBatch) return false;
    addChild(m_turretBatch, kBatchZ);
    schedule(&KXTurretManager::updateWithWave);
    return true;
}

void KXTurretManager::updateWithWave(float /*dt*/) {
    for (int t = 0; t < m_tagCount; ++t) {
        auto* turret = dynamic_cast<KXTurretSprite*>(getChildByTag(t));
        if (!turret) continue;
        if (turret->m_isDead) {
            m_turretBatch->removeChildByTag(t, true);
            removeChildByTag(t, true);
        } else {
            turret->showDirectionNote(m_turretBatch->getChildrenCount() <= kArrowMaxTurrets);
        }
    }
    BoidGamePlaySceneInfo* info = BoidGameManager::playSceneInfo;
    if (m_turretBatch->getChildrenCount() == 0 && info && info->checkNextWaveStart()) {
        m_tagCount = 0;
        // Re-arming while pending keeps the first countdown.
        scheduleOnce(&KXTurretManager::createNewEnemysWithWave, kWaveStartDelay);
    }
}

void KXTurretManager::createNewEnemysWithWave(float /*dt*/) {
    BoidGamePlaySceneInfo* info = BoidGameManager::playSceneInfo;
    if (!info) return;
    // The flock has already advanced the wave number; this wave's record is the one before.
    const int index = info->currentWaveIndex > 0 ? info->currentWaveIndex - 1 : info->currentWaveIndex;
    const BoidGamePlaySceneWave* wave = info->getWaveAtIndex(index);
    if (!wave) return;
    const int counts[3] = {wave->turretType1Count, wave->turretType2Count, wave->turretType3Count};
    m_turretTotal = counts[0] + counts[1] + counts[2];
    const int level = index > kLevel3After ? 3 : (index > kLevel2After ? 2 : 1);
    if (m_tagCount >= m_turretTotal) return;
    for (int type = 1; type <= 3; ++type) {
        for (int i = 0; i < counts[type - 1]; ++i) addEnemyWithAnimate(type, level);
    }
}

void KXTurretManager::addEnemyWithAnimate(int type, int level) {
    KXTurretSprite* turret = KXTurretSprite::create(type, level, 1);
    if (!turret) return;
    const int tag = lowestFreeTag(m_turretBatch, m_tagCount);
    m_turretBatch->addChild(turret->m_sprite, kTurretZ, tag);
    addChild(turret, kTurretZ, tag);
    if (turret->m_spawnSprite) addChild(turret->m_spawnSprite, kSpawnZ, tag + kSpawnTagOffset);
    turret->startSpawnAnimation();
}
