// The second missile trail's configuration; everything it does not set keeps the engine default.
#include "KXCParticleTrail2.h"

namespace {
constexpr std::uint32_t kGlSrcAlpha = 770;
constexpr std::uint32_t kGlDstAlpha = 772;
}

KXCParticleTrail2* KXCParticleTrail2::createWithTotalParticles(int total, const eng::Vec2& /*position*/,
                                                               const std::string& textureFile) {
    auto* trail = new KXCParticleTrail2();
    // This call applies the whole fixed configuration, through the override below. On failure the
    // trail is not yet autoreleased and must be deleted here.
    if (!trail->initWithTotalParticles(total)) {
        delete trail;
        return nullptr;
    }
    // The texture is the last setting, after the fixed configuration.
    if (eng::Texture2D* tex = eng::TextureCache::instance().addImage(textureFile)) trail->setTexture(tex);
    trail->autorelease();
    return trail;
}

bool KXCParticleTrail2::initWithTotalParticles(int total) {
    if (!eng::ParticleSystemQuad::initWithTotalParticles(total)) return false;
    setBlendAdditive(true);
    // This must follow setBlendAdditive, so that these explicit factors are the ones left in
    // force.
    setBlendFunc(eng::BlendFunc{kGlSrcAlpha, kGlDstAlpha});
    setDuration(eng::kParticleDurationInfinity);
    setEmitterMode(Mode::Gravity);
    setPositionType(PositionType::Relative);
    setPosVar(eng::Vec2(0, 0));
    setLife(0.25f);
    setLifeVar(0.02f);
    setStartSize(6.0f);
    setStartSizeVar(0.5f);
    // Equal to the start size, so apart from the small start variance particles keep their size
    // and only the colour changes.
    setEndSize(6.0f);
    // The rate is 2.5 times what would fill the pool in one life of 0.25 s. A total of 20 gives
    // 200 a second, or 50 per life, so the pool size and not the rate limits the trail's density.
    // The divisor must follow setLife.
    setEmissionRate(float(getTotalParticles()) / 0.25f * 2.5f);
    setStartColor(eng::Color4F(0.9f, 0.35f, 0.32f, 0.95f));
    setStartColorVar(eng::Color4F(0, 0, 0, 0));
    setEndColor(eng::Color4F(0.98f, 0.96f, 0.92f, 0.95f));
    setEndColorVar(eng::Color4F(0, 0, 0, 0));
    return true;
}
