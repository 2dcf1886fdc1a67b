// The software rasteriser. A pixel is drawn when its centre lies inside the shape; texture
// coordinates are taken at the centre. Upright quads interpolate the four nearest texels (as SDL's
// linear stretch, centre-aligned); turned shapes take the nearest texel. Samples never leave the
// texel rectangle the shape shows, so sheet neighbours do not bleed in. Colours are straight alpha;
// blending follows SDL's modes: "over" (alpha), additive, and plain replacement.
#include "backend/sdl/SoftRaster.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::soft {

namespace {

// Texel rows up to this wide (wider than any sheet of the game) fit the row scratch from its
// first use.
constexpr int kRowReserve = 4096;

// a + (b - a) * f / 256 per channel, f in 0..256 (the scalar form, for row tails).
inline std::uint32_t lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    const std::uint32_t g = 256 - f;
    const std::uint32_t rb = ((((a & 0x00FF00FFu) * g) + ((b & 0x00FF00FFu) * f)) >> 8) & 0x00FF00FFu;
    const std::uint32_t ag = ((((a >> 8) & 0x00FF00FFu) * g) + (((b >> 8) & 0x00FF00FFu) * f)) & 0xFF00FF00u;
    return rb | ag;
}

inline std::uint32_t packed(const Vertex& v) {
    return std::uint32_t(v.a) << 24 | std::uint32_t(v.r) << 16 | std::uint32_t(v.g) << 8 | v.b;
}

#if defined(__SSE2__)
// Pixels are handled as four 16-bit lanes (b, g, r, a) of an SSE2 register.
inline __m128i unpack(std::uint32_t p) { return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p)), _mm_setzero_si128()); }
inline std::uint32_t pack(__m128i v) { return std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(v, v))); }
// x / 255, rounded, in every lane (each at most 255 * 255).
inline __m128i div255(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// The vertex colour as the pixel code takes it.
using Colour = __m128i;
inline Colour colourOf(std::uint32_t c) { return unpack(c); }

// The texel times the vertex colour.
inline std::uint32_t tinted(std::uint32_t s, __m128i colour) { return pack(div255(_mm_mullo_epi16(unpack(s), colour))); }

template <BlendMode M>
inline void put(std::uint32_t& d, std::uint32_t s) {
    if constexpr (M == BlendMode::None) {
        d = s;
    } else if constexpr (M == BlendMode::Normal) {
        const std::uint32_t a = s >> 24;
        if (a == 255) {
            d = s;
        } else if (a != 0) {
            // dst = src * a + dst * (1 - a); the alpha lane gets a + dstA * (1 - a).
            const __m128i src = unpack(s | 0xFF000000u), dst = unpack(d);
            const __m128i mixed = _mm_add_epi16(_mm_mullo_epi16(src, _mm_set1_epi16(short(a))),
                                                _mm_mullo_epi16(dst, _mm_set1_epi16(short(255 - a))));
            d = pack(div255(mixed));
        }
    } else {
        const std::uint32_t a = s >> 24;
        if (a == 0) return;
        // dst + src * a, saturated; the destination's alpha stays.
        const __m128i add = div255(_mm_mullo_epi16(unpack(s & 0x00FFFFFFu), _mm_set1_epi16(short(a))));
        d = std::uint32_t(_mm_cvtsi128_si32(_mm_adds_epu8(_mm_cvtsi32_si128(int(d)), _mm_packus_epi16(add, add))));
    }
}

// The pair of texels at row[i], row[i + 1] mixed by weights (first, second; four lanes each).
inline std::uint32_t mixPair(const std::uint32_t* row, const void* weights) {
    const __m128i pair =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row)), _mm_setzero_si128());
    const __m128i m = _mm_mullo_epi16(pair, _mm_load_si128(static_cast<const __m128i*>(weights)));
    return pack(_mm_srli_epi16(_mm_add_epi16(m, _mm_srli_si128(m, 8)), 8));
}
#else
// Without SSE2 (the web build): the same arithmetic a channel at a time.
using Colour = std::uint32_t;
inline Colour colourOf(std::uint32_t c) { return c; }
inline std::uint32_t div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}
inline std::uint32_t channel(std::uint32_t p, int k) { return (p >> (8 * k)) & 0xFF; }

inline std::uint32_t tinted(std::uint32_t s, Colour colour) {
    std::uint32_t out = 0;
    for (int k = 0; k < 4; ++k) out |= div255(channel(s, k) * channel(colour, k)) << (8 * k);
    return out;
}

