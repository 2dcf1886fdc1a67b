// The arena map: walkable bounds from the arena picture centred on the window.
#include "KXGameMap.h"

// Turns the arena picture's size into integer walkable bounds, kept per map and copied to the
// class-wide fields. Call setMapSprite before resizeMap, and resizeMap again after a change of
// picture or window.
int KXGameMap::map_min_x = 0;
int KXGameMap::map_max_x = 0;
int KXGameMap::map_min_y = 0;
int KXGameMap::map_max_y = 0;

KXGameMap* KXGameMap::create() { return eng::createAndInit<KXGameMap>(); }

bool KXGameMap::init() {
    if (!eng::Layer::init()) return false;
    m_scale = 1.0f;
    return true;
}

KXGameMap::~KXGameMap() {
    if (m_mapSprite) m_mapSprite->release();
}

// Retaining first keeps the sprite alive when the same one is set again.
void KXGameMap::setMapSprite(eng::Sprite* sprite) {
    if (sprite) sprite->retain();
    if (m_mapSprite) m_mapSprite->release();
    m_mapSprite = sprite;
}

void KXGameMap::resizeMap() {
    const eng::Size win = eng::Director::instance().getWinSize();
    // Without a picture, left equals right and bottom equals top, at the window's centre.
    const eng::Size pic = m_mapSprite ? m_mapSprite->getContentSize() : eng::Size::ZERO;
    const float w = m_scale * pic.width;
    const float h = m_scale * pic.height;
    // Computed in float, truncated toward zero.
    m_walkableLeft = static_cast<int>(-w * 0.5f + win.width * 0.5f);
    // A picture 1000 wide in a window 480 wide runs from -260 to 740.
    m_walkableRight = static_cast<int>(w * 0.5f + win.width * 0.5f);
    m_walkableBottom = static_cast<int>(-h * 0.5f + win.height * 0.5f);
    m_walkableTop = static_cast<int>(h * 0.5f + win.height * 0.5f);
    map_min_x = m_walkableLeft;
    map_max_x = m_walkableRight;
    map_min_y = m_walkableBottom;
    map_max_y = m_walkableTop;
}
