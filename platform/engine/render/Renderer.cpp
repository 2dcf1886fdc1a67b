// The frame's geometry collector: quads from sprites, labels and particles are projected to output
// pixels and merged into one backend submission per run of same texture and blend mode.
#include "render/Renderer.h"

#include <cmath>

#include "scene/View.h"
#include "sprites/Texture2D.h"

namespace eng {

const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{770, 771};
const BlendFunc BlendFunc::ADDITIVE{770, 1};

namespace {
constexpr std::uint32_t kGlOne = 1;
constexpr std::uint32_t kGlZero = 0;
constexpr std::uint32_t kGlOneMinusSrcAlpha = 771;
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

void Renderer::addQuad(Texture2D* texture, const BlendFunc& blend, const Vec2 corners[4], float u0, float v0,
                       float u1, float v1, const Color4B& color) {
    const TextureId id = texture ? texture->getId() : 0;
    Vertex* v = appendQuads(id, blendModeFor(blend), 1);
    const float us[4] = {u0, u1, u0, u1};
    const float vs[4] = {v1, v1, v0, v0};  // bl, br, tl, tr: v0 is the top row of the texture
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = m_projection.apply(corners[i]);
        v[i] = Vertex{p.x, p.y, us[i], vs[i], color.r, color.g, color.b, color.a};
    }
}

Vertex* Renderer::appendQuads(TextureId texture, BlendMode mode, int quadCount) {
    if (!m_vertices.empty() && (texture != m_texture || mode != m_mode)) flush();
    m_texture = texture;
    m_mode = mode;
    const int base = int(m_vertices.size());
    m_vertices.resize(m_vertices.size() + std::size_t(quadCount) * 4);
    const std::size_t firstIndex = m_indices.size();
    m_indices.resize(firstIndex + std::size_t(quadCount) * 6);
    int* idx = m_indices.data() + firstIndex;
    for (int q = 0; q < quadCount; ++q) {
        const int b = base + q * 4;
        idx[0] = b;
        idx[1] = b + 1;
        idx[2] = b + 2;
        idx[3] = b + 2;
        idx[4] = b + 1;
        idx[5] = b + 3;
        idx += 6;
    }
    return m_vertices.data() + base;
}

void Renderer::trimQuads(int unusedQuads) {
    if (unusedQuads <= 0) return;
    m_vertices.resize(m_vertices.size() - std::size_t(unusedQuads) * 4);
    m_indices.resize(m_indices.size() - std::size_t(unusedQuads) * 6);
}

void Renderer::addTriangles(TextureId texture, BlendMode mode, const Vertex* vertices, int count) {
    if (count <= 0) return;
    if (!m_vertices.empty() && (texture != m_texture || mode != m_mode)) flush();
    m_texture = texture;
    m_mode = mode;
    const int base = int(m_vertices.size());
    m_vertices.insert(m_vertices.end(), vertices, vertices + count);
    for (int i = 0; i < count; ++i) m_indices.push_back(base + i);
}

void Renderer::flush() {
    if (m_vertices.empty()) return;
    if (Backend* b = backend()) {
        b->drawGeometry(m_texture, m_mode, m_vertices.data(), int(m_vertices.size()), m_indices.data(),
                        int(m_indices.size()));
        ++m_drawCalls;
    }
    m_vertices.clear();
    m_indices.clear();
}

void Renderer::beginFrame() {
    m_vertices.clear();
    m_indices.clear();
    m_drawCalls = 0;
    if (Backend* b = backend()) {
        b->beginFrame(0, 0, 0);
        // Nothing is drawn into the letterbox bars; with the no-border fit the clip is the frame.
        const Rect r = View::instance().designRectInFrame();
        const int x = static_cast<int>(std::lround(r.origin.x)), y = static_cast<int>(std::lround(r.origin.y));
        b->setFrameClip(x, y, static_cast<int>(std::lround(r.origin.x + r.size.width)) - x,
                        static_cast<int>(std::lround(r.origin.y + r.size.height)) - y);
    }
}

void Renderer::endFrame() {
    flush();
    m_lastDrawCalls = m_drawCalls;
    if (Backend* b = backend()) b->endFrame();
}

}  // namespace eng
