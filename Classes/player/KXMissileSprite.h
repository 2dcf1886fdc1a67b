// One homing missile of ship 2: leaves along the aim, seeks the first enemy inside a 360 x 360
// square around it, trails yellow particles, damages what it touches and expires after 6 s.
#pragma once

#include "BoidUnitWithSprite.h"

class KXCParticleTrail;

class KXMissileSprite : public BoidUnitWithSprite {
public:
    static constexpr float kScale = 0.2f;
    static constexpr float kLifeTime = 6.0f;
    static constexpr float kDetectHalf = 180.0f;

    static KXMissileSprite* create(int owner, int missileType, int count, int index, float x, float y,
                                   const eng::Vec2& direction);
    bool initWithLaunch(int owner, int missileType, int count, int index, float x, float y,
                        const eng::Vec2& direction);

    void setAttr(int missileType);
    void initPassByParam();
    void setTrailParticle();

    eng::Rect detectRangeBox() const;
    eng::Rect getCollideBox() const;
    eng::Vec2 detectTargetPos(float dt);
    void passBySeekPosition(const eng::Vec2& target);
    void checkCollide(float dt);
    void setDelFunc(eng::Node* node);
    void update(float dt) override;

    int m_owner = 0;
    int m_count = 1;
    int m_index = 1;
    float m_scale = kScale;
    KXCParticleTrail* m_trail = nullptr;
    float m_rotationOffset = 0.0f;
    float m_trailDistance = 0.0f;
    float m_lifeTime = 0.0f;
    int m_missileType = 1;
    int m_damage = 3;
    eng::Vec2 m_launchDir;

protected:
    KXMissileSprite() = default;
};
