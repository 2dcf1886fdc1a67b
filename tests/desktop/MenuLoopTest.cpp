// The whole loop with one device in hand: from the logo through the main menu and the ship choice
// into a game, pause, quit to the menu, a game over and back, with the keyboard alone (host events
// as the adapter gets them) and with a gamepad alone (SDL's virtual joystick on the real SDL event
// path: device added, d-pad, stick and buttons, and pulled out mid-game, which pauses).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"
#include "GGameMenuScene.h"
#include "GGameNewStartScene.h"
#include "GOptionsLayer.h"
#include "GameApp.h"
#include "GameProbe.h"
#include "InputAdapter.h"
#include "PopupFlags.h"
#include "TestEngine.h"
#include "backend/sdl/SdlBackend.h"
#include "backend/sdl/SdlEvents.h"
#include "engine/Engine.h"
#include "joystick/JoystickControl.h"

namespace {

enum class Act { Up, Down, Left, Right, Press, Pause, Back };

bool onMainMenu() {
    GGameMenuScene* menu = GGameMenuScene::getInstance();
    return menu && menu->isRunning() && !eng::Director::instance().isInTransition();
}
bool onShipChoice() {
    return GGameNewStartScene::sInstance && GGameNewStartScene::sInstance->isRunning() &&
           !eng::Director::instance().isInTransition();
}
bool inPlay() { return host::GameProbe::gameRunning() && !eng::Director::instance().isPaused(); }

class MenuLoop : public ::testing::Test {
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
    virtual void send(Act act) = 0;
    // Device events that arrived (the pad's come through SDL's queue).
    virtual void pump() {}
    void frame() {
        pump();
        m_input.beforeStep();
        testsupport::stepFrames(1);
    }
    bool waitFor(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    void act(Act a) {
        send(a);
        frame();
    }
    eng::MenuItem* focused() const { return eng::FocusRing::instance().focused(host::InputAdapter::focusScope()); }

    // Logo, menu, New Start, Start: into a game by the device alone.
    void playToAGame() {
        GameApp app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        ASSERT_TRUE(waitFor(onMainMenu));
        EXPECT_EQ(focused(), nullptr);  // nothing shows before a key is used
        act(Act::Down);                 // shows the focus on the first button
        ASSERT_NE(focused(), nullptr);
        act(Act::Down);
        ASSERT_NE(focused(), nullptr);
        EXPECT_EQ(focused(), GGameMenuScene::getInstance()->getMainMenu()->getChildren().at(1));  // New Start
        act(Act::Press);
        ASSERT_TRUE(waitFor(onShipChoice));
        // The focus starts on Start; pressing it begins the game.
        act(Act::Press);
        ASSERT_TRUE(waitFor(inPlay)) << "no game after Start";
    }
    // Pause, down to Quit, press: the main menu again.
    void pauseAndQuit() {
        act(Act::Pause);
        ASSERT_TRUE(g_isPopupPauseLayer);
        act(Act::Down);
        act(Act::Press);
        ASSERT_TRUE(waitFor(onMainMenu)) << "Quit did not lead to the main menu";
        EXPECT_FALSE(host::GameProbe::gameRunning());
    }
    void gameOverAndReturn() {
        BoidPlayerSprite* ship = BoidGameManager::m_pPlayer;
        ship->m_lives = 1;
        ship->hurt(ship->m_HP + 1000);
        ASSERT_TRUE(waitFor([] { return host::GameProbe::gameOverReturnButton() != nullptr; }));
        // Keys were in use before the game: the focus waits on Return (else a first press shows it).
        act(Act::Press);
        if (!eng::Director::instance().isInTransition() && host::GameProbe::gameRunning()) act(Act::Press);
        ASSERT_TRUE(waitFor(onMainMenu)) << "Return did not lead to the main menu";
    }
    host::InputAdapter m_input;
};

// ---- the keyboard alone ------------------------------------------------------------------------

class KeyboardLoop : public MenuLoop {
protected:
    void send(Act a) override {
        using K = eng::HostKey;
        const K k = a == Act::Up ? K::Up : a == Act::Down ? K::Down : a == Act::Left ? K::Left : a == Act::Right ? K::Right
                  : a == Act::Press ? K::Enter : a == Act::Pause ? K::P : K::Escape;
        key(k, true);
        key(k, false);
    }
    void key(eng::HostKey k, bool down) {
        eng::HostEvent e;
        e.type = down ? eng::HostEvent::Type::KeyDown : eng::HostEvent::Type::KeyUp;
        e.key = k;
        m_input.handle(e);
    }
};

TEST_F(KeyboardLoop, FromTheLogoIntoAGameAndBackTwice) {
    playToAGame();
    pauseAndQuit();
    // Back on the menu the focus is on its first button again: down to New Start, a new game,
    // then a game over.
    act(Act::Down);
    EXPECT_EQ(focused(), GGameMenuScene::getInstance()->getMainMenu()->getChildren().at(1));
    act(Act::Press);
    ASSERT_TRUE(waitFor(onShipChoice));
    act(Act::Press);
    ASSERT_TRUE(waitFor(inPlay));
    gameOverAndReturn();
}

TEST_F(KeyboardLoop, EscapeOnTheMenuAsksAndTheFocusStartsOnNo) {
    GameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_TRUE(waitFor(onMainMenu));
    act(Act::Back);
    ASSERT_TRUE(g_isPopupQuitLayer);
    act(Act::Press);  // shows the focus on NO
    act(Act::Press);  // NO
    EXPECT_FALSE(g_isPopupQuitLayer);
    EXPECT_FALSE(eng::Director::instance().isEnded());
    // F1 opens the options over the menu; Escape closes them.
    key(eng::HostKey::F1, true);
    frame();
    ASSERT_NE(host::InputAdapter::popupOnScreen(), nullptr);
    EXPECT_NE(dynamic_cast<GOptionsLayer*>(host::InputAdapter::popupOnScreen()), nullptr);
    act(Act::Back);
    frame();
    EXPECT_EQ(host::InputAdapter::popupOnScreen(), nullptr);
    // The mouse takes over: the ring goes.
    eng::HostEvent move;
    move.type = eng::HostEvent::Type::MouseMove;
    m_input.handle(move);
    EXPECT_EQ(focused(), nullptr);
}

// ---- the gamepad alone, through SDL's virtual joystick ------------------------------------------

class PadLoop : public MenuLoop {
protected:
    void SetUp() override {
        MenuLoop::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        eng::SdlBackendOptions o;
        o.headless = true;
        o.width = 64;
        o.height = 64;
        o.audio = false;
        std::string error;
        m_sdl = eng::SdlBackend::create(o, error);
        ASSERT_NE(m_sdl, nullptr) << error;
        m_events = std::make_unique<eng::SdlEvents>(*m_sdl);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        plug();
        ASSERT_EQ(m_events->connectedPads(), 1) << SDL_GetError();
    }
    void TearDown() override {
        unplug();
        m_events.reset();
        m_sdl.reset();
        MenuLoop::TearDown();
    }
    void plug() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Zelvane test pad";
        m_index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(m_index, 0) << SDL_GetError();
        m_pad = SDL_JoystickOpen(m_index);
        ASSERT_NE(m_pad, nullptr) << SDL_GetError();
        pump();
    }
    void unplug() {
        if (!m_pad) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(m_pad);
        SDL_JoystickClose(m_pad);
        m_pad = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        pump();
    }
    void pump() override {
        if (!m_events) return;
        std::vector<eng::HostEvent> out;
        m_events->poll(out);
        for (const eng::HostEvent& e : out) m_input.handle(e);
    }
    void button(SDL_GameControllerButton b) {
        SDL_JoystickSetVirtualButton(m_pad, b, SDL_PRESSED);
        pump();
        SDL_JoystickSetVirtualButton(m_pad, b, SDL_RELEASED);
        pump();
    }
    void send(Act a) override {
        switch (a) {
            case Act::Up: button(SDL_CONTROLLER_BUTTON_DPAD_UP); break;
            case Act::Down: button(SDL_CONTROLLER_BUTTON_DPAD_DOWN); break;
            case Act::Left: button(SDL_CONTROLLER_BUTTON_DPAD_LEFT); break;
            case Act::Right: button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); break;
            case Act::Press: button(SDL_CONTROLLER_BUTTON_A); break;
            case Act::Pause: button(SDL_CONTROLLER_BUTTON_START); break;
            case Act::Back: button(SDL_CONTROLLER_BUTTON_B); break;
        }
    }
    void stick(SDL_GameControllerAxis axis, float value) {
        SDL_JoystickSetVirtualAxis(m_pad, axis, static_cast<Sint16>(value * 32767.0f));
        pump();
    }
    std::unique_ptr<eng::SdlBackend> m_sdl;
    std::unique_ptr<eng::SdlEvents> m_events;
    SDL_Joystick* m_pad = nullptr;
    int m_index = -1;
};