template <BlendMode M>
inline void put(std::uint32_t& d, std::uint32_t s) {
    if constexpr (M == BlendMode::None) {
        d = s;
    } else if constexpr (M == BlendMode::Normal) {
        const std::uint32_t a = s >> 24;
        if (a == 255) {
            d = s;
        } else if (a != 0) {
            const std::uint32_t full = s | 0xFF000000u;
            std::uint32_t out = 0;
            for (int k = 0; k < 4; ++k) out |= div255(channel(full, k) * a + channel(d, k) * (255 - a)) << (8 * k);
            d = out;
        }
    } else {
        const std::uint32_t a = s >> 24;
        if (a == 0) return;
        std::uint32_t out = d & 0xFF000000u;
        for (int k = 0; k < 3; ++k) out |= std::min<std::uint32_t>(255, channel(d, k) + div255(channel(s, k) * a)) << (8 * k);
        d = out;
    }
}

inline std::uint32_t mixPair(const std::uint32_t* row, const void* weights) {
    const auto* w = static_cast<const std::int16_t*>(weights);
    return lerp(row[0], row[1], std::uint32_t(w[4]));
}
#endif

// Sample position s (in texels, already less half a texel) -> the first of the two texels and
// the weight of the second, kept inside lo..hi.
inline void split(float s, int lo, int hi, std::int32_t& i0, std::int32_t& w) {
    const float f = std::floor(s);
    const int i = int(f);
    w = std::int32_t((s - f) * 256.0f);
    if (i < lo || i >= hi) w = 0;
    i0 = std::clamp(i, lo, hi);
}

// The texel range [lo, hi] that coordinates a..b (texels) show, within 0..size-1.
void texelRange(float a, float b, int size, int& lo, int& hi) {
    constexpr float kSlack = 1e-3f;
    lo = std::clamp(int(std::floor(std::min(a, b) + kSlack)), 0, size - 1);
    hi = std::clamp(int(std::ceil(std::max(a, b) - kSlack)) - 1, lo, size - 1);
}

// First pixel whose centre is at or past p.
inline int firstCentre(float p) { return int(std::ceil(p - 0.5f)); }

// out[i] = row0[i] + (row1[i] - row0[i]) * f / 256 for n pixels.
void mixRows(const std::uint32_t* row0, const std::uint32_t* row1, std::uint32_t f, std::uint32_t* out, int n,
             [[maybe_unused]] bool wide) {
    int i = 0;
    if (f == 0) {
        std::copy(row0, row0 + n, out);
        return;
    }
#if defined(__SSE2__)
    const __m128i g16 = _mm_set1_epi16(short(256 - f)), f16 = _mm_set1_epi16(short(f)), zero = _mm_setzero_si128();
    for (; wide && i + 4 <= n; i += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row0 + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row1 + i));
        const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), g16),
                                                        _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), f16)), 8);
        const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), g16),
                                                        _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), f16)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) out[i] = lerp(row0[i], row1[i], f);
}

// Pixels are made a chunk at a time into a buffer on the stack, then tinted and blended as a run.
constexpr int kChunk = 256;

#if defined(__SSE2__)
inline __m128i load4(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store4(std::uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
// Each pixel's alpha in its four lanes (pixels unpacked to 16-bit lanes, two a register).
inline __m128i alphaLanes(__m128i unpacked) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(unpacked, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
#endif

// out[k] = the texels at row[column0[k]] and the one after, mixed by weights[k] (as mixPair).
void filterColumns(const std::uint32_t* row, const std::int32_t* column0, const void* weights, std::uint32_t* out,
                   int n, [[maybe_unused]] bool wide) {
    int k = 0;
#if defined(__SSE2__)
    const auto* w = static_cast<const __m128i*>(weights);
    const __m128i zero = _mm_setzero_si128();
    auto pair = [&](int i) {
        const __m128i texels = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + column0[i]));
        return _mm_mullo_epi16(_mm_unpacklo_epi8(texels, zero), _mm_load_si128(w + i));
    };
    for (; wide && k + 4 <= n; k += 4) {
        const __m128i m0 = pair(k), m1 = pair(k + 1), m2 = pair(k + 2), m3 = pair(k + 3);
        const __m128i s01 = _mm_add_epi16(_mm_unpacklo_epi64(m0, m1), _mm_unpackhi_epi64(m0, m1));
        const __m128i s23 = _mm_add_epi16(_mm_unpacklo_epi64(m2, m3), _mm_unpackhi_epi64(m2, m3));
        store4(out + k, _mm_packus_epi16(_mm_srli_epi16(s01, 8), _mm_srli_epi16(s23, 8)));
    }
#endif
    for (; k < n; ++k) out[k] = mixPair(row + column0[k], static_cast<const char*>(weights) + 16 * k);
}

// s[k] *= colour, per channel.
void tintSpan(std::uint32_t* s, int n, std::uint32_t colour, [[maybe_unused]] bool wide) {
    int k = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i c = _mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), zero);
    for (; wide && k + 4 <= n; k += 4) {
        const __m128i p = load4(s + k);
        const __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), c));
        const __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), c));
        store4(s + k, _mm_packus_epi16(lo, hi));
    }
