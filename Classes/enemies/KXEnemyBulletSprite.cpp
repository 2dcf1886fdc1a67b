// KXEnemyBulletSprite: one enemy bullet. Its type picks picture, damage, pattern and flight time;
// its index in the volley picks its start point and direction; each frame it tests the player
// (absorbed by the shield) and then the laser walls that stop bullets.
#include "KXEnemyBulletSprite.h"

#include <algorithm>
#include <cmath>

#include "HostileBulletFlight.h"
#include "UnitGeometry.h"

namespace {

// Lower bound for the flight length, so a narrow window still gives a full-length flight: a width
// of 480 yields 500, a width of 1024 yields 1024.
constexpr float kMinFlightDistance = 500.0f;
constexpr float kBeamScale = 0.5f;
constexpr float kBeamRotationOffset = 90.0f;
constexpr float kLineSpacing = 8.0f;
constexpr float kLineStagger = 10.0f;
constexpr float kWideFanSpread = 30.0f;
constexpr float kNarrowFanSpread = 5.0f;
constexpr float kDegToRad = 0.017453292f;
constexpr double kRadToDeg = 57.29577951308232;

// Line types differ from the rest in scale, rotation offset and volley pattern, all chosen through
// this test.
bool isLineType(int type) { return type == 1 || type == 21; }

struct BulletLook {
    const char* frame;
    int damage;
};

BulletLook lookOf(int type) {
    switch (type) {
        case 0: return {"beam_red1.png", 1};
        case 1: return {"beam_red_h4x_o012.png", 1};
        case 2: return {"ball_purple18x_o012.png", 1};
        case 3: return {"bean_yellow1.png", 1};
        case 4: return {"ball_blue18x_o03.png", 1};
        case 5: return {"ball_yellow16x_o01.png", 1};
        case 21: return {"beam_blue_h6x_o01.png", 2};
        // An unlisted type still flies, as a narrow fan with the default flight time, but carries
        // 0 damage.
        default: return {"ball_yellow16x_o01.png", 0};
    }
}

}  // namespace

KXEnemyBulletSprite* KXEnemyBulletSprite::create(int owner, int bulletType, int count, int index, float x, float y,
                                                 int speedLevel, int extraA, int extraB, const eng::Vec2& aim) {
    auto* bullet = new KXEnemyBulletSprite();
    if (bullet->initWithVolley(owner, bulletType, count, index, x, y, speedLevel, extraA, extraB, aim)) {
        bullet->autorelease();
        return bullet;
    }
    // Drops the reference held since new, as a failed bullet never reaches the autorelease pool.
    bullet->release();
    return nullptr;
}

bool KXEnemyBulletSprite::initWithVolley(int /*owner*/, int bulletType, int count, int index, float x, float y,
                                         int speedLevel, int /*extraA*/, int /*extraB*/, const eng::Vec2& aim) {
    if (!BoidUnitWithSprite::init()) return false;
    // flightTime() divides by the level, so it is kept at 1 or more.
    m_speedLevel = std::max(1, speedLevel);
    m_scale = 0.4f;
    m_rotationOffset = 0.0f;
    m_headingAngle = 0.0f;
    m_bulletType = bulletType;

    const BulletLook look = lookOf(bulletType);
    setFrameName(look.frame);
    m_damage = look.damage;
    // Must come before the collide size and the pattern call below, which read m_scale and
    // m_rotationOffset.
    if (isLineType(bulletType)) {
        m_rotationOffset = kBeamRotationOffset;
        m_scale = kBeamScale;
    }

    m_sprite = eng::Sprite::createWithSpriteFrameName(m_frameName);
    if (!m_sprite) return false;
    // The bullet keeps its own reference because the manager takes the sprite out of the batch
    // before it removes the bullet; the destructor releases it.
    m_sprite->retain();
    const eng::Size frame = m_sprite->getContentSize();
    m_collideWidth = static_cast<int>(frame.width * m_scale);
    m_collideHeight = static_cast<int>(frame.height * m_scale);
    m_sprite->setScale(m_scale);
    m_sprite->setPosition(x, y);

    const float spread = bulletType == 2 ? kWideFanSpread : kNarrowFanSpread;
    // The pattern call also turns the sprite, and for line types moves it to its place in the row,
    // so it runs before the move action starts from there.
    const eng::Vec2 flight = isLineType(bulletType) ? shootByNumIn1Dir(count, index, aim)
                                                    : shootByEmit(count, index, aim, spread);
    m_sprite->runAction(eng::Sequence::create(eng::MoveBy::create(flightTime(), flight),
                                              eng::CallFuncN::create(this, &KXEnemyBulletSprite::setDelFunc)));
    scheduleUpdate();
    return true;
}

