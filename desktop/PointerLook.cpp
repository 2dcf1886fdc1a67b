// The pointer's shape from the devices in use and what lies under it.
#include "PointerLook.h"

#include <cmath>

#include "GameProbe.h"
#include "InputAdapter.h"
#include "engine/Engine.h"

namespace host {

void PointerLook::saw(const eng::HostEvent& e, double now) {
    using T = eng::HostEvent::Type;
    switch (e.type) {
        case T::MouseMove:
        case T::MouseDown:
        case T::MouseUp:
            // One bit per button: with buttons 1 and 3 down the mask is 2 + 8 = 10, and releasing
            // button 1 leaves 8, which still counts as held.
            if (e.type == T::MouseDown) m_buttons |= 1 << e.mouseButton;
            if (e.type == T::MouseUp) m_buttons &= ~(1 << e.mouseButton);
            m_keysOrPad = false;
            m_seen = true;
            m_lastMouse = now;
            m_x = e.x;
            m_y = e.y;
            break;
        // With the mouse last seen at 10.0 s, a key at 10.5 s leaves the pointer shown and one at
        // 11.0 s hides it. Auto-repeat is ignored, so hiding takes a fresh press.
        case T::KeyDown:
            // A held mouse button aims: the pointer stays while keys move the ship.
            if (!e.repeat && m_buttons == 0 && now - m_lastMouse >= kMouseRestSeconds) m_keysOrPad = true;
            break;
        case T::PadButtonDown:
            // A pad button hides the pointer at once, without waiting for the mouse to rest.
            m_keysOrPad = true;
            break;
        case T::PadAxisMoved:
            if (std::fabs(e.value) > kPadUseDeflection) m_keysOrPad = true;
            break;
        default:
            break;
    }
}

eng::PointerShape PointerLook::shape(const Situation& s) const {
    // Tested first, so menus and popups show the arrow even when keys or a pad were used last.
    if (!s.inPlay) return eng::PointerShape::Arrow;
    if (m_keysOrPad) return eng::PointerShape::Hidden;
    return s.overArena ? eng::PointerShape::Crosshair : eng::PointerShape::Arrow;
}

bool PointerLook::pointerAt(float& x, float& y) const {
    x = m_x;
    y = m_y;
    return m_seen;
}

PointerLook::Situation PointerLook::situationAt(float x, float y) {
    Situation s;
    const eng::Director& d = eng::Director::instance();
    s.inPlay = GameProbe::gameRunning() && !d.isPaused() && !d.isInTransition() && !InputAdapter::popupOnScreen();
    if (!s.inPlay) return s;
    const eng::Rect picture = eng::View::instance().designRectInFrame();
    // The bars beside a letterboxed picture are not the arena.
    if (!picture.containsPoint(eng::Vec2(x, y))) return s;
    // The event position is in output pixels while the controls are laid out in design
    // coordinates, hence the conversion.
    s.overArena = !InputAdapter::overGameControl(eng::View::instance().frameToDesign(eng::Vec2(x, y)));
    return s;
}

}  // namespace host
