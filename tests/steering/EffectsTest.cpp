// The shared effects: the explosion animation every role plays, the two missile trails' fixed
// settings, and the one-call particle burst.
#include <gtest/gtest.h>

#include "CEffect.h"
#include "KXCParticleTrail.h"
#include "KXCParticleTrail2.h"
#include "ParticleEffectManager.h"
#include "TestEngine.h"

namespace {

class Effects : public ::testing::Test {
protected:
    void SetUp() override { testsupport::resetEngine(); }
};

// The length matters beyond the picture: 32 frames of 0.04 s last 1.28 s, and a dying role waits
// for that time before its destroy call.
TEST_F(Effects, ExplosionIsThirtyTwoFramesOfFortyMilliseconds) {
    CEffect::shareKXExplosion();
    eng::Animation* first = eng::AnimationCache::instance().getAnimation("kxExplosion");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getFrames().size(), 32u);
    EXPECT_FLOAT_EQ(first->getDelayPerUnit(), 0.04f);
    // Checking both ends against the frame cache fixes the order of the frames, which the count
    // alone would not.
    EXPECT_EQ(first->getFrames().front(), eng::SpriteFrameCache::instance().getSpriteFrameByName("kxexplode02_01.png"));
    EXPECT_EQ(first->getFrames().back(), eng::SpriteFrameCache::instance().getSpriteFrameByName("kxexplode02_32.png"));
    CEffect::shareKXExplosion();  // a second scene replaces the entry
    // The animation is fetched again because replacing the entry may release the object that the
    // earlier pointer refers to. 32 frames, not 64, show that the second call does not append.
    EXPECT_EQ(eng::AnimationCache::instance().getAnimation("kxExplosion")->getFrames().size(), 32u);
}

TEST_F(Effects, TrailsRunForeverWithTheirEmissionRates) {
    eng::RefPtr<KXCParticleTrail> trail(KXCParticleTrail::createWithTotalParticles2(10));
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->getDuration(), eng::kParticleDurationInfinity);
    // 10 particles over 0.1 s make 100 a second. The rate follows the particle total, so a larger
    // trail also emits faster.
    EXPECT_FLOAT_EQ(trail->getEmissionRate(), 10 / 0.1f);
    EXPECT_TRUE(trail->isBlendAdditive());
    EXPECT_EQ(trail->getEmitterMode(), eng::ParticleSystemQuad::Mode::Gravity);
    EXPECT_NE(trail->getTexture(), nullptr);

    eng::RefPtr<KXCParticleTrail2> trail2(
        KXCParticleTrail2::createWithTotalParticles(8, eng::Vec2(50, 50), "particleEffect_Old/circle_red_bubble.png"));
    ASSERT_TRUE(trail2);
    // 8 / 0.25 is 32 a second, and the factor 2.5 raises it to 80.
    EXPECT_FLOAT_EQ(trail2->getEmissionRate(), 8 / 0.25f * 2.5f);
    EXPECT_EQ(trail2->getBlendFunc(), (eng::BlendFunc{770, 772}));  // source alpha, destination alpha
    EXPECT_EQ(trail2->getPositionType(), eng::ParticleSystemQuad::PositionType::Relative);
    EXPECT_EQ(trail2->getPosition(), eng::Vec2(0, 0));  // the caller places it
    EXPECT_NE(trail2->getTexture(), nullptr);
}

TEST_F(Effects, BurstOfKindTwoIsShortAndJoinsItsParent) {
    struct Case {
        int kind, flag;
        // Only kind 2 with flag 0 is held to the short duration of 0.1 s. The other two rows
        // change one argument each and are checked for everything but their duration.
        bool shortBurst;
    } cases[] = {{2, 0, true}, {2, 1, false}, {1, 0, false}};
    for (const Case& c : cases) {
        // A new parent for each case keeps the child count at 1 and makes the front child the
        // burst of this case.
        eng::RefPtr<eng::Node> parent(eng::Node::create());
        // The call returns the kind it was given, not a handle to the burst, so the burst has to
        // be found through the parent.
        EXPECT_EQ(ParticleEffectManager::createEffect(c.kind, c.flag, parent.get(), eng::Vec2(30, 40),
                                                      "particleEffect_Old/star03_explore.plist",
                                                      "particleEffect_Old/circle_red_bubble.png"),
                  c.kind);
        ASSERT_EQ(parent->getChildrenCount(), 1u);
        auto* burst = dynamic_cast<eng::ParticleSystemQuad*>(parent->getChildren().front());
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->getPosition(), eng::Vec2(30, 40));
        EXPECT_EQ(burst->getPositionType(), eng::ParticleSystemQuad::PositionType::Relative);
        if (c.shortBurst) {
            EXPECT_FLOAT_EQ(burst->getDuration(), 0.1f);
        }
    }
}

}  // namespace
