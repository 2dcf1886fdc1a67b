// The window's pointer: a crosshair over the arena in play, the arrow in menus, on popups and
// over the HUD's buttons, hidden while a pad or the keyboard alone plays; and the crosshair's picture.
#include <gtest/gtest.h>

#include <vector>

#include "GameApp.h"
#include "GameProbe.h"
#include "PointerLook.h"
#include "PopupFlags.h"
#include "TestEngine.h"
#include "backend/sdl/SdlCursor.h"
#include "engine/Engine.h"

namespace {

using eng::HostEvent;
using eng::PointerShape;
using T = HostEvent::Type;
using host::PointerLook;

// Plays short, timed sequences of host events into a PointerLook and checks which pointer shape it
// then picks for a given situation. A table of Input rows drives the first test: eventOf turns
// each row into a HostEvent, and saw takes the event with its time before shape is asked once. The
// fixture then runs a real game and asks situationAt about points on screen, so popup flags, clock
// and engine have to be put back around it. The last test reads the crosshair's pixels directly
// and needs no engine.
struct Input {
    double at;  // seconds
    T type;
    float value = 0;  // pad axis value
    bool repeat = false;
};

// Fills the mouse, key and pad fields whatever the type, so one helper serves every row; a row
// varies just the type, value and repeat flag.
HostEvent eventOf(const Input& in) {
    HostEvent e;
    e.type = in.type;
    e.mouseButton = 1;
    e.key = eng::HostKey::W;
    e.axis = eng::PadAxis::RightX;
    e.value = in.value;
    e.padButton = eng::PadButton::A;
    e.repeat = in.repeat;
    return e;
}

TEST(PointerLook, ShapeFollowsTheScreenAndTheDeviceInUse) {
    // Situation takes inPlay first, then overArena: the HUD is in play but off the arena, a menu
    // is neither.
    const PointerLook::Situation arena{true, true}, hud{true, false}, menu{false, false};
    struct Case {
        const char* name;
        std::vector<Input> inputs;
        PointerLook::Situation situation;
        PointerShape expected;
    };
    // The rows bracket the limits instead of naming them: a key 0.4 s after the last mouse move
    // keeps the crosshair and one at 1.5 s hides it; a stick at 0.8 hides it and one at -0.2 does
    // not.
    const Case cases[] = {
        {"mouse over the arena", {{0, T::MouseMove}}, arena, PointerShape::Crosshair},
        {"mouse over a HUD button", {{0, T::MouseMove}}, hud, PointerShape::Arrow},
        {"menus keep the arrow after a pad", {{0, T::MouseMove}, {1, T::PadButtonDown}}, menu, PointerShape::Arrow},
        {"a pad button hides it in play", {{0, T::MouseMove}, {0.1, T::PadButtonDown}}, arena, PointerShape::Hidden},
        {"a pushed pad stick hides it", {{0, T::MouseMove}, {0.1, T::PadAxisMoved, 0.8f}}, arena, PointerShape::Hidden},
        {"a resting stick's drift does not", {{0, T::MouseMove}, {0.1, T::PadAxisMoved, -0.2f}}, arena,
         PointerShape::Crosshair},
        {"the mouse moved again shows it", {{0, T::PadButtonDown}, {1, T::MouseMove}}, arena, PointerShape::Crosshair},
        {"keys after the mouse rested hide it", {{0, T::MouseMove}, {1.5, T::KeyDown}}, arena, PointerShape::Hidden},
        {"keys with a moving mouse keep it", {{0, T::MouseMove}, {0.4, T::KeyDown}}, arena, PointerShape::Crosshair},
        {"keys while a button aims keep it", {{0, T::MouseDown}, {5, T::KeyDown}}, arena, PointerShape::Crosshair},
        {"keys after the button is let go hide it", {{0, T::MouseDown}, {0.5, T::MouseUp}, {5, T::KeyDown}}, arena,
         PointerShape::Hidden},
        {"a key's auto-repeat is no new key", {{0, T::MouseMove}, {5, T::KeyDown, 0, true}}, arena,
         PointerShape::Crosshair},
    };
    for (const Case& c : cases) {
        // A new PointerLook per row, since it remembers earlier events and one case would
        // otherwise colour the next.
        PointerLook look;
        for (const Input& in : c.inputs) look.saw(eventOf(in), in.at);
        EXPECT_EQ(look.shape(c.situation), c.expected) << c.name;
    }
}

class PointerOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // The popup flags are globals that outlive the engine, so they are cleared here as well as
        // in TearDown.
        testsupport::resetEngine(576, 324);
        eng::clock::setFixedMillis(7);
        g_isPopupPauseLayer = g_isPopupQuitLayer = g_isPlayingPause = false;
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::clock::setFixedMillis(std::nullopt);
        g_isPopupPauseLayer = g_isPopupQuitLayer = g_isPlayingPause = false;
    }
    // The test frame equals the design size; pixels run top-down.
    static PointerLook::Situation at(const eng::Vec2& design) {
        // Design y runs up and pixel y runs down: in the 324 high frame a design y of 300 becomes
        // pixel row 24.
        return PointerLook::situationAt(design.x, eng::View::instance().getFrameSize().height - design.y);
    }
};

