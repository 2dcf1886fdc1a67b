// The pointer shapes: the system arrow, a colour cursor drawn here (SDL's system crosshair when
// the video driver cannot make one) and SDL_ShowCursor for hiding.
#include "SdlCursor.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// The aim stick's orange, and a dark rim under it.
constexpr std::uint8_t kRing[3] = {0xff, 0x8a, 0x1f};
constexpr std::uint8_t kRim[3] = {0x10, 0x08, 0x00};

// Coverage (0..1) of a pixel by a stroke at 'distance' from its centre line, 'half' wide each side.
float stroke(float distance, float half) { return std::clamp(half + 0.5f - distance, 0.0f, 1.0f); }

// Distance from p to the segment a-b.
float segmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}
}  // namespace

std::vector<std::uint8_t> SdlCursor::crosshairPixels(int size) {
    std::vector<std::uint8_t> rgba(std::size_t(size) * size * 4, 0);
    const float c = size * 0.5f;
    const float ring = size * 0.25f;
    const float tickIn = size * 0.30f, tickOut = size * 0.46f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float r = std::hypot(px - c, py - c);
            // The ring, the four diagonal ticks and a dot at the hot spot.
            float d = std::fabs(r - ring);
            for (int i = 0; i < 4; ++i) {
                const float a = 0.785398f + i * 1.570796f;
                const float ux = std::cos(a), uy = std::sin(a);
                d = std::min(d, segmentDistance(px, py, c + ux * tickIn, c + uy * tickIn, c + ux * tickOut, c + uy * tickOut));
            }
            d = std::min(d, std::max(0.0f, r - 0.6f));
            const float ink = stroke(d, 1.0f);
            const float rim = stroke(d, 2.2f);
            const float alpha = std::max(ink, rim * 0.8f);
            if (alpha <= 0.0f) continue;
            std::uint8_t* p = &rgba[(std::size_t(y) * size + x) * 4];
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<std::uint8_t>(std::lround(kRing[k] * ink + kRim[k] * (1.0f - ink)));
            p[3] = static_cast<std::uint8_t>(std::lround(255.0f * alpha));
        }
    }
    return rgba;
}

SdlCursor::SdlCursor() {
    m_arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    std::vector<std::uint8_t> pixels = crosshairPixels(kCrosshairSize);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kCrosshairSize, kCrosshairSize, 32,
                                                              kCrosshairSize * 4, SDL_PIXELFORMAT_RGBA32);
    if (picture) {
        m_crosshair = SDL_CreateColorCursor(picture, kCrosshairSize / 2, kCrosshairSize / 2);
        SDL_FreeSurface(picture);
    }
    m_drawn = m_crosshair != nullptr;
    if (!m_crosshair) m_crosshair = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR);
}

SdlCursor::~SdlCursor() {
    SDL_ShowCursor(SDL_ENABLE);
    SDL_SetCursor(SDL_GetDefaultCursor());
    if (m_crosshair) SDL_FreeCursor(static_cast<SDL_Cursor*>(m_crosshair));
    if (m_arrow) SDL_FreeCursor(static_cast<SDL_Cursor*>(m_arrow));
}

void SdlCursor::show(PointerShape shape) {
    if (shape == m_shown) return;
    m_shown = shape;
    if (shape == PointerShape::Hidden) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    void* cursor = shape == PointerShape::Crosshair ? m_crosshair : m_arrow;
    if (cursor) SDL_SetCursor(static_cast<SDL_Cursor*>(cursor));
    SDL_ShowCursor(SDL_ENABLE);
}

}  // namespace eng
