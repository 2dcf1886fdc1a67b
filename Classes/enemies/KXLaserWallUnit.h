// KXLaserWallUnit: the glow that draws a laser wall. A small additive particle system whose
// texture is decoded once and kept in the texture cache under its own key; the wall stretches
// the whole system into a band across the line of fire.
#pragma once

#include "engine/Engine.h"

class KXLaserWallUnit : public eng::ParticleSystemQuad {
public:
    static constexpr int kParticles = 8;
    static constexpr const char* kTextureFile = "particleEffect_Old/laser_wall_o12.png";
    static constexpr const char* kTextureKey = "__wallPngData";

    // The glow of one wall; nullptr when the system cannot be built.
    static KXLaserWallUnit* create();
    bool initWithTotalParticles(int total) override;

    // The glow's texture: the cached one under kTextureKey, else decoded from kTextureFile and
    // cached under that key. nullptr when the file cannot be read.
    static eng::Texture2D* wallTexture();

protected:
    KXLaserWallUnit() = default;
};
