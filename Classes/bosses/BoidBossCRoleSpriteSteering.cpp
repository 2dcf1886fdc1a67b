// BoidBossCRoleSprite, steering: the bosses' own steering on the stored position m_spawnPos —
// steer, wander, flee, brake, separation from the other bosses of both boss managers, the
// first kind's three movement patterns, facing, the border rule and the integration step.
#include <cmath>

#include "BoidBossCRoleSprite.h"
#include "BoidBossManager.h"
#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"
#include "BossArena.h"
#include "KXBossManager.h"

namespace {
// Below this length a vector has no usable direction.
constexpr float kEpsilon = 1.1920929e-7f;
constexpr float kTinyLength = 0.001f;
constexpr float kWanderPeriod = 3.0f;
constexpr float kSeparationRadius = 85.0f;
constexpr float kSeparationWeight = 3.0f;
// Boss-wave bosses are larger: separation from them reaches this much further.
constexpr float kBossWaveSeparationExtra = 20.0f;
constexpr float kMinSeparationSq = 0.1f;
constexpr float kStopWeight = 3.5f;
constexpr float kStopSpeedSq = 0.5f;
constexpr float kFleeRadius = 320.0f;
constexpr float kFleeWeight = 3.5f;
constexpr float kWanderWeight = 0.5f;
constexpr float kHeadingMinSpeedSq = 1.0f;
constexpr float kBorderBounce = -0.25f;

bool playerPosition(eng::Vec2& out) {
    const BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    if (!player || !player->m_sprite) return false;
    out = player->m_sprite->getPosition();
    return true;
}
}  // namespace

void BoidBossCRoleSprite::initSteeringParam(int /*unused*/) {
    m_velocity = eng::Vec2();
    m_acceleration = eng::Vec2();
    m_maxSpeed = 1.6f;
    m_maxSpeedSq = 2.56f;
}

void BoidBossCRoleSprite::initWanderParam() {
    m_wanderTheta = 0.0f;
    setMaxForce_bbcs(1.5f);
    setWanderingRadius_bbcs(100.0f, 300.0f, 6.0f);
}

void BoidBossCRoleSprite::setMaxForce_bbcs(float force) {
    if (force < 0.0f) force = 0.0f;
    m_maxForce = force;
    m_maxForceSq = force * force;
}

void BoidBossCRoleSprite::setWanderingRadius_bbcs(float radius, float distance, float step) {
    m_wanderRadius = radius;
    m_wanderDistance = distance;
    m_wanderStep = step;
}

eng::Vec2 BoidBossCRoleSprite::normalize(const eng::Vec2& v) {
    float length = v.length();
    if (length < kEpsilon) length = kTinyLength;
    return eng::Vec2(v.x / length, v.y / length);
}

float BoidBossCRoleSprite::getDistanceSquared(const eng::Vec2& a, const eng::Vec2& b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return dx * dx + dy * dy;
}

eng::Vec2 BoidBossCRoleSprite::steer_bbcs(const eng::Vec2& target, bool slowDown, float slowDistance) {
    eng::Vec2 desired = target - m_sprite->getPosition();
    const float sq = desired.lengthSquared();
    if (!(sq > kEpsilon)) return desired;
    float speed = m_maxSpeed;
    if (slowDown && sq < slowDistance * slowDistance) speed = (std::sqrt(sq) / slowDistance) * m_maxSpeed;
    // The offset is scaled as it is, not normalised: far targets always ask for the full force.
    desired *= speed;
    eng::Vec2 steer = desired - m_velocity;
    if (steer.lengthSquared() > m_maxForceSq) steer = normalize(steer) * m_maxForce;
    return steer;
}

void BoidBossCRoleSprite::wander_bbcs(float dt, float weight) {
    m_wanderTimer += dt;
    if (m_wanderTimer > kWanderPeriod) {
        m_wanderTheta += bossSignedRandom() * m_wanderStep;
        m_wanderTimer = 0.0f;
    }
    const eng::Vec2 centre = normalize(m_velocity) * m_wanderDistance + m_sprite->getPosition();
    const eng::Vec2 target =
        centre + eng::Vec2(m_wanderRadius * std::cos(m_wanderTheta), m_wanderRadius * std::sin(m_wanderTheta));
    eng::Vec2 force = steer_bbcs(target, false, 1.0f);
    if (weight != 1.0f) force *= weight;
    m_acceleration += force;
}

void BoidBossCRoleSprite::fleeBehavior(const eng::Vec2& threat, float radius, float weight) {
    const eng::Vec2 body = m_sprite->getPosition();
    const float sq = getDistanceSquared(body, threat);
    // At the threat itself there is no direction to flee in (and the push would divide by 0).
    if (sq > radius * radius || sq <= 0.0f) return;
    eng::Vec2 push = normalize(body - threat) / std::sqrt(sq);
    if (weight != 1.0f) push *= weight;
    m_acceleration += push;
    m_velocity += push;
    if (m_velocity.lengthSquared() > m_maxSpeedSq) m_velocity = normalize(m_velocity) * m_maxSpeed;
}

namespace {
// Adds the separation of one boss from 'other' to the running sum when it is near enough.
void addSeparation(const BoidBossCRoleSprite* self, const BoidBossCRoleSprite* other, float limitSq, eng::Vec2& sum,
                   int& count) {
    if (!other || other == self || !other->m_sprite || !other->m_sprite->isVisible()) return;
    const eng::Vec2 here = self->m_sprite->getPosition();
    const eng::Vec2 there = other->m_sprite->getPosition();
    const float q = BoidBossCRoleSprite::getDistanceSquared(here, there);
    if (q > kMinSeparationSq && q < limitSq) {
        sum += BoidBossCRoleSprite::normalize(here - there) / std::sqrt(q);
        count += 1;
    }
}
}  // namespace

