// The desktop's side of the options on a running game (null backend): bound keys replace the
// defaults at once (aim keys aim and fire, a rebound skill key fires and the old one does not),
// a name no key has falls back, the key capture answers with the key's name, and the window
// options reach the window's hooks; at launch the window keeps the state it opened with.
#include <gtest/gtest.h>

#include <SDL.h>

#include "BoidGameManager.h"
#include "BoidGameMessage.h"
#include "DesktopOptions.h"
#include "GameApp.h"
#include "GameProbe.h"
#include "PopupFlags.h"
#include "TestEngine.h"
#include "VQGameOptions.h"
#include "engine/Engine.h"
#include "joystick/JoystickControl.h"

namespace {

class DesktopOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngine(576, 324);
        eng::clock::setFixedMillis(7);
        g_isPopupPauseLayer = g_isPopupQuitLayer = g_isPlayingPause = false;
        host::DesktopOptionsHooks hooks;
        hooks.isFullscreen = [this] { return fullscreen; };
        hooks.setFullscreen = [this](bool on) {
            fullscreen = on;
            ++fullscreenCalls;
        };
        hooks.setIntegerScale = [this](bool on) { integerScale = on; };
        m_options = std::make_unique<host::DesktopOptions>(m_input, hooks);
    }
    void TearDown() override {
        m_options.reset();
        VQGameOptions::apply(VQGameOptions());
        eng::Director::instance().reset();
        eng::clock::setFixedMillis(std::nullopt);
        g_isPopupPauseLayer = g_isPopupQuitLayer = g_isPlayingPause = false;
    }
    void frame() {
        m_input.beforeStep();
        testsupport::stepFrames(1);
    }
    void startGame() {
        host::GameProbe::runNewGame(1);
        for (int i = 0; i < 60 && !host::GameProbe::gameRunning(); ++i) frame();
        ASSERT_TRUE(host::GameProbe::gameRunning());
        for (int i = 0; i < 5; ++i) frame();
    }
    void key(SDL_Scancode code, bool down) {
        eng::HostEvent e;
        e.type = down ? eng::HostEvent::Type::KeyDown : eng::HostEvent::Type::KeyUp;
        e.key = eng::HostKey::Other;
        e.scancode = static_cast<int>(code);
        m_input.handle(e);
    }
    static bool skillFired() {
        BoidGameMessage* hud = BoidGameManager::m_pGameMessage;
        return hud && hud->getCooldown() && hud->getCooldown()->getPercentage() > 0.0f;
    }
    host::InputAdapter m_input;
    std::unique_ptr<host::DesktopOptions> m_options;
    bool fullscreen = false, integerScale = false;
    int fullscreenCalls = 0;
};

TEST_F(DesktopOptionsTest, BoundKeysReplaceTheDefaultsAtOnce) {
    startGame();
    VQGameOptions o;
    o.bind(VQBinding::AimUp, "I");
    o.bind(VQBinding::AimRight, "L");
    o.bind(VQBinding::Skill, "Left Shift");
    o.bind(VQBinding::MoveUp, "no such key");  // falls back to W
    VQGameOptions::apply(o);

    key(SDL_SCANCODE_I, true);
    key(SDL_SCANCODE_L, true);
    frame();
    const eng::Vec2 aim = host::GameProbe::aimStick()->getVelocity();
    EXPECT_NEAR(aim.x, 0.707f, 0.05f);
    EXPECT_NEAR(aim.y, 0.707f, 0.05f);
    key(SDL_SCANCODE_I, false);
    key(SDL_SCANCODE_L, false);
    key(SDL_SCANCODE_W, true);
    frame();
    EXPECT_NEAR(host::GameProbe::moveStick()->getVelocity().y, 1.0f, 0.05f);
    key(SDL_SCANCODE_W, false);
    key(SDL_SCANCODE_SPACE, true);
    frame();
    EXPECT_FALSE(skillFired());
    key(SDL_SCANCODE_SPACE, false);
    key(SDL_SCANCODE_LSHIFT, true);
    frame();
    EXPECT_TRUE(skillFired());
}

TEST_F(DesktopOptionsTest, TheCaptureAnswersWithTheKeysNameAndEscapeCancels) {
    std::string got = "unset";
    m_options->captureKey([&got](const std::string& name) { got = name; });
    key(SDL_SCANCODE_K, true);
    EXPECT_EQ(got, "K");
    m_options->captureKey([&got](const std::string& name) { got = name; });
    eng::HostEvent esc;
    esc.type = eng::HostEvent::Type::KeyDown;
    esc.key = eng::HostKey::Escape;
    m_input.handle(esc);
    EXPECT_EQ(got, "");
    EXPECT_FALSE(m_input.capturing());
}

TEST_F(DesktopOptionsTest, WindowOptionsReachTheWindowButNotAtLaunch) {
    VQGameOptions stored;
    stored.fullscreen = true;
    stored.integerScale = true;
    stored.deadZone = 35;
    stored.save();
    m_options->applyAtLaunch(false);
    EXPECT_EQ(fullscreenCalls, 0);  // the window opened as it was remembered
    EXPECT_TRUE(integerScale);
    EXPECT_FLOAT_EQ(m_input.deadZone(), 0.35f);
    VQGameOptions changed = VQGameOptions::current();
    changed.integerScale = false;
    VQGameOptions::apply(changed);  // fullscreen asked for and not yet the window's state
    EXPECT_TRUE(fullscreen);
    EXPECT_EQ(fullscreenCalls, 1);
    EXPECT_FALSE(integerScale);
}

}  // namespace
