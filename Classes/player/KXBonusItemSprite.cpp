// One bonus item: its picture and points by type, its 9-second life, and the pickup by the ship.
#include "KXBonusItemSprite.h"

#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"

namespace {
// Turns an item type into a picture and points, then waits for the ship or the clock.
// Initialization looks the type up in the table and starts a timed hide on the sprite, and update
// tests for contact while the sprite is visible. Pickup and timeout both end in a hidden sprite,
// which is the manager's signal to remove the item.
struct ItemKind {
    int type;
    const char* frame;
    int points;
};
constexpr ItemKind kItemKinds[] = {
    {0, "bulletlevel01o1.png", 5},      {2, "itembultype02o1.png", 10},  {3, "itembultype03o1.png", 10},
    {4, "itembackbomb01o1.png", 10},    {12, "itembultype12o1.png", 10}, {13, "itembultype13o1.png", 10},
    {14, "itemmissile01o1.png", 10},    {21, "itemrevive01o1.png", 10},  {22, "itemshield01o1.png", 10},
    {23, "itemspecbomb01o1.png", 10},
};
}  // namespace

KXBonusItemSprite* KXBonusItemSprite::create(int type, int spare, float x, float y) {
    auto* item = new KXBonusItemSprite();
    if (!item->initWithType(type, spare, x, y)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool KXBonusItemSprite::initWithType(int type, int /*spare*/, float x, float y) {
    if (!CRoleSprite::init()) return false;
    m_itemType = type;
    m_type = type;
    // A type missing from the table, such as 1 or 11, stops here; create then returns null and the
    // manager drops nothing.
    if (!setAttr(type)) return false;
    m_sprite = eng::Sprite::createWithSpriteFrameName(m_frameName);
    if (!m_sprite) return false;
    m_scale = kScale;
    const eng::Size frame = m_sprite->getContentSize();
    m_collideWidth = int(frame.width * m_scale);
    m_collideHeight = int(frame.height * m_scale);
    m_sprite->setScale(m_scale);
    m_sprite->setPosition(x, y);
    // The timeout runs as an action on the sprite, so update keeps no clock of its own.
    m_sprite->runAction(eng::Sequence::create(eng::DelayTime::create(kLifeTime), eng::Hide::create()));
    scheduleUpdate();
    return true;
}

bool KXBonusItemSprite::setAttr(int type) {
    for (const ItemKind& k : kItemKinds) {
        if (k.type != type) continue;
        setFrameName(k.frame);
        m_points = k.points;
        return true;
    }
    return false;
}

void KXBonusItemSprite::update(float /*dt*/) {
    if (!m_sprite->isVisible()) return;
    BoidPlayerSprite* ship = BoidGameManager::m_pPlayer;
    // The ship's hidden sprite still collects: an exploding ship picks up at its last position.
    if (!ship || !ship->m_sprite) return;
    if (!ship->m_sprite->getBoundingBox().intersectsRect(m_sprite->getBoundingBox())) return;
    // Hiding comes first and makes the pickup happen once, since the next update returns at the
    // visibility check.
    m_sprite->setVisible(false);
    ship->gainItem(m_itemType, m_points);
}

void KXBonusItemSprite::shoot(float /*dt*/) {}

void KXBonusItemSprite::destroy(eng::Node* /*node*/) {}
