// The missile trail: an additive quad particle system with a fixed configuration, used by the
// player's homing missile and the enemy missile, which then set their own colour and position.
#pragma once

#include "engine/Engine.h"

class KXCParticleTrail : public eng::ParticleSystemQuad {
public:
    static constexpr const char* kTexture = "particleEffect_Old/circle_white_bubble_o.png";

    // A trail with room for 'total' particles; nullptr when the system cannot be built.
    static KXCParticleTrail* createWithTotalParticles2(int total);
    bool initWithTotalParticles(int total) override;

protected:
    KXCParticleTrail() = default;
};
