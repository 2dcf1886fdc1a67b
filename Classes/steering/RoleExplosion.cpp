// Shared explosion of the role bases.
#include "RoleExplosion.h"

#include "CEffect.h"
#include "VQGameOptions.h"

namespace {
// Runs a two-part sequence, the animation and then the callback, so the end of the explosion is
// reported through onEnd alone. A missing animation is replaced by a delay of the nominal length,
// which keeps the callback's timing.
constexpr const char* kExplosionFirstFrame = "kxexplode02_01.png";
}

eng::Sprite* playRoleExplosion(eng::Node* roleLayer, const eng::Vec2& at, std::function<void(eng::Node*)> onEnd,
                               eng::Ref* keepAlive) {
    eng::Animation* anim = eng::AnimationCache::instance().getAnimation(CEffect::kExplosionName);
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(kExplosionFirstFrame);
    if (!sprite) {
        const float wait = anim ? anim->getDuration() : CEffect::kExplosionFrames * CEffect::kExplosionDelay;
        // With no sprite to carry the sequence, the role layer runs it, so onEnd must accept
        // either node.
        roleLayer->runAction(eng::Sequence::create(eng::DelayTime::create(wait),
                                                   eng::CallFuncN::create(std::move(onEnd), keepAlive)));
        return nullptr;
    }
    roleLayer->addChild(sprite);
    sprite->setPosition(at);
    // The cast gives both branches of the conditional one common pointer type.
    eng::FiniteTimeAction* play = anim ? static_cast<eng::FiniteTimeAction*>(eng::Animate::create(anim))
                                       : eng::DelayTime::create(CEffect::kExplosionFrames * CEffect::kExplosionDelay);
    sprite->runAction(eng::Sequence::create(play, eng::CallFuncN::create(std::move(onEnd), keepAlive)));
    // The duration comes from whichever action was chosen, so it also fits the fallback delay.
    VQGameOptions::styleFlash(sprite, play->getDuration());
    return sprite;
}
