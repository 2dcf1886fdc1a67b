// SpriteFrame: a texture rectangle that keeps its texture alive.
#include "sprites/SpriteFrame.h"

#include "sprites/Texture2D.h"

namespace eng {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    auto* f = new SpriteFrame();
    f->m_texture = texture;
    if (texture) texture->retain();
    f->m_rect = rect;
    f->autorelease();
    return f;
}

SpriteFrame::~SpriteFrame() {
    if (m_texture) m_texture->release();
}

}  // namespace eng
