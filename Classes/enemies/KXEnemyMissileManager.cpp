// KXEnemyMissileManager: creates the first-kind enemy missiles of each launch under the lowest
// free tag (sprite in the shared batch, missile under the manager, both with that tag) and
// removes the missiles whose sprites are hidden in its next update, so their tags come back.
#include "KXEnemyMissileManager.h"

#include "KXEnemyMissileSprite.h"
#include "TagPool.h"

namespace {
constexpr const char* kSheet = "VQSpriteSheet/pmissile.plist";
constexpr const char* kTexture = "VQSpriteSheet/pmissile.pvr.ccz";
constexpr int kBatchCapacity = 29;
}  // namespace

KXEnemyMissileManager* KXEnemyMissileManager::create() { return eng::createAndInit<KXEnemyMissileManager>(); }

bool KXEnemyMissileManager::init() {
    if (!eng::Layer::init()) return false;
    m_tagCount = 0;
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);
    m_missileBatch = eng::SpriteBatchNode::create(kTexture, kBatchCapacity);
    if (!m_missileBatch) return false;
    addChild(m_missileBatch);
    scheduleUpdate();
    return true;
}

void KXEnemyMissileManager::createMissileByVector(int owner, int missileType, int count, float x, float y,
                                                  const eng::Vec2& direction) {
    for (int i = 1; i <= count; ++i) createMissileWithIndex(owner, missileType, count, i, x, y, direction);
}

void KXEnemyMissileManager::createMissileWithIndex(int owner, int missileType, int count, int index, float x,
                                                   float y, const eng::Vec2& direction) {
    KXEnemyMissileSprite* missile = KXEnemyMissileSprite::create(owner, missileType, count, index, x, y, direction);
    if (!missile) return;
    const int tag = getFreeTag();
    m_missileBatch->addChild(missile->m_sprite, 1, tag);
    addChild(missile, 1, tag);
}

int KXEnemyMissileManager::getFreeTag() { return lowestFreeTag(m_missileBatch, m_tagCount); }

void KXEnemyMissileManager::update(float /*dt*/) {
    for (int tag = 0; tag < m_tagCount; ++tag) {
        eng::Node* sprite = m_missileBatch->getChildByTag(tag);
        if (sprite && !sprite->isVisible()) {
            m_missileBatch->removeChild(sprite, true);
            removeChildByTag(tag, true);
        }
    }
}
