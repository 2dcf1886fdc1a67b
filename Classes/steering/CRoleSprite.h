// The role layer of the fixed family: the role fields, damage, explosion and the deferred
// removal flag, with shoot and destroy left to the concrete role.
#pragma once

#include "CUnitSprite.h"

class CRoleSprite : public CUnitSprite {
public:
    // Reference form of taking damage (fixed family: the role is not marked dead here).
    void hurt(int damage);
    void explosion();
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
    CRoleSprite() = default;
};
