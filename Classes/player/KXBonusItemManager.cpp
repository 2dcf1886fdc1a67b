// The bonus item manager: items in at enemy deaths, hidden ones (picked up or timed out) out.
#include "KXBonusItemManager.h"

#include "KXBonusItemSprite.h"
#include "TagPool.h"

namespace {
// Splits each item into a picture in the batch and a logic node on this layer, both under one tag.
// An item reports that it is finished only by hiding its picture, and update then removes the pair
// and frees the tag. The two static functions only choose an item type; createItem does the
// dropping.
constexpr const char* kSheet = "VQSpriteSheet/pbonusitem.plist";
constexpr const char* kTexture = "VQSpriteSheet/pbonusitem.pvr.ccz";
constexpr int kBatchCapacity = 29;
}  // namespace

KXBonusItemManager* KXBonusItemManager::create() {
    auto* obj = new KXBonusItemManager();
    if (!obj->init()) {
        delete obj;
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

bool KXBonusItemManager::init() {
    if (!eng::Layer::init()) return false;
    m_tagCount = 0;
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);
    m_itemBatch = eng::SpriteBatchNode::create(kTexture, kBatchCapacity);
    if (m_itemBatch) addChild(m_itemBatch);
    scheduleUpdate();
    return true;
}

void KXBonusItemManager::createItem(int type, int spare, float x, float y) {
    // Without a batch no items appear at all.
    if (!m_itemBatch) return;
    KXBonusItemSprite* item = KXBonusItemSprite::create(type, spare, x, y);
    if (!item) return;
    const int tag = getFreeTag();
    m_itemBatch->addChild(item->m_sprite, 1, tag);
    addChild(item, 1, tag);
}

int KXBonusItemManager::getFreeTag() { return lowestFreeTag(m_itemBatch, m_tagCount); }

void KXBonusItemManager::update(float /*dt*/) {
    if (!m_itemBatch) return;
    for (int t = 0; t < m_tagCount; ++t) {
        eng::Node* s = m_itemBatch->getChildByTag(t);
        if (!s || s->isVisible()) continue;
        m_itemBatch->removeChild(s, true);
        // The pair must go together, or the item would keep updating with its picture gone.
        removeChildByTag(t, true);
    }
}

int KXBonusItemManager::nextBulletTypeItem(int shipType, int bulletType, int wave) {
    if (shipType == 1) {
        // The wave limit is strict: bullet type 1 gives -1 at wave 10 and item 2 at wave 11. A
        // ship already on type 3 or 13 gets -1.
        if (bulletType == 1 && wave > 10) return 2;
        if (bulletType == 2 && wave > 20) return 3;
    } else if (shipType == 2) {
        if (bulletType == 11 && wave > 10) return 12;
        if (bulletType == 12 && wave > 20) return 13;
    }
    return -1;
}

int KXBonusItemManager::secondaryWeaponItem(int shipType, int wave) {
    if (wave < 11) return -1;
    if (shipType == 1) return 4;
    if (shipType == 2) return 14;
    return -1;
}
