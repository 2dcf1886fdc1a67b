// KXTurretSprite: one stationary gun. Managed turrets rise near an arena corner on a platform for
// a wave; born turrets are mounted by the turret boss and the laser-wall boss, which place them
// every frame. Both turn to a led aim point and fire boss bullets, lasers or enemy missiles.
#pragma once

#include <array>

#include "CRoleSprite.h"
#include "engine/Engine.h"

class KXTurretSprite : public CRoleSprite {
public:
    // A managed turret of type 1-3 at a random corner, spawning (hidden) until its animation
    // ends. Level 0 counts as 1. nullptr for an unknown type or a missing frame.
    static KXTurretSprite* create(int type, int level, int variant);
    // A born turret of type 1-5, active and visible at once, with a hit-point bar, at twice the
    // given point (its boss places it with updatePosition every frame). The boss adds the sprite
    // to its own batch and the turret to its own node. nullptr for an unknown type.
    static KXTurretSprite* createByBorn(int type, int level, int variant, const eng::Vec2& point);
    bool initWithType(int type, int level, int variant);
    bool initByBorn(int type, int level, int variant, const eng::Vec2& point);
    ~KXTurretSprite() override;

    // Contact with the ship, the lead rule and the turn towards the aim point; the bar of a
    // born turret follows it. Nothing while spawning; the neck turret (born type 4) only touches.
    void update(float dt) override;
    // The laser of type 3: a warned boss-bullet beam along the aim direction.
    void shoot(float dt) override;
    // End of the dying time: the owner removes the turret once m_isDead is set.
    void destroy(eng::Node* node) override;

    // Takes damage while visible; at 0 or below the turret dies (explosion, drop, score) and is
    // marked dead 1 s later. Counts as a player's kill.
    void hurt(int damage);
    // Rectangle of the collision sizes centred on the sprite (not square).
    eng::Rect getCollideBox() const;
    // Two rectangles along the turret's facing, front then back (the boss neck is long).
    std::array<eng::Rect, 2> getCollideBoxList() const;
    // Moves the turret's sprite (born turrets ride on their boss).
    void updatePosition(float x, float y);

    // Off-screen arrow pointing from near the ship towards this turret (managed turrets).
    void showDirectionNote(bool show);
    void updateDirectNote(const eng::Vec2& playerPos, const eng::Vec2& turretPos);

    // Spawn of a managed turret: the manager starts the animation; 2 s later the turret shows
    // and its weapon starts.
    void startSpawnAnimation();
    void setSpawning(bool on);
    void spawnAnimationEnd(float dt);
    void startWeapon();

    // The lead rule: how many of the ship's last steps the aim leads by, from the angle between
    // the ship's heading and the line to the turret.
    void updateLeadFactor();
    // Ship position + m_leadFactor last steps; the unit vector from the turret towards it.
    eng::Vec2 getAimPoint() const;
    eng::Vec2 getAimDirection() const;
    // Bursts: one boss bullet per spacing once the threshold has passed, m_seqCount per burst.
    void shootInSeq(float dt);
    // Born type 5: short bursts while the ship is within reach.
    void shootInShortSeq(float dt);
    // One launch of m_missileCount enemy missiles straight at the ship, when it is near.
    void shootMissile(float dt);
    // Born turrets: the bar under the turret shows the share of hit points left.
    void updateHPBar();
    // Score and, for managed turrets, one of three items.
    void createBonusItem();

    // Fields of a turret, in the design's order.
    float m_scale = 0.32f;
    float m_rotationOffset = 0.0f;
    eng::Sprite* m_spawnSprite = nullptr;
    bool m_isSpawning = false;
    bool m_isBorn = false;
    eng::Sprite* m_hpBarFill = nullptr;
    eng::Sprite* m_hpBarFrame = nullptr;
    eng::Vec2 m_hpBarOrigin;
    eng::Size m_hpBarSize;
    eng::Sprite* m_platform = nullptr;
    float m_fireDelay = 0.0f;
    float m_seqTimer = 0.0f;
    float m_seqLastShot = 0.0f;
    float m_seqCount = 0.0f;
    float m_seqIndex = 1.0f;
    int m_score = 0;
    int m_level = 1;
    float m_bulletSpeed = 1.0f;
    int m_leadFactor = 0;
    int m_missileType = 1;
    int m_missileInterval = 2;
    int m_missileCount = 1;
    int m_variant = 1;
    eng::Sprite* m_directionArrow = nullptr;

protected:
    KXTurretSprite() = default;

private:
    // Burst rule shared by the long and the short bursts.
    void burstStep(float dt, float threshold, float spacing);
    // One boss bullet of m_bulletType along the aim direction.
    void fireBossBullet();
    // Distance from the turret's sprite to the ship's sprite (large without a ship).
    float distanceToPlayer() const;
    // Contact with the ship: both take 1 unless the shield is up (then only a managed turret).
    void detectCollideWithPlayer();
    // Creates the sprite from a frame with its anchor, scale and collision sizes.
    bool makeSprite(const char* frame, const eng::Vec2& anchor);
    void initHPBar();
    // Sets m_isDead once the 1 s dying time is over.
    void markDead(float dt);
};
