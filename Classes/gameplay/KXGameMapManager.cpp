// The arena builder: the map with its picture, sized on the window, and the outer background.
#include "KXGameMapManager.h"

#include "KXGameMap.h"

// Loads the arena sheet, then builds the map with its picture and the scaled outer background, and
// keeps both for other code to fetch through the getters. Nothing is added as a child here.
KXGameMapManager* KXGameMapManager::create() { return eng::createAndInit<KXGameMapManager>(); }

bool KXGameMapManager::init() {
    if (!eng::Layer::init()) return false;
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);

    KXGameMap* map = KXGameMap::create();
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(kArenaFrame);
    eng::Sprite* outer = eng::Sprite::createWithSpriteFrameName(kOuterFrame);
    // Tested before anything is retained, so a failed init leaves both members null and the
    // destructor releases nothing.
    if (!map || !picture || !outer) return false;

    map->setMapSprite(picture);
    map->resizeMap();
    m_gameMap = map;
    m_gameMap->retain();

    outer->setScale(kOuterScale);
    m_outerBG = outer;
    m_outerBG->retain();
    return true;
}

KXGameMapManager::~KXGameMapManager() {
    if (m_gameMap) m_gameMap->release();
    if (m_outerBG) m_outerBG->release();
}

eng::Sprite* KXGameMapManager::getMapSprite() const { return m_gameMap ? m_gameMap->getMapSprite() : nullptr; }
