// SDL events to host events. Mouse events synthesised from touches are dropped (the fingers come
// on their own), and gamepads are opened as they are plugged in.
#include "SdlEvents.h"

#include <SDL.h>

#include "backend/sdl/SdlBackend.h"

namespace eng {

namespace {

// The scancode switch runs first and wins over the symbol. On a French layout the key in the W
// position types Z, yet it returns W here and its symbol is never looked at. The remaining keys go
// by what they produce, so they follow the player's layout.
HostKey keyFor(const SDL_Keysym& k) {
    // Movement by physical position, so WASD sits under the same fingers on every layout.
    switch (k.scancode) {
        case SDL_SCANCODE_W: return HostKey::W;
        case SDL_SCANCODE_A: return HostKey::A;
        case SDL_SCANCODE_S: return HostKey::S;
        case SDL_SCANCODE_D: return HostKey::D;
        default: break;
    }
    switch (k.sym) {
        case SDLK_UP: return HostKey::Up;
        case SDLK_DOWN: return HostKey::Down;
        case SDLK_LEFT: return HostKey::Left;
        case SDLK_RIGHT: return HostKey::Right;
        case SDLK_SPACE: return HostKey::Space;
        case SDLK_q: return HostKey::Q;
        case SDLK_TAB: return HostKey::Tab;
        case SDLK_p: return HostKey::P;
        case SDLK_ESCAPE: return HostKey::Escape;
        // The Back key of Android devices acts as Escape, so the host handles one key for both.
        case SDLK_AC_BACK: return HostKey::Escape;
        case SDLK_F11: return HostKey::F11;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return HostKey::Enter;
        case SDLK_F1: return HostKey::F1;
        // An unlisted key still becomes an event. poll() fills in its scancode as well, so a key
        // that is Other here can still be told apart by that number.
        default: return HostKey::Other;
    }
}

// An axis without a name here maps to Other, and poll() still reports its movement.
PadAxis axisFor(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::TriggerLeft;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::TriggerRight;
        default: return PadAxis::Other;
    }
}

// Buttons SDL knows but this list lacks, such as the guide button and the stick clicks, come out
// as Other and can't be told apart afterwards.
PadButton buttonFor(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPadRight;
        default: return PadButton::Other;
    }
}

}  // namespace

SdlEvents::SdlEvents(SdlBackend& backend) : m_backend(backend) {
    SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    // Pads already plugged in are opened at once, so connectedPads() and padButtonLabel() work
    // before the first poll(). SDL also queues an added event for them, which openPad() later
    // recognises by instance id and does not open twice.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) openPad(i);
}

SdlEvents::~SdlEvents() {
    // The handles must be closed while the controller subsystem is still up, so this comes before
    // SDL_QuitSubSystem. The map holds void* to keep SDL types out of the header, hence the cast.
    for (auto& [id, pad] : m_pads) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    m_pads.clear();
    // SDL counts subsystem starts, so this gives back only the constructor's own and leaves other
    // users of the subsystems running. The flags must stay the same as in the constructor.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

// A device without a mapping is a plain joystick to SDL and openPad() skips it, so new mappings
// call for another scan. Pads already open are passed over in that scan.
int SdlEvents::loadControllerMappings(const std::string& file) {
    const int n = SDL_GameControllerAddMappingsFromFile(file.c_str());
    // Pads plugged in before the mappings were known are opened now.
    if (n > 0)
        for (int i = 0; i < SDL_NumJoysticks(); ++i) openPad(i);
    return n;
}

// Takes a device index, which is only a place in SDL's current list and shifts as devices come and
// go. The map is keyed by the instance id, which stays with a pad while it is connected and is
// what later events carry.
void SdlEvents::openPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const int id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (m_pads.count(id)) return;
    // A pad that fails to open is not stored, so m_pads never holds a null handle and its size
    // counts open pads only.
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) m_pads[id] = pad;
}

// Takes an instance id, unlike openPad(). An id that was never opened is ignored.
void SdlEvents::closePad(int instanceId) {
    const auto it = m_pads.find(instanceId);
    if (it == m_pads.end()) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
    m_pads.erase(it);
}

std::string SdlEvents::keyName(int scancode) {
    // The range is checked before the cast to the enum. A valid scancode that SDL has no name for
    // also gives an empty string.
    if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES) return std::string();
    return SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
}

