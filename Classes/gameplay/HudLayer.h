// The input layer of the game scene: the movement and aim sticks that drive the player ship, the
// pause button and the back key, and the parent of the in-game popups.
#pragma once

#include "engine/Engine.h"

namespace eng {
class JoystickControl;
class JoystickSkin;
}  // namespace eng

class HudLayer : public eng::Layer {
public:
    static constexpr int kZPausePopup = 9999;
    static constexpr int kTagPausePopup = 9999;
    static constexpr int kZQuitPopup = 99;
    static constexpr float kDeadRadius = 10.0f;
    static constexpr float kStickY = 74.0f;
    static constexpr float kMoveStickX = 70.0f;
    static constexpr float kEdgeInset = 20.0f;

    // A bare layer; BoidGameManager::createHudLayer() builds the button and the sticks on it.
    static HudLayer* create();
    bool init() override;

    // The movement stick's velocity (components in -1..1, length at most 1).
    eng::Vec2 getInDirVector() const;
    // The aim stick's velocity.
    eng::Vec2 getInAheadVector() const;

    // Pause button: opens the pause popup over the paused game, at most one at a time.
    void menuPauseCallback(eng::Ref* sender);
    // Back key: opens the in-game quit popup unless a popup is already open.
    void keyBackClicked() override;

    // Set while the layer is built.
    void setMoveJoystick(eng::JoystickControl* stick, eng::JoystickSkin* skin);
    void setAimJoystick(eng::JoystickControl* stick, eng::JoystickSkin* skin);
    void setPauseMenu(eng::Menu* menu, eng::MenuItem* item);

    // Input adapters and tests deflect the sticks and press the button through these.
    eng::JoystickControl* getMoveJoystick() const { return m_moveStick; }
    eng::JoystickControl* getAimJoystick() const { return m_aimStick; }
    eng::JoystickSkin* getMoveSkin() const { return m_moveSkin; }
    eng::JoystickSkin* getAimSkin() const { return m_aimSkin; }
    eng::Menu* getPauseMenu() const { return m_pauseMenu; }
    eng::MenuItem* getPauseItem() const { return m_pauseItem; }

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    HudLayer() = default;

private:
    eng::JoystickControl* m_moveStick = nullptr;
    eng::JoystickControl* m_aimStick = nullptr;
    eng::JoystickSkin* m_moveSkin = nullptr;
    eng::JoystickSkin* m_aimSkin = nullptr;
    eng::Menu* m_pauseMenu = nullptr;
    eng::MenuItem* m_pauseItem = nullptr;
};
