// BossTurretCarrier: what the turret boss and the laser-wall boss do alike with the born turrets
// they carry (finding one by its child tag, mounting, dropping the dead ones), and the slow chase
// down to the stop distance and the smoothed facing they share, so both keep one set of rules.
#pragma once

#include "engine/Engine.h"

class BoidBossCRoleSprite;
class KXTurretSprite;

namespace BossTurretCarrier {

// Child tags and draw order of a carried turret: its sprite in the carrier's batch, itself on the
// carrier, both under the same tag.
constexpr int kZTurret = 1;
constexpr const char* kTurretTexture = "VQSpriteSheet/elites.pvr.ccz";
constexpr int kTurretBatchCapacity = 29;

// The carried turret under the child tag, or nullptr.
KXTurretSprite* turretAt(const eng::Node& carrier, int tag);
// A turret exists under the tag and is not dead.
bool hasLivingTurret(const eng::Node& carrier, int tag);
// A born turret of the type, level and born value at the carrier's body, mounted under the tag;
// nothing when it cannot be made.
void mountTurret(BoidBossCRoleSprite& carrier, eng::SpriteBatchNode& batch, int tag, int type, int level,
                 int variant);
// Removes the dead turrets of the tags first..last from the batch and the carrier, with cleanup.
void removeDeadTurrets(eng::Node& carrier, eng::SpriteBatchNode& batch, int first, int last);
// Farther than the stop distance from the player: straight at him at the maximum speed; nearer,
// the braking of the boss steering with the weight.
void chaseToStopDistance(BoidBossCRoleSprite& carrier, float brakeWeight);
// The smoothed facing of both carriers: while the squared speed is above 1, a velocity bearing
// beyond +-0.4 is approached by 0.4 a frame from below (above), or taken at once from the other
// side; bearings within +-0.4 leave the heading as it is.
float smoothedHeading(float heading, const eng::Vec2& velocity);

}  // namespace BossTurretCarrier
