// Desktop devices onto the game's touch controls. The game is read and pressed only through
// GameProbe, so a scene without a game (menus) just gets touches.
#include "InputAdapter.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <limits>

#include "BoidGameMessage.h"
#include "GameProbe.h"
#include "engine/Engine.h"
#include "joystick/JoystickControl.h"

namespace host {

namespace {
constexpr int kMouseTouchId = 0;
// Gamepad sticks rest a little off centre; below this they count as released.
constexpr float kPadDeadZone = 0.2f;
// The ship keeps its heading for an aim component whose square is at most 0.0001.
constexpr float kAxisEpsilonSq = 0.0001f;
constexpr float kAxisNudge = 0.011f;

InputTap* s_tap = nullptr;

// While a key does its work, the presses it makes are part of the key, not input of their own.
struct TapMuted {
    InputTap* saved = std::exchange(s_tap, nullptr);
    ~TapMuted() { s_tap = saved; }
    TapMuted() = default;
    TapMuted(const TapMuted&) = delete;
    TapMuted& operator=(const TapMuted&) = delete;
};

eng::Vec2 padVector(const eng::Vec2& raw) {
    // SDL reports y downwards; the game's y points up.
    const eng::Vec2 v(raw.x, -raw.y);
    const float len = v.length();
    if (len < kPadDeadZone) return eng::Vec2();
    return len > 1.0f ? v / len : v;
}

// Popups claim touches at the lowest priority there is.
constexpr int kPopupTouchPriority = std::numeric_limits<int>::min();

// Play is held: paused, in a transition, or under a popup (the game-over popup may sit over a
// running director once the window came back to the foreground).
bool playPaused() {
    const eng::Director& d = eng::Director::instance();
    return d.isPaused() || d.isInTransition() || InputAdapter::popupOnScreen();
}
}  // namespace

eng::Vec2 InputAdapter::aimToward(const eng::Vec2& ship, const eng::Vec2& cursor) {
    const eng::Vec2 d = cursor - ship;
    const float len = d.length();
    if (len < 1e-3f) return eng::Vec2();
    eng::Vec2 u = d / len;
    // The ship ignores an aim with a (nearly) zero component, which a thumb on a stick never
    // gives but a pointer in the ship's own row or column does: nudge it off the axis.
    auto lift = [](float& c) {
        if (c * c <= kAxisEpsilonSq) c = c < 0.0f ? -kAxisNudge : kAxisNudge;
    };
    lift(u.x);
    lift(u.y);
    return u / u.length();
}

eng::Vec2 InputAdapter::keyMovement(bool up, bool down, bool left, bool right) {
    eng::Vec2 v(static_cast<float>(right) - static_cast<float>(left), static_cast<float>(up) - static_cast<float>(down));
    const float len = v.length();
    return len > 0.0f ? v / len : v;
}

eng::Layer* InputAdapter::popupOnScreen() {
    return eng::TouchDispatcher::instance().topmostAt(kPopupTouchPriority);
}

float InputAdapter::touchLook() const {
    if (m_replayedLook) return *m_replayedLook;
    if (!m_fingers.empty()) return 1.0f;
    return std::min(1.0f, static_cast<float>(m_touchSteps) / kTouchFadeSteps);
}

void InputAdapter::replayTouchLook(float share) {
    m_replayedLook = share;
    applyTouchLook();
}

void InputAdapter::applyTouchLook() const {
    const float share = touchLook();
    // Hidden sticks take no touch: what the controls show is input to the game too.
    if (s_tap) s_tap->touchLook(share);
    for (eng::JoystickControl* stick : {GameProbe::moveStick(), GameProbe::aimStick()}) {
        eng::Node* skin = stick ? stick->getParent() : nullptr;
        if (!skin) continue;
        // A hidden stick claims no touch, so the mouse aims where it would be.
        skin->setVisible(share > 0.0f);
        skin->setOpacity(static_cast<std::uint8_t>(255.0f * share + 0.5f));
    }
    if (eng::MenuItem* skill = GameProbe::skillButton()) {
        if (auto* hud = dynamic_cast<BoidGameMessage*>(skill->getParent() ? skill->getParent()->getParent() : nullptr))
            hud->setTouchLook(share);
    }
}

void InputAdapter::backKey() {
    // The key is recorded as the key, not as what it does here.
    if (s_tap) s_tap->keyPressed(InputTap::Key::Back);
    const TapMuted muted;
    // A popup's cancel or return button first; elsewhere (and on popups without one) the back key.
    eng::Layer* popup = popupOnScreen();
    if (!popup || !popup->keyCancelClicked()) eng::KeyDispatcher::instance().dispatchBackClicked();
}

void InputAdapter::pauseKey() {
    if (s_tap) s_tap->keyPressed(InputTap::Key::Pause);
    const TapMuted muted;
    // Pressed again on the pause popup it resumes; other popups ignore it.
    if (eng::Layer* popup = popupOnScreen()) popup->keyPauseClicked();
    else press(HudButton::Pause);
}

eng::Vec2 InputAdapter::toDesign(float px, float py) const {
    return eng::View::instance().frameToDesign(eng::Vec2(px, py));
}

bool InputAdapter::pressItem(eng::MenuItem* item) {
    if (!GameProbe::pressable(item) || playPaused()) return false;
    item->activate();
    return true;
}

bool InputAdapter::press(HudButton button) {
    eng::MenuItem* item = nullptr;
    switch (button) {
        case HudButton::Pause: item = GameProbe::pauseButton(); break;
        case HudButton::Skill: item = GameProbe::skillButton(); break;
        case HudButton::Switch: item = GameProbe::switchButton(); break;
    }
    // Told before the press acts, so the press lands in the step it happened before.
    if (!GameProbe::pressable(item) || playPaused()) return false;
    if (s_tap) s_tap->pressed(button);
    return pressItem(item);
}

void InputAdapter::touchDown(int id, const eng::Vec2& design) {
    if (s_tap) s_tap->touched(InputTap::Touch::Down, id, design);
    eng::TouchDispatcher::instance().touchBegan(id, design);
}
void InputAdapter::touchUp(int id, const eng::Vec2& design) {
    if (s_tap) s_tap->touched(InputTap::Touch::Up, id, design);
    eng::TouchDispatcher::instance().touchEnded(id, design);
}
void InputAdapter::touchMove(int id, const eng::Vec2& design) {
    if (s_tap) s_tap->touched(InputTap::Touch::Move, id, design);
    eng::TouchDispatcher::instance().touchMoved(id, design);
}
void InputAdapter::setTap(InputTap* tap) { s_tap = tap; }

void InputAdapter::setBotSticks(std::optional<eng::Vec2> move, std::optional<eng::Vec2> aim) {
    m_botMove = move;
    m_botAim = aim;
}

bool InputAdapter::overGameControl(const eng::Vec2& p) {
    for (eng::JoystickControl* stick : {GameProbe::moveStick(), GameProbe::aimStick()}) {
        if (!stick || !stick->getParent() || !stick->isVisibleInTree()) continue;
        const eng::Vec2 centre = stick->getParent()->convertToWorldSpace(stick->getPosition());
        if (centre.distance(p) < stick->getJoystickRadius()) return true;
    }
    for (eng::MenuItem* item : {GameProbe::pauseButton(), GameProbe::skillButton(), GameProbe::switchButton()}) {
        if (!GameProbe::pressable(item)) continue;
        if (item->rect().containsPoint(item->getParent()->convertToNodeSpace(p))) return true;
    }
    return false;
}

void InputAdapter::handle(const eng::HostEvent& e) {
    using T = eng::HostEvent::Type;
    using K = eng::HostKey;
    switch (e.type) {
        case T::KeyDown:
        case T::KeyUp: {
            const bool down = e.type == T::KeyDown;
            switch (e.key) {
                case K::W: case K::Up: m_up = down; break;
                case K::S: case K::Down: m_down = down; break;
                case K::A: case K::Left: m_left = down; break;
                case K::D: case K::Right: m_right = down; break;
                default: break;
            }
            if (!down || e.repeat) break;
            if (e.key == K::Escape) backKey();
            else if (e.key == K::P) pauseKey();
            else if (e.key == K::Space) press(HudButton::Skill);
            else if (e.key == K::Q || e.key == K::Tab) press(HudButton::Switch);
            break;
        }
        case T::MouseDown: {
            m_cursor = toDesign(e.x, e.y);
            m_mouseButtons |= 1 << e.mouseButton;
            if (m_mouseTouch || m_mouseAim) break;
            // In play, a press away from the on-screen controls aims; elsewhere (popups included)
            // it is a touch.
            const bool inPlay = GameProbe::gameRunning() && !playPaused();
            if (inPlay && (e.mouseButton != 1 || !overGameControl(m_cursor))) {
                m_mouseAim = true;
            } else if (e.mouseButton == 1) {
                m_mouseTouch = true;
                touchDown(kMouseTouchId, m_cursor);
            }
            break;
        }
        case T::MouseMove:
            m_cursor = toDesign(e.x, e.y);
            if (m_mouseTouch) touchMove(kMouseTouchId, m_cursor);
            break;
        case T::MouseUp:
            m_cursor = toDesign(e.x, e.y);
            m_mouseButtons &= ~(1 << e.mouseButton);
            if (m_mouseButtons != 0) break;
            if (m_mouseTouch) touchUp(kMouseTouchId, m_cursor);
            m_mouseTouch = false;
            m_mouseAim = false;
            break;
        case T::FingerDown: {
            const int id = m_nextFingerId++;
            m_fingers[e.finger] = id;
            // The sticks show before the touch arrives, so it can take hold of one.
            m_touchSteps = kTouchHoldSteps + kTouchFadeSteps;
            applyTouchLook();
            touchDown(id, toDesign(e.x, e.y));
            break;
        }
        case T::FingerMove: {
            const auto it = m_fingers.find(e.finger);
            if (it != m_fingers.end()) touchMove(it->second, toDesign(e.x, e.y));
            break;
        }
        case T::FingerUp: {
            const auto it = m_fingers.find(e.finger);
            if (it == m_fingers.end()) break;
            touchUp(it->second, toDesign(e.x, e.y));
            m_fingers.erase(it);
            m_touchSteps = kTouchHoldSteps + kTouchFadeSteps;
            break;
        }
        case T::PadAxisMoved:
            if (e.axis == eng::PadAxis::LeftX) m_padLeft.x = e.value;
            else if (e.axis == eng::PadAxis::LeftY) m_padLeft.y = e.value;
            else if (e.axis == eng::PadAxis::RightX) m_padRight.x = e.value;
            else if (e.axis == eng::PadAxis::RightY) m_padRight.y = e.value;
            else if (e.axis == eng::PadAxis::TriggerRight && e.value > 0.6f) press(HudButton::Skill);
            break;
        case T::PadButtonDown:
            switch (e.padButton) {
                case eng::PadButton::A: press(HudButton::Skill); break;
                case eng::PadButton::X:
                case eng::PadButton::LeftShoulder:
                case eng::PadButton::RightShoulder: press(HudButton::Switch); break;
                case eng::PadButton::Start: pauseKey(); break;
                case eng::PadButton::B:
                case eng::PadButton::Back: backKey(); break;
                default: break;
            }
            break;
        case T::PadRemoved:
            m_padLeft = m_padRight = eng::Vec2();
            break;
        default:
            break;
    }
}

void InputAdapter::applyStick(eng::JoystickControl* stick, std::optional<eng::Vec2> deflection, bool& externalSet) {
    if (!stick) return;
    if (deflection && deflection->lengthSquared() > 0.0f) {
        stick->setExternalDeflection(*deflection);
        externalSet = true;
    } else if (externalSet) {
        stick->clearExternalDeflection();
        externalSet = false;
    }
}

void InputAdapter::beforeStep() {
    eng::JoystickControl* move = GameProbe::moveStick();
    eng::JoystickControl* aim = GameProbe::aimStick();
    // A new game scene has new sticks: nothing is deflected on them yet.
    if (move != m_lastMove) m_moveExternal = false;
    if (aim != m_lastAim) m_aimExternal = false;
    m_lastMove = move;
    m_lastAim = aim;
    if (!move && !aim) return;
    if (m_fingers.empty() && m_touchSteps > 0) --m_touchSteps;
    applyTouchLook();

    std::optional<eng::Vec2> moveDeflection = m_botMove;
    if (!moveDeflection) {
        eng::Vec2 v = keyMovement(m_up, m_down, m_left, m_right);
        if (v.lengthSquared() == 0.0f) v = padVector(m_padLeft);
        moveDeflection = v;
    }
    std::optional<eng::Vec2> aimDeflection = m_botAim;
    if (!aimDeflection) {
        if (m_mouseAim) {
            eng::Vec2 ship;
            if (!GameProbe::shipOnScreen(ship)) {
                const eng::Size win = eng::Director::instance().getWinSize();
                ship = eng::Vec2(win.width * 0.5f, win.height * 0.5f);
            }
            aimDeflection = aimToward(ship, m_cursor);
        } else {
            aimDeflection = padVector(m_padRight);
        }
    }
    if (s_tap) s_tap->sticks(*moveDeflection, *aimDeflection);
    applyStick(move, moveDeflection, m_moveExternal);
    applyStick(aim, aimDeflection, m_aimExternal);
}

}  // namespace host
