// The host's adapters on real game scenes (null backend): keys, mouse and the autopilot reach the
// game only through the joysticks, the HUD buttons and the back key, and the bot finds its way
// from the logo into a game and scores there.
#include <gtest/gtest.h>

#include "Autopilot.h"
#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"
#include "GameApp.h"
#include "GameProbe.h"
#include "HudLayer.h"
#include "InputAdapter.h"
#include "DesktopHostMethods.h"
#include "PopupFlags.h"
#include "PopupQuitPlayLayer.h"
#include "RunReport.h"
#include "host/HostMethods.h"
#include "TestEngine.h"
#include "engine/Engine.h"
#include "joystick/JoystickControl.h"

namespace {

using eng::HostEvent;
using eng::HostKey;

HostEvent key(HostEvent::Type type, HostKey k) {
    HostEvent e;
    e.type = type;
    e.key = k;
    return e;
}

HostEvent mouse(HostEvent::Type type, const eng::Vec2& design) {
    // The test frame equals the design size: pixels run top-down.
    HostEvent e;
    e.type = type;
    e.mouseButton = 1;
    e.x = design.x;
    e.y = eng::View::instance().getFrameSize().height - design.y;
    return e;
}

class HostScenario : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngine(576, 324);
        eng::clock::setFixedMillis(7);
        g_isPopupPauseLayer = false;
        g_isPopupQuitLayer = false;
        g_isPlayingPause = false;
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::clock::setFixedMillis(std::nullopt);
        g_isPopupPauseLayer = false;
        g_isPopupQuitLayer = false;
        g_isPlayingPause = false;
    }
    // One frame as the host runs it: bot, adapters, then the engine.
    void frame(host::Autopilot* bot = nullptr) {
        if (bot) bot->beforeStep();
        m_input.beforeStep();
        testsupport::stepFrames(1);
    }
    void startGame() {
        host::GameProbe::runNewGame(1);
        for (int i = 0; i < 60 && !host::GameProbe::gameRunning(); ++i) frame();
        ASSERT_TRUE(host::GameProbe::gameRunning());
        for (int i = 0; i < 5; ++i) frame();
    }
    host::InputAdapter m_input;
};

TEST_F(HostScenario, KeysDeflectTheMoveStickAndReleaseIt) {
    startGame();
    eng::JoystickControl* move = host::GameProbe::moveStick();
    ASSERT_NE(move, nullptr);
    m_input.handle(key(HostEvent::Type::KeyDown, HostKey::W));
    m_input.handle(key(HostEvent::Type::KeyDown, HostKey::D));
    frame();
    EXPECT_NEAR(move->getVelocity().length(), 1.0f, 1e-3f);
    EXPECT_GT(move->getVelocity().x, 0.5f);
    EXPECT_GT(move->getVelocity().y, 0.5f);
    m_input.handle(key(HostEvent::Type::KeyUp, HostKey::W));
    m_input.handle(key(HostEvent::Type::KeyUp, HostKey::D));
    frame();
    EXPECT_EQ(move->getVelocity(), eng::Vec2());
}

TEST_F(HostScenario, HeldMouseAimsFromTheShipAtThePointer) {
    startGame();
    eng::Vec2 ship;
    ASSERT_TRUE(host::GameProbe::shipOnScreen(ship));
    eng::JoystickControl* aim = host::GameProbe::aimStick();
    // Above the ship, away from every on-screen control.
    const eng::Vec2 pointer(ship.x, ship.y + 80.0f);
    m_input.handle(mouse(HostEvent::Type::MouseDown, pointer));
    frame();
    EXPECT_NEAR(aim->getVelocity().x, 0.0f, 0.02f);
    EXPECT_NEAR(aim->getVelocity().y, 1.0f, 1e-3f);
    m_input.handle(mouse(HostEvent::Type::MouseUp, pointer));
    // Aim left, then straight above: the ship turns back up, which it would not for an exact (0, 1).
    m_input.handle(mouse(HostEvent::Type::MouseDown, ship + eng::Vec2(-100.0f, 0.0f)));
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_LT(BoidGameManager::m_pPlayer->m_aimDir.x, -0.9f);
    m_input.handle(mouse(HostEvent::Type::MouseMove, pointer));
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_GT(BoidGameManager::m_pPlayer->m_aimDir.y, 0.99f);
    m_input.handle(mouse(HostEvent::Type::MouseUp, pointer));
    frame();
    EXPECT_EQ(aim->getVelocity(), eng::Vec2());
}

TEST_F(HostScenario, MousePressOnTheAimStickIsATouchOfItWhileTouchIsInUse) {
    startGame();
    eng::JoystickControl* aim = host::GameProbe::aimStick();
    // A finger on the arena shows the sticks.
    HostEvent finger = mouse(HostEvent::Type::FingerDown, eng::Vec2(288.0f, 250.0f));
    m_input.handle(finger);
    finger.type = HostEvent::Type::FingerUp;
    m_input.handle(finger);
    frame();
    const eng::Vec2 centre = aim->getParent()->convertToWorldSpace(aim->getPosition());
    m_input.handle(mouse(HostEvent::Type::MouseDown, centre + eng::Vec2(aim->getJoystickRadius() * 0.6f, 0)));
    frame();
    EXPECT_TRUE(aim->isTracking());
    EXPECT_GT(aim->getVelocity().x, 0.3f);
    m_input.handle(mouse(HostEvent::Type::MouseUp, centre));
    frame();
    EXPECT_FALSE(aim->isTracking());
}

