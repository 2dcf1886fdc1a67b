// BoidBossCRoleSprite2: the turret boss, kind 1 of the boss-wave manager. A long armoured body that
// cannot be hurt carries eight born turrets; it flies in from outside the arena, hunts the player
// slowly with tail rings, indexed missile salvos and escort elites, and dies when no turret is left.
#pragma once

#include "BoidBossCRoleSprite.h"

class KXTurretSprite;

class BoidBossCRoleSprite2 : public BoidBossCRoleSprite {
public:
    // Child tags of the carried turrets; tag 8 is the neck, which turns with the heading.
    static constexpr int kFirstTurretTag = 1;
    static constexpr int kLastTurretTag = 8;
    static constexpr int kNeckTurretTag = 8;
    static constexpr int kTagRearBurst = 11;

    // A new turret boss of body type 1 (the only one the manager makes), entering; nullptr on
    // failure. Not yet in any parent: the manager adds the body to its batch and the boss to itself.
    static BoidBossCRoleSprite2* create(int type);
    bool initWithType(int type);

    // While entering only the turrets follow; then chase, facing, escorts, movement and death test.
    void update(float dt) override;

    // Entry flight from (sx, sy) along (dx, dy), past the player's position (px, py), with a shake
    // of the arena picture; the weapons start 2.5 s after it begins.
    void spawnAnimate(float sx, float sy, float dx, float dy, float px, float py);
    // End of the flight: the boss steers from where the flight left it.
    void spawnMoveEnd(eng::Node* node);
    // Shows the body and starts the salvos and the tail rings.
    void clearSpawnAnimate(float dt);

    void setTurretPart();
    void setTailPart();
    // Creates the eight born turrets, their sprites in m_turretBatch.
    void setTurret();
    // Places each carried turret on the body (and turns the neck with the heading).
    void updateTurretPos();
    // Removes the turrets that are dead.
    void updateTurretBatchNodeList();
    // m_rearPoint: the launch point behind the body.
    void updateWeaponLaunchPoint();
    // Chase down to the stop distance, then brake.
    void updateWithStopDistance(float dt);
    // Smoothed facing along the velocity (steps of 0.4 degrees a frame away from 0).
    void updateHeadingAngle(bool facePlayer);
    // Ring of boss bullets from the tail, larger once the two lasers (tags 1 and 2) are gone.
    void makeTurretPartShoot360(float dt);
    // Two escort elites behind the body every 5 s.
    void makeNewBorn(float dt);
    // Death test: the boss dies when no tag 1..8 holds a living turret.
    void updateHurt(int unused);
    void explosion();
    void explosion2(const eng::Vec2& at);

    // The carried turret under the child tag, or nullptr.
    KXTurretSprite* turretAt(int tag) const;
    // A turret exists under the tag and is not dead.
    bool hasLivingTurret(int tag) const;

    // The smoothed facing both boss-wave turret carriers use: while the squared speed is above 1,
    // a velocity bearing beyond +-0.4 is approached by 0.4 a frame from below (above), or taken at
    // once from the other side; bearings within +-0.4 leave the heading as it is.
    static float smoothedHeading(float heading, const eng::Vec2& velocity);

    // ---- fields added to the base boss, in the design's order
    eng::SpriteBatchNode* m_turretBatch = nullptr;
    eng::Vec2 m_rearPoint;
    float m_escortTimer = 0.0f;

protected:
    BoidBossCRoleSprite2() = default;
};
