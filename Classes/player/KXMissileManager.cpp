// The homing missile manager: missiles in from ship 2's volleys, spent ones out.
#include "KXMissileManager.h"

#include "KXMissileSprite.h"
#include "TagPool.h"

namespace {
// Builds volleys of missiles and clears away the spent ones. Each missile has its picture in the
// batch and its logic node on this layer under a shared tag. A missile ends by hiding its picture,
// which update finds by walking the tags below m_tagCount.
constexpr const char* kSheet = "VQSpriteSheet/pmissile.plist";
constexpr const char* kTexture = "VQSpriteSheet/pmissile.pvr.ccz";
constexpr int kBatchCapacity = 29;
}  // namespace

KXMissileManager* KXMissileManager::create() {
    auto* obj = new KXMissileManager();
    if (!obj->init()) {
        delete obj;
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

bool KXMissileManager::init() {
    if (!eng::Layer::init()) return false;
    m_tagCount = 0;
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);
    m_missileBatch = eng::SpriteBatchNode::create(kTexture, kBatchCapacity);
    if (m_missileBatch) addChild(m_missileBatch);
    scheduleUpdate();
    return true;
}

void KXMissileManager::createMissileByVector(int owner, int missileType, int count, float x, float y,
                                             const eng::Vec2& direction) {
    if (!m_missileBatch) return;
    // The index passed on starts at 1, and a count of zero or less creates nothing.
    for (int i = 1; i <= count; ++i) {
        KXMissileSprite* m = KXMissileSprite::create(owner, missileType, count, i, x, y, direction);
        if (!m) continue;
        // Asked for only after the previous missile has joined the batch, so missiles of one
        // volley don't share a tag.
        const int tag = getFreeTag();
        m_missileBatch->addChild(m->m_sprite, 1, tag);
        addChild(m, 1, tag);
    }
}

int KXMissileManager::getFreeTag() { return lowestFreeTag(m_missileBatch, m_tagCount); }

void KXMissileManager::update(float /*dt*/) {
    if (!m_missileBatch) return;
    for (int t = 0; t < m_tagCount; ++t) {
        eng::Node* s = m_missileBatch->getChildByTag(t);
        if (!s || s->isVisible()) continue;
        m_missileBatch->removeChild(s, true);
        // Removes the logic node along with its picture, which its update reads every frame.
        removeChildByTag(t, true);
    }
}
