// KXEnemyMissileSprite2: one second-kind enemy missile (winged boss and wings). It flies a fixed
// three-stage course of move actions (jittered recoil, slow start, long run at its type's speed),
// bursts when it hits the player, and is stopped by laser walls without a burst.
#pragma once

#include "BoidUnitWithSprite.h"
#include "engine/Engine.h"

class KXCParticleTrail2;

class KXEnemyMissileSprite2 : public BoidUnitWithSprite {
public:
    static constexpr float kLifeTime = 5.5f;
    static constexpr float kRecoilDistance = 46.0f;
    static constexpr float kRecoilJitter = 8.0f;
    static constexpr float kRecoilTime = 0.30666667f;
    static constexpr float kStartDistance = 300.0f;
    static constexpr float kStartTime = 0.85714287f;
    static constexpr float kRunDistance = 1200.0f;
    // Seconds the burst plays before the missile is given up.
    static constexpr float kBurstTime = 1.0f;

    static KXEnemyMissileSprite2* create(int owner, int missileType, float x, float y, const eng::Vec2& direction);
    bool initWithLaunch(int owner, int missileType, float x, float y, const eng::Vec2& direction);
    ~KXEnemyMissileSprite2() override;

    // Picture, scale, cruise speed and damage of the type.
    void setAttr(int missileType);
    void setTrailParticle();
    // The three-stage flight: setMoveTrackByVector -> shootAction -> moveAction01 -> moveAction02.
    void setMoveTrackByVector(const eng::Vec2& direction);
    void shootAction(const eng::Vec2& direction);
    // Backs off against the direction with a random jitter, then moveAction02.
    void moveAction01();
    // The slow start and the long run, then setDelFunc.
    void moveAction02(eng::Node* node);

    // Hits on the player (with a burst) and on laser walls, trail, life timer.
    void update(float dt) override;
    // Player, then laser walls. True when the missile was stopped.
    bool detectCollide();
    // Hit on the player: drops the trail, starts the burst, gives up the missile a second later.
    void explosion();
    void explosion_collide();

    eng::Rect getCollideBox() const;
    // End of flight: drops the trail, hides the sprite and marks the missile spent.
    void setDelFunc(eng::Node* node);
    // End of the burst: drops it, hides the sprite and marks the missile spent.
    void setDelayDestroy(float dt = 0.0f);

    float m_scale = 0.5f;
    float m_headingAngle = 0.0f;
    eng::RefPtr<KXCParticleTrail2> m_trail;  // child of this layer while it flies
    float m_rotationOffset = 0.0f;
    float m_trailDistance = 0.0f;
    float m_lifeTime = 0.0f;
    float m_cruiseSpeed = 0.0f;
    // Kept while it plays: the burst removes itself from the layer when its particles are done.
    eng::RefPtr<eng::ParticleSystemQuad> m_burst;
    int m_missileType = 1;
    int m_damage = 2;
    eng::Vec2 m_launchDir;
    bool m_isSpent = false;

protected:
    KXEnemyMissileSprite2() = default;

private:
    void removeTrail();
};