int SdlEvents::keyFromName(const std::string& name) {
    if (name.empty()) return 0;
    const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
    return code == SDL_SCANCODE_UNKNOWN ? 0 : static_cast<int>(code);
}

std::string SdlEvents::padButtonLabel(PadButton button) const {
    int type = SDL_CONTROLLER_TYPE_UNKNOWN;
    // The map is ordered by instance id, so with several pads the lowest id decides the labels:
    // with ids 0 and 2 open, pad 0 is asked.
    if (!m_pads.empty()) type = SDL_GameControllerGetType(static_cast<SDL_GameController*>(m_pads.begin()->second));
    return padButtonName(button, type);
}

std::string SdlEvents::padButtonName(PadButton button, int type) {
    // A type in neither group, including unknown, leaves both flags false and so gets the last
    // name of each row.
    const bool playstation = type == SDL_CONTROLLER_TYPE_PS3 || type == SDL_CONTROLLER_TYPE_PS4 || type == SDL_CONTROLLER_TYPE_PS5;
    const bool nintendo = type == SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO;
    switch (button) {
        case PadButton::A: return playstation ? "Cross" : nintendo ? "B" : "A";
        case PadButton::B: return playstation ? "Circle" : nintendo ? "A" : "B";
        case PadButton::X: return playstation ? "Square" : nintendo ? "Y" : "X";
        case PadButton::Y: return playstation ? "Triangle" : nintendo ? "X" : "Y";
        case PadButton::Back: return playstation ? "Share" : nintendo ? "-" : "Back";
        case PadButton::Start: return playstation ? "Options" : nintendo ? "+" : "Start";
        case PadButton::LeftShoulder: return playstation ? "L1" : nintendo ? "L" : "LB";
        case PadButton::RightShoulder: return playstation ? "R1" : nintendo ? "R" : "RB";
        // The four D-pad directions share one label, and Other gets it too.
        default: return "D-pad";
    }
}

void SdlEvents::windowBorders(int& top, int& left) const {
    top = left = 0;
    auto* window = static_cast<SDL_Window*>(m_backend.sdlWindow());
    int bottom = 0, right = 0;
    // A failed query may have touched the outputs, so both are set back to 0. SDL can fail here
    // when the platform has no borders to report.
    if (!window || SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = 0;
}

bool SdlEvents::logicalSizeSet() const {
    auto* renderer = static_cast<SDL_Renderer*>(m_backend.sdlRenderer());
    // SDL reports 0 x 0 when no logical size is set, and without a renderer the zeros stay, so
    // both cases answer false.
    int lw = 0, lh = 0;
    if (renderer) SDL_RenderGetLogicalSize(renderer, &lw, &lh);
    return lw > 0 && lh > 0;
}

void SdlEvents::toPixels(float wx, float wy, float& px, float& py) const {
    // The input is the answer for each early return below, so px and py are set even without a
    // window or with a window of zero size.
    px = wx;
    py = wy;
    // With integer scaling SDL already reports mouse positions in the logical (output) size.
    if (logicalSizeSet()) return;
    auto* window = static_cast<SDL_Window*>(m_backend.sdlWindow());
    if (!window) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w > 0 && h > 0) {
        // With a 1280 x 720 window and a 2560 x 1440 output, the point (100, 50) becomes (200,
        // 100).
        px = wx * static_cast<float>(m_backend.outputWidth()) / static_cast<float>(w);
        py = wy * static_cast<float>(m_backend.outputHeight()) / static_cast<float>(h);
    }
}

void SdlEvents::fingerToPixels(float fx, float fy, float& px, float& py) const {
    auto* window = static_cast<SDL_Window*>(m_backend.sdlWindow());
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
    // This branch needs no window size, so it also serves when there is no window or its size is
    // unknown. A finger at 0.5 on an output 1920 wide lands at 960.
    if (!logicalSizeSet() || w <= 0 || h <= 0) {
        // Finger positions are fractions of the window, which the output fills.
        px = fx * static_cast<float>(m_backend.outputWidth());
        py = fy * static_cast<float>(m_backend.outputHeight());
        return;
    }
    SDL_RenderWindowToLogical(static_cast<SDL_Renderer*>(m_backend.sdlRenderer()), static_cast<int>(fx * w),
                              static_cast<int>(fy * h), &px, &py);
}

