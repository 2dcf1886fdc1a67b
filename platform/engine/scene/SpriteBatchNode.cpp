// SpriteBatchNode: every sprite below it (children, their sprite children, any z) becomes a quad
// of one backend submission, built straight into the renderer's vertex buffer.
#include "scene/SpriteBatchNode.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "render/TransformMath.h"
#include "scene/Sprite.h"
#include "sprites/Texture2D.h"
#include "sprites/TextureCache.h"

namespace eng {

namespace {
constexpr int kMinQuadChunk = 16;
// Sprites live wherever they were allocated: the walk asks for a sprite's memory this many
// sprites ahead, so that its reads do not wait on memory one sprite at a time.
constexpr std::size_t kPrefetchAhead = 8;

void prefetchSprite(const Node* n) {
    const char* p = reinterpret_cast<const char*>(n);
    for (std::size_t at = 0; at < sizeof(Sprite); at += 64) __builtin_prefetch(p + at);
}
}  // namespace

// Fills the renderer's reserved quads chunk by chunk, asking for more when a chunk runs out.
struct SpriteBatchNode::QuadWriter {
    QuadWriter(Renderer& r, TextureId t, BlendMode m, int firstChunk, float invW, float invH)
        : renderer(r), texture(t), mode(m), chunk(firstChunk), invWidth(invW), invHeight(invH) {}

    Renderer& renderer;
    TextureId texture;
    BlendMode mode;
    int chunk;
    float invWidth, invHeight;
    Vertex* next = nullptr;
    int left = 0;
    int written = 0;
    // Descendants that are not sprites, with the opacity of their parent: drawn after the batch.
    std::vector<std::pair<Node*, unsigned>> strangers;

    inline Vertex* take() {
        if (left == 0) {
            next = renderer.appendQuads(texture, mode, chunk);
            left = chunk;
            chunk *= 2;
        }
        Vertex* v = next;
        next += 4;
        --left;
        ++written;
        return v;
    }
};

SpriteBatchNode* SpriteBatchNode::create(const std::string& textureFile, int capacity) {
    Texture2D* texture = TextureCache::instance().addImage(textureFile);  // logs a failure once
    if (!texture) return nullptr;
    return createWithTexture(texture, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, int capacity) {
    if (!texture) return nullptr;
    auto* b = new SpriteBatchNode();
    if (!b->init()) {
        delete b;
        return nullptr;
    }
    texture->retain();
    b->m_texture = texture;
    b->m_capacity = std::max(1, capacity);
    b->autorelease();
    return b;
}

SpriteBatchNode::~SpriteBatchNode() {
    if (m_texture) m_texture->release();
}

bool SpriteBatchNode::acceptChild(Node* child) const {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        logOnce("SpriteBatchNode: refused a child that is not a sprite");
        return false;
    }
    if (sprite->getTexture() && sprite->getTexture() != m_texture) {
        logOnce("SpriteBatchNode: refused a sprite of another texture");
        return false;
    }
    return true;
}

void SpriteBatchNode::addChild(Node* child) {
    if (!child || !acceptChild(child)) return;
    Node::addChild(child);
}

void SpriteBatchNode::addChild(Node* child, int zOrder) {
    if (!child || !acceptChild(child)) return;
    Node::addChild(child, zOrder);
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    if (!child || !acceptChild(child)) return;
    Node::addChild(child, zOrder, tag);
    const int count = int(getChildrenCount());
    if (count > m_capacity) m_capacity = std::max(count, m_capacity * 2);
}

// The quad of one sprite (bl, br, tl, tr) under parentToPixels, its own transform included.
inline void SpriteBatchNode::writeQuad(const Sprite* s, const AffineTransform& m, unsigned opacity, float invWidth,
                                       float invHeight, Vertex* v) {
    const float w = s->m_contentSize.width, h = s->m_contentSize.height;
    float u0 = s->m_textureRect.getMinX() * invWidth, u1 = s->m_textureRect.getMaxX() * invWidth;
    float v0 = s->m_textureRect.getMinY() * invHeight, v1 = s->m_textureRect.getMaxY() * invHeight;
    if (s->m_flipX) std::swap(u0, u1);
    if (s->m_flipY) std::swap(v0, v1);
    const std::uint8_t r = s->m_color.r, g = s->m_color.g, b = s->m_color.b, a = std::uint8_t(opacity);
    const float ax = m.a * w, bx = m.b * w, cy = m.c * h, dy = m.d * h;
    v[0] = Vertex{m.tx, m.ty, u0, v1, r, g, b, a};
    v[1] = Vertex{m.tx + ax, m.ty + bx, u1, v1, r, g, b, a};
    v[2] = Vertex{m.tx + cy, m.ty + dy, u0, v0, r, g, b, a};
    v[3] = Vertex{m.tx + ax + cy, m.ty + bx + dy, u1, v0, r, g, b, a};
}

void SpriteBatchNode::writeSprite(const Sprite* s, const AffineTransform& parentToPixels, unsigned parentOpacity,
                                  QuadWriter& out) const {
    if (!s->m_visible) return;
    const AffineTransform m = compose(parentToPixels, s->nodeToParentTransform());
    const unsigned opacity = parentOpacity * s->m_opacity / 255u;
    // Most sprites have no children: no list is sorted or walked for them.
    static const std::vector<Node*> none;
    const std::vector<Node*>& children = s->m_children.empty() ? none : s->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) writeNode(children[i], m, opacity, out);

