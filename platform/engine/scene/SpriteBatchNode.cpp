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
// the sprite's own first fields (what it is to a batch, its texture coordinates). Read once a
// frame, they are asked for as not to be kept: in a large batch they would push the renderer's
// vertices, written again every frame, out of the cache. (Always inlined: a function that only
// prefetches counts as one without effect, and its calls would be dropped.)
__attribute__((always_inline)) inline void SpriteBatchNode::prefetchLeaf(const Node* n) {
    const auto* s = static_cast<const Sprite*>(n);
    __builtin_prefetch(&s->m_position, 0, 0);
    __builtin_prefetch(&s->m_batchV1, 0, 0);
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

// Four floats in one register where the machine has them, and on x86 eight in an AVX register,
// taken as two groups of four side by side. Each lane rounds as the scalar arithmetic does, and
// the steps below are those of compose(toPixels, nodeToParentTransform()) and the corners after
// it, in the same order: the quads are the same values whatever the width. (Without rotation in
// toPixels its zero terms are left out, which can only turn a zero's sign.)
typedef float Float4 __attribute__((vector_size(16)));
#if defined(__x86_64__) || defined(__i386__)
#define ZELVANE_EIGHT_LANES 1
typedef float Float8 __attribute__((vector_size(32)));
// The helpers that give eight lanes are always inlined, into the AVX2 walk alone: no call with
// such a value is left between code built for one instruction set and code built for another.
// (They take them by reference: GCC notes the ABI of a vector passed by value even so.)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

// In each group of four lanes, lanes A B C D of [x's four, y's four]: one instruction at either width.
template <int A, int B, int C, int D, class V>
__attribute__((always_inline)) inline V pick(const V& x, const V& y) {
    if constexpr (sizeof(V) == 16) {
        return __builtin_shufflevector(x, y, A, B, C, D);
    } else {
        // Lane i of a group is x's i below 4, y's i - 4 above; the high group's are 4 further on.
        constexpr auto low = [](int i) { return i < 4 ? i : i + 4; };
        constexpr auto high = [](int i) { return i < 4 ? i + 4 : i + 8; };
        return __builtin_shufflevector(x, y, low(A), low(B), low(C), low(D), high(A), high(B), high(C), high(D));
    }
}

template <class V>
__attribute__((always_inline)) inline V splat(float s) {
    if constexpr (sizeof(V) == 16) return V{s, s, s, s};
    else return V{s, s, s, s, s, s, s, s};
}

// Group H (0 low, 1 high) of a register.
template <int H, class V>
__attribute__((always_inline)) inline Float4 group(const V& v) {
    if constexpr (sizeof(V) == 16) {
        return v;
    } else {
        // Read as the bytes of the group (a shuffle would move the high group down first).
        Float4 g;
        std::memcpy(&g, reinterpret_cast<const char*>(&v) + H * sizeof(Float4), sizeof g);
        return g;
    }
}

// Two groups side by side.
template <class V>
__attribute__((always_inline)) inline V join(Float4 low, Float4 high) {
    if constexpr (sizeof(V) == 16) return low;
    else return __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7);
}

// The batch's transform to pixels spread over lanes: for one sprite, a b c d as [a b a b] and
// [c d c d] (or [a d a d] alone when it has no rotation), tx ty as [tx ty tx ty]; for a group of
// sprites, each value in every lane.
template <bool kAxisAligned, class V>
struct LaneTransform {
    Float4 lin0, lin1, t;
    V a, b, c, d, tx, ty;
    __attribute__((always_inline)) explicit LaneTransform(const AffineTransform& m)
        : lin0(kAxisAligned ? Float4{m.a, m.d, m.a, m.d} : Float4{m.a, m.b, m.a, m.b}),
          lin1(Float4{m.c, m.d, m.c, m.d}),
          t(Float4{m.tx, m.ty, m.tx, m.ty}),
          a(splat<V>(m.a)),
          b(splat<V>(m.b)),
          c(splat<V>(m.c)),
          d(splat<V>(m.d)),
          tx(splat<V>(m.tx)),
          ty(splat<V>(m.ty)) {}
};

// Rows to columns in each group: four rows of four lanes become four columns.
template <class V>
__attribute__((always_inline)) inline void transpose(V& r0, V& r1, V& r2, V& r3) {
    const V t0 = pick<0, 4, 1, 5>(r0, r1), t1 = pick<2, 6, 3, 7>(r0, r1);
    const V t2 = pick<0, 4, 1, 5>(r2, r3), t3 = pick<2, 6, 3, 7>(r2, r3);
    r0 = pick<0, 1, 4, 5>(t0, t2);
    r1 = pick<2, 3, 6, 7>(t0, t2);
    r2 = pick<0, 1, 4, 5>(t1, t3);
    r3 = pick<2, 3, 6, 7>(t1, t3);
}

