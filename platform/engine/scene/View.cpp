// The view: maps the design rectangle onto the frame. No-border covers the frame (cropping the
// overflow), show-all fits inside it (letterboxing), exact-fit stretches each axis.
#include "scene/View.h"

#include <algorithm>

namespace eng {

// Each setter stores its input and recomputes the shared scales through update(), so frame and
// design size may be set in either order. Queries cache nothing: they derive crop, offsets and
// transforms from the current sizes and scales. The single instance is created on first use and
// never deleted, so it outlives static destruction.
View& View::instance() {
    static View* v = new View();
    return *v;
}

void View::setFrameSize(float width, float height) {
    m_frameSize = Size(width, height);
    update();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    m_designSize = Size(width, height);
    m_policy = policy;
    update();
}

void View::update() {
    // An empty design size would divide by zero below, so the scales fall back to 1.
    if (m_designSize.width <= 0 || m_designSize.height <= 0) {
        m_scaleX = m_scaleY = 1.0f;
        return;
    }
    float sx = m_frameSize.width / m_designSize.width;
    float sy = m_frameSize.height / m_designSize.height;
    switch (m_policy) {
        // Design 1280x720 on a 1024x768 frame gives sx 0.8 and sy 1.067: the larger covers the
        // frame, the smaller fits inside it.
        case ResolutionPolicy::NoBorder: m_scaleX = m_scaleY = std::max(sx, sy); break;
        case ResolutionPolicy::ShowAll: m_scaleX = m_scaleY = std::min(sx, sy); break;
        case ResolutionPolicy::ExactFit:
            m_scaleX = sx;
            m_scaleY = sy;
            break;
    }
}

Size View::getVisibleSize() const {
    // Only no-border crops; the scale checks also keep a zero-sized frame from dividing by zero.
    if (m_policy != ResolutionPolicy::NoBorder || m_scaleX <= 0 || m_scaleY <= 0) return m_designSize;
    // Only the overflowing axis is cropped; rounding in equal aspect ratios is not a crop.
    auto seen = [](float design, float shown) { return shown >= design - 1e-2f ? design : shown; };
    return Size(seen(m_designSize.width, m_frameSize.width / m_scaleX),
                seen(m_designSize.height, m_frameSize.height / m_scaleY));
}

Vec2 View::getVisibleOrigin() const {
    // With 960 of 1280 units visible, the origin is x = 160, since the crop is split evenly.
    Size visible = getVisibleSize();
    return Vec2((m_designSize.width - visible.width) * 0.5f, (m_designSize.height - visible.height) * 0.5f);
}

AffineTransform View::designToFrameTransform() const {
    // Negative when the scaled design overflows the frame, which centres the crop.
    float offsetX = (m_frameSize.width - m_designSize.width * m_scaleX) * 0.5f;
    float offsetY = (m_frameSize.height - m_designSize.height * m_scaleY) * 0.5f;
    AffineTransform t;
    t.a = m_scaleX;
    // The negative scale flips y, so ty places design y = 0 at the rectangle's bottom edge.
    t.d = -m_scaleY;
    t.tx = offsetX;
    t.ty = m_frameSize.height - offsetY;
    return t;
}

Rect View::designRectInFrame() const {
    const float w = m_designSize.width * m_scaleX, h = m_designSize.height * m_scaleY;
    // Clamping drops the overflow of a cropped axis; show-all at 1024x768 yields (0, 96, 1024,
    // 576).
    const float x0 = std::max(0.0f, (m_frameSize.width - w) * 0.5f);
    const float y0 = std::max(0.0f, (m_frameSize.height - h) * 0.5f);
    const float x1 = std::min(m_frameSize.width, x0 + w), y1 = std::min(m_frameSize.height, y0 + h);
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

Vec2 View::frameToDesign(const Vec2& framePixel) const { return designToFrameTransform().inverse().apply(framePixel); }

}  // namespace eng
