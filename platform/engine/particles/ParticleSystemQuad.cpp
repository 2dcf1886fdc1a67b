// Quad particle systems: emission, the gravity and radius motion models, the three position types,
// and drawing one quad per particle. Particles draw their randomness from a private generator so
// that effects never disturb the game's own random sequence.
#include "particles/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Plist.h"
#include "render/TransformMath.h"
#include "sprites/Texture2D.h"
#include "sprites/TextureCache.h"

namespace eng {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// A small generator of our own (xorshift32): uniform in [-1, 1].
float randomMinus1To1() {
    // One sequence shared by the particle systems, the same in each run because the seed is
    // constant. The seed must not be 0: the shifts and xors would then yield 0 forever.
    static std::uint32_t state = 0x2545F491u;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state) / float(0xFFFFFFFFu) * 2.0f - 1.0f;
}

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// Each channel varies on its own and is held to 0..1: a base of 0.9 with variance 0.3 can reach
// 1.2 and is cut to 1.
Color4F randomColor(const Color4F& base, const Color4F& var) {
    return Color4F(clamp01(base.r + var.r * randomMinus1To1()), clamp01(base.g + var.g * randomMinus1To1()),
                   clamp01(base.b + var.b * randomMinus1To1()), clamp01(base.a + var.a * randomMinus1To1()));
}

// The fallback serves only a missing key. A key that is present but unreadable as a number gives 0
// through Value's conversion.
float number(const ValueMap& m, const char* key, float fallback) {
    auto it = m.find(key);
    return it == m.end() ? fallback : it->second.asFloat();
}

// Whole-number settings go through the saturating conversion: a damaged file's -770 or 1e30
// never reaches a float-to-integer cast (undefined out of range). An unknown blend factor,
// negative ones included, then draws additively like any pair the renderer cannot express.
int integer(const ValueMap& m, const char* key, int fallback) {
    auto it = m.find(key);
    return it == m.end() ? fallback : it->second.asInt();
}

}  // namespace

ParticleSystemQuad::ParticleSystemQuad() = default;

