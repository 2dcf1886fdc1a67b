// WingedFlight: seek-and-stop, the orbit and the circling of the player, shared by the winged boss
// and its wings. Unit vectors use the engine's normalisation, which turns (0, 0) into (1, 0).
#include "WingedFlight.h"

#include "BoidBossCRoleSprite.h"
#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"

namespace WingedFlight {

namespace {
constexpr float kEpsilon = 1.1920929e-7f;
constexpr float kBrake = 0.02f;
constexpr float kStopMargin = 0.1f;

constexpr float kCircleInset = 30.0f;
constexpr float kFleeInset = 10.0f;
constexpr float kCircleStopTime = 0.5f;
constexpr float kSeekWeight = 2.5f;
constexpr float kCircleWeight = 3.5f;
constexpr float kFleeWeight = 3.5f;
constexpr float kCircleFleeInset = 30.0f;
constexpr float kCircleFleeWeight = 2.0f;
constexpr float kCircleInward = 0.25f;
}  // namespace

void seekAndStop(BoidBossCRoleSprite& flier, const eng::Vec2& target, float r, float w) {
    const eng::Vec2 d = target - flier.m_sprite->getPosition();
    // This compares a squared length, so a flier within about 0.00035 of the target is left as it
    // is, and the direction below is never taken from a zero vector.
    if (!(d.lengthSquared() > kEpsilon)) return;
    const eng::Vec2 u = d.getNormalized();
    if (d.length() > r) {
        flier.m_velocity += u * w;
        // The cap applies only while seeking; the braking branch below leaves the speed unclamped.
        if (flier.m_velocity.length() > flier.m_maxSpeed) flier.m_velocity = flier.m_velocity.getNormalized() * flier.m_maxSpeed;
    } else {
        flier.m_acceleration += u * (-kBrake * w);
        flier.m_velocity += u * (-w);
        // The margin above w stops the flier before another push of w could reverse it. With w
        // 2.5, an approach at speed 6 drops to 3.5, then to 1.0, which is under 2.6 and becomes 0.
        if (flier.m_velocity.length() <= w + kStopMargin) flier.m_velocity = eng::Vec2();
    }
}

void moveCircle(BoidBossCRoleSprite& flier, const eng::Vec2& target, float r, float w, Orbit sense) {
    const float inner = r - kCircleFleeInset;
    const eng::Vec2 d = target - flier.m_sprite->getPosition();
    // Leaving here keeps the orbit from overwriting the velocity. For a positive inner radius it
    // also covers a flier exactly on the target, which has no tangent.
    if (d.length() <= inner) {
        flier.fleeBehavior(target, inner, kCircleFleeWeight);
        return;
    }
    const eng::Vec2 u = d.getNormalized();
    bool anticlockwise = sense == Orbit::Anticlockwise;
    if (sense == Orbit::FollowMotion) {
        // A flier at rest takes (1, 0) as its motion.
        const eng::Vec2 n = flier.m_velocity.getNormalized();
        // The sign of the cross product tells which side of the line to the target the motion
        // points. With u (1, 0) and motion (0, 1) it is 1, and the tangent below becomes (0, 1),
        // the way the flier already moves. Zero, as in motion straight at the target, counts as
        // anticlockwise.
        anticlockwise = u.x * n.y - u.y * n.x >= 0.0f;
    }
    const eng::Vec2 tangent = anticlockwise ? eng::Vec2(-u.y, u.x) : eng::Vec2(u.y, -u.x);
    // This replaces the velocity instead of adding to it. Tangent and u are perpendicular unit
    // vectors, so w 3.5 gives a speed of about 3.51.
    flier.m_velocity = tangent * w + u * kCircleInward;
    // The squared comparison avoids a root; 16 is the square of the factor 4, so m_maxSpeedSq must
    // stay the square of m_maxSpeed.
    if (flier.m_velocity.lengthSquared() > 16.0f * flier.m_maxSpeedSq)
        flier.m_velocity = flier.m_velocity.getNormalized() * (4.0f * flier.m_maxSpeed);
}

void seekAndCircle(BoidBossCRoleSprite& flier, float& circleTimer, Orbit sense) {
    const BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    if (!player || !player->m_sprite) return;
    const eng::Vec2 target = player->m_sprite->getPosition();
    // A window 480 wide gives a radius of 210 and a flee radius of 200, while moveCircle gives up
    // its orbit at 180.
    const float radius = eng::Director::instance().getWinSize().width * 0.5f - kCircleInset;
    const float fleeRadius = radius - kFleeInset;
    const float d2 = BoidBossCRoleSprite::getDistanceSquared(flier.m_sprite->getPosition(), target);
    // The timer is only read and reset here, so the caller has to advance it. Seeking comes first
    // because an orbit set below replaces its velocity.
    if (circleTimer > kCircleStopTime) seekAndStop(flier, target, radius, kSeekWeight);
    if (d2 < radius * radius) {
        moveCircle(flier, target, radius, kCircleWeight, sense);
        circleTimer = 0.0f;
    }
    // This runs after the orbit so that its push acts on the new velocity. Within the inner radius
    // of moveCircle it is the second flight in the same call.
    if (d2 <= fleeRadius * fleeRadius) flier.fleeBehavior(target, fleeRadius, kFleeWeight);
}

}  // namespace WingedFlight