    const float w = s->m_contentSize.width, h = s->m_contentSize.height;
    if (w > 0 && h > 0) {
        if (s->m_texture && s->m_texture != m_texture)
            logOnce("SpriteBatchNode: a sprite of another texture is drawn with the batch's texture");
        writeQuad(s, m, opacity, out.invWidth, out.invHeight, out.take());
    }
    for (; i < children.size(); ++i) writeNode(children[i], m, opacity, out);
}

void SpriteBatchNode::writeNode(const Node* n, const AffineTransform& parentToPixels, unsigned parentOpacity,
                                QuadWriter& out) const {
    if (n->isSprite()) {
        writeSprite(static_cast<const Sprite*>(n), parentToPixels, parentOpacity, out);
        return;
    }
    logOnce("SpriteBatchNode: a descendant that is not a sprite is drawn apart, after the batch");
    out.strangers.emplace_back(const_cast<Node*>(n), parentOpacity);
}

void SpriteBatchNode::visit(const AffineTransform& parentToWorld, std::uint8_t parentOpacity) {
    if (!m_visible) return;
    Renderer& renderer = Renderer::instance();
    renderer.closeRun();
    const AffineTransform toPixels = compose(renderer.getProjection(), compose(parentToWorld, nodeToParentTransform()));
    const unsigned opacity = unsigned(parentOpacity) * m_opacity / 255u;
    QuadWriter out{renderer,
                   m_texture->getId(),
                   blendModeFor(m_blend),
                   std::max(m_capacity, kMinQuadChunk),
                   1.0f / float(m_texture->getPixelsWide()),
                   1.0f / float(m_texture->getPixelsHigh())};
    const std::vector<Node*>& children = getChildren();
    const std::size_t count = children.size();
    for (std::size_t i = 0; i < count && i < kPrefetchAhead; ++i) prefetchSprite(children[i]);
    const float invW = out.invWidth, invH = out.invHeight;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < count) prefetchSprite(children[i + kPrefetchAhead]);
        const Node* n = children[i];
        // The common case in a tight loop: a visible sprite of this texture without children.
        if (n->isSprite()) {
            const auto* s = static_cast<const Sprite*>(n);
            if (!s->m_visible) continue;
            if (s->m_children.empty() && (!s->m_texture || s->m_texture == m_texture)) {
                if (s->m_contentSize.width <= 0 || s->m_contentSize.height <= 0) continue;
                writeQuad(s, compose(toPixels, s->nodeToParentTransform()), opacity * s->m_opacity / 255u, invW, invH,
                          out.take());
                continue;
            }
        }
        // Children are sprites (addChild refuses anything else); the cast is checked once here.
        writeNode(n, toPixels, opacity, out);
    }
    renderer.trimQuads(out.left);
    if (out.written > m_capacity) m_capacity = out.written;
    renderer.closeRun();
    for (auto& [node, opacity] : out.strangers)
        node->visit(node->getParent()->nodeToWorldTransform(), std::uint8_t(opacity));
}

}  // namespace eng