#endif
    const Colour c1 = colourOf(colour);
    for (; k < n; ++k) s[k] = tinted(s[k], c1);
}

// put<M>(d[k], s[k]) for a run. Four at a time the arithmetic is done for every pixel: at alpha
// 255 it gives the source and at 0 the destination exactly, so skipping those changes nothing.
template <BlendMode M>
void blendSpan(std::uint32_t* d, const std::uint32_t* s, int n, bool wide) {
    int k = 0;
    if constexpr (M == BlendMode::None) {
        if (wide) {
            std::copy(s, s + n, d);
            return;
        }
    }
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; M != BlendMode::None && wide && k + 4 <= n; k += 4) {
        const __m128i src = load4(s + k);
        const __m128i alpha = _mm_srli_epi32(src, 24);
        const int none = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero));
        if (none == 0xFFFF) continue;
        const __m128i dst = load4(d + k);
        const __m128i slo = _mm_unpacklo_epi8(src, zero), shi = _mm_unpackhi_epi8(src, zero);
        const __m128i alo = alphaLanes(slo), ahi = alphaLanes(shi);
        if constexpr (M == BlendMode::Normal) {
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xFFFF) {
                store4(d + k, src);
                continue;
            }
            const __m128i full = _mm_set1_epi32(int(0xFF000000u));
            const __m128i flo = _mm_unpacklo_epi8(_mm_or_si128(src, full), zero);
            const __m128i fhi = _mm_unpackhi_epi8(_mm_or_si128(src, full), zero);
            const __m128i c255 = _mm_set1_epi16(255);
            const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(flo, alo),
                                             _mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), _mm_sub_epi16(c255, alo)));
            const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(fhi, ahi),
                                             _mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), _mm_sub_epi16(c255, ahi)));
            store4(d + k, _mm_packus_epi16(div255(lo), div255(hi)));
        } else {
            // The source's alpha lane is dropped: the destination keeps its own.
            const __m128i rgb = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
            const __m128i lo = div255(_mm_mullo_epi16(_mm_and_si128(slo, rgb), alo));
            const __m128i hi = div255(_mm_mullo_epi16(_mm_and_si128(shi, rgb), ahi));
            store4(d + k, _mm_adds_epu8(dst, _mm_packus_epi16(lo, hi)));
        }
    }
#endif
    for (; k < n; ++k) put<M>(d[k], s[k]);
}

// One row of an upright quad: columns k of [px0, px1) show texel column0[k] (an index into the
// row of texels 'row', which holds one more texel past the last shown), mixed with the next one
// by weights[k] when filtered. 'Straight' columns (unfiltered, one texel after another) copy the
// row as it is.
template <BlendMode M, bool Filtered, bool Tinted>
void uprightRow(std::uint32_t* out, const std::uint32_t* row, int n, const std::int32_t* column0,
                const void* weights, std::uint32_t colour, bool straight, bool wide) {
    alignas(16) std::uint32_t buffer[kChunk];
    for (int at = 0; at < n; at += kChunk) {
        const int m = std::min(kChunk, n - at);
        if (!Filtered && !Tinted && straight) {
            blendSpan<M>(out + at, row + column0[at], m, wide);
            continue;
        }
        // Replacing untinted pixels needs no buffer: they go straight to the target.
        std::uint32_t* s = (M == BlendMode::None && !Tinted) ? out + at : buffer;
        if constexpr (Filtered) {
            filterColumns(row, column0 + at, static_cast<const char*>(weights) + 16 * at, s, m, wide);
        } else if (straight) {
            std::copy(row + column0[at], row + column0[at] + m, s);
        } else {
            for (int k = 0; k < m; ++k) s[k] = row[column0[at + k]];
        }
        if constexpr (M != BlendMode::None || Tinted) {
            if constexpr (Tinted) tintSpan(s, m, colour, wide);
            blendSpan<M>(out + at, s, m, wide);
        }
    }
}

// The steps k in [first, last) of 0..n-1 at which p + k * d lies within lo..hi.
void insideSteps(std::int64_t p, std::int64_t d, std::int64_t lo, std::int64_t hi, int n, int& first, int& last) {
    std::int64_t kMin = 0, kMax = n - 1;
    auto ceilDiv = [](std::int64_t a, std::int64_t b) { return a / b + (a % b != 0); };  // a > 0, b > 0
    if (d == 0) {
        if (p < lo || p > hi) kMax = -1;
    } else if (d > 0) {
        if (p < lo) kMin = ceilDiv(lo - p, d);
        kMax = p > hi ? -1 : std::min<std::int64_t>(kMax, (hi - p) / d);
    } else {
        if (p > hi) kMin = ceilDiv(p - hi, -d);
        kMax = p < lo ? -1 : std::min<std::int64_t>(kMax, (p - lo) / -d);
    }
    first = int(std::clamp<std::int64_t>(kMin, 0, n));
    last = int(std::clamp<std::int64_t>(kMax + 1, first, n));
}

