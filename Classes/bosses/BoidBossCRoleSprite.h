// BoidBossCRoleSprite: the base of every boss and the first kind of boss, in three body types.
// It owns the body (kept in its manager's batch), glows, turret and tail parts, HP bar, spawn,
// contact damage, death, drops and the off-screen arrow, plus the steering and the weapons the
// later bosses reuse. Members a later boss redefines hide these; the base calls its own.
#pragma once

#include "CRoleSprite.h"
#include "engine/Engine.h"

class BoidBossCRoleSprite : public CRoleSprite {
public:
    static constexpr int kGlowCount = 7;
    static constexpr int kLaunchPointCount = 5;
    // Child tags of the boss layer. Glow i carries kGlowTags[i]; the contact test and the
    // player's weapons walk the tags kFirstGlowTag..kLastGlowTag in order.
    static constexpr int kGlowTags[kGlowCount] = {31, 33, 35, 32, 34, 36, 37};
    static constexpr int kFirstGlowTag = 31;
    static constexpr int kLastGlowTag = 37;
    static constexpr int kTagHPBarFrame = 100;
    static constexpr int kTagHPBarFill = 101;
    static constexpr int kTagDirectionArrow = 20;
    static constexpr int kTagExplosion = 10;

    // A new boss of body type 1..3, spawning and not yet in any parent; nullptr on failure.
    static BoidBossCRoleSprite* create(int type);
    bool initWithType(int type);
    ~BoidBossCRoleSprite() override;

    // The frame step of the first kind: contact, separation, movement, border, integration, parts.
    void update(float dt) override;
    // Bosses fire through their own schedules; this does nothing.
    void shoot(float dt) override;
    // Dead flag and the score to the player.
    void destroy(eng::Node* node) override;

    // ---- framework, in the order initialisation and the frame use them
    void setAttr();
    void setSubPartPosition();
    void initHPBar();
    void setTurretPart();
    void setTailPart();
    void updateWeaponLaunchPoint();
    void initShotParam();
    void updateHPBar(float dt);
    void spawnAnimate();
    void clearSpawnAnimate(float dt);
    void detectCollideWithPlayer();
    void updateSubPartPosition();
    // Damage from the player's weapons and from contact; at 0 the boss explodes and drops items.
    void hurt(int damage);
    void explosion();
    void createBonusItem();
    void makeNewBorn(float dt);
    void showDirectionNote(bool on);
    void updateDirectNote(const eng::Vec2& player, const eng::Vec2& boss);
    void setDelayDestroy(float dt);

    // ---- steering: speeds are per frame; the stored position m_spawnPos is what moves
    void initSteeringParam(int unused);
    void initWanderParam();
    void setMaxForce_bbcs(float force);
    void setWanderingRadius_bbcs(float radius, float distance, float step);
    // Unit vector; a length below float epsilon is replaced by 0.001 before dividing.
    static eng::Vec2 normalize(const eng::Vec2& v);
    static float getDistanceSquared(const eng::Vec2& a, const eng::Vec2& b);
    eng::Vec2 steer_bbcs(const eng::Vec2& target, bool slowDown, float slowDistance);
    void wander_bbcs(float dt, float weight);
    void fleeBehavior(const eng::Vec2& threat, float radius, float weight);
    // Separation from the other visible bosses of both boss managers.
    void separateFromOther(float radius, float weight);
    void updateSeparateBehavior(float dt);
    void updateHeadingVelocityVector(float dt, const eng::Vec2& target);
    void steeringToStopFromTarget(const eng::Vec2& target, float weight);
    void updateWithStopDistance(float dt);
    void updateAction2(float dt);
    void updateHeadingAngle(bool facePlayer);
    void handleBorder();
    void updatePosWithVelAcc();
    eng::Vec2 adjustPointInBorder(const eng::Vec2& point) const;

