// The input layer: reads the two sticks for the game layer and opens the pause and quit popups
// over the paused game. The controls themselves are built by BoidGameManager::createHudLayer().
#include "HudLayer.h"

#include "PopupFlags.h"
#include "PopupPauseSceneLayer.h"
#include "PopupQuitPlayLayer.h"
#include "joystick/JoystickControl.h"
#include "joystick/JoystickSkin.h"

HudLayer* HudLayer::create() { return eng::createAndInit<HudLayer>(); }

bool HudLayer::init() { return eng::Layer::init(); }

eng::Vec2 HudLayer::getInDirVector() const { return m_moveStick ? m_moveStick->getVelocity() : eng::Vec2::ZERO; }

eng::Vec2 HudLayer::getInAheadVector() const { return m_aimStick ? m_aimStick->getVelocity() : eng::Vec2::ZERO; }

// Play stops before the popup appears, so nothing moves behind it.
static void pauseGameAndSound() {
    eng::Director::instance().pause();
    eng::AudioEngine::instance().pauseAllEffects();
    eng::AudioEngine::instance().pauseBackgroundMusic();
}

void HudLayer::menuPauseCallback(eng::Ref* sender) {
    (void)sender;
    if (g_isPopupPauseLayer) return;
    pauseGameAndSound();
    if (PopupPauseSceneLayer* popup = PopupPauseSceneLayer::create()) addChild(popup, kZPausePopup, kTagPausePopup);
    g_isPopupPauseLayer = true;
}

void HudLayer::keyBackClicked() {
    if (g_isPopupQuitLayer || g_isPopupPauseLayer) return;
    g_isPopupQuitLayer = true;
    pauseGameAndSound();
    if (PopupQuitPlayLayer* popup = PopupQuitPlayLayer::create()) addChild(popup, kZQuitPopup);
}

void HudLayer::setMoveJoystick(eng::JoystickControl* stick, eng::JoystickSkin* skin) {
    m_moveStick = stick;
    m_moveSkin = skin;
}

void HudLayer::setAimJoystick(eng::JoystickControl* stick, eng::JoystickSkin* skin) {
    m_aimStick = stick;
    m_aimSkin = skin;
}

void HudLayer::setPauseMenu(eng::Menu* menu, eng::MenuItem* item) {
    m_pauseMenu = menu;
    m_pauseItem = item;
}
