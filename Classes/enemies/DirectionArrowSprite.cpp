// DirectionArrowSprite: creation and re-attachment of a unit's off-screen arrow.
#include "DirectionArrowSprite.h"

// The arrow is the unit's own pointer, filled on first use; later calls ignore frame and scale.
eng::Sprite* attachDirectionArrow(eng::Node& unit, eng::Sprite*& arrow, const char* frame, float scale, int zOrder,
                                  int tag) {
    if (!arrow) {
        arrow = eng::Sprite::createWithSpriteFrameName(frame);
        if (!arrow) return nullptr;
        // This reference keeps the arrow alive while it is detached from the unit.
        arrow->retain();
        arrow->setScale(scale);
    }
    if (!arrow->getParent()) unit.addChild(arrow, zOrder, tag);
    return arrow;
}
