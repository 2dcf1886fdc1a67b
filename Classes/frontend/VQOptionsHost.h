// What the options screen needs from its host beyond the settings store: the window, the gamepad
// and the keys live there. The desktop fills it in; without a host those options only store.
#pragma once

#include <functional>
#include <string>

class VQOptionsHost {
public:
    virtual ~VQOptionsHost() = default;
    // The options in the store changed: apply the ones the host owns (window, dead zone, keys).
    virtual void optionsChanged() = 0;
    // The next key pressed goes to 'done' by name instead of to the game; Escape cancels ("").
    virtual void captureKey(std::function<void(const std::string& keyName)> done) = 0;
    virtual void cancelCapture() = 0;
    // Whether the window is fullscreen now (F11 may have changed it since the options were saved).
    virtual bool isFullscreen() const = 0;
    // Whether the host can scale the picture by whole factors (a page filling a browser cannot):
    // without it the options screen shows that row as not available.
    virtual bool hasIntegerScale() const { return true; }
    // The controls in words for the instructions: the pad's own button names, and the keys when
    // they differ from the picture's, a line each; "" when the host has nothing to add.
    virtual std::string controlsText() const = 0;

    static VQOptionsHost* get();
    static void set(VQOptionsHost* host);
};