// Sixteen bytes of a sprite from one of its fields on.
__attribute__((always_inline)) inline Float4 load4(const Sprite* s, std::size_t offset) {
    Float4 v;
    std::memcpy(&v, reinterpret_cast<const char*>(s) + offset, sizeof v);
    return v;
}

// The same of sprite i in the low group and of sprite i + 4 in the high one.
template <class V>
__attribute__((always_inline)) inline V loadLanes(const Sprite* const* g, int i, std::size_t offset) {
    if constexpr (sizeof(V) == 16) return load4(g[i], offset);
    else return join<V>(load4(g[i], offset), load4(g[i + 4], offset));
}

}  // namespace

// Plain leaves from 'at' on, each made its quad at 'next', until the first child that is not one
// (returned; 'end' when there is none). A plain leaf is a visible sprite of the batch's texture
// without children, with an area. Specialised on whether the batch's transform to pixels is free of
// rotation (the projection and unrotated parents are) and whether it is drawn at full opacity, so
// that the loop carries neither test; and on the width V of the lanes that take a group of sprites.
template <bool kAxisAligned, bool kFullOpacity, class V>
__attribute__((always_inline)) inline Node* const* SpriteBatchNode::writeLeavesIn(
    Node* const* at, Node* const* end, const Texture2D* texture, const AffineTransform& toPixels, unsigned opacity,
    Vertex*& nextQuad) {
    // The opacity and the colour that follows it are read as one word.
    static_assert(std::endian::native == std::endian::little, "the colour word is read in little-endian order");
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(offsetof(Sprite, m_color) == offsetof(Sprite, m_opacity) + 1 && sizeof(Color3B) == 3,
                  "opacity, then r g b");
#pragma GCC diagnostic pop
    static_assert(sizeof(Vertex) == 20 && offsetof(Vertex, r) == 16, "x y u v, then r g b a");
    constexpr int kWidth = int(sizeof(V) / sizeof(float));
    const LaneTransform<kAxisAligned, V> lanesOfToPixels(toPixels);
#if defined(__x86_64__) || defined(__i386__)
    // x86 has too few registers of four lanes for the group's values and the batch's together.
    // With their address given away (to an empty statement), the batch's values might be what
    // the vertex stores overwrite, so the compiler reads them from memory as operands where it
    // would otherwise hold them in registers and spill the sprites' values.
    if constexpr (kWidth == 4) asm volatile("" : : "r"(&lanesOfToPixels) : "memory");
#endif
    const LaneTransform<kAxisAligned, V>& m = lanesOfToPixels;
    const Float4 negateSecond = {1.0f, -1.0f, 1.0f, 1.0f};
    Vertex* next = nextQuad;

    auto textureCoordinates = [](const Sprite* s) __attribute__((always_inline)) {
        return Float4{s->m_batchU0, s->m_batchV0, s->m_batchU1, s->m_batchV1};
    };
    // The quad's corners [x y u v] each given the sprite's colour, at v.
    auto put = [&](const Sprite* s, Vertex* v, Float4 bl, Float4 br, Float4 tl, Float4 tr)
                   __attribute__((always_inline)) {
        std::uint32_t colour;  // opacity r g b
        std::memcpy(&colour, &s->m_opacity, sizeof colour);
        std::uint32_t rgba = std::rotr(colour, 8);
        if constexpr (!kFullOpacity) rgba = (colour >> 8) | (opacity * s->m_opacity / 255u) << 24;
        const Float4 corners[4] = {bl, br, tl, tr};
        for (int k = 0; k < 4; ++k) {
            std::memcpy(static_cast<void*>(&v[k]), &corners[k], sizeof(Float4));
            std::memcpy(&v[k].r, &rgba, sizeof rgba);
        }
    };
    // One sprite's quad around its corners [bl br] and [tl tr].
    auto emit = [&](const Sprite* s, Float4 bottom, Float4 top) __attribute__((always_inline)) {
        const Float4 uv = textureCoordinates(s);
        put(s, next, pick<0, 1, 4, 7>(bottom, uv), pick<2, 3, 6, 7>(bottom, uv), pick<0, 1, 4, 5>(top, uv),
            pick<2, 3, 6, 5>(top, uv));
        next += 4;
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

    // A group of plain leaves that place their anchor, a sprite in each lane: the operations of
    // single, without shuffles between them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    constexpr std::size_t kPlace = offsetof(Sprite, m_position), kSize = offsetof(Sprite, m_contentSize),
                          kTurn = offsetof(Sprite, m_rotationCos);
    static_assert(offsetof(Sprite, m_anchorPoint) == kPlace + 8 && kSize + 16 <= sizeof(Sprite) &&
                      offsetof(Sprite, m_rotationSin) == kTurn + 4 && offsetof(Sprite, m_scaleX) == kTurn + 8 &&
                      offsetof(Sprite, m_scaleY) == kTurn + 12,
                  "x y anchor, w h, cos sin sx sy");
#pragma GCC diagnostic pop
    // The quads of sprites j (low group) and j + 4 (high group) from the corners' (x, y) in lanes
    // L and L + 1 of each group of four registers.
    auto emitPairs = [&](auto lane, auto sprite, const Sprite* const* g, const auto& bl, const auto& br,
                         const auto& tl, const auto& tr) __attribute__((always_inline)) {
        using U = std::remove_cvref_t<decltype(bl)>;
        constexpr int L = decltype(lane)::value, j = decltype(sprite)::value;
        U uv;
        if constexpr (sizeof(U) == 16) uv = textureCoordinates(g[j]);
        else uv = join<U>(textureCoordinates(g[j]), textureCoordinates(g[j + 4]));
        const U c0 = pick<L, L + 1, 4, 7>(bl, uv), c1 = pick<L, L + 1, 6, 7>(br, uv),
                c2 = pick<L, L + 1, 4, 5>(tl, uv), c3 = pick<L, L + 1, 6, 5>(tr, uv);
        put(g[j], next + 4 * j, group<0>(c0), group<0>(c1), group<0>(c2), group<0>(c3));
        if constexpr (sizeof(U) == 32)
            put(g[j + 4], next + 4 * (j + 4), group<1>(c0), group<1>(c1), group<1>(c2), group<1>(c3));
    };
    // The quads of a group of sprites, as many as lanes in U (four, or eight where V has them).
    auto lanes = [&](const Sprite* const* g, auto width) __attribute__((always_inline)) {
        using U = typename decltype(width)::type;
        // The batch's values in U's lanes: the low group of V's where U is narrower.
        auto in = [](const V& x) __attribute__((always_inline)) {
            if constexpr (sizeof(U) == sizeof(V)) return x;
            else return group<0>(x);
        };
        U x = loadLanes<U>(g, 0, kPlace), y = loadLanes<U>(g, 1, kPlace), ax = loadLanes<U>(g, 2, kPlace),
          ay = loadLanes<U>(g, 3, kPlace);
        transpose(x, y, ax, ay);
        U w = loadLanes<U>(g, 0, kSize), h = loadLanes<U>(g, 1, kSize), w2 = loadLanes<U>(g, 2, kSize),
          h2 = loadLanes<U>(g, 3, kSize);
        transpose(w, h, w2, h2);
        U cos = loadLanes<U>(g, 0, kTurn), sin = loadLanes<U>(g, 1, kTurn), sx = loadLanes<U>(g, 2, kTurn),
          sy = loadLanes<U>(g, 3, kTurn);
        transpose(cos, sin, sx, sy);
        ax *= w;
        ay *= h;
        const U na = cos * sx, nb = -sin * sx, nc = sin * sy, nd = cos * sy;
        const U ntx = x - (na * ax + nc * ay), nty = y - (nb * ax + nd * ay);
        const U ma = in(m.a), mb = in(m.b), mc = in(m.c), md = in(m.d), mtx = in(m.tx), mty = in(m.ty);
        U ra, rb, rc, rd, tx, ty;
        if constexpr (kAxisAligned) {
            (void)mb;
            (void)mc;
            ra = ma * na;
            rb = md * nb;
            rc = ma * nc;
            rd = md * nd;
            tx = ma * ntx + mtx;
            ty = md * nty + mty;
        } else {
            ra = ma * na + mc * nb;
            rb = mb * na + md * nb;
            rc = ma * nc + mc * nd;
            rd = mb * nc + md * nd;
            tx = ma * ntx + mc * nty + mtx;
            ty = mb * ntx + md * nty + mty;
        }
        const U aw = ra * w, bw = rb * w, ch = rc * h, dh = rd * h;
        const U x1 = tx + aw, y1 = ty + bw, x2 = tx + ch, y2 = ty + dh;
        const U x3 = x1 + ch, y3 = y1 + dh;
        // The corners as (x, y) pairs, two sprites to a group: [s0 s1] and [s2 s3] (and s4 to s7
        // in the high groups).
        const U bl01 = pick<0, 4, 1, 5>(tx, ty), bl23 = pick<2, 6, 3, 7>(tx, ty);
        const U br01 = pick<0, 4, 1, 5>(x1, y1), br23 = pick<2, 6, 3, 7>(x1, y1);
        const U tl01 = pick<0, 4, 1, 5>(x2, y2), tl23 = pick<2, 6, 3, 7>(x2, y2);
        const U tr01 = pick<0, 4, 1, 5>(x3, y3), tr23 = pick<2, 6, 3, 7>(x3, y3);
        constexpr std::integral_constant<int, 0> first, sprite0;
        constexpr std::integral_constant<int, 2> second, sprite2;
        constexpr std::integral_constant<int, 1> sprite1;
        constexpr std::integral_constant<int, 3> sprite3;
        emitPairs(first, sprite0, g, bl01, br01, tl01, tr01);
        emitPairs(second, sprite1, g, bl01, br01, tl01, tr01);
        emitPairs(first, sprite2, g, bl23, br23, tl23, tr23);
        emitPairs(second, sprite3, g, bl23, br23, tl23, tr23);
        next += 4 * int(sizeof(U) / sizeof(float));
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

    // Children are sprites: addChild takes nothing else. A group at a time while usual ones come;
    // one at a time otherwise.
    const std::ptrdiff_t ahead = std::min<std::ptrdiff_t>(end - at, kPrefetchAhead);
    for (std::ptrdiff_t i = 0; i < ahead; ++i) prefetchLeaf(at[i]);
    while (end - at >= kWidth) {
        if (end - at >= std::ptrdiff_t(kPrefetchAhead) + kWidth)
            for (int k = 0; k < kWidth; ++k) prefetchLeaf(at[kPrefetchAhead + std::size_t(k)]);
        const Sprite* g[kWidth];
        unsigned odd = 0;
        for (int k = 0; k < kWidth; ++k) {
            g[k] = static_cast<const Sprite*>(at[k]);
            odd |= unusual(g[k]);
        }
        if (odd == 0) {
            lanes(g, std::type_identity<V>{});
            at += kWidth;
            continue;
        }
        // Eight that are not all usual: four of them may be.
        if constexpr (kWidth == 8) {
            if ((unusual(g[0]) | unusual(g[1]) | unusual(g[2]) | unusual(g[3])) == 0) {
                lanes(g, std::type_identity<Float4>{});
                at += 4;
                continue;
            }
        }
        Node* const* const stop = at + 4;
        while (at < stop && leaf(static_cast<const Sprite*>(*at))) ++at;
        if (at < stop) {
            nextQuad = next;
            return at;
        }
    }
    while (at < end && leaf(static_cast<const Sprite*>(*at))) ++at;
    nextQuad = next;
    return at;
}

// Kept apart from the calls of the long way, so that what the loop holds across sprites stays in
// registers; on a line of its own start, so that its speed does not move with where the linker
// puts it.
template <bool kAxisAligned, bool kFullOpacity>
__attribute__((noinline, aligned(64))) Node* const* SpriteBatchNode::writeLeaves(Node* const* at, Node* const* end,
                                                                    const Texture2D* texture,
                                                                    const AffineTransform& toPixels,
                                                                    unsigned opacity, Vertex*& nextQuad) {
    return writeLeavesIn<kAxisAligned, kFullOpacity, Float4>(at, end, texture, toPixels, opacity, nextQuad);
}

#ifdef ZELVANE_EIGHT_LANES
// The same eight sprites at a time, for machines with AVX2 (asked once). No fused multiply-add is
// enabled here: every lane still rounds each product and each sum.
template <bool kAxisAligned, bool kFullOpacity>
__attribute__((noinline, aligned(64), target("avx2"))) Node* const* SpriteBatchNode::writeLeavesWide(
    Node* const* at, Node* const* end, const Texture2D* texture, const AffineTransform& toPixels, unsigned opacity,
    Vertex*& nextQuad) {
    return writeLeavesIn<kAxisAligned, kFullOpacity, Float8>(at, end, texture, toPixels, opacity, nextQuad);
}

namespace {
bool eightLanes() {
    static const bool yes = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return yes;
}
}  // namespace
#endif

// The batch's direct children: runs of plain leaves in the tight loop, anything else the long way.
template <bool kAxisAligned, bool kFullOpacity>
void SpriteBatchNode::writeChildren(const AffineTransform& toPixels, unsigned opacity, QuadWriter& out) const {
    const std::vector<Node*>& children = getChildren();
    Node* const* at = children.data();
    Node* const* const end = at + children.size();
#ifdef ZELVANE_EIGHT_LANES
    const bool eight = eightLanes();
#endif
    // A quad for every child left is reserved first, and again after a sprite that took more than
    // its own: a leaf takes its quad without a test.
    out.ensure(int(end - at));
    while (at < end) {
        Vertex* next = out.next;
#ifdef ZELVANE_EIGHT_LANES
        if (eight) at = writeLeavesWide<kAxisAligned, kFullOpacity>(at, end, m_texture, toPixels, opacity, next);
        else
#endif
            at = writeLeaves<kAxisAligned, kFullOpacity>(at, end, m_texture, toPixels, opacity, next);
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