KXEnemyBulletSprite::~KXEnemyBulletSprite() {
    if (m_sprite) m_sprite->release();
}

float KXEnemyBulletSprite::flightDistance() {
    // Flight time ignores this length, so a wider window makes bullets faster, not longer-lived.
    const float width = eng::Director::instance().getWinSize().width;
    return width < kMinFlightDistance ? kMinFlightDistance : width;
}

float KXEnemyBulletSprite::flightTime() const {
    const double s = m_speedLevel;
    // The beams' first term is rounded to a float before the sum, as the tuned times assume.
    const double beamTerm = static_cast<float>(0.8 / s);
    // A higher level shortens the flight over the same distance, which is what speeds the bullet
    // up: type 2 takes 3.0 / 1.05, about 2.86 s, at level 1 and 3.0 / 1.8, about 1.67 s, at level
    // 4.
    const double ballDivisor = 0.25 * s + 0.8;
    switch (m_bulletType) {
        case 1: return static_cast<float>(beamTerm + 0.7 - 0.1 * s);
        case 21: return static_cast<float>(beamTerm + 0.5 - 0.1 * s);
        case 2: return static_cast<float>(3.0 / ballDivisor);
        case 3:
        case 4: return static_cast<float>(2.25 / ballDivisor);
        default: return static_cast<float>(2.0 / ballDivisor);
    }
}

eng::Vec2 KXEnemyBulletSprite::shootByNumIn1Dir(int count, int index, const eng::Vec2& aim) {
    const double travel = std::atan2(double(aim.y), double(aim.x));
    const double c = std::cos(travel);
    const double s = std::sin(travel);
    // Lateral offset to the right of the travel direction, centring the row on the shooter.
    const double lateral = kLineSpacing * (index - 1) - 0.5 * kLineSpacing * (count - 1);
    const eng::Vec2 origin = m_sprite->getPosition();
    eng::Vec2 start(static_cast<float>(origin.x + lateral * s), static_cast<float>(origin.y - lateral * c));
    if (index % 2 == 1) start += eng::Vec2(static_cast<float>(kLineStagger * c), static_cast<float>(kLineStagger * s));
    m_sprite->setPosition(start);
    m_headingAngle = getAngleByVector(aim);
    m_sprite->setRotation(m_headingAngle + m_rotationOffset);
    const float d = flightDistance();
    // The same vector for the whole volley, so the bullets stay parallel and keep their spacing.
    return {static_cast<float>(d * c), static_cast<float>(d * s)};
}

eng::Vec2 KXEnemyBulletSprite::shootByEmit(int count, int index, const eng::Vec2& aim, float spread) {
    const float aimDegrees = static_cast<float>(std::atan2(double(aim.y), double(aim.x)) * kRadToDeg);
    // Example: count 3, spread 30 and an aim of 90 degrees give travel angles of 60, 90 and 120; a
    // single bullet flies straight along the aim.
    const float travel = aimDegrees + spread * float(index - 1) - spread * float(count - 1) / 2.0f;
    // Holds the angle of the volley's aim, not this bullet's own direction in the fan; the
    // sprite's rotation below uses the latter.
    m_headingAngle = getAngleByVector(aim);
    m_sprite->setRotation(90.0f - travel + m_rotationOffset);
    const double radians = double(travel * kDegToRad);
    const double d = flightDistance();
    return {static_cast<float>(d * std::cos(radians)), static_cast<float>(d * std::sin(radians))};
}

eng::Rect KXEnemyBulletSprite::getCollideBox() const {
    // Only the scaled height sizes the square; m_collideWidth plays no part.
    return unitCollideSquare(m_sprite->getPosition(), m_collideHeight);
}

// Hiding is the signal for removal, which is left to the manager's update, so the sprite is not
// taken away inside its own action callback.
void KXEnemyBulletSprite::setDelFunc(eng::Node* /*node*/) { m_sprite->setVisible(false); }

void KXEnemyBulletSprite::update(float /*dt*/) {
    // A spent bullet can wait hidden until the manager removes it, and must not strike again
    // meanwhile.
    if (!m_sprite->isVisible()) return;
    strikePlayerOrWall(*m_sprite, getCollideBox(), m_damage);
}
