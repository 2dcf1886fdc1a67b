// KXBossBulletSprite: the boss and turret bullet. The pattern table picks the picture, damage,
// travel (line, laser line, fan or ring) and time; the whole flight is one move action computed
// at creation, so each frame only tests the player and the laser walls.
#include "KXBossBulletSprite.h"

#include <algorithm>
#include <cmath>

#include "HostileBulletFlight.h"
#include "UnitGeometry.h"

namespace {

constexpr float kNarrowWindow = 500.0f;
constexpr float kNarrowLineDistance = 1000.0f;
constexpr float kLaserWidths = 4.0f;
constexpr double kLineSpacing = 8.0;
// Odd bullets of a row start this far ahead, which gives the row a zigzag front.
constexpr double kLineStagger = 10.0;
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

enum class Travel { Line, Line1360, Laser, Fan, Ring };

// One row of the pattern table. The scale shrinks both the picture and the collision size, and
// rotationOffset is added to the rotation computed from the flight direction.
struct Pattern {
    const char* frame;
    float scale;
    float rotationOffset;
    int damage;
    Travel travel;
    float spread;       // fans only, degrees between neighbours
    float time;         // seconds before the divisor
    // Whole division drops the remainder: 5 seconds with divisor 2 gives 2, not 2.5, and a divisor
    // above the time gives 0. Without the flag, 2.9 with divisor 2 gives 1.45.
    bool wholeSeconds;  // time and divisor divide as integers
};

// Patterns 1 to 11, in order.
constexpr Pattern kPatterns[] = {
    {"beam_red_h4x_o012.png", 0.5f, 90.0f, 1, Travel::Line, 0.0f, 4.0f, true},
    {"ball_purple18x_o012.png", 0.4f, 0.0f, 1, Travel::Fan, 30.0f, 4.0f, true},
    {"ball_yellow02_h23x_o01.png", 0.4f, 0.0f, 1, Travel::Ring, 0.0f, 4.0f, true},
    {"ball_blue18x_o03.png", 0.4f, 0.0f, 1, Travel::Fan, 5.0f, 4.0f, true},
    {"bbullet02_o01.png", 0.4f, 90.0f, 5, Travel::Laser, 0.0f, 0.8f, false},
    {"ball_blue19x_o012.png", 0.4f, 0.0f, 1, Travel::Line, 0.0f, 5.0f, true},
    {"light_purple2_1o.png", 0.32f, 90.0f, 1, Travel::Line, 0.0f, 6.5f, false},
    {"ball_blue18x_o03.png", 0.4f, 0.0f, 1, Travel::Fan, 10.0f, 8.0f, true},
    {"beam_red_h4x_o012.png", 0.6f, 90.0f, 1, Travel::Line, 0.0f, 2.9f, false},
    {"beam_red_h4x_o012.png", 0.6f, 90.0f, 1, Travel::Line1360, 0.0f, 1.65f, false},
    {"ball_purple18x_o012.png", 0.4f, 0.0f, 1, Travel::Fan, 8.0f, 10.0f, true},
};
constexpr int kPatternCount = int(sizeof(kPatterns) / sizeof(kPatterns[0]));

// Pattern numbers start at 1 and the table at 0, so pattern 5 is entry 4. The upper bound follows
// the table's size, so an appended row becomes valid by itself.
const Pattern* patternOf(int pattern) {
    return pattern >= 1 && pattern <= kPatternCount ? &kPatterns[pattern - 1] : nullptr;
}

float windowWidth() { return eng::Director::instance().getWinSize().width; }

}  // namespace

KXBossBulletSprite* KXBossBulletSprite::create(int kind, int pattern, int count, int index, float x, float y,
                                               const eng::Vec2& direction) {
    return create(kind, pattern, count, index, x, y, 1, 1, 1, direction);
}

KXBossBulletSprite* KXBossBulletSprite::create(int kind, int pattern, int count, int index, float x, float y,
                                               int divisor, int variant, int moveMode, const eng::Vec2& direction) {
    auto* bullet = new KXBossBulletSprite();
    if (bullet->initWithVolley(kind, pattern, count, index, x, y, divisor, variant, moveMode, direction)) {
        bullet->autorelease();
        return bullet;
    }
    // Drops the reference that new gave, so a bullet whose setup failed is destroyed here instead
    // of leaking.
    bullet->release();
    return nullptr;
}

