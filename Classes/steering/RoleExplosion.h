// The explosion both role families play when they die: "kxExplosion" on a fresh sprite at the
// role's position, then a call of the role's destroy with that sprite.
#pragma once

#include <functional>

#include "engine/Engine.h"

// Adds the explosion sprite to 'roleLayer' at 'at' and runs the animation, then 'onEnd' with the
// sprite. Returns the sprite, or nullptr when its frame is missing; then 'onEnd' still runs, with
// the role layer, once the animation's time has passed, so a role always reaches its destroy.
eng::Sprite* playRoleExplosion(eng::Node* roleLayer, const eng::Vec2& at, std::function<void(eng::Node*)> onEnd,
                               eng::Ref* keepAlive);
