// The on-screen joystick: claims a touch that begins strictly inside the stick radius around its
// centre (priority 1, swallowing), follows it, and reports the thumb's offset divided by the
// radius as a velocity of length at most 1. Dead zone, dead radius and auto-centre as set.
#pragma once

#include "scene/Layer.h"

namespace eng {

class JoystickControl : public Layer {
public:
    static constexpr int kTouchPriority = 1;

    static JoystickControl* create(const Rect& rect);
    bool initWithRect(const Rect& rect);

    void setAutoCenter(bool on) { m_autoCenter = on; }
    bool getAutoCenter() const { return m_autoCenter; }
    void setHasDeadzone(bool on) { m_hasDeadzone = on; }
    bool getHasDeadzone() const { return m_hasDeadzone; }
    void setDeadRadius(float r) { m_deadRadius = r; }
    float getDeadRadius() const { return m_deadRadius; }
    void setJoystickRadius(float r) { m_joystickRadius = r; }
    float getJoystickRadius() const { return m_joystickRadius; }

    // Components in -1..1, length at most 1.
    const Vec2& getVelocity() const { return m_velocity; }
    // Thumb offset from the centre, in the control's units.
    const Vec2& getStickPosition() const { return m_stickPosition; }
    bool isTracking() const { return m_trackedTouch >= 0; }

    // Keyboard and gamepad adapters deflect the stick without a touch: 'deflection' is the
    // thumb offset divided by the radius (clamped to length 1; dead zone applies). A touch in
    // progress wins over it. Cleared with clearExternalDeflection().
    void setExternalDeflection(const Vec2& deflection);
    void clearExternalDeflection();

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    // Leaving the scene drops the touch registration, so the end of a held touch would never
    // come: the stick lets go (and centres, with auto-centre) here instead.
    void onExit() override;

private:
    JoystickControl() = default;
    // Sets thumb and velocity from an offset from the centre.
    void updateVelocity(const Vec2& offset);

    bool m_autoCenter = true;
    bool m_hasDeadzone = false;
    float m_deadRadius = 0.0f;
    float m_joystickRadius = 64.0f;
    Vec2 m_velocity;
    Vec2 m_stickPosition;
    int m_trackedTouch = -1;
    bool m_external = false;
};

}  // namespace eng
