// The unit and role bases of both families: the heading convention, the collision square, and
// damage with death, explosion and the final destroy call.
#include <gtest/gtest.h>

#include "BoidRoleSprite.h"
#include "BoidUnitWithSprite.h"
#include "CEffect.h"
#include "CRoleSprite.h"
#include "TestEngine.h"

namespace {

using eng::Vec2;

// Concrete roles of both families that record their destroy call.
template <class Base>
class ProbeRole : public Base {
public:
    static ProbeRole* make(Vec2 at, int hp) {
        auto* r = new ProbeRole();
        r->init();
        // The role belongs to the autorelease pool until a parent holds it. Tests that step frames
        // therefore add it to the scene first.
        r->autorelease();
        r->m_sprite = eng::Sprite::create();
        r->addChild(r->m_sprite);
        // The position is set on the sprite, not on the role node: headings, the collision square
        // and the place of the explosion are all taken from the sprite.
        r->m_sprite->setPosition(at);
        r->m_HP = r->m_maxHP = hp;
        // With a single life, one death gives 0 and a death counted twice would give -1.
        r->m_lives = 1;
        return r;
    }
    void shoot(float) override { ++shots; }
    // Recording the call without removing the role keeps it in the scene, so its state can still
    // be read after the explosion has ended.
    void destroy(eng::Node* node) override {
        ++destroys;
        destroyedWith = node;
    }
    int shots = 0;
    int destroys = 0;
    // Kept for comparison only; the probe does not own the node.
    eng::Node* destroyedWith = nullptr;
};
using SteeredProbe = ProbeRole<BoidRoleSprite>;
using FixedProbe = ProbeRole<CRoleSprite>;

class UnitAndRole : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngine();
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
        testsupport::stepFrames(1);
        // A fatal hurt plays this animation, so it has to be loaded before any role dies, and
        // after the reset at the start of the set-up.
        CEffect::shareKXExplosion();
    }
    eng::Scene* scene = nullptr;
};

// The result runs from -90 up to just below 270 and is not wrapped to one turn: straight left is
// -90, but down-left is 225. Code that compares two headings must expect the jump at straight
// left.
TEST_F(UnitAndRole, HeadingIsDegreesClockwiseFromUp) {
    struct Case {
        Vec2 v;
        float deg;
    } cases[] = {
        {{0, 1}, 0},      {{1, 1}, 45},    {{1, 0}, 90},     {{1, -1}, 135}, {{0, -1}, 180},
        {{-1, -1}, 225},  {{-1, 0}, -90},  {{-1, 1}, -45},   {{0, 0}, 0},    {{-0.001f, -5}, 180.0115f},
    };
    auto steered = SteeredProbe::make(Vec2(0, 0), 1);
    auto fixed = FixedProbe::make(Vec2(0, 0), 1);
    for (const Case& c : cases) {
        EXPECT_NEAR(steered->getAngleByVector(c.v), c.deg, 1e-3f) << c.v.x << "," << c.v.y;
        EXPECT_NEAR(fixed->getAngleByVector(c.v), c.deg, 1e-3f) << c.v.x << "," << c.v.y;
        // The heading runs from the first point to the second, so adding the vector to (5, 5) must
        // give the same angle as the vector alone.
        EXPECT_NEAR(steered->getFaceTargeAngle(Vec2(5, 5), Vec2(5, 5) + c.v), c.deg, 1e-3f);
    }
}

TEST_F(UnitAndRole, GetAngleMeasuresFromTheSprite) {
    auto steered = SteeredProbe::make(Vec2(100, 50), 1);
    auto fixed = FixedProbe::make(Vec2(100, 50), 1);
    // The offset from the sprite counts, not the point itself: (300, 50) lies (200, 0) from (100,
    // 50), which is straight right.
    EXPECT_FLOAT_EQ(steered->getAngle(300, 50), 90);
    EXPECT_FLOAT_EQ(steered->getAngle(-300, 50), -90);
    EXPECT_FLOAT_EQ(fixed->getAngle(100, 0), 180);
    EXPECT_FLOAT_EQ(fixed->getAngle(200, 150), 45);
}

