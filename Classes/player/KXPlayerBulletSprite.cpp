// One player bullet: its picture, its volley pattern (placement, facing and flight) and its hit
// test, which damages only the first enemy it touches.
#include "KXPlayerBulletSprite.h"

#include <cmath>

#include "LaserWallHits.h"
#include "PlayerTargets.h"
#include "UnitGeometry.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRadPerDeg = kPi / 180.0;
constexpr float kKindSpeedStep = 0.19f;

const char* frameForType(int bulletType) {
    switch (bulletType) {
        case 11:
        case 12: return "pbullet_ro04_03.png";
        case 13: return "pbullet_bo04_03.png";
        default: return "pbullet_ro03_08.png";
    }
}
}  // namespace

KXPlayerBulletSprite* KXPlayerBulletSprite::create(int owner, int bulletType, int count, int index, float x,
                                                   float y, int shotKind, int level, int shotFlag,
                                                   const eng::Vec2& aim) {
    auto* b = new KXPlayerBulletSprite();
    if (!b->initWithVolley(owner, bulletType, count, index, x, y, shotKind, level, shotFlag, aim)) {
        delete b;
        return nullptr;
    }
    b->autorelease();
    return b;
}

bool KXPlayerBulletSprite::initWithVolley(int owner, int bulletType, int count, int index, float x, float y,
                                          int shotKind, int level, int shotFlag, const eng::Vec2& aim) {
    if (!eng::Layer::init()) return false;
    m_owner = owner;
    m_bulletType = bulletType;
    // Values below 1 become 1. For the shot kind this also keeps the divisor in
    // shootActionByPlayer from being zero.
    m_shotKind = shotKind < 1 ? 1 : shotKind;
    m_weaponLevel = level < 1 ? 1 : level;
    m_shotFlag = shotFlag < 1 ? 1 : shotFlag;
    m_scale = kScale;
    m_moveDuration = kMoveDuration;
    // Must precede the sprite's creation, which reads the frame name set here.
    setAttr(bulletType);

    m_sprite = eng::Sprite::createWithSpriteFrameName(m_frameName);
    if (!m_sprite) return false;
    const eng::Size frame = m_sprite->getContentSize();
    // The scaled size is cut to whole units: a frame 40 wide gives 40 * 0.36 = 14.4, stored as 14.
    m_collideWidth = int(frame.width * m_scale);
    m_collideHeight = int(frame.height * m_scale);
    m_rotationOffset = 0.0f;
    m_sprite->setScale(m_scale);
    // Set before the pattern runs, since placeForTravel measures its offsets from this point.
    m_start = eng::Vec2(x, y);
    m_sprite->setPosition(m_start);

    setMoveTrackByVector(count, index, aim);
    scheduleUpdate();
    return true;
}

void KXPlayerBulletSprite::setAttr(int bulletType) {
    setFrameName(frameForType(bulletType));
    m_damage = 1;
}

void KXPlayerBulletSprite::setMoveTrackByVector(int count, int index, const eng::Vec2& aim) {
    eng::MoveBy* flight = shootActionByPlayer(count, index, aim);
    // The callback follows the move in one sequence, so a bullet that hits nothing is hidden
    // exactly when its flight ends.
    m_sprite->runAction(
        eng::Sequence::create(flight, eng::CallFuncN::create(this, &KXPlayerBulletSprite::setDelFunc)));
}

eng::MoveBy* KXPlayerBulletSprite::shootActionByPlayer(int count, int index, const eng::Vec2& aim) {
    eng::Vec2 v;
    // With any other flag no pattern runs, and the sprite stays unturned at the volley's origin.
    if (m_shotFlag == 1) {
        switch (m_bulletType) {
            case 2: v = shootByEmit(count, index, aim); break;
            case 3: v = shootByEmitTri(count, index, aim); break;
            case 12: v = shootBy4Dir(count, index, aim); break;
            case 13: v = shootBy360With1Dir(count, index, aim); break;
            default: v = shootByParallel1Dir(count, index, aim); break;  // 1 and 11
        }
    }
    // A higher kind shortens the time over the same distance, so the bullet flies faster. Kind 1
    // divides by 1 and keeps 0.5 s; kind 2 divides by 1.38, giving about 0.36 s for the 290 units.
    // The division must follow the pattern call, because type 13 changes m_moveDuration there.
    const float divisor = m_shotKind > 1 ? 1.0f + kKindSpeedStep * float(m_shotKind) : float(m_shotKind);
    return eng::MoveBy::create(m_moveDuration / divisor, v);
}

