// Particle systems on the null backend: lifetimes that are zero or negative end at once, finite
// systems stop and remove themselves, settings applied after a file load win, and the gravity
// and radius motion models move particles as configured, and a file is parsed once until the
// engine is reset.
#include <gtest/gtest.h>

#include <string>

#include "GraphicsFixtures.h"
#include "TestEngine.h"
#include "engine/Engine.h"

using namespace eng;

namespace {

// Opens the particle list to the tests.
class ProbeSystem : public ParticleSystemQuad {
public:
    static ProbeSystem* create(int total) {
        auto* p = new ProbeSystem();
        p->initWithTotalParticles(total);
        p->autorelease();
        return p;
    }
    const std::vector<Particle>& particles() const { return m_particles; }
};

class Particles : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngine();
        scene = Scene::create();
        Director::instance().runWithScene(scene);
        testsupport::stepFrames(1);
    }
    Scene* scene = nullptr;
};

TEST_F(Particles, NonPositiveLifetimesLeaveNothingAndTheSystemEnds) {
    struct Case {
        const char* what;
        float life, lifeVar;
        bool someShown;
    };
    const Case cases[] = {
        {"life 0, no variance", 0.0f, 0.0f, false},
        {"life 0, variance 0.6459", 0.0f, 0.6459f, true},
        {"negative mean life", -0.1f, 0.05f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(40);
        p->setLife(c.life);
        p->setLifeVar(c.lifeVar);
        p->setDuration(0.1f);
        p->setEmissionRate(400);
        p->setAutoRemoveOnFinish(true);
        scene->addChild(p);
        p->retain();
        int peak = 0;
        for (int frame = 0; frame < 60; ++frame) {
            testsupport::stepFrames(1);
            peak = std::max(peak, p->getParticleCount());
            for (const auto& line : testsupport::logLines()) ADD_FAILURE() << line;
        }
        EXPECT_EQ(peak > 0, c.someShown);
        EXPECT_EQ(p->getParticleCount(), 0);
        EXPECT_FALSE(p->isActive());
        EXPECT_EQ(p->getParent(), nullptr);  // removed itself once finished
        p->release();
    }
}

TEST_F(Particles, EndlessSystemKeepsRunningAndIsCappedByItsTotal) {
    ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(10);
    p->setDuration(kParticleDurationInfinity);
    p->setLife(5);
    p->setEmissionRate(1000);
    scene->addChild(p);
    testsupport::stepFrames(450);  // past the 5 s life: the first particles were replaced
    EXPECT_TRUE(p->isActive());
    EXPECT_EQ(p->getParticleCount(), 10);
    EXPECT_EQ(p->getParent(), scene);
}

TEST_F(Particles, SettingsAfterAFileLoadOverrideIt) {
    const std::string dir = testsupport::makeTempDir("zlv-particles-");
    gfxtest::writeFile(dir + "/burst.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>50</integer>
<key>duration</key><real>0.1</real>
<key>emitterType</key><integer>0</integer>
<key>particleLifespan</key><real>0</real>
<key>particleLifespanVariance</key><real>0.6959</real>
<key>speed</key><real>90</real>
<key>angleVariance</key><real>360</real>
<key>startParticleSize</key><real>8</real>
<key>finishParticleSize</key><real>12</real>
<key>blendFuncSource</key><integer>770</integer>
<key>blendFuncDestination</key><integer>1</integer>
</dict></plist>)");
    ParticleSystemQuad* p = ParticleSystemQuad::create(dir + "/burst.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTotalParticles(), 50);
    EXPECT_FLOAT_EQ(p->getDuration(), 0.1f);
    EXPECT_TRUE(p->isBlendAdditive());
    p->setTotalParticles(12);
    p->setBlendAdditive(false);
    p->setBlendFunc(BlendFunc{770, 772});  // the later call wins
    EXPECT_EQ(p->getBlendFunc(), (BlendFunc{770, 772}));
    EXPECT_FALSE(p->isBlendAdditive());
    scene->addChild(p);
    int peak = 0;
    for (int i = 0; i < 20; ++i) {
        testsupport::stepFrames(1);
        peak = std::max(peak, p->getParticleCount());
    }
    EXPECT_GT(peak, 0);
    EXPECT_LE(peak, 12);
    EXPECT_EQ(p->getEmitterMode(), ParticleSystemQuad::Mode::Gravity);
}

TEST_F(Particles, AFileIsParsedOnceUntilTheEngineIsReset) {
    // Effects are parsed once per file; a reset (a test, an input of the fuzzer under the same
    // name) reads the file anew instead of answering with what an earlier file said.
    const std::string file = testsupport::makeTempDir("zlv-particles-") + "/input.plist";
    const auto write = [&](int maxParticles) {
        gfxtest::writeFile(file,
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                           "<key>maxParticles</key><integer>" +
                               std::to_string(maxParticles) + "</integer></dict></plist>");
    };
    write(30);
    ParticleSystemQuad* first = ParticleSystemQuad::create(file);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTotalParticles(), 30);
    write(40);
    ParticleSystemQuad* cached = ParticleSystemQuad::create(file);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->getTotalParticles(), 30);

    testsupport::resetEngine();
    ParticleSystemQuad* fresh = ParticleSystemQuad::create(file);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getTotalParticles(), 40);
    write(1000000000);
    testsupport::resetEngine();
    EXPECT_EQ(ParticleSystemQuad::create(file), nullptr);
    EXPECT_TRUE(testsupport::logContains("has an invalid maxParticles"));
}

TEST_F(Particles, GravityAndRadiusModesMoveParticles) {
    ProbeSystem* g = ProbeSystem::create(1);
    g->setLife(10);
    g->setEmissionRate(1000);
    g->setSpeed(60);
    g->setAngle(90);  // straight up
    g->setGravity(Vec2(0, -30));
    g->setStartSize(8);
    g->setEndSize(kParticleStartSizeEqualToEndSize);
    scene->addChild(g);

    ProbeSystem* r = ProbeSystem::create(1);
    r->setEmitterMode(ParticleSystemQuad::Mode::Radius);
    r->setLife(10);
    r->setEmissionRate(1000);
    r->setAngle(0);
    r->setStartRadius(50);
    r->setEndRadius(kParticleStartRadiusEqualToEndRadius);
    r->setRotatePerSecond(90);
    scene->addChild(r);

    testsupport::stepFrames(61);  // emitted in the first frame, then one second of motion
    ASSERT_EQ(g->particles().size(), 1u);
    const auto& gp = g->particles()[0];
    // v = 60 - 30 t, integrated per step: about 60 - 15 = 45 units up after a second.
    EXPECT_NEAR(gp.pos.x, 0.0f, 1e-3f);
    EXPECT_NEAR(gp.pos.y, 45.0f, 1.5f);
    EXPECT_FLOAT_EQ(gp.size, 8.0f);  // end size -1 keeps the start size

    ASSERT_EQ(r->particles().size(), 1u);
    const auto& rp = r->particles()[0];
    EXPECT_NEAR(rp.pos.length(), 50.0f, 1e-2f);  // end radius -1 keeps the start radius
    // Started at angle 0 (position (-50, 0)), turned a quarter: now at (0, -50).
    EXPECT_NEAR(rp.pos.x, 0.0f, 1.5f);
    EXPECT_NEAR(rp.pos.y, -50.0f, 1.5f);
}

}  // namespace
