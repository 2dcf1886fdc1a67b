// Writes every key of the particle file format, so no engine default is relied on by accident.
#include "core/ParticleFile.h"

#include "core/Plist.h"

namespace assetgen {

// Flattens one ParticleConfig into a single plist dictionary and hands the finished text to Output
// under the given path. Settings go out as key and value pairs in the fixed order of the calls,
// gathered in one local PlistWriter, so Output sees nothing until the dictionary is closed and
// finish() has added the closing tag. The key strings are the contract with whoever loads the
// file, and several differ from the field names, so renaming a field must not change its key.
void writeParticleFile(Output& out, const std::string& path, const ParticleConfig& c) {
  PlistWriter w;
  w.beginDict();
  w.entryInt("maxParticles", c.maxParticles);
  w.entryReal("duration", c.duration);
  w.entryInt("emitterType", c.emitterType);
  w.entryReal("angle", c.angle);
  w.entryReal("angleVariance", c.angleVariance);
  w.entryReal("speed", c.speed);
  w.entryReal("speedVariance", c.speedVariance);
  w.entryReal("gravityx", c.gravityX);
  w.entryReal("gravityy", c.gravityY);
  // The spelling is uneven on purpose of the key set: "radialAcceleration" in full, but
  // "radialAccelVariance" shortened; the tangential pair follows the same pattern.
  w.entryReal("radialAcceleration", c.radialAccel);
  w.entryReal("radialAccelVariance", c.radialAccelVariance);
  w.entryReal("tangentialAcceleration", c.tangentialAccel);
  w.entryReal("tangentialAccelVariance", c.tangentialAccelVariance);
  w.entryReal("particleLifespan", c.life);
  w.entryReal("particleLifespanVariance", c.lifeVariance);
  w.entryReal("startParticleSize", c.startSize);
  w.entryReal("startParticleSizeVariance", c.startSizeVariance);
  w.entryReal("finishParticleSize", c.finishSize);
  w.entryReal("finishParticleSizeVariance", c.finishSizeVariance);
  w.entryReal("sourcePositionVariancex", c.sourceVarianceX);
  w.entryReal("sourcePositionVariancey", c.sourceVarianceY);
  const char* ch[4] = {"Red", "Green", "Blue", "Alpha"};
  // The suffixes in ch fix the component order for all four colour groups; with the defaults, i =
  // 1 writes startColorGreen as 0.6.
  for (int i = 0; i < 4; ++i) w.entryReal(std::string("startColor") + ch[i], c.startColor[i]);
  for (int i = 0; i < 4; ++i)
    w.entryReal(std::string("startColorVariance") + ch[i], c.startColorVariance[i]);
  for (int i = 0; i < 4; ++i) w.entryReal(std::string("finishColor") + ch[i], c.finishColor[i]);
  for (int i = 0; i < 4; ++i)
    w.entryReal(std::string("finishColorVariance") + ch[i], c.finishColorVariance[i]);
  w.entryReal("rotationStart", c.rotationStart);
  w.entryReal("rotationStartVariance", c.rotationStartVariance);
  w.entryReal("rotationEnd", c.rotationEnd);
  w.entryReal("rotationEndVariance", c.rotationEndVariance);
  w.entryReal("maxRadius", c.maxRadius);
  w.entryReal("maxRadiusVariance", c.maxRadiusVariance);
  w.entryReal("minRadius", c.minRadius);
  w.entryReal("minRadiusVariance", c.minRadiusVariance);
  w.entryReal("rotatePerSecond", c.rotatePerSecond);
  w.entryReal("rotatePerSecondVariance", c.rotatePerSecondVariance);
  w.entryInt("blendFuncSource", c.blendSource);
  w.entryInt("blendFuncDestination", c.blendDestination);
  // A rate of 0 is still written; just a negative one leaves the key out.
  if (c.emissionRate >= 0) w.entryReal("emissionRate", c.emissionRate);
  w.entry("textureFileName", c.textureFileName);
  w.endDict();
  out.write(path, w.finish());
}

}  // namespace assetgen
