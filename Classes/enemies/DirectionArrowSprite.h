// DirectionArrowSprite: the off-screen arrow the bosses, turrets and elites make on first use and
// keep on themselves, so every unit that points the player at it holds its arrow the same way.
#pragma once

#include "engine/Engine.h"

// Makes 'arrow' from the frame at the scale on first use (held by the unit) and adds it to the unit
// with the z-order and tag whenever it has no parent. nullptr while the frame is missing.
eng::Sprite* attachDirectionArrow(eng::Node& unit, eng::Sprite*& arrow, const char* frame, float scale, int zOrder,
                                  int tag = eng::kNodeTagInvalid);