template <BlendMode M>
void polygonRows(const Target& t, const Image* img, std::uint32_t colour, bool smooth, const Vertex* const* c, int n,
                 int py0, int py1, float ax, float ay, const float* base, const float* dx, const float* dy, int ulo,
                 int uhi, int vlo, int vhi, bool wide) {
    const bool tint = colour != 0xFFFFFFFFu;
    const Colour colour16 = colourOf(colour);
    for (int py = py0; py < py1; ++py) {
        const float yc = float(py) + 0.5f;
        float xl = 1e30f, xr = -1e30f;
        for (int e = 0; e < n; ++e) {
            const Vertex* p = c[e];
            const Vertex* q = c[(e + 1) % n];
            // The same edge of two neighbours is computed alike, whichever way round it is walked.
            if (p->y > q->y || (p->y == q->y && p->x > q->x)) std::swap(p, q);
            if (!(yc >= p->y && yc < q->y)) continue;
            const float x = p->x + (yc - p->y) * (q->x - p->x) / (q->y - p->y);
            xl = std::min(xl, x);
            xr = std::max(xr, x);
        }
        if (xl > xr) continue;
        const int px0 = std::max(firstCentre(xl), t.x0), px1 = std::min(firstCentre(xr), t.x1);
        if (px0 >= px1) continue;
        const float ox = float(px0) + 0.5f - ax, oy = yc - ay;
        float a[6];
        for (int k = 0; k < 6; ++k) a[k] = base[k] + dx[k] * ox + dy[k] * oy;
        std::uint32_t* out = t.pixels + std::size_t(py) * std::size_t(t.pitch);
        if (smooth || !img) {
            for (int px = px0; px < px1; ++px) {
                std::uint32_t s = 0xFFFFFFFFu;
                if (img) {
                    const int iu = int(std::clamp(a[0], float(ulo), float(uhi) + 0.999f));
                    const int iv = int(std::clamp(a[1], float(vlo), float(vhi) + 0.999f));
                    s = img->pixels[std::size_t(iv) * std::size_t(img->width) + std::size_t(iu)];
                }
                if (smooth) {
                    auto ch = [](float f) { return std::uint32_t(std::clamp(int(f + 0.5f), 0, 255)); };
                    const std::uint32_t local = ch(a[5]) << 24 | ch(a[2]) << 16 | ch(a[3]) << 8 | ch(a[4]);
                    put<M>(out[px], tinted(s, colourOf(local)));
                } else {
                    put<M>(out[px], tint ? tinted(s, colour16) : s);
                }
                for (int k = 0; k < 6; ++k) a[k] += dx[k];
            }
            continue;
        }
        // One colour, a texture: texel coordinates step in 16.16 fixed point along the row,
        // clamped into the shown texels (the span's ends may stray a hair past them).
        constexpr float kOne = 65536.0f;
        const auto lo = [](int t) { return std::int64_t(t) << 16; };
        const std::int64_t uMin = lo(ulo), uMax = lo(uhi + 1) - 1, vMin = lo(vlo), vMax = lo(vhi + 1) - 1;
        std::int64_t u = std::int64_t(a[0] * kOne), v = std::int64_t(a[1] * kOne);
        const std::int64_t du = std::int64_t(dx[0] * kOne), dv = std::int64_t(dx[1] * kOne);
        const std::uint32_t* texels = img->pixels;
        const std::size_t width = std::size_t(img->width);
        // Only near the span's ends can a coordinate stray: the pixels between need no clamping.
        int inFirst, inLast, vFirst, vLast;
        insideSteps(u, du, uMin, uMax, px1 - px0, inFirst, inLast);
        insideSteps(v, dv, vMin, vMax, px1 - px0, vFirst, vLast);
        inFirst = std::max(inFirst, vFirst);
        inLast = wide ? std::max(inFirst, std::min(inLast, vLast)) : inFirst;
        alignas(16) std::uint32_t buffer[kChunk];
        for (int at = 0; at < px1 - px0; at += kChunk) {
            const int m = std::min(kChunk, px1 - px0 - at);
            const int free0 = std::clamp(inFirst - at, 0, m), free1 = std::clamp(inLast - at, free0, m);
            int k = 0;
            for (; k < free0; ++k, u += du, v += dv) {
                const std::size_t iu = std::size_t(std::clamp(u, uMin, uMax) >> 16);
                const std::size_t iv = std::size_t(std::clamp(v, vMin, vMax) >> 16);
                buffer[k] = texels[iv * width + iu];
            }
            for (; k < free1; ++k, u += du, v += dv)
                buffer[k] = texels[std::size_t(v >> 16) * width + std::size_t(u >> 16)];
            for (; k < m; ++k, u += du, v += dv) {
                const std::size_t iu = std::size_t(std::clamp(u, uMin, uMax) >> 16);
                const std::size_t iv = std::size_t(std::clamp(v, vMin, vMax) >> 16);
                buffer[k] = texels[iv * width + iu];
            }
            if (tint) tintSpan(buffer, m, colour, wide);
            blendSpan<M>(out + px0 + at, buffer, m, wide);
        }
    }
}

