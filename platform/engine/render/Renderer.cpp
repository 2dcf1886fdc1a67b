// The frame's geometry collector: quads from sprites, labels and particles are projected to output
// pixels and kept as runs of same texture and blend mode until the frame ends, when what a later
// opaque picture covers is dropped and each run becomes one backend submission.
#include "render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "scene/View.h"
#include "sprites/Texture2D.h"

namespace eng {

const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{770, 771};
const BlendFunc BlendFunc::ADDITIVE{770, 1};

namespace {
constexpr std::uint32_t kGlOne = 1;
constexpr std::uint32_t kGlZero = 0;
constexpr std::uint32_t kGlOneMinusSrcAlpha = 771;
// The first vertex buffer holds the heaviest battle (a few thousand quads): its new peaks then
// take no reallocation in the middle of a fight.
constexpr int kFirstVertexCapacity = 32768;
}  // namespace

BlendMode blendModeFor(const BlendFunc& f) {
    if (f.dst == kGlOneMinusSrcAlpha) return BlendMode::Normal;  // straight or premultiplied "over"
    if (f.src == kGlOne && f.dst == kGlZero) return BlendMode::None;
    // (src alpha, one) is additive. Pairs the SDL renderers cannot express, such as
    // (src alpha, dst alpha), are drawn additively: on a dark, opaque frame that is what they look like.
    return BlendMode::Additive;
}

Renderer& Renderer::instance() {
    static Renderer renderer;
    return renderer;
}

Renderer::~Renderer() {
    ::operator delete(m_vertices.data);
    ::operator delete(m_lastVertices.data);
}

void Renderer::addQuad(Texture2D* texture, const BlendFunc& blend, const Vec2 corners[4], float u0, float v0,
                       float u1, float v1, const Color4B& color) {
    addQuad(texture ? texture->getId() : 0, blendModeFor(blend), corners, u0, v0, u1, v1, color);
}

void Renderer::addQuad(TextureId texture, BlendMode mode, const Vec2 corners[4], float u0, float v0, float u1,
                       float v1, const Color4B& color) {
    Vertex* v = appendQuads(texture, mode, 1);
    const float us[4] = {u0, u1, u0, u1};
    const float vs[4] = {v1, v1, v0, v0};  // bl, br, tl, tr: v0 is the top row of the texture
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = m_projection.apply(corners[i]);
        v[i] = Vertex{p.x, p.y, us[i], vs[i], color.r, color.g, color.b, color.a};
    }
}

Vertex* Renderer::growVertices(int count) {
    const int needed = m_vertices.size + count;
    if (needed > m_vertices.capacity) {
        const int capacity = std::max(needed, std::max(kFirstVertexCapacity, m_vertices.capacity * 2));
        auto* grown = static_cast<Vertex*>(::operator new(std::size_t(capacity) * sizeof(Vertex)));
        if (m_vertices.size > 0) std::memcpy(grown, m_vertices.data, std::size_t(m_vertices.size) * sizeof(Vertex));
        ::operator delete(m_vertices.data);
        m_vertices.data = grown;
        m_vertices.capacity = capacity;
    }
    Vertex* at = m_vertices.data + m_vertices.size;
    m_vertices.size = needed;
    return at;
}

void Renderer::ensureQuadIndices(int quads) {
    const int have = int(m_quadIndices.size() / 6);
    if (quads <= have) return;
    const int want = std::max(quads, std::max(256, have * 2));
    m_quadIndices.resize(std::size_t(want) * 6);
    for (int q = have; q < want; ++q) {
        const int b = q * 4;
        int* idx = &m_quadIndices[std::size_t(q) * 6];
        idx[0] = b;
        idx[1] = b + 1;
        idx[2] = b + 2;
        idx[3] = b + 2;
        idx[4] = b + 1;
        idx[5] = b + 3;
    }
}

Renderer::Run* Renderer::openRun(TextureId texture, BlendMode mode) {
    if (m_runOpen) {
        Run& last = m_runs.back();
        if (last.texture == texture && last.mode == mode) return &last;
    }
    m_runs.push_back(Run{texture, mode, m_vertices.size, 0, int(m_indices.size()), 0, true});
    m_runOpen = true;
    return &m_runs.back();
}

void Renderer::closeRun() { m_runOpen = false; }

