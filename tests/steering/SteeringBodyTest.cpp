// The steering body's numbers: the guarded normalise, each behaviour's force, the neighbour
// rule of the flock behaviours, and the integration step with its limits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "BoidWithSprite.h"
#include "FlockGrid.h"
#include "TestEngine.h"

namespace {

using eng::Vec2;

// A body at a position with given limits; the random drift of construction is cleared so each
// test sees only the forces it adds.
eng::RefPtr<BoidWithSprite> makeBody(Vec2 pos, float maxSpeed, float maxForce, Vec2 velocity = {}) {
    eng::RefPtr<BoidWithSprite> b(BoidWithSprite::create());
    b->resetVectorsToZero();
    b->m_position = pos;
    b->m_velocity = velocity;
    b->setSpeedMax(maxSpeed, maxForce);
    return b;
}

void expectVec(Vec2 got, Vec2 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

class SteeringBody : public ::testing::Test {
protected:
    void SetUp() override { testsupport::resetEngine(); }
};

TEST_F(SteeringBody, NormaliseIsGuardedAgainstZero) {
    struct Case {
        Vec2 in, out;
    } cases[] = {
        {{0, 0}, {0, 0}},
        {{3, 4}, {0.6f, 0.8f}},
        {{0, -2}, {0, -1}},
        {{1e-9f, 0}, {1e-6f, 0}},  // below epsilon: divided by 0.001, not made unit
    };
    for (const Case& c : cases) expectVec(BoidWithSprite::normalize(c.in), c.out, 1e-7f);
}

TEST_F(SteeringBody, ConstructionDriftsUpAndRightWithinHalfAUnit) {
    for (int i = 0; i < 20; ++i) {
        eng::RefPtr<BoidWithSprite> b(BoidWithSprite::create());
        EXPECT_GE(b->m_acceleration.x, 0.0f);
        EXPECT_LT(b->m_acceleration.x, 0.5f);
        EXPECT_GE(b->m_acceleration.y, 0.0f);
        EXPECT_LT(b->m_acceleration.y, 0.5f);
        EXPECT_TRUE(b->m_isActive);
        EXPECT_EQ(b->m_edgeBehavior, -1);
        EXPECT_EQ(b->m_next, nullptr);
    }
}

TEST_F(SteeringBody, BodyWithoutLimitsNeverMoves) {
    eng::RefPtr<BoidWithSprite> b(BoidWithSprite::create());
    b->seek(Vec2(100, 100), 5.0f);
    b->m_acceleration += Vec2(3, 3);
    b->updateBoid(1.0f / 60);
    expectVec(b->m_position, Vec2(0, 0));
    expectVec(b->m_velocity, Vec2(0, 0));
}

TEST_F(SteeringBody, SeekIsCutByTheForceLimit) {
    auto b = makeBody(Vec2(0, 0), 2.0f, 0.1f);
    b->seek(Vec2(60, 80), 1.0f);  // 100 away: desired velocity 200 long before the cap
    expectVec(b->m_acceleration, Vec2(0.06f, 0.08f));
    auto weighted = makeBody(Vec2(0, 0), 2.0f, 0.1f);
    weighted->seek(Vec2(60, 80), 3.0f);
    expectVec(weighted->m_acceleration, Vec2(0.18f, 0.24f));
}

TEST_F(SteeringBody, SteerScalesTheRawOffset) {
    struct Case {
        Vec2 target;
        bool slow;
        float slowDist;
        Vec2 velocity;
        Vec2 want;
    } cases[] = {
        // distance 5 inside slow-down 10: scale 5/10*2 = 1 on the raw offset (3, 4)
        {{3, 4}, true, 10.0f, {0, 0}, {3, 4}},
        // no slow-down: scale = max speed 2, minus the velocity
        {{3, 4}, false, 1.0f, {1, 1}, {5, 7}},
        // outside the slow-down distance the full speed applies
        {{30, 40}, true, 10.0f, {0, 0}, {60, 80}},
        // a target on the body returns the (zero) offset itself
        {{0, 0}, false, 1.0f, {5, 5}, {0, 0}},
    };
    for (const Case& c : cases) {
        auto b = makeBody(Vec2(0, 0), 2.0f, 1000.0f, c.velocity);
        expectVec(b->steer(c.target, c.slow, c.slowDist), c.want);
    }
}

TEST_F(SteeringBody, FleeActsOnTheRadiusAndNotBeyond) {
    auto onRadius = makeBody(Vec2(0, 0), 2.0f, 1.0f);
    onRadius->flee(Vec2(120, 0), 120.0f, 3.0f);
    // steer with slow-down at distance = radius: full speed, capped to the force 1, reversed
    expectVec(onRadius->m_acceleration, Vec2(-3, 0));

    auto beyond = makeBody(Vec2(0, 0), 2.0f, 1.0f);
    beyond->flee(Vec2(120.001f, 0), 120.0f, 3.0f);
    expectVec(beyond->m_acceleration, Vec2(0, 0));
}

TEST_F(SteeringBody, WanderStepsTheAngleAndSteersToTheCircle) {
    auto b = makeBody(Vec2(10, 10), 2.0f, 1000.0f, Vec2(0, 1));
    b->setWanderingRadius(16, 40, 0.2f);
    srand48(42);
    const float r = float(lrand48()) * 4.656613e-10f;
    const float theta = (2 * r - 1) * 0.2f;
    srand48(42);
    b->wander(0.5f);
    EXPECT_FLOAT_EQ(b->m_wanderTheta, theta);
    // circle centre 40 ahead along the velocity; target on its rim at theta from +x
    const Vec2 target(10 + 16 * std::cos(theta), 50 + 16 * std::sin(theta));
    const Vec2 want = ((target - Vec2(10, 10)) * 2.0f - Vec2(0, 1)) * 0.5f;
    expectVec(b->m_acceleration, want, 1e-3f);
}

// Three bodies linked as a flock list.
struct Flock {
    eng::RefPtr<BoidWithSprite> a, b, c;
    Flock(Vec2 pa, Vec2 pb, Vec2 pc, Vec2 vb = {}, Vec2 vc = {}) {
        a = makeBody(pa, 2.0f, 1.0f);
        b = makeBody(pb, 2.0f, 1.0f, vb);
        c = makeBody(pc, 2.0f, 1.0f, vc);
        a->m_next = b.get();
        b->m_next = c.get();
    }
};

TEST_F(SteeringBody, SeparationIgnoresSelfAndCoincidentBodies) {
    Flock f(Vec2(0, 0), Vec2(0, 0), Vec2(3, 4));  // b sits on a; c is 5 away
    f.a->separate(f.a.get(), 15.0f, 1.5f);
    // only c counts: unit vector away from it, divided by its distance 5, averaged over 1
    expectVec(f.a->m_acceleration, Vec2(-0.6f / 5 * 1.5f, -0.8f / 5 * 1.5f));
}

TEST_F(SteeringBody, NeighbourRadiusIsStrict) {
    Flock f(Vec2(0, 0), Vec2(15, 0), Vec2(14, 0));
    f.a->separate(f.a.get(), 15.0f, 1.0f);  // b exactly on the radius does not count
    expectVec(f.a->m_acceleration, Vec2(-1.0f / 14, 0));
}

TEST_F(SteeringBody, AlignmentIsTheCappedMeanVelocity) {
    Flock f(Vec2(0, 0), Vec2(5, 0), Vec2(0, 5), Vec2(3, 0), Vec2(3, 0));
    f.a->align(f.a.get(), 35.0f, 0.15f);
    expectVec(f.a->m_acceleration, Vec2(0.15f, 0));  // mean (3, 0) capped to force 1

    Flock slow(Vec2(0, 0), Vec2(5, 0), Vec2(0, 5), Vec2(0.2f, 0), Vec2(0, 0.4f));
    slow.a->m_velocity = Vec2(9, 9);  // the body's own velocity is not subtracted
    slow.a->align(slow.a.get(), 35.0f, 1.0f);
    expectVec(slow.a->m_acceleration, Vec2(0.1f, 0.2f));
}

TEST_F(SteeringBody, CohesionSteersToTheMeanPosition) {
    Flock f(Vec2(0, 0), Vec2(4, 0), Vec2(0, 2));
    f.a->cohesion(f.a.get(), 25.0f, 0.2f);
    // mean (2, 1): desired (4, 2), capped to force 1
    const Vec2 unit = BoidWithSprite::normalize(Vec2(4, 2));
    expectVec(f.a->m_acceleration, unit * 0.2f);

    Flock alone(Vec2(0, 0), Vec2(100, 0), Vec2(0, 100));
    alone.a->cohesion(alone.a.get(), 25.0f, 0.2f);
    expectVec(alone.a->m_acceleration, Vec2(0, 0));
}

TEST_F(SteeringBody, FlockIsSeparationThenAlignmentThenCohesion) {
    Flock f(Vec2(0, 0), Vec2(10, 3), Vec2(-6, 20), Vec2(1, 0.5f), Vec2(-0.3f, 2));
    Flock g(Vec2(0, 0), Vec2(10, 3), Vec2(-6, 20), Vec2(1, 0.5f), Vec2(-0.3f, 2));
    f.a->flock(f.a.get(), 1.5f, 0.15f, 0.2f, 15, 35, 25);
    g.a->separate(g.a.get(), 15, 1.5f);
    g.a->align(g.a.get(), 35, 0.15f);
    g.a->cohesion(g.a.get(), 25, 0.2f);
    expectVec(f.a->m_acceleration, g.a->m_acceleration, 1e-6f);
    EXPECT_NE(f.a->m_acceleration, Vec2(0, 0));
}

// A flock large enough for the grid, stepped as the enemy manager steps it (each body steers from
// the others as they are, then moves), three ways: three walks per body (what flock stands for),
// flock over the list, flock over the grid. All three must agree to the bit, frame after frame,
// including for coincident bodies, one far off, one on the cell edges and one at no position.
TEST_F(SteeringBody, FlockFromOneWalkOrTheGridMatchesThreeWalksBitForBit) {
    enum class Way { ThreeWalks, OneWalk, Grid };
    auto run = [](Way way) {
        srand48(11);
        std::vector<eng::RefPtr<BoidWithSprite>> bodies;
        for (int i = 0; i < 150; ++i) {
            const Vec2 p(BoidWithSprite::randRange(0, 300), BoidWithSprite::randRange(0, 200));
            const Vec2 v(BoidWithSprite::randRange(-2, 2), BoidWithSprite::randRange(-2, 2));
            bodies.push_back(makeBody(p, 2.5f, 0.3f, v));
        }
        bodies[1]->m_position = bodies[0]->m_position;           // coincident
        bodies[2]->m_position = Vec2(1e6f, -1e6f);               // far off: widens the cells
        bodies[3]->m_position = Vec2(35.035f * 2, 35.035f * 3);  // on cell corners
        bodies[4]->m_position = Vec2(std::nanf(""), 5);          // nobody's neighbour
        for (std::size_t i = 0; i + 1 < bodies.size(); ++i) bodies[i]->m_next = bodies[i + 1].get();
        BoidWithSprite* head = bodies[0].get();
        FlockGrid grid;
        for (int frame = 0; frame < 20; ++frame) {
            // The far body stays off for the first half, then the flock is dense again.
            if (frame == 10) bodies[2]->m_position = Vec2(150, 100);
            if (way == Way::Grid) grid.build(head, 35.0f);
            for (std::size_t i = 0; i < bodies.size(); ++i) {
                BoidWithSprite* b = bodies[i].get();
                const float separation = i % 2 ? 15.0f : 20.0f;
                if (way == Way::ThreeWalks) {
                    b->separate(head, separation, 1.5f);
                    b->align(head, 35.0f, 0.15f);
                    b->cohesion(head, 25.0f, 0.2f);
                } else if (way == Way::OneWalk) {
                    b->flock(head, 1.5f, 0.15f, 0.2f, separation, 35.0f, 25.0f);
                } else {
                    b->flock(grid, 1.5f, 0.15f, 0.2f, separation, 35.0f, 25.0f);
                }
                b->updateBoid(0);
                if (way == Way::Grid) grid.refile(i);
            }
        }
        std::vector<Vec2> state;
        for (const auto& b : bodies) {
            state.push_back(b->m_position);
            state.push_back(b->m_velocity);
        }
        return state;
    };
    const std::vector<Vec2> reference = run(Way::ThreeWalks);
    for (Way way : {Way::OneWalk, Way::Grid}) {
        const std::vector<Vec2> got = run(way);
        ASSERT_EQ(got.size(), reference.size());
        EXPECT_EQ(std::memcmp(got.data(), reference.data(), got.size() * sizeof(Vec2)), 0) << int(way);
    }
    // The flock really moved (the comparison is not of untouched bodies).
    srand48(11);
    EXPECT_NE(reference[0], Vec2(BoidWithSprite::randRange(0, 300), BoidWithSprite::randRange(0, 200)));
}

TEST_F(SteeringBody, UpdateClampsSpeedAndMovesTheSprite) {
    auto b = makeBody(Vec2(10, 20), 2.0f, 1.0f, Vec2(3, 4));
    b->m_sprite = eng::Sprite::create();
    b->addChild(b->m_sprite);
    b->updateBoid(123.0f);  // the frame time is ignored
    expectVec(b->m_velocity, Vec2(1.2f, 1.6f));
    expectVec(b->m_position, Vec2(11.2f, 21.6f));
    expectVec(b->m_lastPosition, Vec2(10, 20));
    expectVec(b->m_acceleration, Vec2(0, 0));
    expectVec(b->m_sprite->getPosition(), Vec2(11.2f, 21.6f));
}

TEST_F(SteeringBody, InactiveBodyKeepsEverythingIncludingItsForces) {
    auto b = makeBody(Vec2(10, 20), 2.0f, 1.0f, Vec2(1, 0));
    b->m_lastPosition = Vec2(7, 7);
    b->m_acceleration = Vec2(0.5f, 0.5f);
    b->m_isActive = false;
    b->updateBoid(1.0f / 60);
    expectVec(b->m_position, Vec2(10, 20));
    expectVec(b->m_lastPosition, Vec2(7, 7));
    expectVec(b->m_acceleration, Vec2(0.5f, 0.5f));
    b->m_isActive = true;
    b->updateBoid(1.0f / 60);
    expectVec(b->m_velocity, Vec2(1.5f, 0.5f));
}

TEST_F(SteeringBody, RandomLimitsStayInTheirSpread) {
    for (int i = 0; i < 50; ++i) {
        auto b = makeBody(Vec2(0, 0), 0, 0);
        b->setSpeedMax(2.2f, 0.55f, 1.0f, 0.25f);
        EXPECT_GE(b->m_maxSpeed, 1.65f);
        EXPECT_LT(b->m_maxSpeed, 2.75f);
        EXPECT_GE(b->m_maxForce, 0.75f);
        EXPECT_LT(b->m_maxForce, 1.25f);
        EXPECT_FLOAT_EQ(b->m_maxSpeedSq, b->m_maxSpeed * b->m_maxSpeed);
        EXPECT_FLOAT_EQ(b->m_maxForceSq, b->m_maxForce * b->m_maxForce);
    }
}

TEST_F(SteeringBody, SetPosRecordsTheMove) {
    auto b = makeBody(Vec2(1, 2), 1, 1);
    b->setPos(Vec2(5, 6));
    expectVec(b->m_lastPosition, Vec2(1, 2));
    expectVec(b->m_position, Vec2(5, 6));
}

}  // namespace
