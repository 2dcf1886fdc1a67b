// Desktop devices onto the game's touch controls. The game is read and pressed only through
// GameProbe, so a scene without a game (menus) just gets touches.
#include "InputAdapter.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <limits>

#include "BoidGameMessage.h"
#include "GOptionsLayer.h"
#include "GameProbe.h"
#include "engine/Engine.h"
#include "joystick/JoystickControl.h"

namespace host {

namespace {
constexpr int kMouseTouchId = 0;
// The tap a key's press of the focused button makes.
constexpr int kFocusTouchId = 1;
// The left stick steps the focus once past this share of its travel, again once back under the
// lower one.
constexpr float kStickFocusPush = 0.5f;
constexpr float kStickFocusRelease = 0.3f;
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

// A key event's physical key; synthetic events that only name the key get its usual code.
int scancodeOf(const eng::HostEvent& e) {
    if (e.scancode != 0) return e.scancode;
    using K = eng::HostKey;
    const char* name = nullptr;
    switch (e.key) {
        case K::W: name = "W"; break;
        case K::A: name = "A"; break;
        case K::S: name = "S"; break;
        case K::D: name = "D"; break;
        case K::Up: name = "Up"; break;
        case K::Down: name = "Down"; break;
        case K::Left: name = "Left"; break;
        case K::Right: name = "Right"; break;
        case K::Space: name = "Space"; break;
        case K::Q: name = "Q"; break;
        case K::Tab: name = "Tab"; break;
        case K::P: name = "P"; break;
        default: return 0;
    }
    return eng::SdlEvents::keyFromName(name);
}

std::optional<eng::FocusMove> focusMoveFor(VQBinding b) {
    switch (b) {
        case VQBinding::MoveUp: case VQBinding::AimUp: return eng::FocusMove::Up;
        case VQBinding::MoveDown: case VQBinding::AimDown: return eng::FocusMove::Down;
        case VQBinding::MoveLeft: case VQBinding::AimLeft: return eng::FocusMove::Left;
        case VQBinding::MoveRight: case VQBinding::AimRight: return eng::FocusMove::Right;
        default: return std::nullopt;
    }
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

InputAdapter::InputAdapter() {
    const VQGameOptions defaults;
    std::array<int, VQGameOptions::kBindingCount> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = eng::SdlEvents::keyFromName(defaults.keys[i]);
    setKeyBindings(keys);
}

void InputAdapter::setKeyBindings(const std::array<int, VQGameOptions::kBindingCount>& keys) {
    m_keys = keys;
    m_held.fill(false);
}

eng::Vec2 InputAdapter::padVector(const eng::Vec2& raw, float deadZone) {
    // SDL reports y downwards; the game's y points up.
    const eng::Vec2 v(raw.x, -raw.y);
    const float len = v.length();
    if (len < deadZone) return eng::Vec2();
    return len > 1.0f ? v / len : v;
}

std::optional<VQBinding> InputAdapter::actionFor(int scancode, eng::HostKey key) const {
    if (scancode != 0) {
        for (std::size_t i = 0; i < m_keys.size(); ++i)
            if (m_keys[i] == scancode) return static_cast<VQBinding>(i);
    }
    // The arrows and Tab keep their work unless another action took them.
    switch (key) {
        case eng::HostKey::Up: return VQBinding::MoveUp;
        case eng::HostKey::Down: return VQBinding::MoveDown;
        case eng::HostKey::Left: return VQBinding::MoveLeft;
        case eng::HostKey::Right: return VQBinding::MoveRight;
        case eng::HostKey::Tab: return VQBinding::Switch;
        default: return std::nullopt;
    }
}

eng::Node* InputAdapter::focusScope() {
    const eng::Director& d = eng::Director::instance();
    if (d.isInTransition()) return nullptr;
    if (eng::Layer* popup = popupOnScreen()) return popup;
    if (GameProbe::gameSceneShown()) return nullptr;
    return d.getRunningScene();
}

void InputAdapter::pressFocused() {
    eng::Node* scope = focusScope();
    eng::FocusRing& ring = eng::FocusRing::instance();
    // Keys in use: a screen that came in this very step has its focus at once.
    ring.refresh(scope);
    eng::MenuItem* item = ring.focused(scope);
    if (!item) {
        ring.show(scope);
        return;
    }
    const eng::Vec2 at = eng::FocusRing::worldCentre(item);
    touchDown(kFocusTouchId, at);
    touchUp(kFocusTouchId, at);
}

void InputAdapter::optionsKey() {
    if (s_tap) s_tap->keyPressed(InputTap::Key::Options);
    const TapMuted muted;
    GOptionsLayer::openOverMenu();
}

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
    // The pause popup it opens (or the menu under the one it closes) is for keys: show the focus.
    eng::FocusRing::instance().arm();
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
    switch (e.type) {
        case T::KeyDown:
        case T::KeyUp:
            handleKey(e);
            break;
        case T::MouseDown: {
            eng::FocusRing::instance().hide();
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
            eng::FocusRing::instance().hide();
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
            eng::FocusRing::instance().hide();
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
            else if (e.axis == eng::PadAxis::TriggerRight && e.value > 0.6f && !focusScope()) press(HudButton::Skill);
            if (e.axis == eng::PadAxis::LeftX || e.axis == eng::PadAxis::LeftY) stickFocus();
            break;
        case T::PadButtonDown:
            handlePadButton(e.padButton);
            break;
        case T::PadRemoved:
            m_padLeft = m_padRight = eng::Vec2();
            m_stickLatched = false;
            // A pad pulled out in play stops the game where it is, as the pause button does.
            if (GameProbe::gameRunning() && !playPaused()) pauseKey();
            break;
        default:
            break;
    }
}

void InputAdapter::handleKey(const eng::HostEvent& e) {
    const bool down = e.type == eng::HostEvent::Type::KeyDown;
    const int code = scancodeOf(e);
    if (down && m_capture) {
        // Rebinding: the key is the answer, not input to the game.
        if (e.repeat) return;
        auto done = std::exchange(m_capture, nullptr);
        done(e.key == eng::HostKey::Escape ? 0 : code);
        return;
    }
    const std::optional<VQBinding> action = actionFor(code, e.key);
    if (action) m_held[static_cast<std::size_t>(*action)] = down;
    if (!down) return;
    if (eng::Node* scope = focusScope()) {
        // Menus and popups: the movement keys and arrows walk the buttons (auto-repeat too).
        eng::FocusRing& ring = eng::FocusRing::instance();
        if (const std::optional<eng::FocusMove> move = action ? focusMoveFor(*action) : std::nullopt) {
            ring.move(*move, scope);
            return;
        }
        if (e.repeat) return;
        if (e.key == eng::HostKey::Enter || e.key == eng::HostKey::Space) pressFocused();
        else if (e.key == eng::HostKey::Escape) backKey();
        else if (e.key == eng::HostKey::F1) optionsKey();
        else if (action == VQBinding::Pause || e.key == eng::HostKey::P) pauseKey();
        return;
    }
    if (e.repeat) return;
    if (e.key == eng::HostKey::Escape) backKey();
    else if (action == VQBinding::Pause) pauseKey();
    else if (action == VQBinding::Skill) press(HudButton::Skill);
    else if (action == VQBinding::Switch) press(HudButton::Switch);
}

void InputAdapter::handlePadButton(eng::PadButton button) {
    using B = eng::PadButton;
    if (eng::Node* scope = focusScope()) {
        eng::FocusRing& ring = eng::FocusRing::instance();
        switch (button) {
            case B::DPadUp: ring.move(eng::FocusMove::Up, scope); break;
            case B::DPadDown: ring.move(eng::FocusMove::Down, scope); break;
            case B::DPadLeft: ring.move(eng::FocusMove::Left, scope); break;
            case B::DPadRight: ring.move(eng::FocusMove::Right, scope); break;
            case B::A: pressFocused(); break;
            case B::Start: pauseKey(); break;
            case B::B:
            case B::Back: backKey(); break;
            default: break;
        }
        return;
    }
    switch (button) {
        case B::A: press(HudButton::Skill); break;
        case B::X:
        case B::LeftShoulder:
        case B::RightShoulder: press(HudButton::Switch); break;
        case B::Start: pauseKey(); break;
        case B::B:
        case B::Back: backKey(); break;
        default: break;
    }
}

void InputAdapter::stickFocus() {
    const float len = m_padLeft.length();
    if (m_stickLatched) {
        if (len < kStickFocusRelease) m_stickLatched = false;
        return;
    }
    eng::Node* scope = focusScope();
    if (!scope || len < kStickFocusPush) return;
    m_stickLatched = true;
    // The axis pushed furthest decides; SDL's y points down.
    eng::FocusMove move = std::fabs(m_padLeft.x) >= std::fabs(m_padLeft.y)
                              ? (m_padLeft.x > 0 ? eng::FocusMove::Right : eng::FocusMove::Left)
                              : (m_padLeft.y > 0 ? eng::FocusMove::Down : eng::FocusMove::Up);
    eng::FocusRing::instance().move(move, scope);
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
    if (!eng::Director::instance().isInTransition()) eng::FocusRing::instance().refresh(focusScope());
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
        using B = VQBinding;
        auto held = [this](B b) { return m_held[static_cast<std::size_t>(b)]; };
        eng::Vec2 v = keyMovement(held(B::MoveUp), held(B::MoveDown), held(B::MoveLeft), held(B::MoveRight));
        if (v.lengthSquared() == 0.0f) v = padVector(m_padLeft, m_deadZone);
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
            using B = VQBinding;
            auto held = [this](B b) { return m_held[static_cast<std::size_t>(b)]; };
            // The four aim keys, when bound and held, before the pad's right stick.
            aimDeflection = keyMovement(held(B::AimUp), held(B::AimDown), held(B::AimLeft), held(B::AimRight));
            if (aimDeflection->lengthSquared() == 0.0f) aimDeflection = padVector(m_padRight, m_deadZone);
        }
    }
    if (s_tap) s_tap->sticks(*moveDeflection, *aimDeflection);
    applyStick(move, moveDeflection, m_moveExternal);
    applyStick(aim, aimDeflection, m_aimExternal);
}

}  // namespace host
