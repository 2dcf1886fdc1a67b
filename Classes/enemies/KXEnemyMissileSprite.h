// KXEnemyMissileSprite: one first-kind enemy missile. Types 0 and 1 home on the player until they
// come within 70 units and then coast; type 2 flies in a row of parallel missiles on a move
// action; the others fly straight. It hurts only the player and is stopped by laser walls.
#pragma once

#include "BoidUnitWithSprite.h"
#include "engine/Engine.h"

class KXCParticleTrail;

class KXEnemyMissileSprite : public BoidUnitWithSprite {
public:
    static constexpr float kMaxSpeed = 4.5f;
    static constexpr float kMaxForce = 1.0f;
    static constexpr float kLifeTime = 5.5f;
    // Homing ends for good once the missile is closer than this to the player.
    static constexpr float kHomingCutOff = 70.0f;
    static constexpr float kParallelSpacing = 4.0f;
    static constexpr float kParallelDistance = 1700.0f;
    static constexpr float kParallelTime = 5.0f;

    static KXEnemyMissileSprite* create(int owner, int missileType, int count, int index, float x, float y,
                                        const eng::Vec2& direction);
    bool initWithLaunch(int owner, int missileType, int count, int index, float x, float y,
                        const eng::Vec2& direction);
    ~KXEnemyMissileSprite() override;

    // Picture, scale and damage of the type.
    void setAttr(int missileType);
    // Steering set-up: homing on, body at the sprite, speed and force limits.
    void initPassByParam();
    void setTrailParticle();
    // Type 2: stands o units to the right of the line of flight and runs its 5-second move.
    void shootMissileParallel(int count, int index, float x, float y, const eng::Vec2& direction);
    // Seeks the player until the homing cut-off; turns the sprite only while the player lives.
    void passBySeekPosition(const eng::Vec2& target);

    // Every type but 2: hits, arena bounds, homing, steering, trail and the life timer.
    void update(float dt) override;
    // Type 2: hits, trail and arena bounds; its move action ends the flight.
    void shottParallelUpdate(float dt);

    eng::Rect getCollideBox() const;
    // End of flight: hides the sprite, which the manager then removes.
    void setDelFunc(eng::Node* node);

    float m_scale = 0.5f;
    KXCParticleTrail* m_trail = nullptr;  // child of this layer
    float m_rotationOffset = 0.0f;
    float m_trailDistance = 0.0f;
    bool m_isHoming = true;
    float m_lifeTime = 0.0f;
    int m_missileType = 1;
    int m_damage = 2;
    int m_groupCount = 1;
    int m_groupIndex = 1;
    eng::Vec2 m_launchDir;
    eng::Rect m_mapRect;

protected:
    KXEnemyMissileSprite() = default;

private:
    // The player test: hides the missile and hurts an unshielded player. True on a hit.
    bool hitPlayer();
    void placeTrail();
};
