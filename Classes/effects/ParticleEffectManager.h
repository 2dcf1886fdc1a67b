// One-call particle bursts from a particle file (the flock enemies' death burst). No manager
// object exists; the operation stands alone.
#pragma once

#include <string>

#include "engine/Engine.h"

class ParticleEffectManager {
public:
    // Creates a burst from particleFile with texture textureFile at 'position' under 'parent'.
    // Kind 2 with flag 0 is a short burst (life 0, life variance 0.6459, duration 0.1). Returns kind.
    static int createEffect(int kind, int flag, eng::Node* parent, const eng::Vec2& position,
                            const std::string& particleFile, const std::string& textureFile);
};
