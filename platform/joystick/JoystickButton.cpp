// The joystick kit's button: active while a touch that began strictly inside its radius lasts.
#include "joystick/JoystickButton.h"

#include "input/Touch.h"
#include "input/TouchDispatcher.h"

namespace eng {

namespace {
// Holds one flag that a claimed touch sets and that its end, its cancellation or leaving the scene
// clears. The node has no size, so its position is the circle's centre and touches in node space
// are offsets from it.
constexpr int kButtonTouchPriority = 1;
}

JoystickButton* JoystickButton::create(const Rect& rect) {
    auto* b = new JoystickButton();
    if (b->initWithRect(rect)) {
        b->autorelease();
        return b;
    }
    delete b;
    return nullptr;
}

bool JoystickButton::initWithRect(const Rect& rect) {
    if (!Layer::init()) return false;
    setContentSize(Size::ZERO);
    setPosition(rect.origin);
    // Only the width sets the radius: 80 wide gives 40, and a width of 0 keeps the default 32.
    if (rect.size.width > 0.0f) m_radius = rect.size.width * 0.5f;
    setTouchEnabled(true);
    return true;
}

void JoystickButton::registerWithTouchDispatcher() {
    TouchDispatcher::instance().addTargetedDelegate(this, kButtonTouchPriority, true);
}

bool JoystickButton::touchBegan(Touch* touch) {
    // Refusing a second touch while held ties the flag to one touch.
    if (m_active || !isVisibleInTree()) return false;
    Vec2 offset = convertTouchToNodeSpace(touch);
    if (offset.lengthSquared() >= m_radius * m_radius) return false;
    m_active = true;
    return true;
}

void JoystickButton::touchEnded(Touch* touch) {
    (void)touch;
    m_active = false;
}

void JoystickButton::touchCancelled(Touch* touch) {
    (void)touch;
    m_active = false;
}

void JoystickButton::onExit() {
    m_active = false;
    Layer::onExit();
}

}  // namespace eng
