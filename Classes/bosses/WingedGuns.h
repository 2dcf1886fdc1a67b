// WingedGuns: the guns the winged boss and its wings share: the aim led along the player's last
// move, the timers of their periodic shots, and single bullets and missiles fired from a point.
#pragma once

#include "engine/Engine.h"

namespace WingedGuns {

// The lead of an aim kind 1..kinds: 4, 8, 12, 24 and 32 move vectors; any other kind leads by 5.
float leadOfKind(int kind, int kinds);
// Unit vector from 'from' to the player's position plus lead times his last move; (1, 0) without
// a player.
eng::Vec2 toLedPlayer(const eng::Vec2& from, float lead);
// Adds dt to the timer; once it passes the period the timer returns to 0 and the shot is due.
bool shotDue(float& timer, float dt, float period);
// count boss bullets (kind 1) of the pattern from the point along the direction.
void fireBullets(int pattern, int count, const eng::Vec2& from, const eng::Vec2& dir);
// One boss bullet of the pattern from the point along the angle in radians.
void fireAlongAngle(int pattern, const eng::Vec2& from, double radians);
// One missile of the type (owner kind 1) from the second missile manager, from the point along
// the direction.
void launchMissile(int type, const eng::Vec2& from, const eng::Vec2& dir);

}  // namespace WingedGuns
