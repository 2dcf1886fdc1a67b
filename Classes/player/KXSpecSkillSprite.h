// The special skill's blast: a six-frame explosion centred on the ship that deals 24 damage once
// to every enemy under its picture and clears enemy bullets and missiles beneath it.
#pragma once

#include "CUnitSprite.h"

class KXSpecSkillSprite : public CUnitSprite {
public:
    static constexpr int kDamage = 24;

    // Registers "specExplosion1" (frames "specskill02_o%02d.png" 1..6, 0.04 s).
    static void shareSpecExplodeAnimate();
    static KXSpecSkillSprite* create(int owner, int kind, int spare1, int spare2, float x, float y,
                                     const eng::Vec2& direction);
    bool initWithKind(int owner, int kind, int spare1, int spare2, float x, float y, const eng::Vec2& direction);

    // Plays the blast, then destroy; runs the hit test once at once.
    void explodeAnimation(const eng::Vec2& point);
    void destroy(eng::Node* node);
    // The hit test over every enemy group (blast kinds other than 1 repeat it every frame).
    void checkBlastHits();
    void update(float dt) override;

    float m_scale = 1.0f;
    bool m_toRemove = false;
    int m_blastKind = 1;
    int m_owner = 1;
    int m_damage = kDamage;

protected:
    KXSpecSkillSprite() = default;
};
