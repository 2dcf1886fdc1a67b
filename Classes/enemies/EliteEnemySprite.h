// EliteEnemySprite: one elite ship of the fixed role family, a wave elite (types 1 to 5, levels
// 1 to 3, with a spawn animation) or a newborn released by a boss (level 1, active at once). It
// moves itself with its own velocity (seek, circle, keep away, separation), fires aimed sequences
// and missiles, and handles its own contact, death and drops; its manager tags and removes it.
#pragma once

#include "BattleTally.h"
#include "CRoleSprite.h"
#include "engine/Engine.h"

class EliteEnemySprite : public CRoleSprite {
public:
    // A wave elite of that type (1-5) and level (below 1 counts as 1), spawning, not yet added.
    static EliteEnemySprite* create(int type, int level);
    // A newborn of that type near 'point', active at once with its weapon running.
    static EliteEnemySprite* createByBorn(int type, const eng::Vec2& point);
    ~EliteEnemySprite() override;

    // Contact, heading, movement by type, separation and the move (nothing while spawning).
    void update(float dt) override;
    // One volley at the player when within range (type 5's weapon).
    void shoot(float dt) override;
    // The role operation: marks the elite dead.
    void destroy(eng::Node* node) override;

    // Takes damage while visible; at 0 or below the elite explodes, drops and scores.
    void hurt(int damage);
    eng::Rect getCollideBox() const;

    // Off-screen arrow pointing from near the player towards this elite (wave elites only).
    void showDirectionNote(bool show);
    void updateDirectNote(const eng::Vec2& playerPos, const eng::Vec2& elitePos);

    // Spawn: the manager starts the animation; 2 s later the elite appears and arms its weapon.
    void startSpawnAnimation();
    void spawnAnimationEnd(float dt);
    void setSpawning(bool on);
    // Arms the weapon schedules of the type.
    void makeShoot();

    // Weapon steps, each fired by its schedule with the elapsed time it reports.
    void shootInSeq(float dt);
    void shootEmitInSeq(float dt);
    void shootMissile(float dt);

    // Movement behaviours; each sets or adjusts m_velocity (and m_acceleration for the flee parts).
    void moveSeek(const eng::Vec2& playerPos);
    void moveCircle(const eng::Vec2& playerPos);
    void moveSeekAndAvoid(const eng::Vec2& playerPos);
    // Separation from the other wave elites and from the newborns of the manager.
    void separateFromOthers();

    // The drop rule of a kill, at the sprite's position.
    void createBonusItem();
    void createBonusItemForBulletType(int shipType, int bulletType);
    void createBonusItemForMissileBomb(int shipType);

    // Fields of an elite, in the design's order.
    float m_scale = 0.5f;
    float m_rotationOffset = 0.0f;
    float m_headingAngle = 0.0f;
    eng::Vec2 m_acceleration;
    eng::Vec2 m_velocity;
    float m_speedLimitSq = 4.0f;
    float m_maxSpeed = 2.0f;
    eng::Sprite* m_spawnSprite = nullptr;
    bool m_isSpawning = false;
    float m_fireDelay = 0.0f;
    int m_score = 2;
    int m_level = 1;
    float m_bulletSpeed = 1.0f;
    float m_seqTimer = 0.0f;
    float m_seqLastShot = 0.0f;
    int m_seqIndex = 1;
    int m_missileType = 1;
    int m_missileInterval = 4;
    int m_missileCount = 1;
    eng::Sprite* m_directionArrow = nullptr;

    // Which count of the run report a kill adds to: kElite, kNewborn for newborns; classes
    // derived for other groups set their own.
    BattleTally::Kind m_killKind = BattleTally::kElite;

protected:
    EliteEnemySprite() = default;
    bool initWithType(int type, int level);
    bool initByBorn(int type, const eng::Vec2& point);
    // The state every elite starts from: type, level, timers, heading and speed limits.
    void resetState(int type, int level);
    // Scale 0.5 on the sprite and collision sizes of the scaled frame.
    void applyScale();
    // Takes the frame as the elite's sprite (kept until the elite goes); false if it is missing.
    bool makeSprite(const char* frame);

private:
    void pickSpawnPosition();
    // Sets m_isDead once the 1 s dying time is over.
    void markDead(float dt);
    void explosion();
    // Unit vector from the sprite towards the player's lead point.
    eng::Vec2 aimDirection() const;
    float distanceToPlayer() const;
    void fireVolley();
};
