// Registers the explosion animation every role plays when it dies, once per game scene, so the
// role bases can fetch it from the animation cache by name.
#pragma once

class CEffect {
public:
    static constexpr const char* kExplosionName = "kxExplosion";
    static constexpr const char* kExplosionSheet = "VQSpriteSheet/kxexplode02.plist";
    static constexpr int kExplosionFrames = 32;
    static constexpr float kExplosionDelay = 0.04f;

    // Loads the sheet and caches "kxExplosion" (32 frames, 0.04 s each), replacing an earlier one.
    static void shareKXExplosion();
};
