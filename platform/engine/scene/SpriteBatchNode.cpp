// SpriteBatchNode: every sprite below it (children, their sprite children, any z) becomes a quad
// of one backend submission, built straight into the renderer's vertex buffer.
#include "scene/SpriteBatchNode.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>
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
constexpr std::size_t kPrefetchAhead = 16;

}  // namespace

// Asks for the two lines of a sprite the walk reads: the node's transform, colour and opacity, and
// the sprite's own first fields (what it is to a batch, its texture coordinates).
inline void SpriteBatchNode::prefetchLeaf(const Node* n) {
    const auto* s = static_cast<const Sprite*>(n);
    __builtin_prefetch(&s->m_position);
    __builtin_prefetch(&s->m_batchV1);
}

// Fills the renderer's reserved quads, asking for more when they run out. The quads of one batch
// are one run, so that what is reserved later follows what was reserved before: the unfilled
// quads stay in front of a new reservation even when the renderer's storage moves.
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

    // At least 'quads' reserved and unfilled.
    void ensure(int quads) {
        if (left >= quads) return;
        const int more = std::max(quads - left, chunk);
        next = renderer.appendQuads(texture, mode, more) - std::size_t(left) * 4;
        left += more;
        chunk *= 2;
    }
    inline Vertex* take() {
        ensure(1);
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
    if (!child->isSprite()) {
        logOnce("SpriteBatchNode: refused a child that is not a sprite");
        return false;
    }
    const auto* sprite = static_cast<const Sprite*>(child);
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
    if (child->getParent() == this) static_cast<Sprite*>(child)->noteBatchTexture(m_texture);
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
    const bool leaf = s->getChildrenCount() == 0;
    if (leaf) s->m_notPlainQuad &= std::uint8_t(~Sprite::kMayHaveChildren);  // a leaf again from the next frame on
    const std::vector<Node*>& children = leaf ? none : s->getChildren();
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

namespace {

// Four floats in one register where the machine has them. Each lane rounds as the scalar
// arithmetic does, and the steps below are those of compose(toPixels, nodeToParentTransform())
// and the corners after it, in the same order: the quads are the same values. (Without rotation
// in toPixels its zero terms are left out, which can only turn a zero's sign.)
typedef float Float4 __attribute__((vector_size(16)));

template <int A, int B, int C, int D>
inline Float4 pick(Float4 x, Float4 y) {
    return __builtin_shufflevector(x, y, A, B, C, D);
}

// The batch's transform to pixels spread over lanes: for one sprite, a b c d as [a b a b] and
// [c d c d] (or [a d a d] alone when it has no rotation), tx ty as [tx ty tx ty]; for four
// sprites, each value in every lane.
template <bool kAxisAligned>
struct LaneTransform {
    Float4 lin0, lin1, t;
    Float4 a, b, c, d, tx, ty;
    explicit LaneTransform(const AffineTransform& m)
        : lin0(kAxisAligned ? Float4{m.a, m.d, m.a, m.d} : Float4{m.a, m.b, m.a, m.b}),
          lin1(Float4{m.c, m.d, m.c, m.d}),
          t(Float4{m.tx, m.ty, m.tx, m.ty}),
          a(Float4{m.a, m.a, m.a, m.a}),
          b(Float4{m.b, m.b, m.b, m.b}),
          c(Float4{m.c, m.c, m.c, m.c}),
          d(Float4{m.d, m.d, m.d, m.d}),
          tx(Float4{m.tx, m.tx, m.tx, m.tx}),
          ty(Float4{m.ty, m.ty, m.ty, m.ty}) {}
};

// Rows to columns: four rows of four lanes become four columns.
inline void transpose(Float4& r0, Float4& r1, Float4& r2, Float4& r3) {
    const Float4 t0 = pick<0, 4, 1, 5>(r0, r1), t1 = pick<2, 6, 3, 7>(r0, r1);
    const Float4 t2 = pick<0, 4, 1, 5>(r2, r3), t3 = pick<2, 6, 3, 7>(r2, r3);
    r0 = pick<0, 1, 4, 5>(t0, t2);
    r1 = pick<2, 3, 6, 7>(t0, t2);
    r2 = pick<0, 1, 4, 5>(t1, t3);
    r3 = pick<2, 3, 6, 7>(t1, t3);
}

// Sixteen bytes of a sprite from one of its fields on.
inline Float4 load4(const Sprite* s, std::size_t offset) {
    Float4 v;
    std::memcpy(&v, reinterpret_cast<const char*>(s) + offset, sizeof v);
    return v;
}

}  // namespace

// Plain leaves from 'at' on, each made its quad at 'next', until the first child that is not one
// (returned; 'end' when there is none). A plain leaf is a visible sprite of the batch's texture
// without children, with an area. Specialised on whether the batch's transform to pixels is free of
// rotation (the projection and unrotated parents are) and whether it is drawn at full opacity, so
// that the loop carries neither test; kept apart from the calls of the long way, so that what it
// holds across sprites stays in registers.
template <bool kAxisAligned, bool kFullOpacity, class Lanes>
__attribute__((noinline)) Node* const* SpriteBatchNode::writeLeaves(Node* const* at, Node* const* end,
                                                                    const Texture2D* texture, Lanes m,
                                                                    unsigned opacity, Vertex*& nextQuad) {
    // The opacity and the colour that follows it are read as one word.
    static_assert(std::endian::native == std::endian::little, "the colour word is read in little-endian order");
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(offsetof(Sprite, m_color) == offsetof(Sprite, m_opacity) + 1 && sizeof(Color3B) == 3,
                  "opacity, then r g b");
#pragma GCC diagnostic pop
    static_assert(sizeof(Vertex) == 20 && offsetof(Vertex, r) == 16, "x y u v, then r g b a");
    const Float4 negateSecond = {1.0f, -1.0f, 1.0f, 1.0f};
    Vertex* next = nextQuad;

    auto textureCoordinates = [](const Sprite* s) __attribute__((always_inline)) {
        return Float4{s->m_batchU0, s->m_batchV0, s->m_batchU1, s->m_batchV1};
    };
    // The quad's corners [x y u v] each given the sprite's colour, at the next quad.
    auto put = [&](const Sprite* s, const Float4 (&corners)[4]) __attribute__((always_inline)) {
        std::uint32_t colour;  // opacity r g b
        std::memcpy(&colour, &s->m_opacity, sizeof colour);
        std::uint32_t rgba = std::rotr(colour, 8);
        if constexpr (!kFullOpacity) rgba = (colour >> 8) | (opacity * s->m_opacity / 255u) << 24;
        Vertex* v = next;
        next += 4;
        for (int k = 0; k < 4; ++k) {
            std::memcpy(static_cast<void*>(&v[k]), &corners[k], sizeof(Float4));
            std::memcpy(&v[k].r, &rgba, sizeof rgba);
        }
    };
    // A quad around its corners [bl br] and [tl tr].
    auto emit = [&](const Sprite* s, Float4 bottom, Float4 top) __attribute__((always_inline)) {
        const Float4 uv = textureCoordinates(s);
        const Float4 corners[4] = {pick<0, 1, 4, 7>(bottom, uv), pick<2, 3, 6, 7>(bottom, uv),
                                   pick<0, 1, 4, 5>(top, uv), pick<2, 3, 6, 5>(top, uv)};
        put(s, corners);
    };
    // The same with the corners' (x, y) in lanes L and L + 1 of four registers.
    auto emitPairs = [&](auto lane, const Sprite* s, Float4 bl, Float4 br, Float4 tl, Float4 tr)
                         __attribute__((always_inline)) {
        constexpr int L = decltype(lane)::value;
        const Float4 uv = textureCoordinates(s);
        const Float4 corners[4] = {pick<L, L + 1, 4, 7>(bl, uv), pick<L, L + 1, 6, 7>(br, uv),
                                   pick<L, L + 1, 4, 5>(tl, uv), pick<L, L + 1, 6, 5>(tr, uv)};
        put(s, corners);
    };

    // One plain leaf, its values spread over the lanes.
    auto single = [&](const Sprite* s) __attribute__((always_inline)) {
        const float w = s->m_contentSize.width, h = s->m_contentSize.height;

        // Node to parent: [a b c d] = [cos -sin sin cos] * [sx sx sy sy], t = p - (a ax + c ay, b ax + d ay).
        const Float4 size = {w, w, h, h};
        const Float4 anchor =
            Float4{s->m_anchorPoint.x, s->m_anchorPoint.x, s->m_anchorPoint.y, s->m_anchorPoint.y} * size;
        Float4 position = {s->m_position.x, s->m_position.y, s->m_position.x, s->m_position.y};
        if (s->m_ignoreAnchorForPosition) position += pick<0, 2, 0, 2>(anchor, anchor);
        const Float4 rotation =
            Float4{s->m_rotationCos, s->m_rotationSin, s->m_rotationSin, s->m_rotationCos} * negateSecond;
        const Float4 local = rotation * Float4{s->m_scaleX, s->m_scaleX, s->m_scaleY, s->m_scaleY};
        const Float4 lever = local * anchor;  // [a ax, b ax, c ay, d ay]
        const Float4 localT = position - (lever + pick<2, 3, 0, 1>(lever, lever));

        // To pixels: [a b c d] and t of compose(toPixels, local).
        Float4 lin, t;
        if constexpr (kAxisAligned) {
            lin = m.lin0 * local;
            t = m.lin0 * localT + m.t;
        } else {
            lin = m.lin0 * pick<0, 0, 2, 2>(local, local) + m.lin1 * pick<1, 1, 3, 3>(local, local);
            t = m.lin0 * pick<0, 0, 0, 0>(localT, localT) + m.lin1 * pick<1, 1, 1, 1>(localT, localT) + m.t;
        }
        // Corners bl, br, tl, tr: t, t + (a w, b w), t + (c h, d h), t + (a w, b w) + (c h, d h).
        const Float4 edges = lin * size;  // [a w, b w, c h, d h]
        const Float4 origin = pick<0, 1, 0, 1>(t, t);
        const Float4 bottom = pick<0, 1, 4, 5>(origin, origin + pick<0, 1, 0, 1>(edges, edges));
        const Float4 top = bottom + pick<2, 3, 2, 3>(edges, edges);
        emit(s, bottom, top);
    };

    // Four plain leaves that place their anchor, a sprite in each lane: the operations of single,
    // without shuffles between them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    constexpr std::size_t kPlace = offsetof(Sprite, m_position), kSize = offsetof(Sprite, m_contentSize),
                          kTurn = offsetof(Sprite, m_rotationCos);
    static_assert(offsetof(Sprite, m_anchorPoint) == kPlace + 8 && kSize + 16 <= sizeof(Sprite) &&
                      offsetof(Sprite, m_rotationSin) == kTurn + 4 && offsetof(Sprite, m_scaleX) == kTurn + 8 &&
                      offsetof(Sprite, m_scaleY) == kTurn + 12,
                  "x y anchor, w h, cos sin sx sy");
#pragma GCC diagnostic pop
    auto four = [&](const Sprite* const* g) __attribute__((always_inline)) {
        Float4 x = load4(g[0], kPlace), y = load4(g[1], kPlace), ax = load4(g[2], kPlace), ay = load4(g[3], kPlace);
        transpose(x, y, ax, ay);
        Float4 w = load4(g[0], kSize), h = load4(g[1], kSize), w2 = load4(g[2], kSize), h2 = load4(g[3], kSize);
        transpose(w, h, w2, h2);
        Float4 cos = load4(g[0], kTurn), sin = load4(g[1], kTurn), sx = load4(g[2], kTurn), sy = load4(g[3], kTurn);
        transpose(cos, sin, sx, sy);
        ax *= w;
        ay *= h;
        const Float4 na = cos * sx, nb = -sin * sx, nc = sin * sy, nd = cos * sy;
        const Float4 ntx = x - (na * ax + nc * ay), nty = y - (nb * ax + nd * ay);
        Float4 ra, rb, rc, rd, tx, ty;
        if constexpr (kAxisAligned) {
            ra = m.a * na;
            rb = m.d * nb;
            rc = m.a * nc;
            rd = m.d * nd;
            tx = m.a * ntx + m.tx;
            ty = m.d * nty + m.ty;
        } else {
            ra = m.a * na + m.c * nb;
            rb = m.b * na + m.d * nb;
            rc = m.a * nc + m.c * nd;
            rd = m.b * nc + m.d * nd;
            tx = m.a * ntx + m.c * nty + m.tx;
            ty = m.b * ntx + m.d * nty + m.ty;
        }
        const Float4 aw = ra * w, bw = rb * w, ch = rc * h, dh = rd * h;
        Float4 x1 = tx + aw, y1 = ty + bw, x2 = tx + ch, y2 = ty + dh;
        Float4 x3 = x1 + ch, y3 = y1 + dh;
        // The corners as (x, y) pairs, two sprites to a register: [s0 s1] and [s2 s3].
        const Float4 bl01 = pick<0, 4, 1, 5>(tx, ty), bl23 = pick<2, 6, 3, 7>(tx, ty);
        const Float4 br01 = pick<0, 4, 1, 5>(x1, y1), br23 = pick<2, 6, 3, 7>(x1, y1);
        const Float4 tl01 = pick<0, 4, 1, 5>(x2, y2), tl23 = pick<2, 6, 3, 7>(x2, y2);
        const Float4 tr01 = pick<0, 4, 1, 5>(x3, y3), tr23 = pick<2, 6, 3, 7>(x3, y3);
        constexpr std::integral_constant<int, 0> first;
        constexpr std::integral_constant<int, 2> second;
        emitPairs(first, g[0], bl01, br01, tl01, tr01);
        emitPairs(second, g[1], bl01, br01, tl01, tr01);
        emitPairs(first, g[2], bl23, br23, tl23, tr23);
        emitPairs(second, g[3], bl23, br23, tl23, tr23);
    };

    // Whether s was taken (drawn or hidden).
    auto leaf = [&](const Sprite* s) __attribute__((always_inline)) {
        if (!s->m_visible) return true;
        if (s->m_notPlainQuad || s->m_texture != texture) return false;
        single(s);
        return true;
    };
    // A plain leaf (visible, hence) that places its anchor, told without a branch: zero for one.
    auto unusual = [&](const Sprite* s) __attribute__((always_inline)) {
        return unsigned(s->m_notPlainQuad) | unsigned(s->m_ignoreAnchorForPosition);
    };

    // Children are sprites: addChild takes nothing else. Four at a time while four usual ones
    // come; one at a time otherwise.
    const std::ptrdiff_t ahead = std::min<std::ptrdiff_t>(end - at, kPrefetchAhead);
    for (std::ptrdiff_t i = 0; i < ahead; ++i) prefetchLeaf(at[i]);
    Node* const* const prefetched = end - ahead;
    while (at < end) {
        if (at + 4 <= prefetched) {
            for (int k = 0; k < 4; ++k) prefetchLeaf(at[kPrefetchAhead + k]);
            const Sprite* const g[4] = {static_cast<const Sprite*>(at[0]), static_cast<const Sprite*>(at[1]),
                                        static_cast<const Sprite*>(at[2]), static_cast<const Sprite*>(at[3])};
            if ((unusual(g[0]) | unusual(g[1]) | unusual(g[2]) | unusual(g[3])) == 0) {
                four(g);
                at += 4;
                continue;
            }
            Node* const* const stop = at + 4;
            for (; at < stop; ++at)
                if (!leaf(static_cast<const Sprite*>(*at))) break;
            if (at < stop) break;
            continue;
        }
        if (!leaf(static_cast<const Sprite*>(*at))) break;
        ++at;
    }
    nextQuad = next;
    return at;
}

// The batch's direct children: runs of plain leaves in the tight loop, anything else the long way.
template <bool kAxisAligned, bool kFullOpacity>
void SpriteBatchNode::writeChildren(const AffineTransform& toPixels, unsigned opacity, QuadWriter& out) const {
    const std::vector<Node*>& children = getChildren();
    Node* const* at = children.data();
    Node* const* const end = at + children.size();
    const LaneTransform<kAxisAligned> lanes(toPixels);
    // A quad for every child left is reserved first, and again after a sprite that took more than
    // its own: a leaf takes its quad without a test.
    out.ensure(int(end - at));
    while (at < end) {
        Vertex* next = out.next;
        at = writeLeaves<kAxisAligned, kFullOpacity>(at, end, m_texture, lanes, opacity, next);
        const int used = int((next - out.next) / 4);
        out.left -= used;
        out.written += used;
        out.next = next;
        if (at == end) break;
        writeNode(*at++, toPixels, opacity, out);
        out.ensure(int(end - at));
    }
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
    const bool axisAligned = toPixels.b == 0.0f && toPixels.c == 0.0f;
    if (axisAligned) {
        if (opacity == 255) writeChildren<true, true>(toPixels, opacity, out);
        else writeChildren<true, false>(toPixels, opacity, out);
    } else {
        if (opacity == 255) writeChildren<false, true>(toPixels, opacity, out);
        else writeChildren<false, false>(toPixels, opacity, out);
    }
    renderer.trimQuads(out.left);
    if (out.written > m_capacity) m_capacity = out.written;
    renderer.closeRun();
    for (auto& [node, opacity] : out.strangers)
        node->visit(node->getParent()->nodeToWorldTransform(), std::uint8_t(opacity));
}

}  // namespace eng