// An untextured rectangle of one colour, [px0, px1) x [py0, py1): every pixel takes the colour
// as the polygon path gives it (the white texel tinted by the colour is the colour).
template <BlendMode M>
void fillRows(const Target& t, int px0, int px1, int py0, int py1, std::uint32_t colour, bool wide) {
#if defined(__SSE2__)
    // Four at a time, with the colour's share worked out once: the same sums as put<M>.
    if (M != BlendMode::None && wide) {
        const std::uint32_t a = colour >> 24;
        if (a == 0) return;
        const __m128i zero = _mm_setzero_si128();
        const __m128i source = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(int(colour | 0xFF000000u)), zero),
                                               _mm_set1_epi16(short(a)));
        const __m128i keep = _mm_set1_epi16(short(255 - a));
        const __m128i rgbShare = div255(_mm_mullo_epi16(unpack(colour & 0x00FFFFFFu), _mm_set1_epi16(short(a))));
        const __m128i added = _mm_set1_epi32(int(pack(rgbShare)));
        for (int py = py0; py < py1; ++py) {
            std::uint32_t* out = t.pixels + std::size_t(py) * std::size_t(t.pitch);
            int px = px0;
            for (; px + 4 <= px1; px += 4) {
                const __m128i d = load4(out + px);
                if constexpr (M == BlendMode::Normal) {
                    const __m128i lo = _mm_add_epi16(source, _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep));
                    const __m128i hi = _mm_add_epi16(source, _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep));
                    store4(out + px, _mm_packus_epi16(div255(lo), div255(hi)));
                } else {
                    store4(out + px, _mm_adds_epu8(d, added));
                }
            }
            for (; px < px1; ++px) put<M>(out[px], colour);
        }
        return;
    }
#endif
    alignas(16) std::uint32_t buffer[kChunk];
    std::fill(buffer, buffer + kChunk, colour);
    for (int py = py0; py < py1; ++py) {
        std::uint32_t* out = t.pixels + std::size_t(py) * std::size_t(t.pitch) + px0;
        for (int at = 0; at < px1 - px0; at += kChunk) blendSpan<M>(out + at, buffer, std::min(kChunk, px1 - px0 - at), wide);
    }
}

bool uprightQuad(const Vertex* v) {
    return v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[2].x && v[1].x == v[3].x && v[0].u == v[2].u &&
           v[1].u == v[3].u && v[0].v == v[1].v && v[2].v == v[3].v;
}

bool sameColour(const Vertex* const* c, int n) {
    const std::uint32_t first = packed(*c[0]);
    for (int i = 1; i < n; ++i)
        if (packed(*c[i]) != first) return false;
    return true;
}

// Stretches of blended columns that show something, closer than this, are drawn as one with the
// clear columns between (which change nothing): fewer, longer runs.
constexpr int kRunGap = 8;

}  // namespace

Coverage::Coverage(int width, int height)
    : m_width(std::max(width, 0)), m_words((((m_width + (1 << kShift) - 1) >> kShift) + 63) / 64) {
    m_bits.assign(std::size_t(std::max(height, 0)) * std::size_t(m_words), 0);
    m_known.assign(std::size_t(std::max(height, 0)), 0);
}

const std::uint64_t* Coverage::row(const std::uint32_t* pixels, int y) {
    const std::size_t r = std::size_t(y);
    if (r >= m_known.size()) return nullptr;
    std::uint64_t* bits = m_bits.data() + r * std::size_t(m_words);
    if (m_known[r]) return bits;
    const std::uint32_t* texels = pixels + r * std::size_t(m_width);
    constexpr int kBlock = 1 << kShift;
    for (int b = 0; b * kBlock < m_width; ++b) {
        std::uint32_t any = 0;
        for (int x = b * kBlock, end = std::min(m_width, x + kBlock); x < end; ++x) any |= texels[x];
        if (any >> 24) bits[b / 64] |= std::uint64_t(1) << (b % 64);
    }
    m_known[r] = 1;
    return bits;
}