// Works in axes turned to the travel direction: forward is (c, s) and right is (s, -c), so a
// positive lateral moves the start to the right of the flight and backShift moves it behind. At 90
// degrees, lateral 6 and back shift 7 start the bullet at x + 6, y - 7, with rotation 0 before the
// offset.
eng::Vec2 KXPlayerBulletSprite::placeForTravel(double travelDeg, double lateral, double backShift, float travel) {
    const double c = std::cos(travelDeg * kRadPerDeg);
    const double s = std::sin(travelDeg * kRadPerDeg);
    const double x = double(m_start.x) - backShift * c + lateral * s;
    const double y = double(m_start.y) - backShift * s - lateral * c;
    m_sprite->setPosition(float(x), float(y));
    m_sprite->setRotation(float(90.0 - travelDeg) + m_rotationOffset);
    return eng::Vec2(float(travel * c), float(travel * s));
}

namespace {
// Only the direction of the aim counts, not its length. Angles run counterclockwise from the x
// axis, so (0, 1) gives 90.
double aimAngleDeg(const eng::Vec2& aim) { return std::atan2(double(aim.y), double(aim.x)) / kRadPerDeg; }
}  // namespace

// Lanes 6 apart, centred on the aim line. From five bullets on, the outer two on each side hang
// back and form an arrowhead: n = 5 gives laterals -12, -6, 0, 6, 12 with back shifts 7, 3.5, 0,
// 3.5, 7.
eng::Vec2 KXPlayerBulletSprite::shootByParallel1Dir(int n, int i, const eng::Vec2& aim) {
    const double lateral = 6.0 * (i - 1) - 3.0 * (n - 1);
    double back = 0.0;
    if (n > 4) {
        if (i == 1 || i == n) {
            back = 7.0;
        } else if (i == 2 || i == n - 1) {
            back = 3.5;
        }
    }
    return placeForTravel(aimAngleDeg(aim), lateral, back, kTravel);
}

// A fan from one point, 20 degrees between neighbours and centred on the aim: n = 3 gives offsets
// -20, 0 and 20.
eng::Vec2 KXPlayerBulletSprite::shootByEmit(int n, int i, const eng::Vec2& aim) {
    const double t = aimAngleDeg(aim) + 20.0 * (i - 1) - 10.0 * (n - 1);
    return placeForTravel(t, 0.0, 0.0, kTravel);
}

// Bullets come in threes: one along the aim, one 50 degrees to its right, one 50 degrees to its
// left, with successive threes 7 apart.
eng::Vec2 KXPlayerBulletSprite::shootByEmitTri(int n, int i, const eng::Vec2& aim) {
    const double a = aimAngleDeg(aim);
    const int rows = (n + 2) / 3;  // ceil(n / 3)
    // i / 3 already steps up at the third bullet of each three, and the 7 subtracted in the
    // default case undoes that. For n = 6, bullets 1 and 3 both end at -3.5, and bullets 4 and 6
    // at 3.5.
    double lateral = 7.0 * (i / 3) - 3.5 * (rows - 1);
    double t = a;
    switch (i % 3) {
        case 1: t = a; break;
        case 2: t = a - 50.0; lateral += 2.0; break;   // side step: 2 to the right
        default: t = a + 50.0; lateral -= 7.0; break;  // side step: 7 to the left
    }
    return placeForTravel(t, lateral, 0.0, kTravel);
}

// Bullets come in fours: ahead, right, left and back. The lateral is measured from each bullet's
// own heading, so for n = 4 the first has -3.5 and the fourth 3.5, yet both start on the same side
// of the aim line because the fourth faces backward.
eng::Vec2 KXPlayerBulletSprite::shootBy4Dir(int n, int i, const eng::Vec2& aim) {
    const double a = aimAngleDeg(aim);
    const double lateral = 7.0 * (i / 4) - 3.5 * (n / 4);
    double t = a;
    switch (i % 4) {
        case 1: t = a; break;
        case 2: t = a - 90.0; break;
        case 3: t = a + 90.0; break;
        default: t = a - 180.0; break;
    }
    return placeForTravel(t, lateral, 0.0, kTravel);
}

