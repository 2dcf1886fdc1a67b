// Sprite: a frame or image drawn as one quad. Content size is the texture rectangle's size; the
// quad goes to the renderer (or, inside a batch node, into the batch's single submission).
#include "scene/Sprite.h"

#include <utility>

#include "base/Log.h"
#include "scene/SpriteBatchNode.h"
#include "sprites/SpriteFrame.h"
#include "sprites/SpriteFrameCache.h"
#include "sprites/Texture2D.h"
#include "sprites/TextureCache.h"

namespace eng {

namespace {
// Takes over a newly made sprite. Success hands the creator's reference to the autorelease pool,
// so a caller that wants to keep the sprite must retain it. A failed init deletes it, and the
// destructor releases whatever init had already retained.
template <class Init>
Sprite* makeSprite(Sprite* s, Init init) {
    if (init(s)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}
}  // namespace

Sprite::Sprite() {
    m_anchorPoint = Vec2(0.5f, 0.5f);
    // SpriteBatchNode casts statically to Sprite on the strength of isSprite(), so this flag must
    // be true only for real Sprites.
    m_isSprite = true;
}

Sprite::~Sprite() {
    if (m_frame) m_frame->release();
    if (m_texture) m_texture->release();
}

Sprite* Sprite::create() {
    return makeSprite(new Sprite(), [](Sprite* s) { return s->init(); });
}
Sprite* Sprite::create(const std::string& imageFile) {
    return makeSprite(new Sprite(), [&](Sprite* s) { return s->initWithFile(imageFile); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return makeSprite(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeSprite(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) return nullptr;
    return makeSprite(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

// The empty rectangle gives the sprite no area, so it draws nothing until it is given a size.
bool Sprite::init() { return initWithTexture(nullptr, Rect::ZERO); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    if (!initWithTexture(frame->getTexture(), frame->getRect())) return false;
    // Retained before the old frame is released, so that initialising again with the same frame
    // cannot destroy it in between.
    frame->retain();
    if (m_frame) m_frame->release();
    m_frame = frame;
    // Has to follow initWithTexture, whose setTextureRect clears the flag.
    m_opaqueFrame = frame->isOpaque();
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    return initWithSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(frameName));
}

bool Sprite::initWithFile(const std::string& imageFile) {
    Texture2D* texture = TextureCache::instance().addImage(imageFile);  // logs a failure once
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

// A null frame leaves the sprite showing what it showed before.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame->retain();
    if (m_frame) m_frame->release();
    m_frame = frame;
    if (frame->getTexture() != m_texture) {
        // This only logs: the texture still changes below, and the batch goes on drawing the
        // sprite with its own texture.
        if (m_texture && getBatchNode())
            logOnce("Sprite: a batched sprite was given a frame of another texture");
        setTexture(frame->getTexture());
    }
    // Comes after the texture change, so that the final coordinates pair the new rectangle with
    // the new texture's size.
    setTextureRect(frame->getRect());
    m_opaqueFrame = frame->isOpaque();
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(frameName));
}

// Compares what is shown, not the frame pointer: another frame object with the same texture and
// rectangle also counts.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == m_texture && frame->getRect() == m_textureRect;
}

void Sprite::setTextureRect(const Rect& rect) {
    m_textureRect = rect;
    m_opaqueFrame = false;  // a frame says otherwise after setting its rectangle
    updateBatchCoords();
    setContentSize(rect.size);
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == m_texture) return;
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
    updateBatchCoords();
    // Only a direct parent matters here, because the batch reads this flag for its direct children
    // alone. Outside a batch the texture is compared with itself, so only a missing texture sets
    // the flag.
    auto* batch = dynamic_cast<SpriteBatchNode*>(m_parent);
    noteBatchTexture(batch ? batch->getTexture() : m_texture);
}

void Sprite::updateBatchCoords() {
    if (!m_texture) return;
    // The batch's arithmetic: rectangle edges times the inverse of the texture's size.
    const float invWidth = 1.0f / float(m_texture->getPixelsWide());
    const float invHeight = 1.0f / float(m_texture->getPixelsHigh());
    float u0 = m_textureRect.getMinX() * invWidth, u1 = m_textureRect.getMaxX() * invWidth;
    float v0 = m_textureRect.getMinY() * invHeight, v1 = m_textureRect.getMaxY() * invHeight;
    // For a texture 256 pixels wide and a rectangle from x 64 to 128, u0 is 0.25 and u1 is 0.5;
    // flipping swaps them to 0.5 and 0.25.
    if (m_flipX) std::swap(u0, u1);
    if (m_flipY) std::swap(v0, v1);
    m_batchU0 = u0;
    m_batchV0 = v0;
    m_batchU1 = u1;
    m_batchV1 = v1;
}

void Sprite::setContentSize(const Size& s) {
    Node::setContentSize(s);
    const bool noArea = s.width <= 0 || s.height <= 0;
    // Replaces one bit and keeps the others: the initial 6 (kNoArea and kOtherTexture) becomes 4
    // once the size is positive.
    m_notPlainQuad = std::uint8_t((m_notPlainQuad & ~kNoArea) | (noArea ? kNoArea : 0));
}

void Sprite::setVisible(bool visible) {
    Node::setVisible(visible);
    // The batch's group test reads this byte and not m_visible, so the two must change together.
    m_notPlainQuad = std::uint8_t((m_notPlainQuad & ~kHidden) | (visible ? 0 : kHidden));
}

void Sprite::childWasAdded(Node* child) {
    // Removing children does not clear the bit here; a stale one only sends the sprite through
    // writeSprite, which clears it when it finds no children.
    m_notPlainQuad |= kMayHaveChildren;
    Node::childWasAdded(child);
}

// Climbs through sprite ancestors only. A sprite under a plain node inside a batch gets nullptr,
// as the batch draws such a node apart.
SpriteBatchNode* Sprite::getBatchNode() const {
    for (Node* p = m_parent; p; p = p->getParent()) {
        if (auto* batch = dynamic_cast<SpriteBatchNode*>(p)) return batch;
        if (!dynamic_cast<Sprite*>(p)) return nullptr;
    }
    return nullptr;
}

void Sprite::draw(const AffineTransform& nodeToWorld, std::uint8_t opacity) { emitQuad(nodeToWorld, opacity); }

void Sprite::emitQuad(const AffineTransform& nodeToWorld, std::uint8_t opacity) const {
    const float w = m_contentSize.width, h = m_contentSize.height;
    if (w <= 0 || h <= 0) return;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (m_texture) {
        // Divides directly, where updateBatchCoords multiplies by an inverse, so the two results
        // may differ in the last bit.
        const float tw = float(m_texture->getPixelsWide()), th = float(m_texture->getPixelsHigh());
        u0 = m_textureRect.getMinX() / tw;
        u1 = m_textureRect.getMaxX() / tw;
        v0 = m_textureRect.getMinY() / th;
        v1 = m_textureRect.getMaxY() / th;
    }
    if (m_flipX) std::swap(u0, u1);
    if (m_flipY) std::swap(v0, v1);
    const Vec2 corners[4] = {nodeToWorld.apply(Vec2(0, 0)), nodeToWorld.apply(Vec2(w, 0)),
                             nodeToWorld.apply(Vec2(0, h)), nodeToWorld.apply(Vec2(w, h))};
    // Straight-alpha "over" of opaque pixels at full opacity is a plain copy, which costs far less
    // and lets the renderer skip whatever the copy covers.
    BlendMode mode = blendModeFor(m_blend);
    // An opaque frame qualifies even when its texture has transparent pixels elsewhere. At opacity
    // 254 the quad must still blend.
    if (mode == BlendMode::Normal && opacity == 255 && (m_opaqueFrame || (m_texture && m_texture->isOpaque())))
        mode = BlendMode::None;
    Renderer::instance().addQuad(m_texture ? m_texture->getId() : 0, mode, corners, u0, v0, u1, v1,
                                 Color4B(m_color.r, m_color.g, m_color.b, opacity));
}

}  // namespace eng
