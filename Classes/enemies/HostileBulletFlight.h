// HostileBulletFlight: the frame test the boss bullets and the enemy bullets share: a bullet
// that meets the player is spent on him (his shield takes it without damage), and one that
// meets a blocking laser wall is stopped there.
#pragma once

#include "engine/Engine.h"

// Hides the bullet's sprite when its box meets the player's collide box, hurting an unshielded
// player by the damage, or else when it meets a blocking laser wall. For a bullet still visible.
void strikePlayerOrWall(eng::Sprite& bullet, const eng::Rect& box, int damage);
