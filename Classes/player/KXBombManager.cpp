// The bomb manager: ship 1's bombs and the flock mines, removed once their explosion has ended.
#include "KXBombManager.h"

#include <cstdio>

#include "KXBombSprite.h"
#include "TagPool.h"

namespace {
// Creates bombs and removes them once they are flagged as finished. Each bomb lives in two places
// under one tag: its sprite in the batch node for drawing, and the KXBombSprite itself as a child
// of this layer. createBulletByVector fills both, and update walks the tags and empties both, so
// the two must stay in step.
constexpr const char* kSheet = "VQSpriteSheet/specb.plist";
constexpr const char* kTexture = "VQSpriteSheet/specb.pvr.ccz";
constexpr int kBatchCapacity = 29;
constexpr float kFrameDelay = 0.04f;

void cacheAnimation(const char* name, const char* pattern, int frames) {
    eng::Animation* anim = eng::Animation::create();
    char frame[48];
    for (int i = 1; i <= frames; ++i) {
        std::snprintf(frame, sizeof(frame), pattern, i);
        anim->addSpriteFrameWithName(frame);
    }
    // At 0.04 s per frame the six-frame explosion lasts 0.24 s and the three-frame flash 0.12 s.
    anim->setDelayPerUnit(kFrameDelay);
    eng::AnimationCache::instance().addAnimation(anim, name);
}
}  // namespace

KXBombManager* KXBombManager::create() {
    auto* obj = new KXBombManager();
    if (!obj->init()) {
        delete obj;
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

bool KXBombManager::init() {
    if (!eng::Layer::init()) return false;
    m_tagCount = 0;
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);
    // The sheet has to be loaded first, because the animation frames are looked up by name.
    sharedExplodeAnimation();
    m_bombBatch = eng::SpriteBatchNode::create(kTexture, kBatchCapacity);
    if (m_bombBatch) addChild(m_bombBatch);
    scheduleUpdate();
    return true;
}

void KXBombManager::sharedExplodeAnimation() {
    cacheAnimation("BombExplosion1", "bombback01_expo%02d.png", 6);
    cacheAnimation("BombFlash1", "bomb05_f01_o%02d.png", 3);
}

void KXBombManager::createBulletByVector(int owner, int bombType, int count, float x, float y, int shotKind,
                                         int level, int shotFlag, const eng::Vec2& direction) {
    if (!m_bombBatch) return;
    for (int i = 1; i <= count; ++i) {
        KXBombSprite* b = KXBombSprite::create(owner, bombType, count, i, x, y, shotKind, level, shotFlag, direction);
        if (!b) continue;
        // Asked for again for each bomb, after the previous sprite has joined the batch, since the
        // free tag is searched there.
        const int tag = getFreeTag();
        m_bombBatch->addChild(b->m_sprite, 1, tag);
        addChild(b, 1, tag);
    }
}

int KXBombManager::getFreeTag() { return lowestFreeTag(m_bombBatch, m_tagCount); }

void KXBombManager::update(float /*dt*/) {
    for (int t = 0; t < m_tagCount; ++t) {
        // The cast skips tags with no child and children that are not bombs. The loop goes by tag
        // and not over the child list, so removing a bomb does not disturb it.
        auto* bomb = dynamic_cast<KXBombSprite*>(getChildByTag(t));
        if (!bomb || !bomb->m_toRemove) continue;
        if (m_bombBatch) m_bombBatch->removeChildByTag(t, true);
        removeChild(bomb, true);
    }
}
