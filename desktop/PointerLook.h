// Which mouse pointer the window shows: a crosshair over the arena in play (the mouse aims there),
// the arrow in menus, on popups and over the on-screen buttons, and none in play while a pad or
// the keyboard alone is used. The choice is plain logic over the events seen; the host applies it.
#pragma once

#include "backend/sdl/SdlCursor.h"
#include "backend/sdl/SdlEvents.h"

namespace host {

class PointerLook {
public:
    // What the screen holds under the pointer.
    struct Situation {
        bool inPlay = false;     // a game runs, not paused, no popup, no transition
        bool overArena = false;  // the pointer lies in the picture, off the on-screen controls
    };

    // Notes the device an event came from; 'now' in seconds of any steady clock.
    void saw(const eng::HostEvent& e, double now);
    eng::PointerShape shape(const Situation& s) const;
    // The pointer's last place in output pixels (origin top-left); false before the mouse moved.
    bool pointerAt(float& x, float& y) const;

    // The screen now, for a pointer at (x, y) output pixels.
    static Situation situationAt(float x, float y);

    // A key hides the pointer only when the mouse has rested this long: WASD and a moving mouse
    // play together.
    static constexpr double kMouseRestSeconds = 1.0;
    // A pad stick counts as used beyond this deflection (a resting stick drifts a little).
    static constexpr float kPadUseDeflection = 0.35f;

private:
    bool m_keysOrPad = false;  // the last player input came from the keys or a pad
    bool m_seen = false;
    int m_buttons = 0;         // mouse buttons held
    double m_lastMouse = -1e9;
    float m_x = 0, m_y = 0;
};

}  // namespace host
