// Turns desktop input into what a phone player would do: mouse and fingers become touches in
// design coordinates, WASD and the gamepad's sticks deflect the two joysticks, the mouse aims
// while a button is held, and keys press the HUD's buttons. The ship is never driven directly,
// so the joystick contract holds for every device, the autopilot included. A popup on screen
// takes the mouse and the keys whatever the director does; the on-screen sticks are drawn only
// while fingers are in use. In the menus and on popups the arrows, the d-pad and the left stick
// move a focus between the buttons instead, and Enter, Space or the pad's A press it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "backend/sdl/SdlEvents.h"
#include "VQGameOptions.h"
#include "math/Geometry.h"

namespace eng {
class JoystickControl;
class Layer;
class MenuItem;
class Node;
}  // namespace eng

namespace host {

enum class HudButton { Pause, Skill, Switch };

// Sees every input the adapter delivers to the game, as it reaches the game (a recording listens).
class InputTap {
public:
    enum class Touch { Down, Move, Up };
    enum class Key { Back, Pause, Options };
    virtual ~InputTap() = default;
    virtual void pressed(HudButton button) = 0;
    virtual void touched(Touch phase, int id, const eng::Vec2& design) = 0;
    virtual void keyPressed(Key key) = 0;
    // How much the touch controls show (0 hides the sticks, which then take no touch).
    virtual void touchLook(float share) = 0;
    // The deflections given to the two sticks before a step (zero = released).
    virtual void sticks(const eng::Vec2& move, const eng::Vec2& aim) = 0;
};

class InputAdapter {
public:
    InputAdapter();
    // Game input events (keys, mouse, fingers, gamepad); window events are the host's.
    void handle(const eng::HostEvent& e);
    // Applies the held keys, sticks and the mouse aim to the joysticks; call before each logic step.
    void beforeStep();

    // Presses a HUD button as a tap would: only when it is shown, enabled and play is not paused.
    static bool press(HudButton button);
    static bool pressItem(eng::MenuItem* item);
    // A tap of the screen at a design point, through the touch dispatcher.
    static void touchDown(int id, const eng::Vec2& design);
    static void touchUp(int id, const eng::Vec2& design);
    static void touchMove(int id, const eng::Vec2& design);
    // The back key (Escape, the pad's B) and the pause key (P, Start), as their keys do.
    static void backKey();
    static void pauseKey();
    // F1: the options screen over a menu.
    static void optionsKey();
    // Where keys move the focus: the popup on screen, else a front-end scene; nullptr in play
    // and during transitions.
    static eng::Node* focusScope();
    // Enter, Space, the pad's A on a menu: presses the focused button with a tap at its centre
    // (so it is recorded and replayed as one), or first shows the focus.
    static void pressFocused();
    // A replay's touch look in place of the one the fingers would give, applied now.
    void replayTouchLook(float share);
    // Who sees the delivered input (nullptr = nobody).
    static void setTap(InputTap* tap);

    // Keys by physical key code (0 = unbound), in VQBinding order; the arrow keys always move
    // and Tab always switches weapon unless bound to something else.
    void setKeyBindings(const std::array<int, VQGameOptions::kBindingCount>& keys);
    // The share of a pad stick's travel that counts as rest (both sticks).
    void setDeadZone(float share) { m_deadZone = share; }
    float deadZone() const { return m_deadZone; }
    // The next key pressed goes to 'done' (its key code; 0 for Escape, which cancels).
    void captureNextKey(std::function<void(int)> done) { m_capture = std::move(done); }
    void cancelCapture() { m_capture = nullptr; }
    bool capturing() const { return static_cast<bool>(m_capture); }

    // The autopilot's stick deflections; while set they replace the devices' (nullopt = none).
    void setBotSticks(std::optional<eng::Vec2> move, std::optional<eng::Vec2> aim);

    // The aim a cursor at 'cursor' gives for a ship at 'ship' (unit length; zero on the ship;
    // never exactly along an axis, which the ship would ignore).
    static eng::Vec2 aimToward(const eng::Vec2& ship, const eng::Vec2& cursor);
    // The movement of the held keys (unit length or zero).
    static eng::Vec2 keyMovement(bool up, bool down, bool left, bool right);
    // A pad stick's deflection in game axes (y up), zero inside the dead zone, at most unit length.
    static eng::Vec2 padVector(const eng::Vec2& raw, float deadZone);
    static constexpr float kDefaultDeadZone = 0.2f;

    // The topmost popup on screen (it claims every touch), or nullptr.
    static eng::Layer* popupOnScreen();
    // How much the touch controls show: 1 while fingers are in use, fading to 0 after the last.
    float touchLook() const;
    // Steps the touch controls stay fully shown after the last finger, then fade.
    static constexpr int kTouchHoldSteps = 180;
    static constexpr int kTouchFadeSteps = 30;
    // Whether a design point lies on a shown stick or a pressable HUD button.
    static bool overGameControl(const eng::Vec2& design);

private:
    eng::Vec2 toDesign(float px, float py) const;
    void applyStick(eng::JoystickControl* stick, std::optional<eng::Vec2> deflection, bool& externalSet);
    void applyTouchLook() const;

    // The action a key does now (bindings first, then the fixed arrows and Tab), or nullopt.
    std::optional<VQBinding> actionFor(int scancode, eng::HostKey key) const;
    void handleKey(const eng::HostEvent& e);
    void handlePadButton(eng::PadButton button);
    // The left stick as menu arrows: one step per push past the half of its travel.
    void stickFocus();

    std::array<bool, VQGameOptions::kBindingCount> m_held{};
    std::array<int, VQGameOptions::kBindingCount> m_keys{};
    float m_deadZone = kDefaultDeadZone;
    std::function<void(int)> m_capture;
    bool m_stickLatched = false;
    bool m_mouseTouch = false;  // the held mouse button is a touch
    bool m_mouseAim = false;    // the held mouse button aims
    int m_mouseButtons = 0;
    eng::Vec2 m_cursor;
    std::map<std::int64_t, int> m_fingers;
    int m_nextFingerId = 100;
    int m_touchSteps = 0;
    std::optional<float> m_replayedLook;  // steps left of the touch controls' show and fade
    eng::Vec2 m_padLeft, m_padRight;
    std::optional<eng::Vec2> m_botMove, m_botAim;

    eng::JoystickControl* m_lastMove = nullptr;
    eng::JoystickControl* m_lastAim = nullptr;
    bool m_moveExternal = false, m_aimExternal = false;
};

}  // namespace host
