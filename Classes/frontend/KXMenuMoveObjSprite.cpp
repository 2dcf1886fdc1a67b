// The menu's crossing ship: random border, straight 7.5-second pass, new picture, again.
#include "KXMenuMoveObjSprite.h"

#include <cstdlib>

namespace {
// Keeps one ship sprite crossing the window in a loop: placeMoveAndTurn starts a pass, the pass's
// last action calls passFinished, and that changes the picture and starts the next pass. Beside
// this loop, update runs every frame and only reads the ship, leaving a fading copy where it is.
// Both sides share m_frameName, so the trail matches the current picture. The ship must exist
// before either side starts, so init creates it first.
constexpr const char* kSheet = "VQSpriteSheet/elites.plist";
constexpr float kShipScale = 0.5f;
constexpr float kPassSeconds = 7.5f;
// Start this far outside the window, and spread the start over this band along the border.
constexpr float kOffscreen = 120.0f;
constexpr float kSpread = 60.0f;
constexpr float kPassExtra = 300.0f;
constexpr float kTrailPeriod = 0.15f;
constexpr float kTrailFade = 0.12f;

float uniform01() { return float(lrand48()) * (1.0f / 2147483648.0f); }
}  // namespace

KXMenuMoveObjSprite* KXMenuMoveObjSprite::create(int kind) {
    return eng::createAndInit<KXMenuMoveObjSprite>(kind);
}

const char* KXMenuMoveObjSprite::frameNameForKind(int kind) {
    switch (kind) {
        case 2: return "plane_eo031.png";
        case 3:
        case 6: return "plane_eo071.png";
        case 4: return "plane_eo084.png";
        case 5: return "plane_eo091.png";
        default: return "plane_eo062.png";
    }
}

bool KXMenuMoveObjSprite::init(int kind) {
    if (!eng::Layer::init()) return false;
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);
    m_kind = kind;
    m_frameName = frameNameForKind(kind);
    m_ship = eng::Sprite::createWithSpriteFrameName(m_frameName);
    if (!m_ship) return false;
    // The menu parents the ship; this object keeps it for its passes.
    m_ship->retain();
    m_ship->setScale(kShipScale);
    placeMoveAndTurn();
    scheduleUpdate();
    return true;
}

// The ship can outlive this object through its other parent, and its running sequence holds a
// callback to this object. The actions must stop before the release, or the callback would reach a
// destroyed object.
KXMenuMoveObjSprite::~KXMenuMoveObjSprite() {
    if (m_ship) {
        m_ship->stopAllActions();
        m_ship->release();
    }
}

void KXMenuMoveObjSprite::setShipKind(int kind) {
    m_kind = kind;
    m_frameName = frameNameForKind(kind);
    m_ship->setSpriteFrame(m_frameName);
}

void KXMenuMoveObjSprite::placeMoveAndTurn() {
    const eng::Size win = eng::Director::instance().getWinSize();
    const float w = win.width;
    const float h = win.height;
    m_direction = int(lrand48() % 4);
    const float u1 = uniform01();
    const float u2 = uniform01();
    // In a 480 by 320 window a pass is 1020 long, so a ship starting at x = -120 ends at 900, well
    // past the right border. A vertical pass leaves the window only while 1.5 * w + 180 exceeds h.
    const float pass = w * 1.5f + kPassExtra;  // the vertical passes use the width as well
    eng::Vec2 start;
    eng::Vec2 delta;
    switch (m_direction) {
        case kMoveRight:
            // Ranges from -60 to h + 60, so a ship may run partly along a corner. With h = 320 and
            // both numbers at 0.5 the start is 190 - 30 = 160, the middle.
            start = {-kOffscreen, u1 * (h + kSpread) - u2 * kSpread};
            delta = {pass, 0};
            m_heading = 90.0f;
            break;
        case kMoveLeft:
            start = {w + kOffscreen, u1 * (h + kSpread) - u2 * kSpread};
            delta = {-pass, 0};
            m_heading = -90.0f;
            break;
        case kMoveDown:
            start = {-u1 * kSpread + u2 * (w + kSpread), h + kOffscreen};
            delta = {0, -pass};
            m_heading = 180.0f;
            break;
        default:
            start = {-u1 * kSpread + u2 * (w + kSpread), -kOffscreen};
            delta = {0, pass};
            m_heading = 0.0f;
            break;
    }
    m_ship->setPosition(start);
    m_ship->runAction(eng::Sequence::create(eng::MoveBy::create(kPassSeconds, delta),
                                            eng::CallFunc::create(this, &KXMenuMoveObjSprite::passFinished)));
    m_ship->setRotation(m_heading);
}

void KXMenuMoveObjSprite::passFinished() {
    const long r = lrand48() % 5;
    // Maps 0, 1, 2, 3, 4 to kinds 1, 2, 4, 4, 5: kind 4 is twice as likely as the others, and 3
    // and 6 are not drawn here.
    setShipKind(r == 2 ? 4 : int(r) + 1);
    placeMoveAndTurn();
}

void KXMenuMoveObjSprite::update(float dt) {
    if (!m_ship->isVisible()) return;
    m_trailTimer += dt;
    if (m_trailTimer <= kTrailPeriod) return;
    if (eng::Sprite* copy = eng::Sprite::createWithSpriteFrameName(m_frameName)) {
        copy->setScale(kShipScale);
        copy->setPosition(m_ship->getPosition());
        copy->setRotation(m_ship->getRotation());
        // The copy takes the ship's position unconverted, so the trail lines up only while this
        // layer and the ship's parent share one coordinate space.
        addChild(copy, -1);
        copy->runAction(eng::Sequence::create(eng::FadeOut::create(kTrailFade), eng::RemoveSelf::create()));
    }
    // Restarts from zero instead of carrying the excess over. At 0.04 s a frame a copy appears
    // every fourth frame, 0.16 s apart, after the previous one has faded.
    m_trailTimer = 0.0f;
}
