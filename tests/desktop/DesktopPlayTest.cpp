// Desktop play on real game scenes (null backend): a popup takes the mouse and the keys whatever
// the director does, the keyboard answers popups, the touch controls show only while fingers are
// in use, and a stick let go behind a popup centres its thumb at once.
#include <gtest/gtest.h>

#include "BoidGameManager.h"
#include "BoidGameMessage.h"
#include "BoidPlayerSprite.h"
#include "GameApp.h"
#include "GameProbe.h"
#include "HudLayer.h"
#include "InputAdapter.h"
#include "PopupFlags.h"
#include "TestEngine.h"
#include "engine/Engine.h"
#include "joystick/JoystickControl.h"
#include "joystick/JoystickSkin.h"

namespace {

using eng::HostEvent;
using eng::HostKey;

HostEvent key(HostKey k, bool down = true) {
    HostEvent e;
    e.type = down ? HostEvent::Type::KeyDown : HostEvent::Type::KeyUp;
    e.key = k;
    return e;
}

// Pixels of the test frame, which equals the design size, run top-down.
HostEvent pointer(HostEvent::Type type, const eng::Vec2& design, std::int64_t finger = 0) {
    HostEvent e;
    e.type = type;
    e.mouseButton = 1;
    e.finger = finger;
    e.x = design.x;
    e.y = eng::View::instance().getFrameSize().height - design.y;
    return e;
}

class DesktopPlay : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngine(576, 324);
        eng::clock::setFixedMillis(7);
        g_isPopupPauseLayer = g_isPopupQuitLayer = g_isPlayingPause = false;
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::clock::setFixedMillis(std::nullopt);
        g_isPopupPauseLayer = g_isPopupQuitLayer = g_isPlayingPause = false;
    }
    void frame() {
        m_input.beforeStep();
        testsupport::stepFrames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void startGame() {
        host::GameProbe::runNewGame(1);
        for (int i = 0; i < 60 && !host::GameProbe::gameRunning(); ++i) frame();
        ASSERT_TRUE(host::GameProbe::gameRunning());
        frames(5);
    }
    // The last life lost: the game-over popup over the paused game.
    void loseLastLife() {
        BoidPlayerSprite* ship = BoidGameManager::m_pPlayer;
        ship->m_lives = 1;
        ship->hurt(ship->m_HP + 1000);
        for (int i = 0; i < 600 && !host::GameProbe::gameOverReturnButton(); ++i) frame();
        ASSERT_NE(host::GameProbe::gameOverReturnButton(), nullptr);
    }
    void click(const eng::Vec2& at) {
        m_input.handle(pointer(HostEvent::Type::MouseDown, at));
        frame();
        m_input.handle(pointer(HostEvent::Type::MouseUp, at));
        frame();
    }
    static eng::Vec2 aboveShip() {
        eng::Vec2 ship;
        host::GameProbe::shipOnScreen(ship);
        return ship + eng::Vec2(0.0f, 80.0f);
    }
    static eng::Vec2 stickCentre(eng::JoystickControl* stick) {
        return stick->getParent()->convertToWorldSpace(stick->getPosition());
    }
    host::InputAdapter m_input;
};

TEST_F(DesktopPlay, GameOverPopupTakesTheMouseOverARunningDirector) {
    startGame();
    loseLastLife();
    // Back from the background: the director runs behind the game-over popup.
    GameApp app;
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    ASSERT_FALSE(eng::Director::instance().isPaused());
    // A press away from the popup's buttons neither aims nor reaches the game; P and Space do nothing.
    m_input.handle(pointer(HostEvent::Type::MouseDown, aboveShip()));
    frame();
    EXPECT_EQ(host::GameProbe::aimStick()->getVelocity(), eng::Vec2());
    m_input.handle(pointer(HostEvent::Type::MouseUp, aboveShip()));
    m_input.handle(key(HostKey::P));
    frame();
    EXPECT_FALSE(g_isPopupPauseLayer);
    // The popup's Return takes the click and leaves for the main menu.
    click(host::GameProbe::screenPositionOf(host::GameProbe::gameOverReturnButton()));
    frames(120);
    EXPECT_FALSE(host::GameProbe::gameRunning());
}