TEST_F(PadLoop, FromTheLogoIntoAGameAndBackThenAGameOver) {
    playToAGame();
    pauseAndQuit();
    // The left stick walks the menu too: down to New Start, then A.
    stick(SDL_CONTROLLER_AXIS_LEFTY, 0.9f);
    frame();
    stick(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    frame();
    EXPECT_EQ(focused(), GGameMenuScene::getInstance()->getMainMenu()->getChildren().at(1));
    act(Act::Press);
    ASSERT_TRUE(waitFor(onShipChoice));
    act(Act::Press);
    ASSERT_TRUE(waitFor(inPlay));
    gameOverAndReturn();
}

TEST_F(PadLoop, PullingThePadOutPausesAndAPadPluggedInPlaysAtOnce) {
    playToAGame();
    unplug();
    frame();
    EXPECT_TRUE(g_isPopupPauseLayer);
    EXPECT_TRUE(eng::Director::instance().isPaused());
    // A pad plugged in now resumes from the popup and steers the ship.
    plug();
    ASSERT_EQ(m_events->connectedPads(), 1);
    act(Act::Pause);
    ASSERT_TRUE(inPlay());
    stick(SDL_CONTROLLER_AXIS_LEFTX, 0.9f);
    frame();
    EXPECT_NEAR(host::GameProbe::moveStick()->getVelocity().x, 0.9f, 0.05f);
    // The dead zone set for the pad holds on both sticks.
    m_input.setDeadZone(0.5f);
    stick(SDL_CONTROLLER_AXIS_LEFTX, 0.4f);
    stick(SDL_CONTROLLER_AXIS_RIGHTX, 0.4f);
    frame();
    EXPECT_EQ(host::GameProbe::moveStick()->getVelocity(), eng::Vec2());
    EXPECT_EQ(host::GameProbe::aimStick()->getVelocity(), eng::Vec2());
    stick(SDL_CONTROLLER_AXIS_RIGHTX, 0.6f);
    frame();
    EXPECT_NEAR(host::GameProbe::aimStick()->getVelocity().x, 0.6f, 0.05f);
}

}  // namespace
