// ProgressTimer: draws the part of its sprite that the percentage shows, as a clockwise sweep
// from twelve o'clock (radial) or as a growing rectangle (bar).
#include "ui/ProgressTimer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "render/Renderer.h"
#include "render/TransformMath.h"
#include "scene/Sprite.h"
#include "sprites/Texture2D.h"

namespace eng {

namespace {
constexpr float kTwoPi = 6.28318530717958647692f;
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = new ProgressTimer();
    if (!p->initWithSprite(sprite)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

ProgressTimer::~ProgressTimer() {
    if (m_sprite) m_sprite->release();
}

// The sprite is retained but not added as a child, so its own position, scale and rotation play no
// part; draw() takes its size, texture area, flips, colour, opacity and blending from it. The
// timer's content size is copied once here and does not follow later changes to the sprite.
bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite || !Node::init()) return false;
    sprite->retain();
    m_sprite = sprite;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(sprite->getContentSize());
    return true;
}

// The clamp keeps a bar within its full size and a sweep within one turn, which the fixed vertex
// arrays in draw() count on.
void ProgressTimer::setPercentage(float p) { m_percentage = std::clamp(p, 0.0f, 100.0f); }

void ProgressTimer::draw(const AffineTransform& nodeToWorld, std::uint8_t opacity) {
    if (!m_sprite || m_percentage <= 0) return;
    const Size size = m_sprite->getContentSize();
    const float w = size.width, h = size.height;
    if (w <= 0 || h <= 0) return;

    Texture2D* texture = m_sprite->getTexture();
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture) {
        const Rect& r = m_sprite->getTextureRect();
        const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
        // Texture pixels become 0..1 coordinates: an area from x 64 to 96 in a texture 256 wide
        // gives u0 = 0.25 and u1 = 0.375.
        u0 = r.getMinX() / tw;
        u1 = r.getMaxX() / tw;
        v0 = r.getMinY() / th;
        v1 = r.getMaxY() / th;
    }
    // A flip mirrors the picture only; the sweep or bar keeps its direction.
    if (m_sprite->isFlipX()) std::swap(u0, u1);
    if (m_sprite->isFlipY()) std::swap(v0, v1);

    Renderer& renderer = Renderer::instance();
    const AffineTransform toPixels = compose(renderer.getProjection(), nodeToWorld);
    const Color3B& c = m_sprite->getColor();
    // The two opacities multiply: 128 and 128 give 16384 / 255, cut to 64.
    const auto alpha = std::uint8_t(unsigned(opacity) * m_sprite->getOpacity() / 255u);
    // Texture coordinates follow the local position, so a partial shape cuts the picture instead
    // of squeezing it. Local y points up and v down, hence v1 at y = 0 and v0 at y = h.
    auto vertex = [&](const Vec2& local) {
        const Vec2 p = toPixels.apply(local);
        return Vertex{p.x, p.y, u0 + (u1 - u0) * local.x / w, v1 + (v0 - v1) * local.y / h, c.r, c.g, c.b, alpha};
    };

    // At most five triangles (a sweep past all four corners), built on the stack: drawn every
    // frame, a timer must not allocate.
    std::array<Vertex, 15> tris;
    int count = 0;
    if (m_type == Type::Bar) {
        const float f = m_percentage / 100.0f;
        std::array<float, 2> lo{}, hi{};
        const float mid[2] = {m_midpoint.x, m_midpoint.y};
        const float rate[2] = {std::clamp(m_barChangeRate.x, 0.0f, 1.0f), std::clamp(m_barChangeRate.y, 0.0f, 1.0f)};
        for (int k = 0; k < 2; ++k) {
            // An axis with rate 0 is shown in full and one with rate 1 follows the percentage. At
            // 25%, rate 1 shows 0.25 of the axis and rate 0.5 shows 0.5 + 0.125 = 0.625.
            const float shown = (1.0f - rate[k]) + f * rate[k];
            // The midpoint is the place the bar grows from: 0 pins the low edge, 1 the high edge,
            // and 0.5 with 0.25 shown covers 0.375 to 0.625.
            lo[k] = mid[k] * (1.0f - shown);
            hi[k] = lo[k] + shown;
        }
        const Vec2 bl(lo[0] * w, lo[1] * h), br(hi[0] * w, lo[1] * h), tl(lo[0] * w, hi[1] * h), tr(hi[0] * w, hi[1] * h);
        for (const Vec2& p : {bl, br, tl, tl, br, tr}) tris[std::size_t(count++)] = vertex(p);
    } else {
        // Angles clockwise from up around the midpoint (mirrored when reversed).
        const float sense = m_reverse ? -1.0f : 1.0f;
        const Vec2 centre(m_midpoint.x * w, m_midpoint.y * h);
        const float end = kTwoPi * m_percentage / 100.0f;
        // Casts a ray from the centre at angle t and stops at the nearest side it faces. Near-zero
        // components are skipped to avoid dividing by them. The midpoint must lie within the box,
        // or a distance can turn negative.
        auto boundary = [&](float t) {
            const Vec2 d(sense * std::sin(t), std::cos(t));
            float s = 1e30f;
            if (d.x > 1e-6f) s = std::min(s, (w - centre.x) / d.x);
            if (d.x < -1e-6f) s = std::min(s, -centre.x / d.x);
            if (d.y > 1e-6f) s = std::min(s, (h - centre.y) / d.y);
            if (d.y < -1e-6f) s = std::min(s, -centre.y / d.y);
            return centre + d * s;
        };
        std::array<std::pair<float, Vec2>, 4> corners;
        int c = 0;
        for (const Vec2& k : {Vec2(0, 0), Vec2(w, 0), Vec2(0, h), Vec2(w, h)}) {
            // With x passed first, atan2 measures clockwise from up. With a centred midpoint in a
            // square, the corners come at 45, 135, 225 (from -135) and 315 degrees.
            float a = std::atan2(sense * (k.x - centre.x), k.y - centre.y);
            if (a < 0) a += kTwoPi;
            corners[std::size_t(c++)] = {a, k};
        }
        std::sort(corners.begin(), corners.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        std::array<Vec2, 6> rim;
        std::size_t rimCount = 0;
        rim[rimCount++] = boundary(0);
        // Strict bounds leave out a corner that coincides with either end point. At 40% of a
        // centred square the sweep ends at 144 degrees, so the corners at 45 and 135 join the rim:
        // four points, three triangles.
        for (const auto& [a, k] : corners)
            if (a > 0 && a < end) rim[rimCount++] = k;
        rim[rimCount++] = boundary(end);
        const Vertex vc = vertex(centre);
        // A fan around the centre, one triangle for each neighbouring pair of rim points.
        for (std::size_t i = 0; i + 1 < rimCount; ++i) {
            tris[std::size_t(count++)] = vc;
            tris[std::size_t(count++)] = vertex(rim[i]);
            tris[std::size_t(count++)] = vertex(rim[i + 1]);
        }
    }
    renderer.addTriangles(texture ? texture->getId() : 0, blendModeFor(m_sprite->getBlendFunc()), tris.data(), count);
}

}  // namespace eng