// The order of the steps matters: the pattern supplies the frame name and scale for the sprite,
// and the sprite must stand at (x, y) before the flight is set up, because row bullets shift
// themselves from that position.
bool KXBossBulletSprite::initWithVolley(int kind, int pattern, int count, int index, float x, float y, int divisor,
                                        int variant, int moveMode, const eng::Vec2& direction) {
    if (!BoidUnitWithSprite::init()) return false;
    m_kind = kind;
    m_pattern = pattern;
    // Values below 1 become 1, which also keeps travelTime from dividing by zero.
    m_speedDivisor = std::max(1, divisor);
    m_variant = std::max(1, variant);
    m_moveMode = std::max(1, moveMode);
    m_scale = 0.4f;
    m_rotationOffset = 0.0f;
    m_bearing = 0.0f;
    if (!setAttr(pattern)) return false;

    m_sprite = eng::Sprite::createWithSpriteFrameName(m_frameName);
    if (!m_sprite) return false;
    // The bullet's own reference keeps the sprite valid after the manager takes it out of the
    // batch; the destructor gives it back.
    m_sprite->retain();
    const eng::Size content = m_sprite->getContentSize();
    m_collideWidth = static_cast<int>(content.width * m_scale);
    // Cut down to whole units: a picture 18 high at scale 0.4 gives 7.2, stored as 7.
    m_collideHeight = static_cast<int>(content.height * m_scale);
    m_sprite->setScale(m_scale);
    m_sprite->setPosition(x, y);

    setMoveTrackByVector(count, index, direction);
    scheduleUpdate();
    return true;
}

KXBossBulletSprite::~KXBossBulletSprite() {
    if (m_sprite) m_sprite->release();
}

bool KXBossBulletSprite::setAttr(int pattern) {
    const Pattern* p = patternOf(pattern);
    if (!p) return false;
    setFrameName(p->frame);
    m_scale = p->scale;
    m_rotationOffset = p->rotationOffset;
    m_damage = p->damage;
    return true;
}

// The two rules meet at a width of 500, where both give 1000, so the distance never falls below
// 1000. A width of 480 gives 1000 and one of 800 gives 1600.
float KXBossBulletSprite::lineDistance() {
    const float width = windowWidth();
    return width < kNarrowWindow ? kNarrowLineDistance : 2.0f * width;
}

float KXBossBulletSprite::travelTime() const {
    const Pattern* p = patternOf(m_pattern);
    if (!p) return 0.0f;
    if (p->wholeSeconds) return static_cast<float>(static_cast<int>(p->time) / m_speedDivisor);
    return p->time / static_cast<float>(m_speedDivisor);
}

// Building the move also places and turns the sprite, so this must run once per bullet. Pattern 5
// alone gets the longer time: with divisor 1 it flies 0.8 * 2.36 = 1.888 seconds, the others their
// plain table time.
void KXBossBulletSprite::setMoveTrackByVector(int count, int index, const eng::Vec2& direction) {
    // Move mode 1 is the only flight there is: every caller asks for it.
    eng::FiniteTimeAction* move = m_pattern == 5 ? shootLaserAction(count, index, kLaserTimeFactor, direction)
                                                 : shootAction(count, index, 1.0f, direction);
    m_sprite->runAction(eng::Sequence::create(move, eng::CallFuncN::create(this, &KXBossBulletSprite::setDelFunc)));
}

eng::FiniteTimeAction* KXBossBulletSprite::shootAction(int count, int index, float factor,
                                                       const eng::Vec2& direction) {
    // Used without a null test: setAttr has already refused unknown patterns during setup.
    const Pattern* p = patternOf(m_pattern);
    eng::Vec2 travel;
    switch (p->travel) {
        case Travel::Line: travel = shootByNumIn1Dir(count, index, direction); break;
        case Travel::Line1360: travel = shootByNumIn1Dir_2(count, index, direction, kPattern10Distance); break;
        case Travel::Laser: travel = shootLaserByNumIn1Dir(count, index, direction); break;
        case Travel::Fan: travel = shootByEmit(count, index, p->spread, direction); break;
        case Travel::Ring: travel = shootByEmit360(count, index); break;
    }
    // The divisor shortens the time but not the distance, so it acts as a speed factor. Pattern 6
    // over 1200 units flies at 240 a second with divisor 1 and at 600 with divisor 2, where 5 / 2
    // is cut to 2 seconds.
    return eng::MoveBy::create(travelTime() * factor, travel);
}

