// Collects the frame's textured triangles and submits them to the backend, one submission per
// run of same-texture, same-blend geometry. The frame is kept until it ends, so that what an opaque
// picture drawn later covers whole is never drawn. Counts draw calls for reports and benchmarks.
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
    void addQuad(TextureId texture, BlendMode mode, const Vec2 corners[4], float u0, float v0, float u1, float v1,
                 const Color4B& color);
    // Reserves quadCount quads of already-projected vertices (bl, br, tl, tr each) for the caller
    // to fill; the indices are written here. Batch nodes use it to build their quads in place.
    Vertex* appendQuads(TextureId texture, BlendMode mode, int quadCount);
    // Gives back the last quads of an appendQuads reservation that were not filled.
    void trimQuads(int unusedQuads);
    // Adds already-projected triangles (pixel space).
    void addTriangles(TextureId texture, BlendMode mode, const Vertex* vertices, int count);
    // Ends the current run: what comes next is another submission (a batch node draws alone).
    void closeRun();
    // Submits what is pending (before the target changes); the end of the frame does it itself.
    void flush();

    void beginFrame();
    void endFrame();
    // Told when a frame begins (true) and when it has been presented (false): benchmarks count
    // what happens in the draw apart from the rest.
    void setFrameObserver(void (*observer)(bool begins)) { m_frameObserver = observer; }
    int drawCallsThisFrame() const { return m_drawCalls; }
    int drawCallsLastFrame() const { return m_lastDrawCalls; }

private:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    // One future submission: a range of the vertices; quads use the shared quad indices, other
    // triangles their own range of m_indices.
    struct Run {
        TextureId texture;
        BlendMode mode;
        int firstVertex, vertexCount;
        int firstIndex, indexCount;  // into m_indices; unused while quadsOnly
        bool quadsOnly;
    };
    Run* openRun(TextureId texture, BlendMode mode);
    Vertex* growVertices(int count);
    void ensureQuadIndices(int quads);
    // Submits the runs, begun by the backend's frame when it has not begun yet.
    void submit();
    void clearPending();
    void beginBackendFrame();
    void cullHiddenQuads();
    // Whether the frame about to be submitted is the last one presented, run for run, vertex for vertex.
    bool sameAsLastFrame() const;

    AffineTransform m_projection;
    // Raw storage: quads are written in place, so growing must not fill vertices first.
    struct VertexStore {
        Vertex* data = nullptr;
        int size = 0, capacity = 0;
    } m_vertices;
    std::vector<int> m_indices;
    std::vector<int> m_quadIndices;  // (b, b+1, b+2, b+2, b+1, b+3) for every quad, written once
    std::vector<Run> m_runs;
    bool m_runOpen = false;
    // The backend's frame begins with the first submission, so that a frame the same as the
    // last can be presented again without drawing it.
    bool m_inFrame = false;
    bool m_backendFrameOpen = false;
    bool m_flushedThisFrame = false;
    int m_clip[4] = {};
    // The last frame presented whole (nothing submitted before its end), kept for the comparison.
    VertexStore m_lastVertices;
    std::vector<int> m_lastIndices;
    std::vector<Run> m_lastRuns;
    int m_lastClip[4] = {};
    bool m_lastKept = false;
    void (*m_frameObserver)(bool) = nullptr;
    int m_drawCalls = 0;
    int m_lastDrawCalls = 0;
};

}  // namespace eng
