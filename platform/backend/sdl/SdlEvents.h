// SDL event polling for the desktop host, translated into plain host events so the host itself
// never includes SDL: keys, mouse and fingers (in output pixels), window focus and size, and
// gamepads through SDL's game-controller API.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng {

class SdlBackend;

enum class HostKey { None, W, A, S, D, Up, Down, Left, Right, Space, Q, Tab, P, Escape, F11, Enter, F1, Other };
enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Other };
enum class PadButton { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DPadUp, DPadDown, DPadLeft, DPadRight, Other };

struct HostEvent {
    enum class Type {
        Quit,
        KeyDown,
        KeyUp,
        MouseDown,
        MouseUp,
        MouseMove,
        FingerDown,
        FingerMove,
        FingerUp,
        FocusLost,
        FocusGained,
        Minimized,
        Restored,
        Resized,
        Moved,
        PadAdded,
        PadRemoved,
        PadAxisMoved,
        PadButtonDown,
        PadButtonUp,
    };
    Type type = Type::Quit;
    HostKey key = HostKey::None;
    int scancode = 0;        // the physical key (SDL's scancode; 0 = unknown), what bindings name
    bool alt = false;
    bool repeat = false;
    int mouseButton = 0;     // 1 left, 2 middle, 3 right
    float x = 0, y = 0;      // output pixels, origin top-left
    std::int64_t finger = 0;
    int pad = 0;             // instance id of the gamepad
    PadAxis axis = PadAxis::Other;
    float value = 0;         // axis value, -1..1 (triggers 0..1), y down as SDL reports it
    PadButton padButton = PadButton::Other;
};

class SdlEvents {
public:
    explicit SdlEvents(SdlBackend& backend);
    ~SdlEvents();
    SdlEvents(const SdlEvents&) = delete;
    SdlEvents& operator=(const SdlEvents&) = delete;

    // Adds gamepad mappings from a gamecontrollerdb.txt; the number added, -1 when unreadable.
    int loadControllerMappings(const std::string& file);
    // Appends every pending event to 'out'.
    void poll(std::vector<HostEvent>& out);
    int connectedPads() const { return static_cast<int>(m_pads.size()); }
    // Key names for bindings: a physical key's name ("W", "Space", "Left Shift"), "" for none;
    // and back, 0 for a name no key has.
    static std::string keyName(int scancode);
    static int keyFromName(const std::string& name);
    // The connected pad's name for a button as its maker prints it ("A", "Cross"): SDL knows
    // the pad's type. The Xbox names when no pad is connected.
    std::string padButtonLabel(PadButton button) const;
    // The same for a pad type of SDL's (0: unknown, the Xbox names).
    static std::string padButtonName(PadButton button, int padType);
    // The window manager's decoration above and left of the window's content (0 without one).
    // A place asked for at creation is the decoration's, a place read back is the content's.
    void windowBorders(int& top, int& left) const;

private:
    void openPad(int deviceIndex);
    void closePad(int instanceId);
    // Window coordinates (points) -> output pixels, for high-DPI windows.
    void toPixels(float wx, float wy, float& px, float& py) const;
    // Finger fractions of the window -> output pixels.
    void fingerToPixels(float fx, float fy, float& px, float& py) const;
    // True when SDL scales a logical size (integer scaling).
    bool logicalSizeSet() const;

    SdlBackend& m_backend;
    std::map<int, void*> m_pads;  // instance id -> SDL_GameController*
};

}  // namespace eng
