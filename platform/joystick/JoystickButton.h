// An on-screen button of the joystick kit: active while a touch that began inside its radius lasts.
#pragma once

#include "scene/Layer.h"

namespace eng {

class JoystickButton : public Layer {
public:
    static JoystickButton* create(const Rect& rect);
    bool initWithRect(const Rect& rect);
    bool getValue() const { return m_active; }
    void setRadius(float r) { m_radius = r; }
    float getRadius() const { return m_radius; }

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    // Leaving the scene lets go of a held touch (its end would never arrive).
    void onExit() override;

private:
    JoystickButton() = default;
    float m_radius = 32.0f;
    bool m_active = false;
};

}  // namespace eng
