// WingedFlight: the flight the winged boss and its wings share: seeking a target and stopping
// inside a radius, orbiting it, and circling the player with the two combined and a flight.
#pragma once

#include "engine/Engine.h"

class BoidBossCRoleSprite;

namespace WingedFlight {

// The sense of an orbit: the winged boss keeps the sense it already turns in; each wing has its own,
// so the two wings circle the player in opposite senses.
enum class Orbit { FollowMotion, Anticlockwise, Clockwise };

// Farther than r from the target: the velocity gains w towards it, up to the maximum speed. Within
// r: it brakes by w (a fiftieth of that on the acceleration) and stops once its speed is w + 0.1
// or less. Nothing when the target is where the flier is.
void seekAndStop(BoidBossCRoleSprite& flier, const eng::Vec2& target, float r, float w);
// Within r - 30 of the target: the boss flight away from it only. Farther: the velocity becomes
// the orbit's tangent times w plus a quarter-unit pull inwards, at most four times the maximum speed.
void moveCircle(BoidBossCRoleSprite& flier, const eng::Vec2& target, float r, float w, Orbit sense);
// Circles the player at half the window width less 30: seeks him once circleTimer passes 0.5 s,
// orbits (and restarts circleTimer) inside the radius, and flees inside it less 10.
void seekAndCircle(BoidBossCRoleSprite& flier, float& circleTimer, Orbit sense);

}  // namespace WingedFlight
