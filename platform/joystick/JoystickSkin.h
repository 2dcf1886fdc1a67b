// The joystick's look: a background and a thumb picture. The skin places its control at its own
// centre and sets the stick radius to half the background's width.
#pragma once

#include "scene/Layer.h"

namespace eng {

class JoystickControl;
class Sprite;

class JoystickSkin : public Layer {
public:
    static JoystickSkin* create();
    bool init() override;

    void setBackgroundSprite(Sprite* sprite);
    void setThumbSprite(Sprite* sprite);
    Sprite* getBackgroundSprite() const { return m_background; }
    Sprite* getThumbSprite() const { return m_thumb; }
    void setJoystick(JoystickControl* control);
    JoystickControl* getJoystick() const { return m_joystick; }
    // The background picture's scaled width.
    float getWidth() const;

    // Keeps the thumb over the control's stick position.
    void update(float dt) override;
    // Also when drawn: a stick let go while the director is paused centres its thumb at once.
    void visit(const AffineTransform& parentToWorld, std::uint8_t parentOpacity) override;

private:
    JoystickSkin() = default;
    Sprite* m_background = nullptr;
    Sprite* m_thumb = nullptr;
    JoystickControl* m_joystick = nullptr;
};

}  // namespace eng