void Rasteriser::drawQuads(const Target& target, const Image* texture, BlendMode mode, const Vertex* v, int quadCount) {
    for (int q = 0; q < quadCount; ++q, v += 4) {
        const Vertex* corners[4] = {&v[0], &v[1], &v[3], &v[2]};  // bl, br, tr, tl: round the edge
        if (uprightQuad(v) && sameColour(corners, 4))
            texture ? drawUpright(target, texture, mode, v) : fillUpright(target, mode, v);
        else
            drawPolygon(target, texture, mode, corners, 4);
    }
}

void Rasteriser::drawTriangles(const Target& target, const Image* texture, BlendMode mode, const Vertex* v,
                               const int* indices, int indexCount) {
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const Vertex* corners[3] = {&v[indices[i]], &v[indices[i + 1]], &v[indices[i + 2]]};
        drawPolygon(target, texture, mode, corners, 3);
    }
}

void Rasteriser::fillUpright(const Target& t, BlendMode mode, const Vertex* q) const {
    const float xa = q[0].x, xb = q[1].x, ya = q[2].y, yb = q[0].y;
    if (xa == xb || ya == yb) return;
    const int px0 = std::max(firstCentre(std::min(xa, xb)), t.x0), px1 = std::min(firstCentre(std::max(xa, xb)), t.x1);
    const int py0 = std::max(firstCentre(std::min(ya, yb)), t.y0), py1 = std::min(firstCentre(std::max(ya, yb)), t.y1);
    if (px0 >= px1 || py0 >= py1) return;
    const std::uint32_t colour = packed(q[0]);
    switch (mode) {
        case BlendMode::Normal: fillRows<BlendMode::Normal>(t, px0, px1, py0, py1, colour, m_wide); break;
        case BlendMode::Additive: fillRows<BlendMode::Additive>(t, px0, px1, py0, py1, colour, m_wide); break;
        case BlendMode::None: fillRows<BlendMode::None>(t, px0, px1, py0, py1, colour, m_wide); break;
    }
}

