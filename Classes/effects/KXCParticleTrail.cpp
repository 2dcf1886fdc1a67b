// The first missile trail's configuration, applied in the order of its settings table.
#include "KXCParticleTrail.h"

KXCParticleTrail* KXCParticleTrail::createWithTotalParticles2(int total) {
    auto* trail = new KXCParticleTrail();
    // A trail that fails here is not yet in the autorelease pool, so it is deleted directly.
    if (!trail->initWithTotalParticles(total)) {
        delete trail;
        return nullptr;
    }
    trail->autorelease();
    return trail;
}

bool KXCParticleTrail::initWithTotalParticles(int total) {
    // The base call comes first because it sets up the particle total that the emission rate below
    // reads.
    if (!eng::ParticleSystemQuad::initWithTotalParticles(total)) return false;
    setBlendAdditive(true);
    setDuration(eng::kParticleDurationInfinity);
    setEmitterMode(Mode::Gravity);
    setGravity(eng::Vec2(0, 0));
    setSpeed(135);
    setSpeedVar(15);
    setRadialAccel(0);
    setRadialAccelVar(0);
    setAngle(90);
    setAngleVar(0);
    setPosVar(eng::Vec2(0, 0));
    setLife(0.1f);
    setLifeVar(0.2f);
    setStartSize(20.0f);
    setStartSizeVar(5.0f);
    setEndSize(eng::kParticleStartSizeEqualToEndSize);
    // The divisor repeats the life set above, so change both together. The rate emits one full
    // pool per mean life: 20 particles give 200 a second.
    setEmissionRate(float(getTotalParticles()) / 0.1f);
    setStartColor(eng::Color4F(0.0f, 0.03f, 0.12f, 1.0f));
    setStartColorVar(eng::Color4F(0, 0, 0, 0));
    // Under additive blending black adds nothing, so particles fade out through colour while alpha
    // stays 1.
    setEndColor(eng::Color4F(0, 0, 0, 1.0f));
    setEndColorVar(eng::Color4F(0, 0, 0, 0));
    // A missing texture does not fail the creation.
    if (eng::Texture2D* tex = eng::TextureCache::instance().addImage(kTexture)) setTexture(tex);
    return true;
}
