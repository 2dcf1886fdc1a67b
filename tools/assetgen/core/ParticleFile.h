// Particle-system files: the emitter settings the engine's quad particle system loads by name.
#pragma once
#include <string>

#include "core/Output.h"

namespace assetgen {

// Carries the settings of one emitter from the art code to writeParticleFile, which copies them
// out unscaled. The defaults describe a short burst, so a caller need set just what differs, and
// most values come with a variance that is written beside them under its own key.
struct ParticleConfig {
  int maxParticles = 40;
  float duration = 0.1f;
  int emitterType = 0;  // 0 gravity, 1 radius
  float angle = 90, angleVariance = 360;
  float speed = 120, speedVariance = 60;
  float gravityX = 0, gravityY = 0;
  float radialAccel = 0, radialAccelVariance = 0;
  float tangentialAccel = 0, tangentialAccelVariance = 0;
  float life = 0.5f, lifeVariance = 0.3f;
  float startSize = 12, startSizeVariance = 4;
  float finishSize = 4, finishSizeVariance = 2;
  float sourceVarianceX = 0, sourceVarianceY = 0;
  // Components run red, green, blue, alpha; by default alpha goes from 1 at the start to 0 at the
  // finish.
  float startColor[4] = {1, 0.6f, 0.2f, 1}, startColorVariance[4] = {0, 0, 0, 0};
  float finishColor[4] = {1, 0.2f, 0.05f, 0}, finishColorVariance[4] = {0, 0, 0, 0};
  float rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
  float maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
  float rotatePerSecond = 0, rotatePerSecondVariance = 0;
  int blendSource = 770, blendDestination = 1;
  float emissionRate = -1;  // negative: not written (the engine derives it)
  std::string textureFileName;
};

void writeParticleFile(Output& out, const std::string& path, const ParticleConfig& c);

}  // namespace assetgen
