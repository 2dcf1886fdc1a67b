// The view: the frame size in pixels and the design resolution the game lays itself out in.
// With the no-border policy the design rectangle is scaled uniformly to cover the frame.
#pragma once

#include "math/Geometry.h"

namespace eng {

enum class ResolutionPolicy { NoBorder, ShowAll, ExactFit };

class View {
public:
    static View& instance();

    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_designSize; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Visible part of the design space (equal to the design size when aspect ratios match).
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Frame pixels (origin top-left, y down) -> design units (origin bottom-left, y up).
    Vec2 frameToDesign(const Vec2& framePixel) const;
    // Design units -> frame pixels (origin top-left).
    AffineTransform designToFrameTransform() const;
    // Where the design rectangle lies in the frame, in pixels (origin top-left), cut to the frame:
    // smaller than the frame only when it is letterboxed.
    Rect designRectInFrame() const;

private:
    void update();

    Size m_frameSize{1280, 720};
    Size m_designSize{1280, 720};
    ResolutionPolicy m_policy = ResolutionPolicy::NoBorder;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
};

}  // namespace eng
