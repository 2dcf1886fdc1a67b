// A sprite: a textured rectangle from a frame, a frame name or an image file. Its content size is
// the frame's full size. Inside a batch node it is drawn by the batch in the batch's one submission.
#pragma once

#include <string>

#include "render/Renderer.h"
#include "scene/Node.h"

namespace eng {

class SpriteBatchNode;
class SpriteFrame;
class Texture2D;

// On a cache line of its own start: a batch reads the same two lines of every sprite (the node's
// transform and colour, the sprite's first fields).
class alignas(64) Sprite : public Node {
public:
    static Sprite* create();
    // nullptr (logged once) when the file, frame or texture is missing.
    static Sprite* create(const std::string& imageFile);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithFile(const std::string& imageFile);

    // Shows another frame (same texture when batched). The name form logs once for an unknown name.
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    SpriteFrame* getSpriteFrame() const { return m_frame; }
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    // The drawn part of the texture in texture pixels (origin top-left); sets the content size.
    virtual void setTextureRect(const Rect& rect);
    // Sprites keep their content size with their rectangle; a subclass changes it through here.
    void setContentSize(const Size& s) final;
    void setVisible(bool visible) final;
    const Rect& getTextureRect() const { return m_textureRect; }
    Texture2D* getTexture() const { return m_texture; }
    void setTexture(Texture2D* texture);

    void setFlipX(bool flip) {
        m_flipX = flip;
        updateBatchCoords();
    }
    void setFlipY(bool flip) {
        m_flipY = flip;
        updateBatchCoords();
    }
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }
    void setBlendFunc(const BlendFunc& f) { m_blend = f; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    // The batch node this sprite (or its sprite ancestor) is drawn by, if any.
    SpriteBatchNode* getBatchNode() const;

    void draw(const AffineTransform& nodeToWorld, std::uint8_t opacity) override;

protected:
    void childWasAdded(Node* child) override;
    Sprite();
    // Appends this sprite's quad to the renderer (used by draw and by batch nodes).
    void emitQuad(const AffineTransform& nodeToWorld, std::uint8_t opacity) const;
    friend class SpriteBatchNode;

private:
    // Recomputes the batch texture coordinates from the rectangle, the texture and the flips.
    void updateBatchCoords();

    // What a batch reads of a sprite comes first, next to the node's own fields.
    // Why a batch cannot take the sprite for a plain quad: it may have children (set when one is
    // added, cleared by a batch that finds none), it has no area, its texture is not its batch's
    // (none, or another: kept when the texture changes and when a batch takes the sprite), or it is
    // hidden. Zero for most sprites, so that the batch's walk tells them with one test, without
    // reading the list of children, the texture or the visibility.
    enum : std::uint8_t { kMayHaveChildren = 1, kNoArea = 2, kOtherTexture = 4, kHidden = 8 };
    mutable std::uint8_t m_notPlainQuad = kNoArea | kOtherTexture;
    void noteBatchTexture(const Texture2D* batchTexture) {
        const bool other = !m_texture || m_texture != batchTexture;
        m_notPlainQuad = std::uint8_t((m_notPlainQuad & ~kOtherTexture) | (other ? kOtherTexture : 0));
    }
    Texture2D* m_texture = nullptr;
    // The quad's texture coordinates (flips applied) as a batch of this texture writes them, kept
    // with the rectangle: the batch's walk reads four floats in place of the rectangle, the
    // texture's size and the flips. Only used while m_texture is set.
    float m_batchU0 = 0, m_batchV0 = 0, m_batchU1 = 0, m_batchV1 = 0;
    SpriteFrame* m_frame = nullptr;
    Rect m_textureRect;
    bool m_flipX = false;
    bool m_flipY = false;
    BlendFunc m_blend;

protected:
    bool m_opaqueFrame = false;  // the shown frame has no pixel with alpha below 255
};

}  // namespace eng