eng::Vec2 KXPlayerBulletSprite::shootBy360With1Dir(int n, int i, const eng::Vec2& aim) {
    // Integer division gives whole degrees: n = 7 steps by 51, leaving a gap of 54 between the
    // last and the first. The ring is centred on the aim, so n = 4 yields offsets -135, -45, 45
    // and 135. A count below 1 is treated as 1 to avoid dividing by zero.
    const double d = double(360 / (n > 0 ? n : 1));
    const double t = aimAngleDeg(aim) + d * (i - 1) - d * (n - 1) / 2.0;
    // shootActionByPlayer reads this after the pattern returns, so the shorter circle flight gets
    // its own duration.
    m_moveDuration = kCircleMoveDuration;
    return placeForTravel(t, 0.0, 0.0, kCircleTravel);
}

eng::Rect KXPlayerBulletSprite::getCollideBox() const {
    return unitCollideSquare(m_sprite->getPosition(), m_collideWidth);
}

void KXPlayerBulletSprite::setDelFunc(eng::Node* /*node*/) { m_sprite->setVisible(false); }

void KXPlayerBulletSprite::update(float /*dt*/) {
    // A spent bullet can stay in the tree until the manager's next pass, and this keeps it from
    // hitting again.
    if (!m_sprite->isVisible()) return;
    const eng::Rect box = getCollideBox();
    // The groups in their fixed order; the first hit takes the bullet.
    const auto hit = [&](auto* e) {
        if (!e->getCollideBox().intersectsRect(box)) return false;
        m_sprite->setVisible(false);
        e->hurt(m_damage);
        return true;
    };
    // Group 1: the flock.
    if (forEachVisibleFlockEnemy(hit)) return;
    // Group 2: the elites and the bosses' newborns.
    if (forEachVisibleElite(hit)) return;
    // Group 3: first-kind bosses, by their glow parts once the body's box is touched.
    if (forEachVisibleFirstBoss([&](BoidBossCRoleSprite* b) {
            // The body's box is a cheap first gate. A glow must also be touched, but the damage
            // goes to the boss itself.
            if (!b->m_sprite->getBoundingBox().intersectsRect(box) || !firstBossPartHit(b, box)) return false;
            m_sprite->setVisible(false);
            b->hurt(m_damage);
            return true;
        }))
        return;
    // Group 4: the boss-wave bosses. The turret and laser-wall bosses are hit through their
    // turrets, once the body's box meets the bullet's; the winged boss and its wings through their
    // collide rectangles.
    const eng::Rect bounds = m_sprite->getBoundingBox();
    if (forEachVisibleBossWaveBoss([&](BoidBossCRoleSprite* boss) {
            // The winged boss is split off because its targets are the body and wings rather than
            // turrets. Returning true from the callback ends the walk, so a bullet touching body
            // and wing hurts only the body.
            if (boss->m_type == KXBossManager::kKindWingedBoss) {
                return forEachWingedBossHit(boss, bounds, box, [&](auto* target, const eng::Rect&) {
                    m_sprite->setVisible(false);
                    target->hurt(m_damage);
                    return true;
                });
            }
            // False here only passes over this boss; the walk goes on to the next one.
            if (!boss->m_sprite->getBoundingBox().intersectsRect(bounds)) return false;
            return forEachLivingBossTurret(boss, [&](KXTurretSprite* t, const BossTurretBoxes& boxes) {
                // Any one rectangle is enough, so a bullet across both neck rectangles still hurts
                // the turret once.
                if (boxes.firstMeeting(box) < 0) return false;
                m_sprite->setVisible(false);
                t->hurt(m_damage);
                return true;
            });
        })) {
        return;
    }
    // Group 5: the special formations.
    if (forEachVisibleSpecElite(hit)) return;
    // Group 6: the wave's turrets.
    if (forEachVisibleTurret(hit)) return;
    // Group 7: a blocking laser wall stops the bullet without taking damage.
    if (laserWallStops(box)) m_sprite->setVisible(false);
}