void Rasteriser::drawUpright(const Target& t, const Image* img, BlendMode mode, const Vertex* q) {
    // bl = q[0], br = q[1], tl = q[2]: x runs bl -> br, y runs tl -> bl (down the target).
    const float xa = q[0].x, xb = q[1].x, ya = q[2].y, yb = q[0].y;
    if (xa == xb || ya == yb) return;
    const float ua = q[0].u * float(img->width), ub = q[1].u * float(img->width);
    const float va = q[2].v * float(img->height), vb = q[0].v * float(img->height);
    const int px0 = std::max(firstCentre(std::min(xa, xb)), t.x0), px1 = std::min(firstCentre(std::max(xa, xb)), t.x1);
    const int py0 = std::max(firstCentre(std::min(ya, yb)), t.y0), py1 = std::min(firstCentre(std::max(ya, yb)), t.y1);
    if (px0 >= px1 || py0 >= py1) return;
    int ulo, uhi, vlo, vhi;
    texelRange(ua, ub, img->width, ulo, uhi);
    texelRange(va, vb, img->height, vlo, vhi);
    const float du = (ub - ua) / (xb - xa), dv = (vb - va) / (yb - ya);
    const int columns = px1 - px0, span = uhi - ulo + 1;
    // Scratch sized once for the whole target and the widest texture, not for each new widest
    // quad: a battle's frames then allocate nothing here.
    if (int(m_column.size()) < columns) {
        const std::size_t n = std::size_t(std::max(columns, t.x1 - t.x0));
        m_column.resize(n);
        m_weights.resize(n);
    }
    if (int(m_row.size()) < span + 1) m_row.resize(std::size_t(std::max(span, kRowReserve)) + 1);
    // Columns index the texel row from ulo on; each knows its pair of weights (first, second).
    bool filtered = false;
    for (int k = 0; k < columns; ++k) {
        std::int32_t i0, w;
        split(ua + (float(px0 + k) + 0.5f - xa) * du - 0.5f, ulo, uhi, i0, w);
        m_column[std::size_t(k)] = i0 - ulo;
        const auto first = std::int16_t(256 - w), second = std::int16_t(w);
        m_weights[std::size_t(k)] = Weights{{first, first, first, first, second, second, second, second}};
        filtered = filtered || w != 0;
    }
    // Only the texels the visible columns read are mixed row by row: a picture much larger
    // than the frame costs what shows of it.
    const auto [lowest, highest] = std::minmax_element(m_column.begin(), m_column.begin() + columns);
    const int first = *lowest, used = std::min(*highest + 2, span) - first;
    if (first > 0)
        for (int k = 0; k < columns; ++k) m_column[std::size_t(k)] -= first;
    const std::uint32_t colour = packed(q[0]);
    const bool tint = colour != 0xFFFFFFFFu;
    // Unfiltered columns one texel after another (a picture at one texel a pixel) copy rows.
    bool straight = m_wide && !filtered;
    for (int k = 1; k < columns && straight; ++k)
        straight = m_column[std::size_t(k)] == m_column[std::size_t(k) - 1] + 1;
    using RowFn = void (*)(std::uint32_t*, const std::uint32_t*, int, const std::int32_t*, const void*, std::uint32_t,
                           bool, bool);
    RowFn rowFns[3][2][2] = {
        {{uprightRow<BlendMode::Normal, false, false>, uprightRow<BlendMode::Normal, false, true>},
         {uprightRow<BlendMode::Normal, true, false>, uprightRow<BlendMode::Normal, true, true>}},
        {{uprightRow<BlendMode::Additive, false, false>, uprightRow<BlendMode::Additive, false, true>},
         {uprightRow<BlendMode::Additive, true, false>, uprightRow<BlendMode::Additive, true, true>}},
        {{uprightRow<BlendMode::None, false, false>, uprightRow<BlendMode::None, false, true>},
         {uprightRow<BlendMode::None, true, false>, uprightRow<BlendMode::None, true, true>}},
    };
    const int modeIndex = mode == BlendMode::Normal ? 0 : mode == BlendMode::Additive ? 1 : 2;
    std::uint32_t* buffer = m_row.data();
    // Column values count texels from 'base' on.
    const int base = ulo + first;
    // Mirrored pictures (columns running back along the texels) are drawn whole.
    const bool sparse = m_wide && mode != BlendMode::None && img->coverage && du > 0;
    if (sparse) {
        if (m_firstColumn.size() < std::size_t(used) + 2) m_firstColumn.resize(std::size_t(std::max(used, kRowReserve)) + 2);
        int k = 0;
        for (int t = 0; t <= used + 1; ++t) {
            while (k < columns && m_column[std::size_t(k)] < t) ++k;
            m_firstColumn[std::size_t(t)] = k;
        }
    }
    // The texels lo..hi that columns a..b-1 read (hi at most 'used', the pad past the last).
    auto texelSpan = [&](int a, int b, int& lo, int& hi) {
        lo = std::min(m_column[std::size_t(a)], m_column[std::size_t(b) - 1]);
        hi = std::max(m_column[std::size_t(a)], m_column[std::size_t(b) - 1]) + 1;
    };
    int lastRow = -1;
    for (int py = py0; py < py1; ++py) {
        std::int32_t r0, wy;
        split(va + (float(py) + 0.5f - ya) * dv - 0.5f, vlo, vhi, r0, wy);
        const std::uint32_t* row0 = img->pixels + std::size_t(r0) * std::size_t(img->width) + base;
        if (r0 != lastRow) {
            // The texel row read next is fetched ahead while this one is drawn.
            lastRow = r0;
            const int ahead = dv > 0 ? r0 + 2 : r0 - 1;
            if (m_wide && ahead >= vlo && ahead <= vhi) {
                const std::uint32_t* next = row0 + std::ptrdiff_t(ahead - r0) * img->width;
                for (int k = 0; k < used; k += 16) __builtin_prefetch(next + k);
            }
        }
        const std::uint32_t* row1 = wy ? row0 + img->width : row0;
        std::uint32_t* out = t.pixels + std::size_t(py) * std::size_t(t.pitch) + px0;
        // Columns a..b-1, which read texels lo..hi (hi at most 'used', the pad past the last).
        auto drawColumns = [&](int a, int b, int lo, int hi) {
            const std::uint32_t* row = row0;
            if (filtered || wy != 0) {
                // The texels these columns show, mixed between the two nearest texel rows, once.
                mixRows(row0 + lo, row1 + lo, std::uint32_t(wy), buffer + lo, std::min(hi, used - 1) - lo + 1, m_wide);
                if (hi >= used) buffer[used] = buffer[used - 1];
                row = buffer;
            }
            rowFns[modeIndex][filtered][tint](out + a, row, b - a, m_column.data() + a, m_weights.data() + a, colour,
                                              straight, m_wide);
        };
        if (!sparse) {
            drawColumns(0, columns, 0, used);
            continue;
        }
        // Blended: columns that read only clear texels, in both texel rows, are left as they are.
        // The blocks that show are walked; each gives the columns that read its texels.
        const std::uint64_t* bits0 = img->coverage->row(img->pixels, r0);
        const std::uint64_t* bits1 = wy != 0 ? img->coverage->row(img->pixels, r0 + 1) : bits0;
        if (!bits0 || !bits1) {
            drawColumns(0, columns, 0, used);
            continue;
        }
        constexpr int kBlock = 1 << Coverage::kShift;
        const int block0 = base >> Coverage::kShift, block1 = (base + used - 1) >> Coverage::kShift;
        int runA = 0, runB = -1;  // columns of the run being gathered
        auto flush = [&] {
            if (runB <= runA) return;
            int lo, hi;
            texelSpan(runA, runB, lo, hi);
            drawColumns(runA, runB, lo, hi);
        };
        for (int w = block0 / 64; w <= block1 / 64; ++w) {
            std::uint64_t word = bits0[w] | bits1[w];
            if (w == block0 / 64) word &= ~std::uint64_t(0) << (block0 % 64);
            if (w == block1 / 64 && block1 % 64 != 63) word &= (std::uint64_t(2) << (block1 % 64)) - 1;
            while (word) {
                const int lowBit = __builtin_ctzll(word);
                const std::uint64_t rest = ~(word >> lowBit);
                const int ones = rest ? __builtin_ctzll(rest) : 64;
                word = ones + lowBit >= 64 ? 0 : word & (~std::uint64_t(0) << (lowBit + ones));
                // Texels t0..t1 (from base on) of these blocks: columns reading t0 - 1 (whose
                // second texel is t0) to t1 read them.
                const int t0 = std::max((w * 64 + lowBit) * kBlock - base, 0);
                const int t1 = std::min((w * 64 + lowBit + ones) * kBlock - 1 - base, used);
                const int a = m_firstColumn[std::size_t(std::max(t0 - 1, 0))];
                const int b = m_firstColumn[std::size_t(t1 + 1)];
                if (a >= b) continue;
                if (a <= runB + kRunGap) {
                    runB = std::max(runB, b);
                } else {
                    flush();
                    runA = a;
                    runB = b;
                }
            }
        }
        flush();
    }
}

