// KXEnemy: one flock enemy, a role on the steering body with a type from 1 to 5 that fixes its
// look, hit points, speed, steering mix, movement mode and weapon. Its manager links, steers and
// removes it; the enemy handles its own spawn, contact, heading, weapon, death and drops.
#pragma once

#include "BoidRoleSprite.h"
#include "engine/Engine.h"

class KXEnemy : public BoidRoleSprite {
public:
    // A new enemy of that type, initialised and spawning, not yet in any list or parent.
    static KXEnemy* create(int type);
    bool initWithType(int type);
    ~KXEnemy() override;

    // Contact with the player, heading and afterimages (while the ship sprite is visible).
    void update(float dt) override;
    // One volley at the player (scheduled once the spawn ends).
    void shoot(float dt) override;
    // The role operation: dead, score, one of three items.
    void destroy(eng::Node* node) override;

    // Takes damage; at 0 or below the enemy dies (burst, sound, drop), removed 1 s later.
    void hurt(int damage);
    eng::Rect getCollideBox() const;
    // One integration step, bouncing off the arena's walkable edges.
    void updateBoid(float dt);
    void handleBorder();

    // Off-screen arrow pointing from near the player towards this enemy.
    void showDirectionNote(bool show);
    void updateDirectNote(const eng::Vec2& playerPos, const eng::Vec2& enemyPos);

    // Spawn: the manager starts the animation; 2 s later the enemy appears and arms its weapon.
    void startSpawnAnimation();
    void setSpawning(bool on);
    void spawnAnimationEnd(float dt);
    void startWeapon();

    // Type-2 patrol: straight legs with stops, a mine at each stop.
    void stopMoveToContinus(float dt);
    void moveStraightLoop();
    // Faces the player, or the direction of travel when moving fast enough.
    void updateHeadingAngle(bool facePlayer);
    // Type-2 afterimage every 0.2 s.
    void updateShadow(float dt);

    // The drop rule of a kill, at the ship sprite's position.
    void createBonusItem();
    void createBonusItemForBulletType(int shipType, int bulletType);
    void createBonusItemForMissileBomb(int shipType);

    // Fields of a flock enemy, in the design's order.
    float m_scale = 0.5f;
    float m_rotationOffset = 0.0f;
    float m_headingAngle = 0.0f;
    float m_mineDropped = 0.0f;
    eng::Sprite* m_spawnSprite = nullptr;
    bool m_isSpawning = false;
    eng::Vec2 m_patrolTarget;
    eng::Vec2 m_savedVelocity;
    float m_fireDelay = 0.0f;
    int m_score = 1;
    float m_shadowTimer = 0.0f;
    float m_stopTimer = 0.0f;
    eng::Sprite* m_directionArrow = nullptr;
    int m_level = 1;
    float m_bulletSpeed = 0.0f;
    float m_fireRate = 0.0f;

protected:
    KXEnemy() = default;

private:
    void setTypeAttributes();
    void pickSpawnPosition();
    // Sets m_isDead once the 1 s dying time is over.
    void markDead(float dt);
    // Rotation of the ship sprite for the current heading.
    void applyHeading();
};
