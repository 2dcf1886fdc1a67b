// The second missile trail (reddish, relative positions), used by the second kind of enemy
// missile. The caller places the system; the position argument is not applied.
#pragma once

#include <string>

#include "engine/Engine.h"

class KXCParticleTrail2 : public eng::ParticleSystemQuad {
public:
    static KXCParticleTrail2* createWithTotalParticles(int total, const eng::Vec2& position,
                                                       const std::string& textureFile);
    bool initWithTotalParticles(int total) override;

protected:
    KXCParticleTrail2() = default;
};
