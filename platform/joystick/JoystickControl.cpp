// The joystick control. Its own origin is the stick centre (a layer is placed by its lower-left
// corner and the control has no size), so a touch in node space is the thumb offset directly.
#include "joystick/JoystickControl.h"

#include "input/Touch.h"
#include "input/TouchDispatcher.h"

namespace eng {

// Turns touches or an outside deflection into a stick position and a velocity, both set by
// updateVelocity(). One touch is followed at a time by its id, with -1 meaning none. A touch takes
// over from an external deflection, and letting go centres the stick only with auto-centre;
// otherwise the last values stay.
JoystickControl* JoystickControl::create(const Rect& rect) {
    auto* j = new JoystickControl();
    if (j->initWithRect(rect)) {
        j->autorelease();
        return j;
    }
    delete j;
    return nullptr;
}

bool JoystickControl::initWithRect(const Rect& rect) {
    if (!Layer::init()) return false;
    setContentSize(Size::ZERO);
    setPosition(rect.origin);
    if (rect.size.width > 0.0f) m_joystickRadius = rect.size.width * 0.5f;
    setTouchEnabled(true);
    return true;
}

void JoystickControl::registerWithTouchDispatcher() {
    TouchDispatcher::instance().addTargetedDelegate(this, kTouchPriority, true);
}

void JoystickControl::updateVelocity(const Vec2& offset) {
    float radius = m_joystickRadius;
    float len = offset.length();
    // Comes before the divisions below, so neither a zero radius nor a zero length is divided by.
    // An offset exactly on the dead radius counts as centred.
    if (radius <= 0.0f || (m_hasDeadzone && len <= m_deadRadius) || len == 0.0f) {
        m_velocity = Vec2::ZERO;
        m_stickPosition = Vec2::ZERO;
        return;
    }
    // Past the rim only the direction counts: with radius 64, offset (96, 0) gives position (64,
    // 0) and velocity (1, 0), while (32, 0) stays as it is and gives 0.5.
    if (len > radius) {
        Vec2 dir = offset / len;
        m_stickPosition = dir * radius;
        m_velocity = dir;
        return;
    }
    m_stickPosition = offset;
    m_velocity = offset / radius;
}

void JoystickControl::setExternalDeflection(const Vec2& deflection) {
    if (isTracking()) return;
    m_external = true;
    Vec2 d = deflection;
    float len = d.length();
    if (len > 1.0f) d = d / len;
    // Scaled to stick units because updateVelocity() divides by the radius again; with radius 64,
    // a dead radius of 16 swallows deflections up to 0.25.
    updateVelocity(d * m_joystickRadius);
}

void JoystickControl::clearExternalDeflection() {
    if (!m_external) return;
    m_external = false;
    if (!isTracking() && m_autoCenter) updateVelocity(Vec2::ZERO);
}

bool JoystickControl::touchBegan(Touch* touch) {
    if (isTracking() || !isVisibleInTree()) return false;
    Vec2 offset = convertTouchToNodeSpace(touch);
    // Strictly inside the stick circle.
    if (offset.lengthSquared() >= m_joystickRadius * m_joystickRadius) return false;
    m_trackedTouch = touch->getId();
    // Turns a later clearExternalDeflection() into a no-op, so it cannot recentre a stick this
    // touch left deflected.
    m_external = false;
    updateVelocity(offset);
    return true;
}

void JoystickControl::touchMoved(Touch* touch) {
    if (touch->getId() != m_trackedTouch) return;
    updateVelocity(convertTouchToNodeSpace(touch));
}

void JoystickControl::touchEnded(Touch* touch) {
    if (touch->getId() != m_trackedTouch) return;
    m_trackedTouch = -1;
    if (m_autoCenter) updateVelocity(Vec2::ZERO);
}

void JoystickControl::touchCancelled(Touch* touch) { touchEnded(touch); }

void JoystickControl::onExit() {
    if (isTracking()) {
        m_trackedTouch = -1;
        if (m_autoCenter) updateVelocity(Vec2::ZERO);
    }
    Layer::onExit();
}

}  // namespace eng
