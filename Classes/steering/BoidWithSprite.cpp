// The steering body: seek, flee, wander, separation, alignment, cohesion and one integration step
// per frame. The desired velocity is the raw offset scaled by the top speed (not normalised), so
// in practice the force limit decides the steering size.
#include "BoidWithSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "FlockGrid.h"

namespace {
// Used at two scales: steer compares it with a squared distance (a length of about 0.00035),
// normalize with a plain length.
constexpr float kFloatEpsilon = 1.1920929e-7f;
constexpr float kGuardLength = 0.001f;
constexpr float kRandScale = 4.656613e-10f;  // 2^-31
// Squared, so bodies closer than about 0.316 units are passed over. This also keeps separationFrom
// from dividing by zero.
constexpr float kNeighbourMinSq = 0.1f;
constexpr float kInitialDrift = 0.5f;

// The neighbour rule the three flock behaviours share: every body of the list strictly within
// the radius and not on top of this one. Returns how many there were.
template <class Visit>
int forEachNeighbour(const eng::Vec2& position, BoidWithSprite* head, float radius, Visit visit) {
    int n = 0;
    const float r2 = radius * radius;
    for (BoidWithSprite* b = head; b; b = b->m_next) {
        const float d2 = BoidWithSprite::getDistanceSquared(position, b->m_position);
        // Written as a negated test so that a NaN distance is skipped too; the body itself has d2
        // = 0 and drops out here.
        if (!(d2 > kNeighbourMinSq && d2 < r2)) continue;
        visit(b, d2);
        ++n;
    }
    return n;
}
}  // namespace

float boidRandom() { return float(lrand48()) * kRandScale; }

BoidWithSprite::BoidWithSprite() {
    // A new body drifts up and to the right in its first step unless something else is added.
    const float r1 = boidRandom();
    // Two separate statements fix the order of the draws, x before y; inside one argument list the
    // order would be unspecified.
    const float r2 = boidRandom();
    m_acceleration = eng::Vec2(kInitialDrift * r1, kInitialDrift * r2);
}