// The half side is an integer division: 25 / 2 = 12, so a square centred on 100 runs from 88 to
// 113, one unit further on the upper side. A side of 1 has a half of 0, and its box starts at the
// centre.
TEST_F(UnitAndRole, CollideSquareUsesTheIntegerHalfSide) {
    struct Case {
        int side;
        Vec2 centre;
        eng::Rect box;
    } cases[] = {
        {25, {100, 200}, {88, 188, 25, 25}},
        {24, {0, 0}, {-12, -12, 24, 24}},
        {1, {10.5f, 0}, {10.5f, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        auto steered = SteeredProbe::make(c.centre, 1);
        steered->m_collideWidth = c.side;
        steered->m_collideHeight = 999;  // the base square uses the width
        auto fixed = FixedProbe::make(c.centre, 1);
        fixed->m_collideWidth = c.side;
        EXPECT_EQ(steered->getCollideBox(), c.box);
        EXPECT_EQ(fixed->getCollideBox(), c.box);
    }
}

TEST_F(UnitAndRole, DamageBelowTheHitPointsOnlyCounts) {
    auto role = SteeredProbe::make(Vec2(0, 0), 5);
    scene->addChild(role);
    role->hurt(4);
    EXPECT_EQ(role->m_HP, 1);
    EXPECT_TRUE(role->m_sprite->isVisible());
    EXPECT_TRUE(role->m_isActive);
    EXPECT_EQ(role->m_lives, 1);
}

TEST_F(UnitAndRole, SteeredRoleDiesOnceAndDestroysAfterTheExplosion) {
    auto role = SteeredProbe::make(Vec2(40, 60), 5);
    scene->addChild(role);
    // Shooting is scheduled before the death on purpose. At 0.1 s a shot it would fire about a
    // dozen times in the 80 frames below, so a count of 0 proves that dying stops it.
    role->schedule(&SteeredProbe::shoot, 0.1f);
    role->hurt(5);  // equal to the hit points: 0 is not above 0
    EXPECT_FALSE(role->m_sprite->isVisible());
    EXPECT_FALSE(role->m_isActive);
    EXPECT_TRUE(role->m_isDead);
    EXPECT_EQ(role->m_lives, 0);
    ASSERT_NE(role->m_explosionSprite, nullptr);
    // The explosion is a child of the role, so death may hide only the role's sprite; hiding the
    // role node would hide the explosion as well.
    EXPECT_EQ(role->m_explosionSprite->getParent(), role);
    EXPECT_EQ(role->m_explosionSprite->getPosition(), Vec2(40, 60));

    role->hurt(5);  // a hidden role cannot die twice
    EXPECT_EQ(role->m_lives, 0);
    // The second hit is dropped before the subtraction, or the hit points would stand at -5.
    EXPECT_EQ(role->m_HP, 0);

    // 32 frames of 0.04 s = 1.28 s: destroy comes with the explosion sprite, and no shot after death
    testsupport::stepFrames(75);
    // 75 frames of 1/60 s are 1.25 s, just short of the explosion's 1.28 s; the 5 frames that
    // follow bring it to 1.33 s.
    EXPECT_EQ(role->destroys, 0);
    testsupport::stepFrames(5);
    EXPECT_EQ(role->destroys, 1);
    EXPECT_EQ(role->destroyedWith, role->m_explosionSprite);
    EXPECT_EQ(role->shots, 0);
}

TEST_F(UnitAndRole, FixedRoleDiesWithoutTheDeadFlag) {
    auto role = FixedProbe::make(Vec2(0, 0), 3);
    scene->addChild(role);
    // Damage of 7 against 3 hit points overshoots, and still costs exactly one life.
    role->hurt(7);
    EXPECT_FALSE(role->m_sprite->isVisible());
    EXPECT_FALSE(role->m_isDead);  // its manager decides from the hidden sprite
    EXPECT_EQ(role->m_lives, 0);
    testsupport::stepFrames(80);
    EXPECT_EQ(role->destroys, 1);
}

TEST_F(UnitAndRole, SetDelFuncHidesAndMarksDead) {
    auto steered = SteeredProbe::make(Vec2(0, 0), 3);
    auto fixed = FixedProbe::make(Vec2(0, 0), 3);
    // Unlike a fatal hurt, this call sets the dead flag in both families, the fixed one included.
    // It works at once, so the roles need neither the scene nor a frame step.
    steered->setDelFunc(nullptr);
    fixed->setDelFunc(nullptr);
    EXPECT_TRUE(steered->m_isDead && fixed->m_isDead);
    EXPECT_FALSE(steered->m_sprite->isVisible() || fixed->m_sprite->isVisible());
}

}  // namespace
