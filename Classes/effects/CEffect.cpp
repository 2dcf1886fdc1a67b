// Registration of the shared explosion animation.
#include "CEffect.h"

#include <cstdio>

#include "engine/Engine.h"

void CEffect::shareKXExplosion() {
    // The sheet has to be loaded first, because the loop fetches its frames by name.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kExplosionSheet);
    eng::Animation* anim = eng::Animation::create();
    char name[40];
    for (int i = 1; i <= kExplosionFrames; ++i) {
        // Numbers are padded to two digits, so the first is kxexplode02_01.png. All 32 frames last
        // 1.28 s.
        std::snprintf(name, sizeof(name), "kxexplode02_%02d.png", i);
        anim->addSpriteFrameWithName(name);
    }
    anim->setDelayPerUnit(kExplosionDelay);
    eng::AnimationCache::instance().addAnimation(anim, kExplosionName);
}
