// The flock's steering weights: one enemy's steer with and without neighbours, the difference
// being the flocking alone, is the weighted sum of its separation, alignment and cohesion. The
// neighbours are placed so each behaviour pulls its own way, so a swapped or changed weight shows.
#include <cmath>
#include <vector>

#include "EnemyArena.h"

namespace enemytest {
namespace {

using FlockWeights = EnemyArena;

constexpr float kSeparationWeight = 1.5f;
constexpr float kAlignmentWeight = 0.15f;
constexpr float kCohesionWeight = 0.2f;
constexpr float kSeparationRadius = 15.0f;  // the default flock type's
constexpr float kAlignmentRadius = 35.0f;
constexpr float kCohesionRadius = 25.0f;
constexpr long kSeed = 4242;

TEST_F(FlockWeights, FlockingIsTheWeightedSumOfItsThreeBehaviours) {
    std::vector<KXEnemy*> flock;
    for (int i = 0; i < 4; ++i) flock.push_back(addEnemy(4));
    for (KXEnemy* e : flock) ASSERT_NE(e, nullptr);
    testsupport::stepFrames(kSpawnFrames);
    KXEnemy* self = flock[0];  // the head: it steers before the others move
    const eng::Vec2 centre(288.0f, 162.0f);
    const eng::Vec2 selfVelocity(0.3f, -0.2f);
    // One neighbour inside all three radii, one inside alignment and cohesion, one in alignment only.
    const std::vector<eng::Vec2> near = {centre + eng::Vec2(8.0f, 5.0f), centre + eng::Vec2(-12.0f, 18.0f),
                                         centre + eng::Vec2(30.0f, -10.0f)};
    const std::vector<eng::Vec2> velocities = {{-1.0f, 0.4f}, {0.8f, 1.2f}, {1.5f, -0.6f}};
    const float theta = self->m_wanderTheta;  // the wander's own state
    auto arrange = [&](bool neighbours) {
        place(self, centre);
        self->m_velocity = selfVelocity;
        self->m_wanderTheta = theta;
        for (KXEnemy* e : flock) {
            e->m_maxSpeed = 1000.0f;  // no speed cap to blur the sum
            e->m_maxSpeedSq = 1000000.0f;
        }
        for (int i = 0; i < 3; ++i) {
            place(flock[i + 1], neighbours ? near[i] : centre + eng::Vec2(200.0f + 60.0f * i, 150.0f));
            flock[i + 1]->m_velocity = velocities[i];
        }
    };
    // The manager's steer of the head, from the same random draws each time.
    auto steerOfHead = [&](bool neighbours) {
        arrange(neighbours);
        srand48(kSeed);
        m_flock->updateBoidFlock(testsupport::kFrame);
        return self->m_velocity - selfVelocity;
    };
    const eng::Vec2 flocking = steerOfHead(true) - steerOfHead(false);

    // Each behaviour at weight 1 from the same arrangement.
    auto unit = [&](auto behaviour) {
        arrange(true);
        self->m_acceleration = eng::Vec2();
        behaviour();
        return self->m_acceleration;
    };
    KXEnemy* head = m_flock->m_flockHead;
    const eng::Vec2 s = unit([&] { self->separate(head, kSeparationRadius, 1.0f); });
    const eng::Vec2 a = unit([&] { self->align(head, kAlignmentRadius, 1.0f); });
    const eng::Vec2 c = unit([&] { self->cohesion(head, kCohesionRadius, 1.0f); });
    // The arrangement tells the weights apart: alignment and cohesion pull differently, and
    // separation is large enough that a third of it would show.
    ASSERT_GT((a - c).length(), 0.05f);
    ASSERT_GT(s.length(), 0.05f);

    const eng::Vec2 expected = s * kSeparationWeight + a * kAlignmentWeight + c * kCohesionWeight;
    EXPECT_NEAR(flocking.x, expected.x, 1e-3f);
    EXPECT_NEAR(flocking.y, expected.y, 1e-3f);
}

}  // namespace
}  // namespace enemytest
