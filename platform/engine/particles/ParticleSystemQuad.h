// Quad particle systems, configured in code or loaded from a particle file and then overridden.
// Gravity and radius modes; positions free, relative to the parent, or grouped with the emitter.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "render/Renderer.h"
#include "scene/Node.h"

namespace eng {

class Texture2D;

constexpr float kParticleDurationInfinity = -1.0f;
constexpr float kParticleStartSizeEqualToEndSize = -1.0f;
constexpr float kParticleStartRadiusEqualToEndRadius = -1.0f;

class ParticleSystemQuad : public Node {
public:
    // More particles than this in one system is a damaged file, not an effect.
    static constexpr int kMaxTotalParticles = 10000;
    enum class Mode { Gravity = 0, Radius = 1 };
    // Free: particles stay where they were emitted in the world. Relative: they follow the
    // emitter's parent. Grouped: they move with the emitter itself.
    enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };

    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* createWithTotalParticles(int total);
    // Forgets every parsed particle file, so the next create reads its file again (the
    // director's reset does this with the other caches).
    static void removeCachedFiles();
    ~ParticleSystemQuad() override;

    virtual bool initWithTotalParticles(int total);
    bool initWithFile(const std::string& plistFile);
    struct FileSettings;

    void update(float dt) override;
    void draw(const AffineTransform& nodeToWorld, std::uint8_t opacity) override;
    void onEnter() override;

    void stopSystem();
    void resetSystem();
    bool isActive() const { return m_active; }
    int getParticleCount() const { return int(m_particles.size()); }
    void setAutoRemoveOnFinish(bool v) { m_autoRemoveOnFinish = v; }

    // ---- settings (all plain members; setters so callers read like the design)
    void setTotalParticles(int n);
    int getTotalParticles() const { return m_totalParticles; }
    void setDuration(float d) { m_duration = d; }
    float getDuration() const { return m_duration; }
    void setEmitterMode(Mode m) { m_mode = m; }
    Mode getEmitterMode() const { return m_mode; }
    void setPositionType(PositionType t) { m_positionType = t; }
    PositionType getPositionType() const { return m_positionType; }
    void setSourcePosition(const Vec2& p) { m_sourcePosition = p; }
    void setPosVar(const Vec2& v) { m_posVar = v; }
    void setLife(float v) { m_life = v; }
    void setLifeVar(float v) { m_lifeVar = v; }
    void setAngle(float v) { m_angle = v; }
    float getAngle() const { return m_angle; }
    void setAngleVar(float v) { m_angleVar = v; }
    void setStartSize(float v) { m_startSize = v; }
    void setStartSizeVar(float v) { m_startSizeVar = v; }
    void setEndSize(float v) { m_endSize = v; }
    void setEndSizeVar(float v) { m_endSizeVar = v; }
    void setStartSpin(float v) { m_startSpin = v; }
    void setStartSpinVar(float v) { m_startSpinVar = v; }
    void setEndSpin(float v) { m_endSpin = v; }
    void setEndSpinVar(float v) { m_endSpinVar = v; }
    void setStartColor(const Color4F& c) { m_startColor = c; }
    void setStartColorVar(const Color4F& c) { m_startColorVar = c; }
    void setEndColor(const Color4F& c) { m_endColor = c; }
    void setEndColorVar(const Color4F& c) { m_endColorVar = c; }
    void setEmissionRate(float v) { m_emissionRate = v; }
    float getEmissionRate() const { return m_emissionRate; }
    // Gravity mode
    void setGravity(const Vec2& g) { m_gravity = g; }
    void setSpeed(float v) { m_speed = v; }
    void setSpeedVar(float v) { m_speedVar = v; }
    void setTangentialAccel(float v) { m_tangentialAccel = v; }
    void setTangentialAccelVar(float v) { m_tangentialAccelVar = v; }
    void setRadialAccel(float v) { m_radialAccel = v; }
    void setRadialAccelVar(float v) { m_radialAccelVar = v; }
    // Radius mode
    void setStartRadius(float v) { m_startRadius = v; }
    void setStartRadiusVar(float v) { m_startRadiusVar = v; }
    void setEndRadius(float v) { m_endRadius = v; }
    void setEndRadiusVar(float v) { m_endRadiusVar = v; }
    void setRotatePerSecond(float v) { m_rotatePerSecond = v; }
    void setRotatePerSecondVar(float v) { m_rotatePerSecondVar = v; }
    // Look
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }
    // Additive on: blend (source alpha, one); off: (source alpha, one minus source alpha).
    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const;
    void setBlendFunc(const BlendFunc& f) { m_blend = f; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

protected:
    ParticleSystemQuad();

    struct Particle {
        Vec2 pos, startPos, dir;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0, rotation = 0, deltaRotation = 0, timeToLive = 0;
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };
    // The settings of a particle file, parsed once per file (and search paths); nullptr, logged,
    // when it cannot be read.
    static std::shared_ptr<const FileSettings> readFile(const std::string& plistFile);
    void addParticle();
    Vec2 currentEmitterPosition() const;

    std::vector<Particle> m_particles;
    int m_totalParticles = 0;
    float m_duration = kParticleDurationInfinity;
    float m_elapsed = 0, m_emitCounter = 0;
    bool m_active = true;
    bool m_autoRemoveOnFinish = false;
    Mode m_mode = Mode::Gravity;
    PositionType m_positionType = PositionType::Free;
    Vec2 m_sourcePosition, m_posVar;
    float m_life = 1, m_lifeVar = 0, m_angle = 90, m_angleVar = 0;
    float m_startSize = 10, m_startSizeVar = 0, m_endSize = kParticleStartSizeEqualToEndSize, m_endSizeVar = 0;
    float m_startSpin = 0, m_startSpinVar = 0, m_endSpin = 0, m_endSpinVar = 0;
    Color4F m_startColor{1, 1, 1, 1}, m_startColorVar{0, 0, 0, 0}, m_endColor{1, 1, 1, 0}, m_endColorVar{0, 0, 0, 0};
    float m_emissionRate = 10;
    Vec2 m_gravity;
    float m_speed = 0, m_speedVar = 0, m_tangentialAccel = 0, m_tangentialAccelVar = 0, m_radialAccel = 0,
          m_radialAccelVar = 0;
    float m_startRadius = 0, m_startRadiusVar = 0, m_endRadius = kParticleStartRadiusEqualToEndRadius,
          m_endRadiusVar = 0, m_rotatePerSecond = 0, m_rotatePerSecondVar = 0;
    Texture2D* m_texture = nullptr;
    BlendFunc m_blend;
    // Emitter position in the space particles live in, captured each update.
    Vec2 m_emitterWorldPosition;
};

}  // namespace eng