BoidWithSprite* BoidWithSprite::create() {
    auto* obj = new BoidWithSprite();
    if (!obj->init()) {
        // Deleted directly because autorelease has not been called yet at this point.
        delete obj;
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

bool BoidWithSprite::init() { return eng::Layer::init(); }

void BoidWithSprite::setSpeedMax(float maxSpeed, float maxForce) {
    m_maxSpeed = maxSpeed;
    m_maxForce = maxForce;
    m_maxSpeedSq = maxSpeed * maxSpeed;
    m_maxForceSq = maxForce * maxForce;
}

// Takes two draws, speed first, then force, and passes them to the two-argument form so the
// squared limits match. Speed 5 with spread 1 gives a top speed between 4 and 6.
void BoidWithSprite::setSpeedMax(float speed, float speedSpread, float force, float forceSpread) {
    const float s = randRange(speed - speedSpread, speed + speedSpread);
    const float f = randRange(force - forceSpread, force + forceSpread);
    setSpeedMax(s, f);
}

void BoidWithSprite::setWanderingRadius(float radius, float distance, float step) {
    m_wanderRadius = radius;
    m_wanderDistance = distance;
    m_wanderStep = step;
}

void BoidWithSprite::setEdgeBehavior(int behavior) { m_edgeBehavior = behavior; }

// Velocity and pending acceleration are kept, so the next updateBoid carries on from p with the
// old motion. The sprite test is needed for bare bodies from create, which have none.
void BoidWithSprite::setPos(const eng::Vec2& p) {
    if (m_sprite) m_sprite->setPosition(p);
    m_lastPosition = m_position;
    m_position = p;
}

eng::Vec2 BoidWithSprite::steer(const eng::Vec2& target, bool slowDown, float slowDownDistance) const {
    const eng::Vec2 offset = target - m_position;
    const float d2 = offset.x * offset.x + offset.y * offset.y;
    // Practically on the target: the tiny offset itself is returned, without subtracting the
    // velocity or applying the force cap.
    if (!(d2 > kFloatEpsilon)) return offset;
    float scale = m_maxSpeed;
    if (slowDown && d2 < slowDownDistance * slowDownDistance) {
        // The scale shrinks linearly with distance and the offset does too, so the desired
        // velocity falls with the square of the distance. With top speed 4 and slow-down distance
        // 100, a target 50 away gives scale 2 and a desired length of 100.
        scale = std::sqrt(d2) / slowDownDistance * m_maxSpeed;
    }
    const eng::Vec2 desired = offset * scale;
    eng::Vec2 force = desired - m_velocity;
    // With top speed 3, force limit 0.5 and a body at rest, an offset of (10, 0) asks for (30, 0)
    // and comes out as (0.5, 0).
    if (force.x * force.x + force.y * force.y > m_maxForceSq) force = normalize(force) * m_maxForce;
    return force;
}

void BoidWithSprite::seek(const eng::Vec2& target, float weight) {
    m_acceleration += steer(target, false, 1.0f) * weight;
}

void BoidWithSprite::flee(const eng::Vec2& threat, float radius, float weight) {
    if (getDistanceSquared(m_position, threat) > radius * radius) return;
    // Negating steer gives velocity minus desired, so the current motion is reinforced as well as
    // the push away. A threat exactly on the body gives a zero offset and so no push.
    const eng::Vec2 force = -(steer(threat, true, radius) * weight);
    m_acceleration += force;
}

void BoidWithSprite::wander(float weight) {
    // The angle persists between calls and changes by at most m_wanderStep each time, so the
    // heading meanders instead of jumping.
    m_wanderTheta += (2.0f * boidRandom() - 1.0f) * m_wanderStep;
    // The target lies on a circle centred m_wanderDistance ahead along the velocity. For a body at
    // rest normalize returns zero, so the circle is centred on the body.
    const eng::Vec2 centre = normalize(m_velocity) * m_wanderDistance + m_position;
    const eng::Vec2 target =
        centre + eng::Vec2(m_wanderRadius * std::cos(m_wanderTheta), m_wanderRadius * std::sin(m_wanderTheta));
    m_acceleration += steer(target, false, 1.0f) * weight;
}

void BoidWithSprite::separate(BoidWithSprite* head, float radius, float weight) {
    eng::Vec2 sum;
    const int n =
        forEachNeighbour(m_position, head, radius, [&](BoidWithSprite* b, float d2) { sum += separationFrom(b, d2); });
    applySeparation(sum, n, weight);
}

void BoidWithSprite::align(BoidWithSprite* head, float radius, float weight) {
    eng::Vec2 sum;
    const int n = forEachNeighbour(m_position, head, radius, [&](BoidWithSprite* b, float) { sum += b->m_velocity; });
    applyAlignment(sum, n, weight);
}

void BoidWithSprite::cohesion(BoidWithSprite* head, float radius, float weight) {
    eng::Vec2 sum;
    const int n = forEachNeighbour(m_position, head, radius, [&](BoidWithSprite* b, float) { sum += b->m_position; });
    applyCohesion(sum, n, weight);
}

eng::Vec2 BoidWithSprite::separationFrom(const BoidWithSprite* b, float d2) const {
    // The push has length 1 / distance: a neighbour 4 units away adds 0.25, one 2 units away adds
    // 0.5.
    return normalize(m_position - b->m_position) * (1.0f / std::sqrt(d2));
}

// The mean push is not held to m_maxForce, unlike the alignment and cohesion forces.
void BoidWithSprite::applySeparation(eng::Vec2 sum, int n, float weight) {
    if (n > 0) sum *= 1.0f / float(n);
    m_acceleration += sum * weight;
}

// The neighbours' mean velocity is itself the force; this body's own velocity is not subtracted
// from it.
void BoidWithSprite::applyAlignment(eng::Vec2 sum, int n, float weight) {
    if (n > 0) {
        sum *= 1.0f / float(n);
        if (sum.x * sum.x + sum.y * sum.y > m_maxForceSq) sum = normalize(sum) * m_maxForce;
    }
    m_acceleration += sum * weight;
}

void BoidWithSprite::applyCohesion(eng::Vec2 sum, int n, float weight) {
    // Without the n > 0 test a body with no neighbours would steer towards the origin, since its
    // sum is (0, 0).
    if (n > 0) sum = steer(sum * (1.0f / float(n)), false, 1.0f);
    m_acceleration += sum * weight;
}

// One walk gathers the three sums, each over the bodies within its own radius in list order:
// the same additions in the same order as three separate walks, so the same bits. Nothing the
// walk reads (the other bodies, this body's position and velocity) changes between the three.
template <class Walk>
void BoidWithSprite::flockOver(Walk walk, float separationWeight, float alignmentWeight, float cohesionWeight,
                               float separationRadius, float alignmentRadius, float cohesionRadius) {
    const float s2 = separationRadius * separationRadius, a2 = alignmentRadius * alignmentRadius,
                c2 = cohesionRadius * cohesionRadius;
    eng::Vec2 separation, alignment, cohesion;
    int ns = 0, na = 0, nc = 0;
    walk([&](BoidWithSprite* b) {
        const float d2 = getDistanceSquared(m_position, b->m_position);
        if (!(d2 > kNeighbourMinSq)) return;
        if (d2 < s2) {
            separation += separationFrom(b, d2);
            ++ns;
        }
        if (d2 < a2) {
            alignment += b->m_velocity;
            ++na;
        }
        if (d2 < c2) {
            cohesion += b->m_position;
            ++nc;
        }
    });
    // Applied only after the walk has ended. These calls change the acceleration alone, so the
    // steer inside applyCohesion still sees the position and velocity the walk used.
    applySeparation(separation, ns, separationWeight);
    applyAlignment(alignment, na, alignmentWeight);
    applyCohesion(cohesion, nc, cohesionWeight);
}

void BoidWithSprite::flock(BoidWithSprite* head, float separationWeight, float alignmentWeight, float cohesionWeight,
                           float separationRadius, float alignmentRadius, float cohesionRadius) {
    flockOver(
        [head](auto visit) {
            for (BoidWithSprite* b = head; b; b = b->m_next) visit(b);
        },
        separationWeight, alignmentWeight, cohesionWeight, separationRadius, alignmentRadius, cohesionRadius);
}

void BoidWithSprite::flock(const FlockGrid& grid, float separationWeight, float alignmentWeight, float cohesionWeight,
                           float separationRadius, float alignmentRadius, float cohesionRadius) {
    // The 3x3 cell search covers distances only up to the grid's radius, so one wider radius sends
    // all three behaviours to the full walk.
    if (std::max(separationRadius, std::max(alignmentRadius, cohesionRadius)) > grid.radius()) {
        // Wider than the cells: every body is a candidate.
        flockOver([&grid](auto visit) { grid.forEachBody(visit); }, separationWeight, alignmentWeight, cohesionWeight,
                  separationRadius, alignmentRadius, cohesionRadius);
        return;
    }
    const eng::Vec2 position = m_position;
    // Cells reflect positions as last filed, so a body that moved after build needs refile before
    // others search, or it may be missed.
    flockOver([&grid, position](auto visit) { grid.forEachNear(position, visit); }, separationWeight, alignmentWeight,
              cohesionWeight, separationRadius, alignmentRadius, cohesionRadius);
}

void BoidWithSprite::updateBoid(float /*dt*/) {
    // An inactive body keeps its acceleration, so forces added meanwhile pile up and all act in
    // its first active step.
    if (!m_isActive) return;
    m_lastPosition = m_position;
    m_velocity += m_acceleration;
    // Velocity (3, 4) with top speed 2.5 becomes (1.5, 2). With the default limit of 0 the body
    // cannot move until setSpeedMax is called.
    if (m_velocity.x * m_velocity.x + m_velocity.y * m_velocity.y > m_maxSpeedSq) {
        m_velocity = normalize(m_velocity) * m_maxSpeed;
    }
    m_position += m_velocity;
    // Forces last for one step; behaviours have to add them again before the next one.
    m_acceleration = eng::Vec2();
    // Runs before the sprite is placed, so a position corrected here would be the one shown.
    handleBorder();
    if (m_sprite) m_sprite->setPosition(m_position);
}

void BoidWithSprite::handleBorder() {
    // Bouncing (1) is the flock enemy's own border step; every user of this step keeps -1.
}

eng::Vec2 BoidWithSprite::normalize(const eng::Vec2& v) {
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    // Avoids dividing by zero; a vector shorter than the epsilon is multiplied by 1000 and stays
    // far below unit length.
    if (len < kFloatEpsilon) len = kGuardLength;
    return v * (1.0f / len);
}

float BoidWithSprite::randRange(float low, float high) { return boidRandom() * (high - low) + low; }

float BoidWithSprite::getDistanceSquared(const eng::Vec2& a, const eng::Vec2& b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return dx * dx + dy * dy;
}

// The sprite is not moved, and the limits and wander angle remain; the sprite follows at the next
// setPos or active updateBoid.
void BoidWithSprite::resetVectorsToZero() {
    m_position = eng::Vec2();
    m_lastPosition = eng::Vec2();
    m_velocity = eng::Vec2();
    m_acceleration = eng::Vec2();
}
