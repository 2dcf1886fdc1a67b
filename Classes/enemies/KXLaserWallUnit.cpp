// The laser-wall glow's configuration, applied in the order of its settings, and its texture,
// shared by every wall through one texture-cache key.
#include "KXLaserWallUnit.h"

namespace {
constexpr std::uint32_t kGlSrcAlpha = 770;
constexpr std::uint32_t kGlDstAlpha = 772;
constexpr float kLife = 2.0f;
constexpr float kLifeVar = 0.5f;
constexpr float kSize = 40.0f;
constexpr float kSizeVar = 0.02f;
}  // namespace

KXLaserWallUnit* KXLaserWallUnit::create() {
    auto* glow = new KXLaserWallUnit();
    if (!glow->initWithTotalParticles(kParticles)) {
        delete glow;
        return nullptr;
    }
    glow->autorelease();
    return glow;
}

bool KXLaserWallUnit::initWithTotalParticles(int total) {
    if (!eng::ParticleSystemQuad::initWithTotalParticles(total)) return false;
    setDuration(eng::kParticleDurationInfinity);
    setEmitterMode(Mode::Gravity);
    setGravity(eng::Vec2(0, 0));
    setRadialAccel(0);
    setRadialAccelVar(0);
    setSpeed(2);
    setSpeedVar(1);
    setBlendAdditive(true);
    // Set after setBlendAdditive so that this pair of factors is the one left standing, even if
    // the additive switch picks its own.
    setBlendFunc(eng::BlendFunc{kGlSrcAlpha, kGlDstAlpha});
    setAngle(1);
    setAngleVar(0);
    setLife(kLife);
    setLifeVar(kLifeVar);
    // Start and end size are equal, so apart from the tiny variance a particle does not grow or
    // shrink; the band shape comes from the wall scaling the whole glow.
    setStartSize(kSize);
    setStartSizeVar(kSizeVar);
    setEndSize(kSize);
    // Total over life keeps the system about full: 8 particles / 2 s = 4 a second. The total is
    // read back from the system, so the base init must have run.
    setEmissionRate(float(getTotalParticles()) / kLife);
    setStartColor(eng::Color4F(0.76f, 0.25f, 0.12f, 0.2f));
    setStartColorVar(eng::Color4F(0, 0, 0, 0));
    setEndColor(eng::Color4F(0.25f, 0.7f, 0.92f, 0.25f));
    setEndColorVar(eng::Color4F(0, 0, 0, 0));
    setPositionType(PositionType::Relative);
    if (eng::Texture2D* tex = wallTexture()) setTexture(tex);
    return true;
}

eng::Texture2D* KXLaserWallUnit::wallTexture() {
    eng::TextureCache& cache = eng::TextureCache::instance();
    if (eng::Texture2D* known = cache.getTextureForKey(kTextureKey)) return known;
    eng::ImageData image;
    // A failed load caches nothing, so the next glow tries the file again, and
    // initWithTotalParticles still succeeds without a texture.
    if (!eng::image_io::load(kTextureFile, image)) return nullptr;
    return cache.addImage(image, kTextureKey);
}
