// The desktop input mapping as a table of device events to what they do in a running game. The
// events are real SDL events, pushed into SDL's queue and read back by the host's translation, so
// a fault anywhere from SDL's fields to the joysticks and HUD buttons shows here.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoidGameManager.h"
#include "BoidGameMessage.h"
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

// Builds a key event by hand; scancode is the physical key and sym the layout's key. A caller that
// fills in only one of them tests a binding that depends on that one alone.
SDL_Event keyEvent(SDL_Scancode code, SDL_Keycode sym, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // SDL marks the key-downs it generates while a key stays held with a nonzero repeat. The
    // auto-repeat rows send only such an event, with no first press before it, and expect no
    // effect.
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    return e;
}

// A mouse button at a design point (the test frame equals the design size; pixels run top-down).
SDL_Event mouseEvent(Uint8 button, bool down, const eng::Vec2& design) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<Sint32>(design.x);
    // Flips the axis, since design y grows upward and SDL's grows downward: with a frame height of
    // 324, a design y of 242 becomes 324 - 242 = 82.
    e.button.y = static_cast<Sint32>(eng::View::instance().getFrameSize().height - design.y);
    return e;
}

// Takes a deflection from -1 to 1; beyond that the product no longer fits the signed 16-bit field.
// A value of 0.9 becomes 29490 after truncation, 0.15 becomes 4915, and -1 becomes -32767.
SDL_Event axisEvent(SDL_GameControllerAxis axis, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value * 32767.0f);
    return e;
}

SDL_Event padButton(SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(b);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// A point above the ship, away from every on-screen control.
eng::Vec2 aboveShip() {
    eng::Vec2 ship;
    host::GameProbe::shipOnScreen(ship);
    // The offset is purely vertical, so the direction from ship to pointer is exactly up, which is
    // what the mouse rows expect as aim. It needs a running game, because the ship's position is
    // read at the moment of the call.
    return ship + eng::Vec2(0.0f, 80.0f);
}

// What the game shows after the events.
struct Effects {
    // Stick velocities with y pointing up, so holding W should read as a move of (0, 1). Both
    // start at zero and stay there if the stick doesn't exist.
    eng::Vec2 move, aim;
    bool skillFired = false;  // the skill button's cooldown started
    int switches = 0;         // weapon-switch clicks heard
    bool pausePopup = false, quitPopup = false;
    bool paused = false;
};

// Fixture joining a real SDL event queue to the game on the test engine. A test calls startGame,
// then feed, then effects, in that order: feed acts on the running game, and effects reads what is
// left after its last frame.
class InputMapping : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngine(576, 324);
        eng::clock::setFixedMillis(7);
        // The popup flags are globals that outlive a test, so they are cleared here and again in
        // TearDown; a flag left set would show up in the next row as a popup nobody opened.
        g_isPopupPauseLayer = g_isPopupQuitLayer = g_isPlayingPause = false;
        eng::SdlBackendOptions o;
        o.headless = true;
        o.width = 64;
        o.height = 64;
        o.audio = false;
        std::string error;
        m_sdl = eng::SdlBackend::create(o, error);
        ASSERT_NE(m_sdl, nullptr) << error;
        m_events = std::make_unique<eng::SdlEvents>(*m_sdl);
        // Drops whatever SDL queued while starting up, so that the first poll in feed sees the
        // row's own event and not leftovers.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The translator was built on a reference to the backend, so it goes first. Google Test
        // runs TearDown even when an assertion in SetUp fails, and resetting an empty pointer does
        // nothing.
        m_events.reset();
        m_sdl.reset();
        eng::Director::instance().reset();
        eng::clock::setFixedMillis(std::nullopt);
        g_isPopupPauseLayer = g_isPopupQuitLayer = g_isPlayingPause = false;
    }
    void frame() {
        // The adapter runs ahead of the engine step, so whatever it applies for held input is in
        // place when the game updates in that same frame.
        m_input.beforeStep();
        testsupport::stepFrames(1);
    }
    void startGame() {
        host::GameProbe::runNewGame(1);
        // Gives the game at most 60 frames to come up and stops at the first one where it runs, so
        // a game that never starts fails the assertion below rather than hanging.
        for (int i = 0; i < 60 && !host::GameProbe::gameRunning(); ++i) frame();
        ASSERT_TRUE(host::GameProbe::gameRunning());
        for (int i = 0; i < 5; ++i) frame();
    }
    // Each event goes through SDL's queue and the host's translation, then a frame runs.
    void feed(const std::vector<SDL_Event>& events) {
        // Loops over copies because SDL_PushEvent takes a pointer to a non-const event. Each event
        // gets its own frame, so a press and its release never collapse into one step.
        for (SDL_Event e : events) {
            // SDL returns 1 only when the event was queued; 0 means a filter dropped it and a
            // negative value is an error, so both fail here.
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
            std::vector<eng::HostEvent> out;
            m_events->poll(out);
            for (const eng::HostEvent& h : out) m_input.handle(h);
            frame();
        }
        // One more frame without new input. A single-event row therefore runs two frames, and a
        // press that acted again on the second would show, for example as two weapon switches.
        frame();
    }
    static int switchClicks() {
        int n = 0;
        // Adds 1 for each played effect whose name contains the click sound. The count includes
        // clicks from before the events, so callers compare it with an earlier reading.
        for (const std::string& p : testsupport::nullBackend().effectsPlayed()) n += p.find("btncli02") != std::string::npos;
        return n;
    }
    // Reads the state without stepping the game. A missing stick or HUD leaves its field at the
    // default, which a row expecting an effect then reports as a failure.
    Effects effects() const {
        Effects f;
        if (eng::JoystickControl* s = host::GameProbe::moveStick()) f.move = s->getVelocity();
        if (eng::JoystickControl* s = host::GameProbe::aimStick()) f.aim = s->getVelocity();
        if (BoidGameMessage* hud = BoidGameManager::m_pGameMessage)
            f.skillFired = hud->getCooldown() && hud->getCooldown()->getPercentage() > 0.0f;
        f.switches = switchClicks();
        f.pausePopup = g_isPopupPauseLayer;
        f.quitPopup = g_isPopupQuitLayer;
        f.paused = eng::Director::instance().isPaused();
        return f;
    }
    std::unique_ptr<eng::SdlBackend> m_sdl;
    std::unique_ptr<eng::SdlEvents> m_events;
    host::InputAdapter m_input;
};

