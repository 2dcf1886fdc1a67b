// The joystick skin: background and thumb pictures centred on the skin's position, with the
// control at the same point and its radius taken from the background's width.
#include "joystick/JoystickSkin.h"

#include "joystick/JoystickControl.h"
#include "scene/Sprite.h"

namespace eng {

namespace {
// Stacks background, thumb and control as children in that order and copies the control's stick
// position to the thumb on each update and each visit. The pieces can be set in any order, since
// the background and control setters both derive the radius once the two exist. Passing null
// removes the old piece.
constexpr int kBackgroundZ = 0;
constexpr int kThumbZ = 1;
constexpr int kControlZ = 2;
}  // namespace

JoystickSkin* JoystickSkin::create() {
    auto* s = new JoystickSkin();
    if (s->init()) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

bool JoystickSkin::init() {
    if (!Layer::init()) return false;
    setContentSize(Size::ZERO);
    scheduleUpdate();
    return true;
}

void JoystickSkin::setBackgroundSprite(Sprite* sprite) {
    if (m_background) removeChild(m_background, true);
    m_background = sprite;
    if (!sprite) return;
    sprite->setPosition(0.0f, 0.0f);
    addChild(sprite, kBackgroundZ);
    // The radius is computed once here, so a scale set on the sprite afterwards does not reach the
    // control.
    if (m_joystick) m_joystick->setJoystickRadius(getWidth() * 0.5f);
}

void JoystickSkin::setThumbSprite(Sprite* sprite) {
    if (m_thumb) removeChild(m_thumb, true);
    m_thumb = sprite;
    if (!sprite) return;
    sprite->setPosition(m_joystick ? m_joystick->getStickPosition() : Vec2::ZERO);
    addChild(sprite, kThumbZ);
}

void JoystickSkin::setJoystick(JoystickControl* control) {
    if (m_joystick) removeChild(m_joystick, true);
    m_joystick = control;
    if (!control) return;
    control->setPosition(0.0f, 0.0f);
    // Without a background getWidth() is 0, and a zero radius would refuse every touch, so the
    // control keeps its own.
    if (m_background) control->setJoystickRadius(getWidth() * 0.5f);
    addChild(control, kControlZ);
}

float JoystickSkin::getWidth() const {
    // A picture 200 wide at scale 0.5 gives 100, hence a stick radius of 50.
    return m_background ? m_background->getContentSize().width * m_background->getScaleX() : 0.0f;
}

void JoystickSkin::update(float dt) {
    (void)dt;
    if (m_thumb && m_joystick) m_thumb->setPosition(m_joystick->getStickPosition());
}

void JoystickSkin::visit(const AffineTransform& parentToWorld, std::uint8_t parentOpacity) {
    update(0.0f);
    Layer::visit(parentToWorld, parentOpacity);
}

}  // namespace eng
