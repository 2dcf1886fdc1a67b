// A sprite frame: a rectangle of a texture (pixels, origin top-left) with its original size.
#pragma once

#include "base/Ref.h"
#include "math/Geometry.h"

namespace eng {

class Texture2D;

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return m_texture; }
    const Rect& getRect() const { return m_rect; }
    const Size& getOriginalSize() const { return m_rect.size; }
    // Every pixel of the rectangle has alpha 255 (known when the sheet's pixels were at hand).
    bool isOpaque() const { return m_opaque; }
    void setOpaque(bool opaque) { m_opaque = opaque; }

private:
    SpriteFrame() = default;
    Texture2D* m_texture = nullptr;
    Rect m_rect;
    bool m_opaque = false;
};

}  // namespace eng
