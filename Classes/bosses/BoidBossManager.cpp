// BoidBossManager: creates each wave's first-kind bosses in body-type order and in reused slot
// tags, refreshes their arrows once three or fewer bodies remain, removes dead bosses, and arms
// its part of the next wave 3.5 s after the arena is clear.
#include "BoidBossManager.h"

#include "BoidBossCRoleSprite.h"
#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"
#include "BoidGamePlaySceneWave.h"
#include "BossSlots.h"

namespace {
constexpr const char* kSheet = "VQSpriteSheet/bship.plist";
constexpr const char* kTexture = "VQSpriteSheet/bship.pvr.ccz";
constexpr int kBatchCapacity = 29;
constexpr float kWaveStartDelay = 3.5f;
// Arrows are refreshed once this few bodies are left.
constexpr std::size_t kArrowMaxBodies = 3;
// Record indexes up to the first give level 1, above the second level 3, else level 2.
constexpr int kLevel1LastIndex = 40;
constexpr int kLevel2LastIndex = 100;
}  // namespace

BoidBossManager* BoidBossManager::create() { return eng::createAndInit<BoidBossManager>(); }

bool BoidBossManager::init() {
    if (!eng::Layer::init()) return false;
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);
    m_bodyBatch = eng::SpriteBatchNode::create(kTexture, kBatchCapacity);
    if (!m_bodyBatch) return false;
    addChild(m_bodyBatch);
    m_tagCount = 0;
    m_bossTotal = 0;
    schedule(&BoidBossManager::updateWithWave);
    return true;
}

void BoidBossManager::update(float /*dt*/) {}

BoidBossCRoleSprite* BoidBossManager::bossAtSlot(int tag) const {
    return BossSlots::bossAt(*this, tag);
}

void BoidBossManager::updateWithWave(float /*dt*/) {
    BossSlots::sweep(*this, *m_bodyBatch, m_tagCount, kArrowMaxBodies);
    BoidGamePlaySceneInfo* info = BoidGameManager::playSceneInfo;
    if (m_bodyBatch->getChildrenCount() == 0 && info && info->checkNextWaveStart()) {
        m_tagCount = 0;
        // Re-arming while pending keeps the first countdown.
        scheduleOnce(&BoidBossManager::createNewEnemysWithWave, kWaveStartDelay);
    }
}

void BoidBossManager::createNewEnemysWithWave(float /*dt*/) {
    BoidGamePlaySceneInfo* info = BoidGameManager::playSceneInfo;
    if (!info) return;
    const int n = info->currentWaveIndex;
    const int index = n > 0 ? n - 1 : n;
    const BoidGamePlaySceneWave* wave = info->getWaveAtIndex(index);
    const int level = index <= kLevel1LastIndex ? 1 : (index > kLevel2LastIndex ? 3 : 2);
    m_bossTotal = wave->bossType1Count + wave->bossType2Count + wave->bossType3Count;
    if (m_tagCount >= m_bossTotal) return;
    for (int i = 0; i < m_bossTotal; ++i) {
        int type = 3;
        if (i < wave->bossType1Count) type = 1;
        else if (i < wave->bossType1Count + wave->bossType2Count) type = 2;
        addEnemyWithAnimate(type, level);
        eng::logDebug("bos type: %d", type);
    }
}

void BoidBossManager::addEnemyWithAnimate(int type, int level) {
    BoidBossCRoleSprite* boss = BoidBossCRoleSprite::create(type);
    if (!boss) return;
    boss->m_level = level;
    BossSlots::addToFreeSlot(*this, *m_bodyBatch, m_tagCount, *boss);
    boss->spawnAnimate();
}