void BoidBossCRoleSprite::separateFromOther(float radius, float weight) {
    eng::Vec2 sum;
    int count = 0;
    // The running sum and count carry over from the first managers' bosses to the second's,
    // and each pass averages and weights what has gathered so far.
    auto apply = [&]() {
        if (count > 0) sum = sum / float(count);
        if (weight != 1.0f) sum *= weight;
        m_acceleration += sum;
    };
    if (BoidBossManager* first = BoidGameManager::m_boidBossManager) {
        for (int i = 0; i < first->m_tagCount; ++i) addSeparation(this, first->bossAtSlot(i), radius * radius, sum, count);
    }
    apply();
    if (KXBossManager* second = BoidGameManager::m_kxBossManager) {
        const float reach = radius + kBossWaveSeparationExtra;
        for (int i = 0; i < second->m_tagCount; ++i) addSeparation(this, second->bossAtSlot(i), reach * reach, sum, count);
        apply();
    }
}

void BoidBossCRoleSprite::updateSeparateBehavior(float /*dt*/) {
    separateFromOther(kSeparationRadius, kSeparationWeight);
    m_velocity += m_acceleration;
    if (m_velocity.lengthSquared() > m_maxSpeedSq) m_velocity = normalize(m_velocity) * m_maxSpeed;
    m_acceleration = eng::Vec2();
}

void BoidBossCRoleSprite::updateHeadingVelocityVector(float /*dt*/, const eng::Vec2& target) {
    m_velocity = normalize(target - m_sprite->getPosition()) * m_maxSpeed;
}

void BoidBossCRoleSprite::steeringToStopFromTarget(const eng::Vec2& target, float weight) {
    const eng::Vec2 d = m_sprite->getPosition() - target;
    const float distance = d.length();
    // On the target itself there is no direction to brake along (and the push would divide by 0).
    if (distance <= 0.0f) return;
    eng::Vec2 push = normalize(d) / distance;
    if (weight != 1.0f) push *= weight;
    // Braking only acts on a moving boss.
    if (!(m_velocity.lengthSquared() > 0.0f)) return;
    m_velocity += push;
    const float q = m_velocity.lengthSquared();
    if (q > m_maxSpeedSq) m_velocity = normalize(m_velocity) * m_maxSpeed;
    if (q < kStopSpeedSq) m_velocity = eng::Vec2();
}

void BoidBossCRoleSprite::updateWithStopDistance(float dt) {
    eng::Vec2 player;
    if (!playerPosition(player)) return;
    if (m_sprite->getPosition().distance(player) > m_stopDistance) {
        // A wounded type-1 boss stops closing in.
        if (m_type == 1 && float(m_HP) < float(m_maxHP) * 0.5f) return;
        updateHeadingVelocityVector(dt, player);
    } else {
        steeringToStopFromTarget(player, kStopWeight);
    }
}

void BoidBossCRoleSprite::updateAction2(float dt) {
    if (float(m_HP) >= float(m_maxHP) * 0.5f) {
        updateWithStopDistance(dt);
        updateHeadingAngle(true);
        return;
    }
    eng::Vec2 player;
    if (playerPosition(player)) {
        fleeBehavior(player, kFleeRadius, kFleeWeight);
        if (m_sprite->getPosition().distance(player) > kFleeRadius) wander_bbcs(dt, kWanderWeight);
    }
    updateHeadingAngle(false);
}

void BoidBossCRoleSprite::updateHeadingAngle(bool facePlayer) {
    if (facePlayer) {
        eng::Vec2 player;
        if (playerPosition(player)) m_headingAngle = getAngle(player.x, player.y);
    } else if (m_velocity.lengthSquared() > kHeadingMinSpeedSq) {
        m_headingAngle = getAngleByVector(m_velocity);
    }
    m_sprite->setRotation(m_headingAngle + m_rotationOffset);
}

void BoidBossCRoleSprite::handleBorder() {
    const BossEdges e = bossArenaEdges();
    eng::Vec2& p = m_spawnPos;
    if (p.x < e.left) {
        p.x = e.left;
        m_velocity.x *= kBorderBounce;
    } else if (p.x > e.right) {
        p.x = e.right;
        m_velocity.x *= kBorderBounce;
    }
    if (p.y < e.bottom) {
        p.y = e.bottom;
        m_velocity.y *= kBorderBounce;
    } else if (p.y > e.top) {
        p.y = e.top;
        m_velocity.y *= kBorderBounce;
    }
}

void BoidBossCRoleSprite::updatePosWithVelAcc() {
    m_velocity += m_acceleration;
    if (m_velocity.lengthSquared() > m_maxSpeedSq) m_velocity = normalize(m_velocity) * m_maxSpeed;
    if (m_velocity.x != 0.0f && m_velocity.y != 0.0f) m_heading = m_velocity;
    m_spawnPos += m_velocity;
    m_sprite->setPosition(m_spawnPos);
    m_acceleration = eng::Vec2();
}

eng::Vec2 BoidBossCRoleSprite::adjustPointInBorder(const eng::Vec2& point) const {
    const BossEdges e = bossArenaEdges();
    eng::Vec2 p = point;
    if (p.x < e.left) p.x = e.left;
    else if (p.x > e.right) p.x = e.right;
    if (p.y < e.bottom) p.y = e.bottom;
    else if (p.y > e.top) p.y = e.top;
    return p;
}
