// BoidBossCRoleSprite3: the laser-wall boss, kind 2 of the boss-wave manager. A body carrying five
// born turrets (six at level 3) that dies when they are gone. It chases the player, and once its
// wall timer runs out flies near the arena centre, turns to the player and fires a beam that
// becomes a laser wall; then it manoeuvres to keep the wall between itself and the player.
#pragma once

#include "BoidBossCRoleSprite.h"

class KXTurretSprite;

class BoidBossCRoleSprite3 : public BoidBossCRoleSprite {
public:
    static constexpr int kFirstTurretTag = 1;
    static constexpr int kLastTurretTag = 6;
    static constexpr int kTurretSlots = 6;
    static constexpr int kTagBeam = 25;
    // Behaviour states.
    static constexpr int kStateApproach = 1;
    static constexpr int kStateWallTactics = 2;
    static constexpr int kStateWallLaunch = 3;

    // A new laser-wall boss of the kind (the manager passes 2) and the wave's level (3 adds the
    // sixth turret), entering; nullptr on failure. Not yet in any parent.
    static BoidBossCRoleSprite3* create(int kind, int level);
    bool initWithKind(int kind, int level);

    // Entering: only the turrets follow. Then turrets, border, movement, death test, behaviour and
    // separation from the other bosses.
    void update(float dt) override;

    // Entry flight from (sx, sy) along (dx, dy), past the player's position (px, py).
    void spawnAnimate(float sx, float sy, float dx, float dy, float px, float py);
    void spawnMoveEnd(eng::Node* node);

    // The state machine: chase, launch a wall when the wall timer passes 22.2 s, keep a wall
    // between boss and player.
    void behaviorAction(float dt);
    void updateWithStopDistance(float dt);
    void updateHeadingAngle(bool facePlayer);
    // The launch point once: the window centre moved by up to 150 on each axis.
    void calcLaunchLaserPos();
    // Velocity towards the target at the speed, or zero within 50; faces the target.
    void moveForwardToTarge(const eng::Vec2& target, float speed);
    // The same with the stopping radius r; true when within r.
    bool moveForwardToTarge(const eng::Vec2& target, float speed, float r);
    // Turns by steps of 11.2 every 0.05 s; true once the heading is within 5 of the player.
    bool turnFaceToPlayer(float dt);
    // Fires once facing the player and returns to the wall tactics.
    void turnFaceMakeLaserWall(float dt);
    void launchShootLaserWall();
    // m_gunPoint: the head laser gun.
    void updateHeadLaserGunPos();
    // The beam from (x, y) along d; it stretches, then becomes the wall.
    void makeLaserWallShoot(float x, float y, const eng::Vec2& d);
    void createLaserWall();
    void afterShootLaserWallStateUpdate();
    // True while boss and player are on the same side of the blocking walls (also with no wall).
    bool detectOnWallOneSide();
    // The point across the wall from the boss, computed once.
    void calcOn1SideDestPos();
    // The point away from the wall on the boss's side, computed once.
    void calcNotOn1SideDestPos();
    void on1SideAction();
    void notOn1SideAction();
    // Separation over the boss-wave manager's bosses only, within radius a.
    void separateFromOtherKXBoss(float a, float weight);

    // Creates the born turrets of the level, their sprites in m_turretBatch.
    void setTurret(int level);
    // Makes the six turret points.
    void setTurretPos();
    // Recomputes the turret points from the body.
    void updateTurretPos();
    // Moves each existing turret to its point.
    void updateTurret();
    // Removes the dead turrets; with two or fewer left, the survivors fire their short bursts.
    void updateTurretBatchNodeList();
    // Death test: the boss dies when none of the tags 1..6 holds a living turret.
    void updateHurt(int unused);
    void explosion();

    KXTurretSprite* turretAt(int tag) const;
    bool hasLivingTurret(int tag) const;

    // ---- fields added to the base boss, in the design's order
    int m_behaviorState = kStateApproach;
    eng::Vec2 m_awayPoint;
    bool m_hasAwayPoint = false;
    eng::Vec2 m_crossPoint;
    bool m_hasCrossPoint = false;
    eng::Vec2 m_turretPoints[kTurretSlots];
    int m_waveLevel = 1;
    eng::Vec2 m_launchPoint;
    bool m_hasLaunchPoint = false;
    bool m_arrived = false;
    eng::Vec2 m_gunPoint;
    eng::Vec2 m_wallCentre;
    eng::SpriteBatchNode* m_turretBatch = nullptr;
    float m_wallTimer = 0.0f;
    float m_turnTimer = 0.0f;
    float m_moveTimer = 0.0f;
    int m_deadTurretCount = 0;

protected:
    BoidBossCRoleSprite3() = default;

private:
    eng::Vec2 playerPosition() const;
};