TEST_F(PointerOnScreen, ArenaButtonsPopupsAndMenus) {
    EXPECT_FALSE(at(eng::Vec2(288, 162)).inPlay) << "no game: the arrow";
    host::GameProbe::runNewGame(1);
    // Waits at most 60 frames for the game to start, so a game that never does fails the checks
    // below instead of hanging the test.
    for (int i = 0; i < 60 && !host::GameProbe::gameRunning(); ++i) testsupport::stepFrames(1);
    testsupport::stepFrames(5);
    const PointerLook::Situation middle = at(eng::Vec2(288, 162));
    EXPECT_TRUE(middle.inPlay);
    EXPECT_TRUE(middle.overArena);
    const PointerLook::Situation onPause = at(host::GameProbe::screenPositionOf(host::GameProbe::pauseButton()));
    EXPECT_TRUE(onPause.inPlay);
    EXPECT_FALSE(onPause.overArena) << "the pause button takes the click: the arrow";
    // The pause popup holds play: the arrow for its buttons.
    host::GameProbe::pauseButton()->activate();
    testsupport::stepFrames(1);
    ASSERT_TRUE(g_isPopupPauseLayer);
    // The same point counted as arena before the popup opened, so the change comes from the popup
    // alone.
    EXPECT_FALSE(at(eng::Vec2(288, 162)).inPlay);
}

TEST(PointerPicture, CrosshairHasAClearCentreAndTransparentCorners) {
    const int n = eng::SdlCursor::kCrosshairSize;
    const std::vector<std::uint8_t> px = eng::SdlCursor::crosshairPixels(n);
    ASSERT_EQ(px.size(), std::size_t(n) * n * 4);
    // Four bytes per pixel, row after row from the top: red is byte 0 of a pixel and alpha byte 3.
    auto alpha = [&](int x, int y) { return px[(std::size_t(y) * n + x) * 4 + 3]; };
    auto red = [&](int x, int y) { return px[(std::size_t(y) * n + x) * 4]; };
    const int c = n / 2;
    EXPECT_GT(alpha(c, c), 100) << "the hot spot is marked";
    EXPECT_EQ(alpha(c + 4, c), 0) << "between the dot and the ring the arena shows through";
    EXPECT_GT(alpha(c, c + n / 4), 240) << "the ring";
    EXPECT_GT(red(c, c + n / 4), 200) << "drawn in the aim stick's orange";
    for (int corner : {0, n - 1}) EXPECT_EQ(alpha(corner, corner), 0);
}

}  // namespace