TEST_F(DesktopPlay, PauseKeyTogglesAndEscapeAnswersPopups) {
    startGame();
    eng::Director& director = eng::Director::instance();
    // P opens the pause popup and P again resumes; Esc on it leaves it open (no cancel button).
    m_input.handle(key(HostKey::P));
    frame();
    ASSERT_TRUE(g_isPopupPauseLayer);
    m_input.handle(key(HostKey::Escape));
    frame();
    EXPECT_TRUE(g_isPopupPauseLayer);
    EXPECT_FALSE(g_isPopupQuitLayer);
    m_input.handle(key(HostKey::P));
    frame();
    EXPECT_FALSE(g_isPopupPauseLayer);
    EXPECT_FALSE(g_isPlayingPause);
    EXPECT_FALSE(director.isPaused());
    // Esc opens the quit popup, Esc again is its NO; P on the quit popup does nothing.
    m_input.handle(key(HostKey::Escape));
    frame();
    ASSERT_TRUE(g_isPopupQuitLayer);
    m_input.handle(key(HostKey::P));
    frame();
    EXPECT_FALSE(g_isPopupPauseLayer);
    m_input.handle(key(HostKey::Escape));
    frame();
    EXPECT_FALSE(g_isPopupQuitLayer);
    EXPECT_FALSE(director.isPaused());
    EXPECT_TRUE(host::GameProbe::gameRunning());
}

TEST_F(DesktopPlay, EscapeOnTheGameOverPopupIsItsReturn) {
    startGame();
    loseLastLife();
    m_input.handle(key(HostKey::Escape));
    frame();
    EXPECT_FALSE(g_isPopupQuitLayer);
    frames(120);
    EXPECT_FALSE(host::GameProbe::gameRunning());
}

TEST_F(DesktopPlay, SticksShowOnlyWhileFingersAreInUse) {
    startGame();
    eng::JoystickControl* aim = host::GameProbe::aimStick();
    eng::Node* skin = aim->getParent();
    BoidGameMessage* hud = BoidGameManager::m_pGameMessage;
    const float touchScale = 0.5f;
    // Mouse and keys only: no sticks, the buttons small indicators; a press where the aim stick
    // would be aims instead of grabbing it.
    EXPECT_FALSE(skin->isVisible());
    EXPECT_LT(hud->getSkillButton()->getScale(), touchScale);
    EXPECT_LT(hud->getSkillButton()->getParent()->getOpacity(), 255);
    const eng::Vec2 onStick = stickCentre(aim) + eng::Vec2(aim->getJoystickRadius() * 0.6f, 0.0f);
    m_input.handle(pointer(HostEvent::Type::MouseDown, onStick));
    frame();
    EXPECT_FALSE(aim->isTracking());
    EXPECT_GT(aim->getVelocity().length(), 0.9f);
    m_input.handle(pointer(HostEvent::Type::MouseUp, onStick));
    frame();
    // A finger shows them at once and takes hold of the stick.
    m_input.handle(pointer(HostEvent::Type::FingerDown, onStick, 5));
    EXPECT_TRUE(skin->isVisible());
    EXPECT_TRUE(aim->isTracking());
    frame();
    EXPECT_EQ(skin->getOpacity(), 255);
    EXPECT_FLOAT_EQ(hud->getSkillButton()->getScale(), touchScale);
    m_input.handle(pointer(HostEvent::Type::FingerUp, onStick, 5));
    // They stay a few seconds after the last finger, then fade out.
    frames(host::InputAdapter::kTouchHoldSteps);
    EXPECT_TRUE(skin->isVisible());
    EXPECT_EQ(skin->getOpacity(), 255);
    frames(host::InputAdapter::kTouchFadeSteps / 2);
    EXPECT_GT(skin->getOpacity(), 0);
    EXPECT_LT(skin->getOpacity(), 255);
    frames(host::InputAdapter::kTouchFadeSteps);
    EXPECT_FALSE(skin->isVisible());
    EXPECT_LT(hud->getSkillButton()->getScale(), touchScale);
}

TEST_F(DesktopPlay, StickLetGoWhilePausedCentresItsThumbAtOnce) {
    startGame();
    eng::JoystickControl* move = host::GameProbe::moveStick();
    auto* skin = dynamic_cast<eng::JoystickSkin*>(move->getParent());
    ASSERT_NE(skin, nullptr);
    const eng::Vec2 at = stickCentre(move) + eng::Vec2(move->getJoystickRadius() * 0.7f, 0.0f);
    m_input.handle(pointer(HostEvent::Type::FingerDown, at, 3));
    frame();
    ASSERT_GT(skin->getThumbSprite()->getPosition().x, 1.0f);
    // Paused by the pause key, the finger lifts: the next picture shows the thumb centred.
    m_input.handle(key(HostKey::P));
    frame();
    ASSERT_TRUE(eng::Director::instance().isPaused());
    m_input.handle(pointer(HostEvent::Type::FingerUp, at, 3));
    testsupport::stepFrames(1);
    EXPECT_EQ(skin->getThumbSprite()->getPosition(), eng::Vec2());
}

}  // namespace