TEST_F(HostScenario, PauseKeyOpensOnePopup) {
    startGame();
    m_input.handle(key(HostEvent::Type::KeyDown, HostKey::P));
    frame();
    EXPECT_TRUE(g_isPopupPauseLayer);
    EXPECT_TRUE(eng::Director::instance().isPaused());
    // A second press of the pause button while the popup holds play does nothing.
    host::InputAdapter::press(host::HudButton::Pause);
    BoidGameManager::mHudLayer->menuPauseCallback(nullptr);
    frame();
    int popups = 0;
    for (eng::Node* c : BoidGameManager::mHudLayer->getChildren()) popups += c->getTag() == HudLayer::kTagPausePopup;
    EXPECT_EQ(popups, 1);
}

TEST_F(HostScenario, EscapeIsTheBackKey) {
    startGame();
    m_input.handle(key(HostEvent::Type::KeyDown, HostKey::Escape));
    frame();
    EXPECT_TRUE(g_isPopupQuitLayer);
}

TEST_F(HostScenario, QuitPopupYesEndsTheLoopWithProgressSaved) {
    const std::string dir = testsupport::makeTempDir("zelvane-quit-");
    eng::SettingsStore::instance().setStorageFile(dir + "/settings.plist");
    bool quit = false;
    host::DesktopHostHooks hooks;
    hooks.dataDir = dir;
    hooks.quit = [&quit] { quit = true; };
    host::registerDesktopHostMethods(hooks);
    startGame();
    m_input.handle(key(HostEvent::Type::KeyDown, HostKey::Escape));
    frame();
    PopupQuitPlayLayer* popup = nullptr;
    for (eng::Node* c : BoidGameManager::mHudLayer->getChildren())
        if (auto* p = dynamic_cast<PopupQuitPlayLayer*>(c)) popup = p;
    ASSERT_NE(popup, nullptr);
    auto* yes = dynamic_cast<eng::MenuItem*>(popup->getButtonMenu()->getChildByTag(PopupQuitPlayLayer::kTagYes));
    ASSERT_NE(yes, nullptr);
    // A click on YES, as the mouse adapter delivers it (the game is paused: a touch, not aim).
    const eng::Vec2 at = host::GameProbe::screenPositionOf(yes);
    m_input.handle(mouse(HostEvent::Type::MouseDown, at));
    m_input.handle(mouse(HostEvent::Type::MouseUp, at));
    EXPECT_TRUE(quit);
    EXPECT_TRUE(eng::Director::instance().isEnded());
    // The new game's weapon keys reached the file before the program would end.
    eng::SettingsStore::instance().reset();
    eng::SettingsStore::instance().setStorageFile(dir + "/settings.plist");
    EXPECT_EQ(eng::SettingsStore::instance().getStringForKey("bullettypeindex1"), "1");
    host::HostMethods::instance().clear();
}

TEST_F(HostScenario, GameOverIsCountedAndTheBotReturnsToTheMenu) {
    startGame();
    host::Autopilot bot(m_input);
    host::RunReport report;
    host::trackGame(report);  // the host tracks every frame, so it saw the ship alive
    BoidPlayerSprite* ship = BoidGameManager::m_pPlayer;
    ship->m_lives = 1;
    ship->hurt(ship->m_HP + 1000);
    bool sawGameOver = false;
    int frames = 0;
    for (; frames < 600; ++frames) {
        frame(&bot);
        host::trackGame(report);
        sawGameOver = sawGameOver || report.game.gameOver;
        if (sawGameOver && !host::GameProbe::gameRunning()) break;
    }
    EXPECT_TRUE(sawGameOver);
    EXPECT_TRUE(report.everGameOver);
    EXPECT_EQ(report.deaths, 1);
    // The bot let the popup show, then tapped Return: the game is gone.
    EXPECT_FALSE(host::GameProbe::gameRunning()) << "after " << frames << " frames";
}

TEST_F(HostScenario, AutopilotGoesFromTheLogoIntoAGame) {
    GameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    host::Autopilot bot(m_input);
    int frames = 0;
    while (frames < 900 && !host::GameProbe::gameRunning()) {
        frame(&bot);
        ++frames;
    }
    EXPECT_TRUE(host::GameProbe::gameRunning()) << "after " << frames << " frames";
    EXPECT_EQ(bot.tapsMade(), 2);  // New Start, then Start
}

TEST_F(HostScenario, AutopilotFightsAndScores) {
    startGame();
    host::Autopilot bot(m_input);
    bool aimed = false;
    for (int i = 0; i < 1800; ++i) {
        frame(&bot);
        if (eng::JoystickControl* aim = host::GameProbe::aimStick()) aimed = aimed || aim->getVelocity().length() > 0.5f;
    }
    host::GameFigures f;
    ASSERT_TRUE(host::GameProbe::figures(f));
    EXPECT_GE(f.wave, 1);
    EXPECT_TRUE(aimed);
    EXPECT_GT(f.score, 0);
}

}  // namespace
