// BossAnimation: numbered-frame animations and the animated body parts of the bosses.
#include "BossAnimation.h"

#include <cstdio>

namespace BossAnimation {

namespace {
constexpr int kZBodyParts = 2;
}  // namespace

eng::Animation* frames(const char* format, int first, int last, float delay, const char* rest) {
    eng::Animation* animation = eng::Animation::create();
    char name[48];
    const int step = first <= last ? 1 : -1;
    // The loop has no end condition because it may run either way; the break after adding a frame
    // includes both ends. From 3 to 1 it adds 3, 2, 1, and equal ends add one frame.
    for (int i = first;; i += step) {
        std::snprintf(name, sizeof name, format, i);
        animation->addSpriteFrameWithName(name);
        if (i == last) break;
    }
    if (rest) animation->addSpriteFrameWithName(rest);
    animation->setDelayPerUnit(delay);
    return animation;
}

eng::Sprite* addBodyPart(eng::Sprite* body, const char* frame, float y, eng::Animation* animation) {
    eng::Sprite* part = eng::Sprite::createWithSpriteFrameName(frame);
    // Callers must be ready for nullptr: without the frame, nothing is attached to the body and
    // the animation is not started.
    if (!part) return nullptr;
    part->setPosition(body->getContentSize().width * 0.5f, y);
    body->addChild(part, kZBodyParts);
    part->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
    return part;
}

}  // namespace BossAnimation