// Drains SDL's queue and adds to 'out' without clearing it, so the caller empties it between
// frames. SDL wants this called on the thread that set up video.
void SdlEvents::poll(std::vector<HostEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A fresh event each round, so fields that a case does not set keep their defaults and
        // nothing carries over from the event before.
        HostEvent h;
        switch (e.type) {
            case SDL_QUIT:
                h.type = HostEvent::Type::Quit;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                h.type = e.type == SDL_KEYDOWN ? HostEvent::Type::KeyDown : HostEvent::Type::KeyUp;
                h.key = keyFor(e.key.keysym);
                // Keys that come without a physical code are named by the code of their symbol.
                h.scancode = static_cast<int>(e.key.keysym.scancode != SDL_SCANCODE_UNKNOWN
                                                  ? e.key.keysym.scancode
                                                  : SDL_GetScancodeFromKey(e.key.keysym.sym));
                h.alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                // Repeats of a held key are passed on with this flag set; a host that wants single
                // presses has to test it.
                h.repeat = e.key.repeat != 0;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Inside the switch, 'continue' goes on with the while loop, so the event skips
                // the push_back at the bottom; 'break' would append it.
                if (e.button.which == SDL_TOUCH_MOUSEID) continue;
                h.type = e.type == SDL_MOUSEBUTTONDOWN ? HostEvent::Type::MouseDown : HostEvent::Type::MouseUp;
                h.mouseButton = e.button.button;
                toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y), h.x, h.y);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
                h.type = HostEvent::Type::MouseMove;
                toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), h.x, h.y);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                h.type = e.type == SDL_FINGERDOWN   ? HostEvent::Type::FingerDown
                         : e.type == SDL_FINGERUP ? HostEvent::Type::FingerUp
                                                  : HostEvent::Type::FingerMove;
                h.finger = static_cast<std::int64_t>(e.tfinger.fingerId);
                fingerToPixels(e.tfinger.x, e.tfinger.y, h.x, h.y);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST: h.type = HostEvent::Type::FocusLost; break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: h.type = HostEvent::Type::FocusGained; break;
                    case SDL_WINDOWEVENT_MINIMIZED: h.type = HostEvent::Type::Minimized; break;
                    case SDL_WINDOWEVENT_RESTORED: h.type = HostEvent::Type::Restored; break;
                    // SDL sends this for every size change, whether by the user or by the program.
                    // Its RESIZED event follows only for outside changes and falls to the default,
                    // so one change is not reported twice.
                    case SDL_WINDOWEVENT_SIZE_CHANGED: h.type = HostEvent::Type::Resized; break;
                    case SDL_WINDOWEVENT_MOVED: h.type = HostEvent::Type::Moved; break;
                    // SDL normally follows the closing of the last window with SDL_QUIT, so one
                    // click can append two Quit events.
                    case SDL_WINDOWEVENT_CLOSE: h.type = HostEvent::Type::Quit; break;
                    default: continue;
                }
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // For an added pad 'which' is a device index, so the instance id is looked up for
                // the host. For a removed pad below, 'which' already is the instance id.
                openPad(e.cdevice.which);
                h.type = HostEvent::Type::PadAdded;
                h.pad = SDL_JoystickGetDeviceInstanceID(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                closePad(e.cdevice.which);
                h.type = HostEvent::Type::PadRemoved;
                h.pad = e.cdevice.which;
                break;
            case SDL_CONTROLLERAXISMOTION:
                h.type = HostEvent::Type::PadAxisMoved;
                h.pad = e.caxis.which;
                h.axis = axisFor(e.caxis.axis);
                h.value = static_cast<float>(e.caxis.value) / 32767.0f;
                // SDL's range is -32768..32767, so full left gives about -1.00003 and is cut to
                // -1; full right gives exactly 1.
                if (h.value < -1.0f) h.value = -1.0f;
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                h.type = e.type == SDL_CONTROLLERBUTTONDOWN ? HostEvent::Type::PadButtonDown
                                                            : HostEvent::Type::PadButtonUp;
                h.pad = e.cbutton.which;
                h.padButton = buttonFor(e.cbutton.button);
                break;
            default:
                continue;
        }
        out.push_back(h);
    }
}

}  // namespace eng
