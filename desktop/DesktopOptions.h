// The desktop's part of the options: the window (fullscreen, integer scaling), the pad's dead
// zone, the key bindings and the key capture of the options screen, and the controls text of the
// instructions. Registered as the game's options host while it lives.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "InputAdapter.h"
#include "VQOptionsHost.h"

namespace host {

struct DesktopOptionsHooks {
    // The window; unset without one (headless).
    std::function<bool()> isFullscreen;
    std::function<void(bool)> setFullscreen;
    std::function<void(bool)> setIntegerScale;
    // The connected pad's name of a button ("A", "Cross").
    std::function<std::string(eng::PadButton)> padButtonLabel;
};

class DesktopOptions : public VQOptionsHost {
public:
    DesktopOptions(InputAdapter& input, DesktopOptionsHooks hooks);
    ~DesktopOptions() override;
    DesktopOptions(const DesktopOptions&) = delete;
    DesktopOptions& operator=(const DesktopOptions&) = delete;

    // Applies the stored options at launch. The window keeps the fullscreen state it opened
    // with (remembered or asked for); integer scaling is on when the command line or the
    // options say so.
    void applyAtLaunch(bool integerScaleAsked);

    void optionsChanged() override;
    void captureKey(std::function<void(const std::string&)> done) override;
    void cancelCapture() override;
    bool isFullscreen() const override;
    std::string controlsText() const override;

    // Key codes of the bound names; a name no key has falls back to its binding's default.
    static std::array<int, VQGameOptions::kBindingCount> keyCodes(const VQGameOptions& options);

private:
    void apply(const VQGameOptions& options, bool window);

    InputAdapter& m_input;
    DesktopOptionsHooks m_hooks;
    bool m_launching = false;
};

}  // namespace host