    // ---- weapons: scheduled when the spawn ends, all cancelled by death
    void shootMissile(float dt);
    void shootDelayMissile(float dt);
    void shootMissileWithIndex(float dt);
    void makeTurretPartShoot360(float dt);
    // Sequence A (scheduled) and its step from a start point along a direction.
    void shoot1By1InSeq(float dt);
    void shoot1By1InSeq(float dt, const eng::Vec2& start, const eng::Vec2& dir);
    // Sequence B (scheduled) and its step.
    void shoot1By1InSeq_part2(float dt);
    void shoot1By1InSeq2(float dt, const eng::Vec2& start, const eng::Vec2& dir);
    // Starts the body type's bullet schedules.
    void makeBulletShoot();
    // Unit vector from the body to the player's position led by his last move.
    eng::Vec2 getToPlayerVector();

    // ---- fields, in the design's order (the role's fields come first, in CRoleSprite)
    float m_scale = 0.75f;
    float m_rotationOffset = 0.0f;
    float m_headingAngle = 0.0f;
    int m_level = 1;
    eng::Sprite* m_hpBarFill = nullptr;
    eng::Sprite* m_hpBarFrame = nullptr;
    eng::Vec2 m_hpBarOrigin;
    eng::Size m_hpBarSize;
    eng::Sprite* m_spawnSprite = nullptr;
    bool m_isSpawning = false;
    int m_salvoIndex = 0;
    eng::Vec2 m_heading;
    eng::Vec2 m_acceleration;
    eng::Vec2 m_velocity;
    float m_maxSpeedSq = 2.56f;
    float m_maxSpeed = 1.6f;
    float m_wanderRadius = 100.0f;
    float m_wanderStep = 6.0f;
    float m_wanderDistance = 300.0f;
    float m_wanderTheta = 0.0f;
    float m_wanderTimer = 0.0f;
    float m_maxForce = 1.5f;
    float m_maxForceSq = 2.25f;
    // Two one-by-one bullet sequences: [0] is sequence A, [1] sequence B.
    float m_seqTimer[2] = {};
    float m_seqLastShot[2] = {};
    int m_seqCount[2] = {6, 6};
    int m_seqIndex[2] = {1, 1};
    eng::Sprite* m_glowParts[kGlowCount] = {};
    float m_stopDistance = 260.0f;
    int m_score = 0;
    int m_salvoMissileType = 0;
    int m_salvoInterval = 0;
    int m_salvoMissileCount = 0;
    int m_missileType = 0;
    int m_missileInterval = 0;
    int m_missileCount = 0;
    float m_random1 = 0.0f;
    float m_random2 = 0.0f;
    float m_bulletSpeedDivisor = 0.0f;
    float m_bulletVariant = 0.0f;
    eng::Sprite* m_directionArrow = nullptr;
    eng::Sprite* m_turretPart = nullptr;
    eng::Sprite* m_tailPart = nullptr;
    eng::Vec2 m_launchPoints[kLaunchPointCount];
    float m_newbornTimer = 0.0f;

protected:
    // The later bosses' explosion burst: a little longer and faster than the first kind's.
    static constexpr float kLaterBurstDuration = 0.18f;
    static constexpr float kLaterBurstSpeed = 380.0f;

    BoidBossCRoleSprite() = default;

    // The body sprite of the frame, held by the boss, and the frame name; false without the frame.
    bool createBodySprite(const char* frame);
    // Body and HP bar hidden, actions and scheduled calls cancelled: how every boss stops.
    void stopBody();
    // The start every boss's death shares: stopBody, a life less, the turret and tail parts still,
    // the death sound. The caller then runs its own explosion, score and drops.
    void beginDeath();
    // The explosion's particle burst at the body, with the burst's duration and speed.
    void addExplosionBurst(float duration, float speed);
    // The first kind's explosion with the burst's duration and speed: the boss is dead 1 s later.
    void explosionWith(float duration, float speed);

    // Arena position of the point (a, b) in the body's forward/right axes.
    eng::Vec2 bodyPoint(float a, float b) const;
    // The boss-wave bosses' entry: faces along (dx, dy), stands at (sx, sy), shakes the arena
    // picture for the flight and returns the flight towards the player (run, then slow down) for
    // the caller to end with its own call-back.
    eng::FiniteTimeAction* shakingEntryFlight(float sx, float sy, float dx, float dy, float px, float py);
};
