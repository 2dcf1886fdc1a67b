// BossAnimation: the frame animations of the boss family (numbered frames of one name pattern,
// forwards or backwards, with an optional closing frame) and the animated parts on a boss body,
// so every boss builds its pictures' motion the same way.
#pragma once

#include "engine/Engine.h"

namespace BossAnimation {

// The frames format % first .. format % last, counting down when last is below first, then the
// rest frame if one is given; delay seconds a frame.
eng::Animation* frames(const char* format, int first, int last, float delay, const char* rest = nullptr);
// A sprite of the frame on the body at (half the body's content width, y), z-order 2, playing the
// animation for ever; nullptr when the frame is missing.
eng::Sprite* addBodyPart(eng::Sprite* body, const char* frame, float y, eng::Animation* animation);

}  // namespace BossAnimation
