// KXEnemyMissileManager2: creates second-kind enemy missiles under the lowest free tag, removes
// those that are spent and hidden (a burst keeps its missile layer for its second), and clears
// them all when the wave is over. The tag counter keeps growing across wave clears.
#include "KXEnemyMissileManager2.h"

#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"
#include "KXEnemyMissileSprite2.h"
#include "TagPool.h"

namespace {
constexpr const char* kSheet = "VQSpriteSheet/pmissile.plist";
constexpr const char* kTexture = "VQSpriteSheet/pmissile.pvr.ccz";
constexpr int kBatchCapacity = 29;
}  // namespace

KXEnemyMissileManager2* KXEnemyMissileManager2::create() { return eng::createAndInit<KXEnemyMissileManager2>(); }

bool KXEnemyMissileManager2::init() {
    if (!eng::Layer::init()) return false;
    m_tagCount = 0;
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);
    if (!createBatch()) return false;
    scheduleUpdate();
    return true;
}

bool KXEnemyMissileManager2::createBatch() {
    m_missileBatch = eng::SpriteBatchNode::create(kTexture, kBatchCapacity);
    if (!m_missileBatch) return false;
    addChild(m_missileBatch);
    return true;
}

void KXEnemyMissileManager2::createMissileByVector(int owner, int missileType, float x, float y,
                                                   const eng::Vec2& direction) {
    if (!m_missileBatch) return;
    KXEnemyMissileSprite2* missile = KXEnemyMissileSprite2::create(owner, missileType, x, y, direction);
    if (!missile) return;
    const int tag = getFreeTag();
    m_missileBatch->addChild(missile->m_sprite, 1, tag);
    addChild(missile, 1, tag);
}

int KXEnemyMissileManager2::getFreeTag() { return lowestFreeTag(m_missileBatch, m_tagCount); }

void KXEnemyMissileManager2::update(float /*dt*/) {
    if (!m_missileBatch) return;
    for (int tag = 0; tag < m_tagCount; ++tag) {
        auto* missile = dynamic_cast<KXEnemyMissileSprite2*>(getChildByTag(tag));
        if (!missile || !missile->m_isSpent || missile->m_sprite->isVisible()) continue;
        m_missileBatch->removeChildByTag(tag, true);
        removeChild(missile, true);
    }
    BoidGamePlaySceneInfo* info = BoidGameManager::playSceneInfo;
    if (info && info->checkNextWaveStart() && m_missileBatch->getChildrenCount() > 0) {
        // The wave is over: every missile goes, bursts included, and a fresh batch takes over.
        removeAllChildrenWithCleanup(true);
        m_missileBatch = nullptr;
        createBatch();
    }
}
