// The software renderer's own rasteriser: textured, coloured quads and triangles straight into a
// 32-bit xRGB frame, in one pass, with no temporary surface and no allocation once warm. SDL's
// blitters stretch into a scratch surface before every scaled, blended copy and draw turned
// sprites through a per-pixel format conversion; this does neither.
#pragma once

#include <cstdint>
#include <vector>

#include "backend/Backend.h"

namespace eng::soft {

// Which blocks of each texel row hold anything but clear texels (alpha 0), found a row at a time
// the first time a blended upright picture reads that row. Filtering clear texels gives a clear
// pixel, which blending leaves as it was: a mostly clear picture drawn over the whole window (a
// menu's front) then costs what shows of it.
class Coverage {
public:
    static constexpr int kShift = 3;  // blocks of 8 texels

    Coverage() = default;
    Coverage(int width, int height);
    // The bits of row y, 64 blocks a word: bit b % 64 of word b / 64 is set when some texel of
    // block b is not clear. Null for a row outside the texture.
    const std::uint64_t* row(const std::uint32_t* pixels, int y);

private:
    int m_width = 0, m_words = 0;
    std::vector<std::uint64_t> m_bits;
    std::vector<std::uint8_t> m_known;
};

// Texels as 0xAARRGGBB words, rows top to bottom. Coverage, when given, belongs to these texels.
struct Image {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    Coverage* coverage = nullptr;
};

// What is drawn into: pitch in words; pixels outside the clip [x0, x1) x [y0, y1) stay untouched.
struct Target {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class Rasteriser {
public:
    // Quads as the engine sends them: bl, br, tl, tr per quad. Upright ones are filtered as SDL's
    // linear stretch does; turned ones sample the nearest texel, as SDL's triangles do.
    void drawQuads(const Target& target, const Image* texture, BlendMode mode, const Vertex* v, int quadCount);
    // Any triangles (indices into v).
    void drawTriangles(const Target& target, const Image* texture, BlendMode mode, const Vertex* v, const int* indices,
                       int indexCount);
    // Off, every pixel takes the plain path a pixel at a time (no runs of four, no straight row
    // copies, every texel fetch clamped): the reference the fast paths must match exactly.
    void setFastPaths(bool on) { m_wide = on; }

private:
    void drawUpright(const Target& target, const Image* texture, BlendMode mode, const Vertex* q);
    void fillUpright(const Target& target, BlendMode mode, const Vertex* q) const;
    // A convex polygon of 3 or 4 corners (in drawing order round its edge) whose texture
    // coordinates and colours follow the affine map through a, b, c.
    void drawPolygon(const Target& target, const Image* texture, BlendMode mode, const Vertex* const* corners, int n);
    // Column tables and the mixed texel row of the upright path, kept from call to call.
    std::vector<std::int32_t> m_column;
    struct alignas(16) Weights {
        std::int16_t lanes[8];  // the first texel's weight in four lanes, the second's in four
    };
    std::vector<Weights> m_weights;
    std::vector<std::uint32_t> m_row;
    std::vector<std::int32_t> m_firstColumn;  // per texel t of the row: the first column reading t or past it
    bool m_wide = true;
};

}  // namespace eng::soft