eng::FiniteTimeAction* KXBossBulletSprite::shootLaserAction(int count, int index, float factor,
                                                            const eng::Vec2& direction) {
    const eng::Vec2 travel = shootLaserByNumIn1Dir(count, index, direction);
    return eng::MoveBy::create(travelTime() * factor, travel);
}

eng::Vec2 KXBossBulletSprite::shootByNumIn1Dir(int count, int index, const eng::Vec2& direction) {
    return shootByNumIn1Dir_2(count, index, direction, lineDistance());
}

eng::Vec2 KXBossBulletSprite::shootByNumIn1Dir_2(int count, int index, const eng::Vec2& direction, float distance) {
    // A zero direction gives the angle 0, so such a bullet flies along +x.
    const double theta = std::atan2(double(direction.y), double(direction.x));
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    // Sideways to the right of the direction, so the row is centred on the shooter.
    const double side = kLineSpacing * (index - 1) - 0.5 * kLineSpacing * (count - 1);
    const double ahead = index % 2 != 0 ? kLineStagger : 0.0;
    const eng::Vec2 origin = m_sprite->getPosition();
    // The shift is relative to the current position, so a second call would move the bullet again.
    m_sprite->setPosition(static_cast<float>(origin.x + side * s + ahead * c),
                          static_cast<float>(origin.y - side * c + ahead * s));
    m_bearing = getAngleByVector(direction);
    m_sprite->setRotation(m_bearing + m_rotationOffset);
    // The travel depends on the direction alone and not on the shifted start, which keeps the
    // bullets of a row parallel.
    return {static_cast<float>(distance * c), static_cast<float>(distance * s)};
}

eng::Vec2 KXBossBulletSprite::shootLaserByNumIn1Dir(int count, int index, const eng::Vec2& direction) {
    return shootByNumIn1Dir_2(count, index, direction, kLaserWidths * windowWidth());
}

eng::Vec2 KXBossBulletSprite::shootByEmit(int count, int index, float spread, const eng::Vec2& direction) {
    const double aim = std::atan2(double(direction.y), double(direction.x)) * kRadToDeg;
    // Three bullets 30 degrees apart aimed at 90 fly at 60, 90 and 120. With an even count none
    // flies exactly along the aim: two bullets 5 degrees apart go 2.5 to either side.
    const double a = aim + double(spread) * (index - 1) - double(spread) * (count - 1) / 2.0;
    // Holds the aim of the volley, not this bullet's own angle; the rotation below uses the
    // bullet's angle.
    m_bearing = getAngleByVector(direction);
    // Turns an angle counted anticlockwise from +x into a rotation counted clockwise from up: 60
    // becomes 30.
    m_sprite->setRotation(static_cast<float>(90.0 - a) + m_rotationOffset);
    const double d = lineDistance();
    return {static_cast<float>(d * std::cos(a * kDegToRad)), static_cast<float>(d * std::sin(a * kDegToRad))};
}

eng::Vec2 KXBossBulletSprite::shootByEmit360(int count, int index) {
    // The lower bound of 1 avoids dividing by zero. Four bullets get a step of 90 and fly at -135,
    // -45, 45 and 135, so the gap across the back is 90 as well; a single bullet flies along +x.
    const double step = 360.0 / std::max(1, count);
    const double a = step * (index - 1) - step * (count - 1) / 2.0;
    m_sprite->setRotation(static_cast<float>(90.0 - a) + m_rotationOffset);
    const double d = lineDistance();
    return {static_cast<float>(d * std::cos(a * kDegToRad)), static_cast<float>(d * std::sin(a * kDegToRad))};
}

eng::Rect KXBossBulletSprite::getCollideBox() const {
    // Only the scaled height goes into the box, so the length of a beam picture does not widen the
    // hit area.
    return unitCollideSquare(m_sprite->getPosition(), m_collideHeight);
}

// Hiding is only a signal: the manager's next update finds the invisible sprite and removes it
// together with the bullet.
void KXBossBulletSprite::setDelFunc(eng::Node* /*node*/) { m_sprite->setVisible(false); }

void KXBossBulletSprite::update(float /*dt*/) {
    // A spent bullet may still be updated before the manager removes it, and it must not strike
    // again in that time.
    if (!m_sprite->isVisible()) return;
    strikePlayerOrWall(*m_sprite, getCollideBox(), m_damage);
}
