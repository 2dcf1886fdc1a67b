// The role layer of the steered family: hit points, type, shooting attributes, lives and the
// shared explosion. Concrete roles (player ship, flock enemy) provide shoot and destroy.
#pragma once

#include "BoidUnitWithSprite.h"

class BoidRoleSprite : public BoidUnitWithSprite {
public:
    // Reference form of taking damage; concrete roles hide it with their own sound, score, drops.
    void hurt(int damage);
    // Plays "kxExplosion" at the sprite's position, then calls destroy with the explosion sprite.
    void explosion();
    // End-of-action callback: hides the sprite and marks the role dead.
    void setDelFunc(eng::Node* node);

    virtual void shoot(float dt) = 0;
    virtual void destroy(eng::Node* node) = 0;

    int m_maxHP = 0;
    int m_HP = 0;
    int m_type = 0;
    bool m_isDead = false;
    float m_shootInterval = 0.0f;
    eng::Vec2 m_spawnPos;
    int m_bulletType = 0;
    int m_lives = 0;
    int m_bulletLevel = 0;
    eng::Sprite* m_explosionSprite = nullptr;

protected:
    BoidRoleSprite() = default;
};