Vertex* Renderer::appendQuads(TextureId texture, BlendMode mode, int quadCount) {
    Run* run = openRun(texture, mode);
    if (!run->quadsOnly) {
        // A run that holds triangles as well carries its own indices.
        for (int q = 0; q < quadCount; ++q) {
            const int b = run->vertexCount + q * 4;
            m_indices.insert(m_indices.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
        }
        run->indexCount += quadCount * 6;
    }
    run->vertexCount += quadCount * 4;
    return growVertices(quadCount * 4);
}

void Renderer::trimQuads(int unusedQuads) {
    if (unusedQuads <= 0 || m_runs.empty()) return;
    Run& run = m_runs.back();
    m_vertices.size -= unusedQuads * 4;
    run.vertexCount -= unusedQuads * 4;
    if (!run.quadsOnly) {
        run.indexCount -= unusedQuads * 6;
        m_indices.resize(m_indices.size() - std::size_t(unusedQuads) * 6);
    }
}

void Renderer::addTriangles(TextureId texture, BlendMode mode, const Vertex* vertices, int count) {
    if (count <= 0) return;
    Run* run = openRun(texture, mode);
    if (run->quadsOnly) {
        run->quadsOnly = false;
        run->firstIndex = int(m_indices.size());
        for (int b = 0; b < run->vertexCount; b += 4) m_indices.insert(m_indices.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
        run->indexCount = run->vertexCount / 4 * 6;
    }
    const int base = run->vertexCount;
    std::memcpy(growVertices(count), vertices, std::size_t(count) * sizeof(Vertex));
    for (int i = 0; i < count; ++i) m_indices.push_back(base + i);
    run->vertexCount += count;
    run->indexCount += count;
}

namespace {

struct Box {
    float minX, minY, maxX, maxY;
};

Box boxOf(const Vertex* v, int count) {
    Box b{v[0].x, v[0].y, v[0].x, v[0].y};
    for (int k = 1; k < count; ++k) {
        b.minX = std::min(b.minX, v[k].x);
        b.maxX = std::max(b.maxX, v[k].x);
        b.minY = std::min(b.minY, v[k].y);
        b.maxY = std::max(b.maxY, v[k].y);
    }
    return b;
}

bool isUpright(const Vertex* v) { return v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[2].x && v[1].x == v[3].x; }

// A covering picture: what it replaces without blending, from this vertex on backwards.
struct Cover {
    int vertex;  // the first vertex of the covering quad (drawing order)
    Box inner;   // pixels surely covered: its box less a pixel for rounding, open past the target's edge
};

// Whether positions and texture coordinates of the quad (bl, br, tl, tr) run along the axes.
bool isAxisAligned(const Vertex* v) {
    return isUpright(v) && v[0].u == v[2].u && v[1].u == v[3].u && v[0].v == v[1].v && v[2].v == v[3].v;
}

// Moves the quad's side at coordinate 'from' (x when alongX, else y) to 'to', the texture
// coordinate following, so that the picture keeps its place and scale.
void moveSide(Vertex* q, bool alongX, float from, float to) {
    // The two levels of the axis: bl and br differ in x, bl and tl in y.
    const Vertex& a = q[0];
    const Vertex& b = alongX ? q[1] : q[2];
    const float pa = alongX ? a.x : a.y, pb = alongX ? b.x : b.y;
    const float ta = alongX ? a.u : a.v, tb = alongX ? b.u : b.v;
    if (pa == pb) return;
    const float t = ta + (tb - ta) * (to - pa) / (pb - pa);
    for (int k = 0; k < 4; ++k) {
        float& p = alongX ? q[k].x : q[k].y;
        if (p != from) continue;
        p = to;
        (alongX ? q[k].u : q[k].v) = t;
    }
}

// An occluder smaller than this share of the target hides too little to pay for the search.
constexpr float kMinCoverShare = 0.125f;
constexpr int kMaxCovers = 4;

}  // namespace

void Renderer::cullHiddenQuads() {
    Backend* b = backend();
    if (!b || m_runs.empty()) return;
    const float W = float(b->outputWidth()), H = float(b->outputHeight());
    if (W <= 0 || H <= 0) return;
    constexpr float kFar = 1e30f;
    // Upright quads drawn without blending replace what lies under them: the latest large ones.
    Cover covers[kMaxCovers];
    int coverCount = 0;
    for (auto run = m_runs.rbegin(); run != m_runs.rend() && coverCount < kMaxCovers; ++run) {
        if (run->mode != BlendMode::None || !run->quadsOnly) continue;
        for (int q = run->vertexCount - 4; q >= 0 && coverCount < kMaxCovers; q -= 4) {
            const Vertex* v = m_vertices.data + run->firstVertex + q;
            if (!isUpright(v)) continue;
            const Box box = boxOf(v, 4);
            const float w = std::min(box.maxX, W) - std::max(box.minX, 0.0f);
            const float h = std::min(box.maxY, H) - std::max(box.minY, 0.0f);
            if (w <= 0 || h <= 0 || w * h < kMinCoverShare * W * H) continue;
            covers[coverCount++] = Cover{run->firstVertex + q,
                                         Box{box.minX <= 0 ? -kFar : box.minX + 1, box.minY <= 0 ? -kFar : box.minY + 1,
                                             box.maxX >= W ? kFar : box.maxX - 1, box.maxY >= H ? kFar : box.maxY - 1}};
        }
    }
    if (coverCount == 0) return;
    const int lastCover = covers[0].vertex;  // covers are listed latest first
    // Whether what lies in the box (a pixel wider for rounding, cut to the target) is covered
    // by a cover drawn after 'vertex'.
    // Cuts off the side of an axis-aligned quad that a later cover hides across its whole
    // visible width (or height): the rest of it is still one rectangle. Cuts fall on whole pixels
    // inside the cover, so that no pixel is left to neither.
    auto trimCovered = [&](Vertex* quad, Box box, int vertex) {
        for (int c = 0; c < coverCount && covers[c].vertex > vertex; ++c) {
            const Box& k = covers[c].inner;
            const Box in{std::max(box.minX, 0.0f), std::max(box.minY, 0.0f), std::min(box.maxX, W), std::min(box.maxY, H)};
            if (in.minX >= in.maxX || in.minY >= in.maxY) return;
            if (k.minX <= in.minX && k.maxX >= in.maxX) {
                if (k.minY <= in.minY && k.maxY > in.minY && k.maxY < in.maxY) {
                    const float cut = std::floor(std::min(k.maxY, H));
                    if (cut > box.minY) moveSide(quad, false, box.minY, cut), box.minY = cut;
                } else if (k.maxY >= in.maxY && k.minY < in.maxY && k.minY > in.minY) {
                    const float cut = std::ceil(std::max(k.minY, 0.0f));
                    if (cut < box.maxY) moveSide(quad, false, box.maxY, cut), box.maxY = cut;
                }
            } else if (k.minY <= in.minY && k.maxY >= in.maxY) {
                if (k.minX <= in.minX && k.maxX > in.minX && k.maxX < in.maxX) {
                    const float cut = std::floor(std::min(k.maxX, W));
                    if (cut > box.minX) moveSide(quad, true, box.minX, cut), box.minX = cut;
                } else if (k.maxX >= in.maxX && k.minX < in.maxX && k.minX > in.minX) {
                    const float cut = std::ceil(std::max(k.minX, 0.0f));
                    if (cut < box.maxX) moveSide(quad, true, box.maxX, cut), box.maxX = cut;
                }
            }
        }
    };
    auto hidden = [&](const Box& box, int vertex) {
        const Box in{std::max(box.minX - 1, 0.0f), std::max(box.minY - 1, 0.0f), std::min(box.maxX + 1, W),
                     std::min(box.maxY + 1, H)};
        if (in.minX >= in.maxX || in.minY >= in.maxY) return false;  // outside: the backend drops it
        for (int c = 0; c < coverCount; ++c) {
            const Cover& k = covers[c];
            if (k.vertex <= vertex) break;
            if (in.minX >= k.inner.minX && in.minY >= k.inner.minY && in.maxX <= k.inner.maxX && in.maxY <= k.inner.maxY)
                return true;
        }
        return false;
    };
    for (Run& run : m_runs) {
        if (run.firstVertex >= lastCover) break;
        if (!run.quadsOnly) {
            if (hidden(boxOf(m_vertices.data + run.firstVertex, run.vertexCount), run.firstVertex + run.vertexCount - 1))
                run.vertexCount = 0;
            continue;
        }
        // Kept quads move down in place; the run's storage stays where it is.
        Vertex* base = m_vertices.data + run.firstVertex;
        int kept = 0;
        for (int q = 0; q < run.vertexCount; q += 4) {
            const Box box = boxOf(base + q, 4);
            if (hidden(box, run.firstVertex + q)) continue;
            // A large picture partly under a cover that spans it across loses the covered part.
            if ((box.maxX - box.minX) * (box.maxY - box.minY) >= kMinCoverShare * W * H && isAxisAligned(base + q))
                trimCovered(base + q, box, run.firstVertex + q);
            if (kept != q) std::memmove(base + kept, base + q, 4 * sizeof(Vertex));
            kept += 4;
        }
        run.vertexCount = kept;
    }
}

void Renderer::beginBackendFrame() {
    if (m_backendFrameOpen) return;
    m_backendFrameOpen = true;
    if (Backend* b = backend()) {
        b->beginFrame(0, 0, 0);
        b->setFrameClip(m_clip[0], m_clip[1], m_clip[2], m_clip[3]);
    }
}

void Renderer::submit() {
    if (m_inFrame) beginBackendFrame();
    if (Backend* b = backend()) {
        for (const Run& run : m_runs) {
            if (run.vertexCount <= 0) continue;
            const Vertex* v = m_vertices.data + run.firstVertex;
            if (run.quadsOnly) {
                ensureQuadIndices(run.vertexCount / 4);
                b->drawGeometry(run.texture, run.mode, v, run.vertexCount, m_quadIndices.data(), run.vertexCount / 4 * 6);
            } else {
                b->drawGeometry(run.texture, run.mode, v, run.vertexCount, m_indices.data() + run.firstIndex,
                                run.indexCount);
            }
            ++m_drawCalls;
        }
    }
}

void Renderer::clearPending() {
    m_runs.clear();
    m_indices.clear();
    m_vertices.size = 0;
    m_runOpen = false;
}

void Renderer::flush() {
    submit();
    clearPending();
    m_flushedThisFrame = m_inFrame;
}

bool Renderer::sameAsLastFrame() const {
    if (!m_lastKept || m_runs.size() != m_lastRuns.size() || std::memcmp(m_clip, m_lastClip, sizeof m_clip) != 0)
        return false;
    for (std::size_t i = 0; i < m_runs.size(); ++i) {
        const Run &r = m_runs[i], &l = m_lastRuns[i];
        if (r.texture != l.texture || r.mode != l.mode || r.vertexCount != l.vertexCount || r.quadsOnly != l.quadsOnly)
            return false;
        if (std::memcmp(m_vertices.data + r.firstVertex, m_lastVertices.data + l.firstVertex,
                        std::size_t(r.vertexCount) * sizeof(Vertex)) != 0)
            return false;
        if (!r.quadsOnly && (r.indexCount != l.indexCount ||
                             !std::equal(m_indices.begin() + r.firstIndex, m_indices.begin() + r.firstIndex + r.indexCount,
                                         m_lastIndices.begin() + l.firstIndex)))
            return false;
    }
    return true;
}

void Renderer::beginFrame() {
    if (m_frameObserver) m_frameObserver(true);
    clearPending();
    m_drawCalls = 0;
    m_backendFrameOpen = false;
    m_flushedThisFrame = false;
    m_inFrame = true;
    // Nothing is drawn into the letterbox bars; with the no-border fit the clip is the frame.
    const Rect r = View::instance().designRectInFrame();
    const int x = static_cast<int>(std::lround(r.origin.x)), y = static_cast<int>(std::lround(r.origin.y));
    m_clip[0] = x;
    m_clip[1] = y;
    m_clip[2] = static_cast<int>(std::lround(r.origin.x + r.size.width)) - x;
    m_clip[3] = static_cast<int>(std::lround(r.origin.y + r.size.height)) - y;
}

void Renderer::endFrame() {
    Backend* b = backend();
    if (b) cullHiddenQuads();
    // A still picture (a paused game under its popup) is not drawn again while the backend's
    // output still shows it.
    const bool whole = !m_flushedThisFrame && !m_backendFrameOpen;
    if (b && whole && b->holdsLastFrame() && sameAsLastFrame()) {
        for (const Run& run : m_runs) m_drawCalls += run.vertexCount > 0;
        b->repeatFrame();
    } else {
        submit();
        if (b) b->endFrame();
    }
    m_lastKept = whole && b;
    if (m_lastKept) {
        std::swap(m_vertices, m_lastVertices);
        m_runs.swap(m_lastRuns);
        m_indices.swap(m_lastIndices);
        std::memcpy(m_lastClip, m_clip, sizeof m_clip);
    }
    clearPending();
    m_backendFrameOpen = false;
    m_inFrame = false;
    m_lastDrawCalls = m_drawCalls;
    if (m_frameObserver) m_frameObserver(false);
}

}  // namespace eng
