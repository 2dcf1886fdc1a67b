// KXEnemyBulletManager: creates the enemy bullets of each volley under the lowest free tag
// (sprite in the shared batch, bullet under the manager, both with that tag) and removes the
// bullets whose sprites are hidden in its next update, so their tags can be handed out again.
#include "KXEnemyBulletManager.h"

#include "KXEnemyBulletSprite.h"
#include "TagPool.h"

namespace {
constexpr int kBatchCapacity = 29;
}

KXEnemyBulletManager* KXEnemyBulletManager::create() { return eng::createAndInit<KXEnemyBulletManager>(); }

bool KXEnemyBulletManager::init() {
    if (!eng::Layer::init()) return false;
    m_tagCount = 0;
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile("VQSpriteSheet/ebullet.plist");
    m_bulletBatch = eng::SpriteBatchNode::create("VQSpriteSheet/ebullet.pvr.ccz", kBatchCapacity);
    if (!m_bulletBatch) return false;
    addChild(m_bulletBatch);
    scheduleUpdate();
    return true;
}

void KXEnemyBulletManager::createBulletByVector(int owner, int bulletType, int count, float x, float y,
                                                int speedLevel, int extraA, int extraB, const eng::Vec2& aim) {
    for (int i = 1; i <= count; ++i) {
        createBulletByWithIndex(owner, bulletType, count, i, x, y, speedLevel, extraA, extraB, aim);
    }
}

void KXEnemyBulletManager::createBulletByWithIndex(int owner, int bulletType, int count, int index, float x, float y,
                                                   int speedLevel, int extraA, int extraB, const eng::Vec2& aim) {
    KXEnemyBulletSprite* bullet =
        KXEnemyBulletSprite::create(owner, bulletType, count, index, x, y, speedLevel, extraA, extraB, aim);
    if (!bullet) return;
    const int tag = getFreeTag();
    m_bulletBatch->addChild(bullet->m_sprite, 1, tag);
    addChild(bullet, 1, tag);
}

int KXEnemyBulletManager::getFreeTag() { return lowestFreeTag(m_bulletBatch, m_tagCount); }

void KXEnemyBulletManager::update(float /*dt*/) {
    for (int tag = 0; tag < m_tagCount; ++tag) {
        eng::Node* sprite = m_bulletBatch->getChildByTag(tag);
        if (sprite && !sprite->isVisible()) {
            m_bulletBatch->removeChild(sprite, true);
            removeChildByTag(tag, true);
        }
    }
}