// One table row: the events to send and the check on what they did. The name also becomes part of
// the test's name.
struct Case {
    const char* name;
    // A function rather than a ready list, because the table is built before any game exists,
    // while the mouse rows need the ship's position. It is called only after startGame.
    std::function<std::vector<SDL_Event>()> events;
    std::function<void(const Effects&)> check;
};

const auto kW = [](bool d, bool r = false) { return keyEvent(SDL_SCANCODE_W, SDLK_w, d, r); };
// Leaves the scancode unknown, so these rows pass only if the translation recognises the key by
// its sym.
const auto kKey = [](SDL_Keycode sym, bool d, bool r = false) { return keyEvent(SDL_SCANCODE_UNKNOWN, sym, d, r); };
// Compares velocities exactly, with no tolerance: a stick in its dead zone or a released key must
// give a true zero, not a small remainder.
const auto kNothing = [](const Effects& f) {
    EXPECT_EQ(f.move, eng::Vec2());
    EXPECT_EQ(f.aim, eng::Vec2());
    EXPECT_FALSE(f.skillFired);
    EXPECT_EQ(f.switches, 0);
    EXPECT_FALSE(f.pausePopup);
    EXPECT_FALSE(f.quitPopup);
};

std::vector<Case> cases() {
    using V = std::vector<SDL_Event>;
    const eng::Vec2 up(0, 1), down(0, -1), left(-1, 0), right(1, 0);
    // Checks length as well as direction. For the 0.3 deflection the result must lie within 0.05
    // of 0.3, so a translation that rescaled the range outside the dead zone to start from zero
    // would fail. The direction is captured by value because the check runs after this function
    // has returned.
    auto moves = [](eng::Vec2 dir) {
        return [dir](const Effects& f) {
            EXPECT_NEAR(f.move.x, dir.x, 0.05f);
            EXPECT_NEAR(f.move.y, dir.y, 0.05f);
        };
    };
    auto aims = [](eng::Vec2 dir) {
        return [dir](const Effects& f) {
            EXPECT_NEAR(f.aim.x, dir.x, 0.1f);
            EXPECT_NEAR(f.aim.y, dir.y, 0.1f);
        };
    };
    auto fires = [](const Effects& f) { EXPECT_TRUE(f.skillFired); };
    auto switchesOnce = [](const Effects& f) { EXPECT_EQ(f.switches, 1); };
    auto pauses = [](const Effects& f) {
        EXPECT_TRUE(f.pausePopup);
        EXPECT_TRUE(f.paused);
    };
    auto asksToQuit = [](const Effects& f) {
        EXPECT_TRUE(f.quitPopup);
        EXPECT_TRUE(f.paused);
    };
    // Used after a second press: the popup must be gone and the director running again, since
    // closing the popup alone would leave the game frozen.
    auto playsOn = [](const Effects& f) {
        EXPECT_FALSE(f.pausePopup);
        EXPECT_FALSE(f.quitPopup);
        EXPECT_FALSE(f.paused);
    };
    // Wraps one event with no release after it, so the key, button or stick is still held when the
    // effects are read.
    auto held = [](SDL_Event e) { return V{e}; };
    // The rows capture by copy, as they are called long after the local helpers above are gone.
    return {
        // Keyboard: movement while held, by physical key for WASD.
        {"W", [=] { return held(kW(true)); }, moves(up)},
        {"S", [=] { return held(keyEvent(SDL_SCANCODE_S, SDLK_s, true)); }, moves(down)},
        {"A", [=] { return held(keyEvent(SDL_SCANCODE_A, SDLK_a, true)); }, moves(left)},
        {"D", [=] { return held(keyEvent(SDL_SCANCODE_D, SDLK_d, true)); }, moves(right)},
        {"Up", [=] { return held(kKey(SDLK_UP, true)); }, moves(up)},
        {"Down", [=] { return held(kKey(SDLK_DOWN, true)); }, moves(down)},
        {"Left", [=] { return held(kKey(SDLK_LEFT, true)); }, moves(left)},
        {"Right", [=] { return held(kKey(SDLK_RIGHT, true)); }, moves(right)},
        {"W released", [=] { return V{kW(true), kW(false)}; }, kNothing},
        // Keyboard: the HUD's buttons and the popups, once per press.
        {"Space", [=] { return held(kKey(SDLK_SPACE, true)); }, fires},
        {"Q", [=] { return held(kKey(SDLK_q, true)); }, switchesOnce},
        {"Tab", [=] { return held(kKey(SDLK_TAB, true)); }, switchesOnce},
        {"P", [=] { return held(kKey(SDLK_p, true)); }, pauses},
        {"Escape", [=] { return held(kKey(SDLK_ESCAPE, true)); }, asksToQuit},
        {"Space auto-repeat", [=] { return held(kKey(SDLK_SPACE, true, true)); }, kNothing},
        {"Q auto-repeat", [=] { return held(kKey(SDLK_q, true, true)); }, kNothing},
        {"Tab auto-repeat", [=] { return held(kKey(SDLK_TAB, true, true)); }, kNothing},
        {"P auto-repeat", [=] { return held(kKey(SDLK_p, true, true)); }, kNothing},
        {"P twice resumes", [=] { return V{kKey(SDLK_p, true), kKey(SDLK_p, false), kKey(SDLK_p, true)}; }, playsOn},
        {"Escape twice answers NO", [=] { return V{kKey(SDLK_ESCAPE, true), kKey(SDLK_ESCAPE, false), kKey(SDLK_ESCAPE, true)}; },
         playsOn},
        // Mouse: any held button aims from the ship at the pointer, until the last is let go.
        {"left button", [=] { return held(mouseEvent(SDL_BUTTON_LEFT, true, aboveShip())); }, aims(up)},
        {"right button", [=] { return held(mouseEvent(SDL_BUTTON_RIGHT, true, aboveShip())); }, aims(up)},
        {"one of two buttons released",
         [=] {
             // After the third event the left button is still down, so the aim must remain up; a
             // translation that ended the aim on any release would give zero here.
             return V{mouseEvent(SDL_BUTTON_LEFT, true, aboveShip()), mouseEvent(SDL_BUTTON_RIGHT, true, aboveShip()),
                      mouseEvent(SDL_BUTTON_RIGHT, false, aboveShip())};
         },
         aims(up)},
        {"both buttons released",
         [=] {
             return V{mouseEvent(SDL_BUTTON_LEFT, true, aboveShip()), mouseEvent(SDL_BUTTON_RIGHT, true, aboveShip()),
                      mouseEvent(SDL_BUTTON_RIGHT, false, aboveShip()), mouseEvent(SDL_BUTTON_LEFT, false, aboveShip())};
         },
         kNothing},
        // Pad sticks: SDL's y points down, the game's up.
        {"left stick right", [=] { return held(axisEvent(SDL_CONTROLLER_AXIS_LEFTX, 0.9f)); }, moves(right * 0.9f)},
        {"left stick left", [=] { return held(axisEvent(SDL_CONTROLLER_AXIS_LEFTX, -0.9f)); }, moves(left * 0.9f)},
        {"left stick pushed up", [=] { return held(axisEvent(SDL_CONTROLLER_AXIS_LEFTY, -0.9f)); }, moves(up * 0.9f)},
        {"left stick pulled down", [=] { return held(axisEvent(SDL_CONTROLLER_AXIS_LEFTY, 0.9f)); }, moves(down * 0.9f)},
        {"right stick right", [=] { return held(axisEvent(SDL_CONTROLLER_AXIS_RIGHTX, 0.9f)); }, aims(right * 0.9f)},
        {"right stick pushed up", [=] { return held(axisEvent(SDL_CONTROLLER_AXIS_RIGHTY, -0.9f)); }, aims(up * 0.9f)},
        {"right stick pulled down", [=] { return held(axisEvent(SDL_CONTROLLER_AXIS_RIGHTY, 0.9f)); }, aims(down * 0.9f)},
        {"left stick in the dead zone", [=] { return held(axisEvent(SDL_CONTROLLER_AXIS_LEFTX, 0.15f)); }, kNothing},
        {"right stick in the dead zone", [=] { return held(axisEvent(SDL_CONTROLLER_AXIS_RIGHTY, -0.15f)); }, kNothing},
        {"left stick just out of the dead zone", [=] { return held(axisEvent(SDL_CONTROLLER_AXIS_LEFTX, 0.3f)); },
         moves(right * 0.3f)},
        {"left stick back to rest",
         [=] { return V{axisEvent(SDL_CONTROLLER_AXIS_LEFTX, 0.9f), axisEvent(SDL_CONTROLLER_AXIS_LEFTX, 0.0f)}; },
         kNothing},
        // Pad buttons.
        {"right trigger pulled", [=] { return held(axisEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.9f)); }, fires},
        {"right trigger touched", [=] { return held(axisEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.3f)); }, kNothing},
        {"pad A", [=] { return held(padButton(SDL_CONTROLLER_BUTTON_A, true)); }, fires},
        {"pad X", [=] { return held(padButton(SDL_CONTROLLER_BUTTON_X, true)); }, switchesOnce},
        {"left shoulder", [=] { return held(padButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true)); }, switchesOnce},
        {"right shoulder", [=] { return held(padButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true)); }, switchesOnce},
        {"Start", [=] { return held(padButton(SDL_CONTROLLER_BUTTON_START, true)); }, pauses},
        {"Start twice resumes",
         [=] {
             // The release in the middle makes the third event a fresh press, so the sequence is
             // open, let go, close.
             return V{padButton(SDL_CONTROLLER_BUTTON_START, true), padButton(SDL_CONTROLLER_BUTTON_START, false),
                      padButton(SDL_CONTROLLER_BUTTON_START, true)};
         },
         playsOn},
        {"pad B", [=] { return held(padButton(SDL_CONTROLLER_BUTTON_B, true)); }, asksToQuit},
        {"pad Back", [=] { return held(padButton(SDL_CONTROLLER_BUTTON_BACK, true)); }, asksToQuit},
    };
}

class InputMappingCase : public InputMapping, public ::testing::WithParamInterface<Case> {};

TEST_P(InputMappingCase, HasItsEffect) {
    startGame();
    // Taken after the game is up, so clicks from starting it don't count: 2 before and 3 after the
    // events gives 1 switch.
    const int switchesBefore = switchClicks();
    feed(GetParam().events());
    Effects f = effects();
    f.switches -= switchesBefore;
    GetParam().check(f);
}

INSTANTIATE_TEST_SUITE_P(EventsToEffects, InputMappingCase, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             // Google Test accepts only letters, digits and underscores here, so
                             // "W released" becomes "W_released". Names must stay unique after
                             // this, so two rows may not differ only in spaces or punctuation. The
                             // cast is needed because isalnum is undefined for negative char
                             // values.
                             for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

}  // namespace
