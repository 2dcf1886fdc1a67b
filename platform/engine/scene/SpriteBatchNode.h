// A batch node: draws all its sprite descendants (which must use its texture) in one submission.
// The capacity is a hint; it grows on demand.
#pragma once

#include <string>

#include "render/Renderer.h"
#include "scene/Node.h"

namespace eng {

class Sprite;
class Texture2D;

class SpriteBatchNode : public Node {
public:
    // nullptr (logged once) when the texture cannot be loaded.
    static SpriteBatchNode* create(const std::string& textureFile, int capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, int capacity = 29);
    ~SpriteBatchNode() override;

    Texture2D* getTexture() const { return m_texture; }
    int getCapacity() const { return m_capacity; }
    void setBlendFunc(const BlendFunc& f) { m_blend = f; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    // Only sprites of the batch's texture are accepted; anything else is refused with a log line.
    void addChild(Node* child) override;
    void addChild(Node* child, int zOrder) override;
    void addChild(Node* child, int zOrder, int tag) override;

    void visit(const AffineTransform& parentToWorld, std::uint8_t parentOpacity) override;

private:
    SpriteBatchNode() = default;
    bool acceptChild(Node* child) const;
    struct QuadWriter;
    void writeNode(const Node* n, const AffineTransform& parentToPixels, unsigned parentOpacity,
                   QuadWriter& out) const;
    void writeSprite(const Sprite* s, const AffineTransform& parentToPixels, unsigned parentOpacity,
                     QuadWriter& out) const;
    template <bool kAxisAligned, bool kFullOpacity>
    void writeChildren(const AffineTransform& toPixels, unsigned opacity, QuadWriter& out) const;
    template <bool kAxisAligned, bool kFullOpacity, class Lanes>
    static Node* const* writeLeavesIn(Node* const* at, Node* const* end, const Texture2D* texture,
                                      const AffineTransform& toPixels, unsigned opacity, Vertex*& nextQuad);
    template <bool kAxisAligned, bool kFullOpacity>
    static Node* const* writeLeaves(Node* const* at, Node* const* end, const Texture2D* texture,
                                    const AffineTransform& toPixels, unsigned opacity, Vertex*& nextQuad);
    template <bool kAxisAligned, bool kFullOpacity>
    static Node* const* writeLeavesWide(Node* const* at, Node* const* end, const Texture2D* texture,
                                        const AffineTransform& toPixels, unsigned opacity, Vertex*& nextQuad);
    static void prefetchLeaf(const Node* n);
    static void writeQuad(const Sprite* s, const AffineTransform& spriteToPixels, unsigned opacity, float invWidth,
                          float invHeight, Vertex* v);

    Texture2D* m_texture = nullptr;
    int m_capacity = 29;
    BlendFunc m_blend;
};

}  // namespace eng