void Rasteriser::drawPolygon(const Target& t, const Image* img, BlendMode mode, const Vertex* const* c, int n) {
    const Vertex &a = *c[0], &b = *c[1], &d = *c[n - 1];
    const float e1x = b.x - a.x, e1y = b.y - a.y, e2x = d.x - a.x, e2y = d.y - a.y;
    const float det = e1x * e2y - e1y * e2x;
    if (std::fabs(det) < 1e-6f) return;
    float ymin = a.y, ymax = a.y;
    for (int i = 1; i < n; ++i) {
        ymin = std::min(ymin, c[i]->y);
        ymax = std::max(ymax, c[i]->y);
    }
    const int py0 = std::max(firstCentre(ymin), t.y0), py1 = std::min(firstCentre(ymax), t.y1);
    if (py0 >= py1 || t.x0 >= t.x1) return;
    // Attributes: u, v (texels), r, g, b, a; each an affine function of the pixel position.
    const float W = img ? float(img->width) : 1.0f, H = img ? float(img->height) : 1.0f;
    auto attrs = [W, H](const Vertex& v, float* out) {
        out[0] = v.u * W;
        out[1] = v.v * H;
        out[2] = v.r;
        out[3] = v.g;
        out[4] = v.b;
        out[5] = v.a;
    };
    float ka[6], kb[6], kd[6], dx[6], dy[6];
    attrs(a, ka);
    attrs(b, kb);
    attrs(d, kd);
    for (int k = 0; k < 6; ++k) {
        const float d1 = kb[k] - ka[k], d2 = kd[k] - ka[k];
        dx[k] = (d1 * e2y - d2 * e1y) / det;
        dy[k] = (d2 * e1x - d1 * e2x) / det;
    }
    int ulo = 0, uhi = 0, vlo = 0, vhi = 0;
    if (img) {
        float umin = ka[0], umax = ka[0], vmin = ka[1], vmax = ka[1];
        for (int i = 1; i < n; ++i) {
            umin = std::min(umin, c[i]->u * W);
            umax = std::max(umax, c[i]->u * W);
            vmin = std::min(vmin, c[i]->v * H);
            vmax = std::max(vmax, c[i]->v * H);
        }
        texelRange(umin, umax, img->width, ulo, uhi);
        texelRange(vmin, vmax, img->height, vlo, vhi);
    }
    const bool smooth = !sameColour(c, n);
    const std::uint32_t tint = packed(a);
    switch (mode) {
        case BlendMode::Normal:
            polygonRows<BlendMode::Normal>(t, img, tint, smooth, c, n, py0, py1, a.x, a.y, ka, dx, dy, ulo, uhi, vlo,
                                           vhi, m_wide);
            break;
        case BlendMode::Additive:
            polygonRows<BlendMode::Additive>(t, img, tint, smooth, c, n, py0, py1, a.x, a.y, ka, dx, dy, ulo, uhi, vlo,
                                             vhi, m_wide);
            break;
        case BlendMode::None:
            polygonRows<BlendMode::None>(t, img, tint, smooth, c, n, py0, py1, a.x, a.y, ka, dx, dy, ulo, uhi, vlo, vhi,
                                         m_wide);
            break;
    }
}

}  // namespace eng::soft