ParticleSystemQuad::~ParticleSystemQuad() {
    if (m_texture) m_texture->release();
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    auto* p = new ParticleSystemQuad();
    // The object is not in the autorelease pool yet, so a failed init deletes it directly and the
    // caller gets nullptr.
    if (!p->initWithFile(plistFile)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int total) {
    auto* p = new ParticleSystemQuad();
    if (!p->initWithTotalParticles(total)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool ParticleSystemQuad::initWithTotalParticles(int total) {
    if (total < 0 || total > kMaxTotalParticles || !Node::init()) return false;
    m_totalParticles = total;
    m_particles.clear();
    // Room for the full total is reserved up front, so emission does not reallocate in the middle
    // of a frame.
    m_particles.reserve(std::size_t(total));
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    return true;
}

// What a particle file says, read once per file: every explosion of a battle loads the same few.
struct ParticleSystemQuad::FileSettings {
    // A setting added here must also be filled in readFile and copied in initWithFile to have an
    // effect.
    int totalParticles = 0;
    float duration, angle, angleVar, speed, speedVar, radialAccel, radialAccelVar, tangentialAccel,
        tangentialAccelVar, life, lifeVar, startSize, startSizeVar, endSize, endSizeVar, startSpin, startSpinVar,
        endSpin, endSpinVar, startRadius, startRadiusVar, endRadius, endRadiusVar, rotatePerSecond,
        rotatePerSecondVar, emissionRate;
    Mode mode;
    Vec2 gravity, posVar;
    Color4F startColor, startColorVar, endColor, endColorVar;
    BlendFunc blend;
    std::string texturePath;  // empty: none named
};

namespace {
struct CachedParticleFile {
    // Kept for comparison: with another list of search paths the same name may lead to a different
    // file, so the entry no longer counts.
    std::vector<std::string> searchPaths;  // the file was found through these
    std::shared_ptr<const ParticleSystemQuad::FileSettings> settings;
};
std::unordered_map<std::string, CachedParticleFile>& particleFileCache() {
    static auto* cache = new std::unordered_map<std::string, CachedParticleFile>();
    return *cache;
}
}  // namespace

std::shared_ptr<const ParticleSystemQuad::FileSettings> ParticleSystemQuad::readFile(const std::string& plistFile) {
    auto& cache = particleFileCache();
    const std::vector<std::string>& paths = FileUtils::instance().getSearchPaths();
    auto known = cache.find(plistFile);
    // A hit needs both the name and unchanged search paths. Failures are not stored, so a file
    // that could not be read is tried again at the next call.
    if (known != cache.end() && known->second.searchPaths == paths) return known->second.settings;
    ValueMap d;
    if (!loadPlistDictionary(plistFile, d)) return nullptr;  // logged by the reader, naming the file
    const double total = double(number(d, "maxParticles", 0));
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // The check comes before the cast to int, which drops any fraction: 12.9 gives 12.
    if (!(total >= 0 && total <= kMaxTotalParticles)) {
        logOnce("ParticleSystemQuad: '%s' has an invalid maxParticles (%g; from 0 to %d)", plistFile.c_str(), total,
                kMaxTotalParticles);
        return nullptr;
    }
    auto f = std::make_shared<FileSettings>();
    f->totalParticles = int(total);
    f->duration = number(d, "duration", kParticleDurationInfinity);
    // Only the value 1 selects radius mode; a missing key or another number means gravity.
    f->mode = integer(d, "emitterType", 0) == 1 ? Mode::Radius : Mode::Gravity;
    f->angle = number(d, "angle", 90);
    f->angleVar = number(d, "angleVariance", 0);
    f->speed = number(d, "speed", 0);
    f->speedVar = number(d, "speedVariance", 0);
    f->gravity = Vec2(number(d, "gravityx", 0), number(d, "gravityy", 0));
    f->radialAccel = number(d, "radialAcceleration", 0);
    f->radialAccelVar = number(d, "radialAccelVariance", 0);
    f->tangentialAccel = number(d, "tangentialAcceleration", 0);
    f->tangentialAccelVar = number(d, "tangentialAccelVariance", 0);
    f->life = number(d, "particleLifespan", 1);
    f->lifeVar = number(d, "particleLifespanVariance", 0);
    f->startSize = number(d, "startParticleSize", 10);
    f->startSizeVar = number(d, "startParticleSizeVariance", 0);
    // Without this key the size stays constant over a particle's life, because addParticle
    // recognises the special value.
    f->endSize = number(d, "finishParticleSize", kParticleStartSizeEqualToEndSize);
    f->endSizeVar = number(d, "finishParticleSizeVariance", 0);
    f->posVar = Vec2(number(d, "sourcePositionVariancex", 0), number(d, "sourcePositionVariancey", 0));
    f->startColor = Color4F(number(d, "startColorRed", 1), number(d, "startColorGreen", 1),
                            number(d, "startColorBlue", 1), number(d, "startColorAlpha", 1));
    f->startColorVar = Color4F(number(d, "startColorVarianceRed", 0), number(d, "startColorVarianceGreen", 0),
                               number(d, "startColorVarianceBlue", 0), number(d, "startColorVarianceAlpha", 0));
    f->endColor = Color4F(number(d, "finishColorRed", 1), number(d, "finishColorGreen", 1),
                          number(d, "finishColorBlue", 1), number(d, "finishColorAlpha", 0));
    f->endColorVar = Color4F(number(d, "finishColorVarianceRed", 0), number(d, "finishColorVarianceGreen", 0),
                             number(d, "finishColorVarianceBlue", 0), number(d, "finishColorVarianceAlpha", 0));
    f->startSpin = number(d, "rotationStart", 0);
    f->startSpinVar = number(d, "rotationStartVariance", 0);
    f->endSpin = number(d, "rotationEnd", 0);
    f->endSpinVar = number(d, "rotationEndVariance", 0);
    // Radius mode: the file's maxRadius is where particles start, minRadius where they end.
    f->startRadius = number(d, "maxRadius", 0);
    f->startRadiusVar = number(d, "maxRadiusVariance", 0);
    f->endRadius = number(d, "minRadius", 0);
    f->endRadiusVar = number(d, "minRadiusVariance", 0);
    f->rotatePerSecond = number(d, "rotatePerSecond", 0);
    f->rotatePerSecondVar = number(d, "rotatePerSecondVariance", 0);
    // Converting a negative int to unsigned is well defined and wraps: -770 becomes 4294966526.
    f->blend = BlendFunc{std::uint32_t(integer(d, "blendFuncSource", 770)),
                         std::uint32_t(integer(d, "blendFuncDestination", 771))};
    // Without a rate of its own, the file gets the one that keeps the system about full: 100
    // particles living 2 seconds give 50 per second. A life of 0 or less gives infinity, which
    // update treats as filling the free slots at once.
    if (d.count("emissionRate"))
        f->emissionRate = number(d, "emissionRate", 0);
    else
        f->emissionRate = f->life > 0 ? float(f->totalParticles) / f->life : std::numeric_limits<float>::infinity();
    auto tex = d.find("textureFileName");
    // The texture name is taken relative to the particle file's own directory.
    if (tex != d.end() && !tex->second.asString().empty())
        f->texturePath = FileUtils::directoryOf(plistFile) + tex->second.asString();
    // Stored only once complete. The settings are shared and const, so replacing or clearing the
    // entry leaves a caller that still holds them unharmed.
    cache[plistFile] = CachedParticleFile{paths, f};
    return f;
}

void ParticleSystemQuad::removeCachedFiles() { particleFileCache().clear(); }

bool ParticleSystemQuad::initWithFile(const std::string& plistFile) {
    const std::shared_ptr<const FileSettings> file = readFile(plistFile);
    // This resets the emitter and refuses a bad total before any setting is copied. The values are
    // then copied into the members, so changing one system affects neither the cache nor other
    // systems from the same file.
    if (!file || !initWithTotalParticles(file->totalParticles)) return false;
    const FileSettings& f = *file;
    m_duration = f.duration;
    m_mode = f.mode;
    m_angle = f.angle;
    m_angleVar = f.angleVar;
    m_speed = f.speed;
    m_speedVar = f.speedVar;
    m_gravity = f.gravity;
    m_radialAccel = f.radialAccel;
    m_radialAccelVar = f.radialAccelVar;
    m_tangentialAccel = f.tangentialAccel;
    m_tangentialAccelVar = f.tangentialAccelVar;
    m_life = f.life;
    m_lifeVar = f.lifeVar;
    m_startSize = f.startSize;
    m_startSizeVar = f.startSizeVar;
    m_endSize = f.endSize;
    m_endSizeVar = f.endSizeVar;
    m_posVar = f.posVar;
    m_startColor = f.startColor;
    m_startColorVar = f.startColorVar;
    m_endColor = f.endColor;
    m_endColorVar = f.endColorVar;
    m_startSpin = f.startSpin;
    m_startSpinVar = f.startSpinVar;
    m_endSpin = f.endSpin;
    m_endSpinVar = f.endSpinVar;
    m_startRadius = f.startRadius;
    m_startRadiusVar = f.startRadiusVar;
    m_endRadius = f.endRadius;
    m_endRadiusVar = f.endRadiusVar;
    m_rotatePerSecond = f.rotatePerSecond;
    m_rotatePerSecondVar = f.rotatePerSecondVar;
    m_blend = f.blend;
    m_emissionRate = f.emissionRate;
    // A missing texture is logged by the cache; the system then draws plain squares.
    if (!f.texturePath.empty()) setTexture(TextureCache::instance().addImage(f.texturePath));
    return true;
}

void ParticleSystemQuad::onEnter() {
    Node::onEnter();
    // Emission and movement run from update, so a system does nothing until it has entered a
    // running scene.
    scheduleUpdate();
}

void ParticleSystemQuad::setTotalParticles(int n) {
    m_totalParticles = std::max(0, n);
    // Lowering the total drops the surplus at the end of the list at once. The emission rate is
    // left as it was, so a larger total fills no faster.
    if (int(m_particles.size()) > m_totalParticles) m_particles.resize(std::size_t(m_totalParticles));
    m_particles.reserve(std::size_t(m_totalParticles));
}

void ParticleSystemQuad::setTexture(Texture2D* texture) {
    if (texture == m_texture) return;
    // The new texture is retained before the old one is released, so a release that frees related
    // objects cannot take the new one with it. Null is accepted and clears the texture.
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
}

void ParticleSystemQuad::setBlendAdditive(bool additive) {
    m_blend = additive ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

bool ParticleSystemQuad::isBlendAdditive() const { return m_blend == BlendFunc::ADDITIVE; }

void ParticleSystemQuad::stopSystem() {
    // Only emission ends here; living particles play out their remaining time in update, which may
    // then remove the node.
    m_active = false;
    m_elapsed = m_duration;
    m_emitCounter = 0;
}

void ParticleSystemQuad::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    // Unlike stopSystem, this drops the living particles too and starts the duration again from 0.
    m_particles.clear();
}

Vec2 ParticleSystemQuad::currentEmitterPosition() const {
    // Gives the emitter's place in the space particles are kept in: the world for Free, the parent
    // for Relative, and a constant zero for Grouped, whose particles move with the node. Emission
    // and drawing must both use it, since draw subtracts one result from the other.
    switch (m_positionType) {
        case PositionType::Free: return convertToWorldSpace(Vec2::ZERO);
        case PositionType::Relative: return m_position;
        case PositionType::Grouped: break;
    }
    return Vec2::ZERO;
}

void ParticleSystemQuad::addParticle() {
    Particle p;
    // Variance is spread evenly to both sides: a life of 1 with variance 0.5 gives 0.5 to 1.5
    // seconds. The other settings vary in the same way.
    p.timeToLive = m_life + m_lifeVar * randomMinus1To1();
    // Must stay ahead of the rates computed below, which divide by timeToLive.
    if (p.timeToLive <= 0) return;  // a particle without life ends at once: never shown
    // Offsets from the source position (added when drawn), so radial accelerations point away from it.
    p.pos = Vec2(m_posVar.x * randomMinus1To1(), m_posVar.y * randomMinus1To1());
    // Taken from the value update stored at the start of the frame, so the frame's new particles
    // share one origin.
    p.startPos = m_emitterWorldPosition;

    const Color4F start = randomColor(m_startColor, m_startColorVar);
    const Color4F end = randomColor(m_endColor, m_endColorVar);
    p.color = start;
    // Change per second, so that the end colour is reached as life runs out: alpha from 1 to 0
    // over 2 seconds gives -0.5.
    p.deltaColor = Color4F((end.r - start.r) / p.timeToLive, (end.g - start.g) / p.timeToLive,
                           (end.b - start.b) / p.timeToLive, (end.a - start.a) / p.timeToLive);

    p.size = std::max(0.0f, m_startSize + m_startSizeVar * randomMinus1To1());
    // The special value is compared before variance is added; with it, the end size variance has
    // no effect.
    if (m_endSize == kParticleStartSizeEqualToEndSize) {
        p.deltaSize = 0;
    } else {
        const float endSize = std::max(0.0f, m_endSize + m_endSizeVar * randomMinus1To1());
        p.deltaSize = (endSize - p.size) / p.timeToLive;
    }
    const float startSpin = m_startSpin + m_startSpinVar * randomMinus1To1();
    const float endSpin = m_endSpin + m_endSpinVar * randomMinus1To1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / p.timeToLive;

    const float angle = (m_angle + m_angleVar * randomMinus1To1()) * kDegToRad;
    if (m_mode == Mode::Gravity) {
        const float speed = m_speed + m_speedVar * randomMinus1To1();
        // The angle gives the direction, counter-clockwise from +x: 90 degrees at speed 100 starts
        // straight up at about (0, 100). A negative speed reverses it.
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = m_radialAccel + m_radialAccelVar * randomMinus1To1();
        p.tangentialAccel = m_tangentialAccel + m_tangentialAccelVar * randomMinus1To1();
    } else {
        const float startRadius = m_startRadius + m_startRadiusVar * randomMinus1To1();
        const float endRadius = m_endRadius == kParticleStartRadiusEqualToEndRadius
                                    ? startRadius
                                    : m_endRadius + m_endRadiusVar * randomMinus1To1();
        p.radius = startRadius;
        // As with colour and size, a steady rate: from radius 100 to 20 over 2 seconds gives -40
        // per second.
        p.deltaRadius = (endRadius - startRadius) / p.timeToLive;
        p.angle = angle;
        // Despite the name, the field holds radians per second after this conversion, as update
        // adds it to an angle in radians.
        p.degreesPerSecond = (m_rotatePerSecond + m_rotatePerSecondVar * randomMinus1To1()) * kDegToRad;
        // Replaces the random offset set above, so position variance has no effect in radius mode.
        // The minus signs put angle 0 on the left: radius 50 starts at (-50, 0).
        p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    m_particles.push_back(p);
}

void ParticleSystemQuad::update(float dt) {
    // Must precede emission, because addParticle copies this position into each new particle.
    m_emitterWorldPosition = currentEmitterPosition();
    if (m_active && m_emissionRate > 0) {
        // Seconds per particle: 50 per second gives 0.02. A frame of 0.05 s from an empty counter
        // then emits two, and the remaining 0.01 is carried to the next frame.
        const float rate = 1.0f / m_emissionRate;  // 0 for an infinite rate: fill at once
        // The counter stands still while the system is full; otherwise the saved time would burst
        // out as soon as slots came free.
        if (int(m_particles.size()) < m_totalParticles) m_emitCounter += dt;
        // Bounded by the free slots: particles without life use an attempt but take no slot.
        int attempts = m_totalParticles - int(m_particles.size());
        while (attempts-- > 0 && int(m_particles.size()) < m_totalParticles && m_emitCounter > rate) {
            addParticle();
            m_emitCounter -= rate;
        }
        // Subtracting a rate of 0 never lowers the counter, so it is cleared by hand.
        if (rate == 0) m_emitCounter = 0;
        m_elapsed += dt;
        // The infinite duration is a special value, so it is ruled out before the comparison with
        // the elapsed time.
        if (m_duration != kParticleDurationInfinity && m_duration < m_elapsed) stopSystem();
    }

    for (std::size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        // Particles emitted just above are aged in this same frame, so they have already moved one
        // step when first drawn.
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, which avoids shifting the rest. The index stays put
            // so that the moved one is still updated this frame; the list therefore keeps no
            // emission order.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        if (m_mode == Mode::Gravity) {
            Vec2 radial;
            // A particle exactly at the source has no outward direction, so radial stays zero.
            // Calling getNormalized there would return (1, 0) and push it to the right.
            if (p.pos.x != 0 || p.pos.y != 0) radial = p.pos.getNormalized();
            // The outward direction turned a quarter counter-clockwise, so a positive value swirls
            // particles that way.
            const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
            const Vec2 accel = radial * p.radialAccel + tangential + m_gravity;
            // Velocity changes before position and the new velocity moves the particle: from rest,
            // gravity -100 over 0.1 s gives speed -10 and a move of -1.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // Position is rebuilt from angle and radius each frame, so gravity and the radial and
            // tangential accelerations play no part in this mode.
            p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        // Channels may drift slightly outside 0..1 here; draw clamps them before converting to
        // bytes.
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // An active emitter stays even when it has no particles for a moment; only a stopped one whose
    // last particle has died leaves its parent.
    if (!m_active && m_particles.empty() && m_autoRemoveOnFinish && m_parent) {
        // Kept alive until the frame's pool drain so the scheduler's call into us can unwind.
        retain();
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
        autorelease();
    }
}

void ParticleSystemQuad::draw(const AffineTransform& nodeToWorld, std::uint8_t opacity) {
    if (m_particles.empty()) return;
    // Free and relative particles stay where they were emitted: offset them by how far the
    // emitter has moved since (both positions are in the particles' space).
    const Vec2 current = currentEmitterPosition();
    const bool grouped = m_positionType == PositionType::Grouped;
    const float nodeAlpha = float(opacity) / 255.0f;
    Renderer& renderer = Renderer::instance();
    for (const Particle& p : m_particles) {
        // A free particle emitted at x 100 with offset 5 is drawn at 5 + 100 - 130 = -25 once the
        // emitter stands at 130. On an unscaled, unrotated node that is still world x 105.
        const Vec2 centre = m_sourcePosition + (grouped ? p.pos : p.pos + p.startPos - current);
        const float half = p.size * 0.5f;
        const float rad = -p.rotation * kDegToRad;  // spin is clockwise
        const float cr = std::cos(rad), sr = std::sin(rad);
        // The corners run along x first, then y, and the texture coordinates passed to addQuad
        // rely on this order.
        const Vec2 local[4] = {Vec2(-half, -half), Vec2(half, -half), Vec2(-half, half), Vec2(half, half)};
        Vec2 corners[4];
        for (int k = 0; k < 4; ++k) {
            // Spin is applied around the particle's own centre in node space; the node's transform
            // then follows, so it scales and turns the whole effect.
            const Vec2 q(local[k].x * cr - local[k].y * sr + centre.x, local[k].x * sr + local[k].y * cr + centre.y);
            corners[k] = nodeToWorld.apply(q);
        }
        // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128. Clamping first matters because a
        // float outside the byte's range has no defined conversion. The node's opacity scales only
        // alpha, leaving the colour channels as they are.
        const Color4B c(std::uint8_t(clamp01(p.color.r) * 255.0f + 0.5f), std::uint8_t(clamp01(p.color.g) * 255.0f + 0.5f),
                        std::uint8_t(clamp01(p.color.b) * 255.0f + 0.5f),
                        std::uint8_t(clamp01(p.color.a) * nodeAlpha * 255.0f + 0.5f));
        renderer.addQuad(m_texture, m_blend, corners, 0, 0, 1, 1, c);
    }
}

}  // namespace eng
