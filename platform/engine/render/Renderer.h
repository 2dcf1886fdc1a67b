// Collects the frame's textured triangles and submits them to the backend, one submission per
// run of same-texture, same-blend geometry. Counts draw calls for reports and benchmarks.
#pragma once

#include <cstdint>
#include <vector>

#include "backend/Backend.h"
#include "math/Geometry.h"

namespace eng {

// Blend factors (GL enum values, as particle files and the game state them).
struct BlendFunc {
    std::uint32_t src = 770;  // source alpha
    std::uint32_t dst = 771;  // one minus source alpha
    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;  // (source alpha, one)
};
BlendMode blendModeFor(const BlendFunc& f);

class Texture2D;

class Renderer {
public:
    static Renderer& instance();

    // Design space -> output pixels for the frame about to be drawn (set by the director).
    void setProjection(const AffineTransform& designToPixels) { m_projection = designToPixels; }
    const AffineTransform& getProjection() const { return m_projection; }

    // Adds one quad: four corners in design space (bl, br, tl, tr), texture coordinates u0..v1 (0..1).
    void addQuad(Texture2D* texture, const BlendFunc& blend, const Vec2 corners[4], float u0, float v0, float u1,
                 float v1, const Color4B& color);
    // Reserves quadCount quads of already-projected vertices (bl, br, tl, tr each) for the caller
    // to fill; the indices are written here. Batch nodes use it to build their quads in place.
    Vertex* appendQuads(TextureId texture, BlendMode mode, int quadCount);
    // Gives back the last quads of an appendQuads reservation that were not filled.
    void trimQuads(int unusedQuads);
    // Adds already-projected triangles (pixel space).
    void addTriangles(TextureId texture, BlendMode mode, const Vertex* vertices, int count);
    // Submits what is pending; nodes that must draw alone (a batch node) call it before and after.
    void flush();

    void beginFrame();
    void endFrame();
    int drawCallsThisFrame() const { return m_drawCalls; }
    int drawCallsLastFrame() const { return m_lastDrawCalls; }

private:
    AffineTransform m_projection;
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
    TextureId m_texture = 0;
    BlendMode m_mode = BlendMode::Normal;
    int m_drawCalls = 0;
    int m_lastDrawCalls = 0;
};

}  // namespace eng
