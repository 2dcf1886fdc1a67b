// The player bullet manager: volleys in, spent bullets out, tags reused lowest first.
#include "KXPlayerBulletManager.h"

#include "KXPlayerBulletSprite.h"
#include "TagPool.h"

namespace {
constexpr const char* kSheet = "VQSpriteSheet/pbullet.plist";
constexpr const char* kTexture = "VQSpriteSheet/pbullet.pvr.ccz";
constexpr int kBatchCapacity = 29;
}  // namespace

KXPlayerBulletManager* KXPlayerBulletManager::create() {
    auto* obj = new KXPlayerBulletManager();
    if (!obj->init()) {
        delete obj;
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

bool KXPlayerBulletManager::init() {
    if (!eng::Layer::init()) return false;
    m_tagCount = 0;
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);
    m_bulletBatch = eng::SpriteBatchNode::create(kTexture, kBatchCapacity);
    if (m_bulletBatch) addChild(m_bulletBatch);
    scheduleUpdate();
    return true;
}

void KXPlayerBulletManager::createBulletByVector(int owner, int bulletType, int count, float x, float y,
                                                 int shotKind, int level, int shotFlag, const eng::Vec2& aim) {
    if (!m_bulletBatch) return;
    // The index i selects the bullet's place in the pattern and advances even when a creation
    // fails, so the other bullets keep their places.
    for (int i = 1; i <= count; ++i) {
        KXPlayerBulletSprite* b =
            KXPlayerBulletSprite::create(owner, bulletType, count, i, x, y, shotKind, level, shotFlag, aim);
        if (!b) continue;
        // Taken only once the bullet exists, so a failed creation uses up no tag. A tag counts as
        // free while the batch has no child under it, so the sprite must join the batch before the
        // next call.
        const int tag = getFreeTag();
        // Sprite and bullet share one tag in two parents, which lets update go from a hidden
        // sprite to its bullet.
        m_bulletBatch->addChild(b->m_sprite, 1, tag);
        addChild(b, 1, tag);
    }
}

int KXPlayerBulletManager::getFreeTag() { return lowestFreeTag(m_bulletBatch, m_tagCount); }

void KXPlayerBulletManager::update(float /*dt*/) {
    if (!m_bulletBatch) return;
    for (int t = 0; t < m_tagCount; ++t) {
        eng::Node* s = m_bulletBatch->getChildByTag(t);
        // A hidden sprite marks a spent bullet, whether it hit something or finished its flight.
        if (!s || s->isVisible()) continue;
        // Both children go in the same pass, because removing the sprite alone would free the tag
        // while the old bullet still held it.
        m_bulletBatch->removeChild(s, true);
        removeChildByTag(t, true);
    }
}
