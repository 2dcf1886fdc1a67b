// The web page's part of the options: the keys and the pad's dead zone as on the desktop, and
// fullscreen through the browser's fullscreen API (the page's own state, asked for from the tap
// that changed the option). Integer scaling has no meaning in a page that fills the browser: the
// options screen shows it as not available. Registered as the game's options host while it lives.
#pragma once

#include <functional>
#include <string>

#include "InputAdapter.h"
#include "VQOptionsHost.h"

namespace host {

class WebOptions : public VQOptionsHost {
public:
    explicit WebOptions(InputAdapter& input);
    ~WebOptions() override;
    WebOptions(const WebOptions&) = delete;
    WebOptions& operator=(const WebOptions&) = delete;

    // Applies the stored options (audio levels, keys, dead zone) at launch. The page opens out of
    // fullscreen whatever was saved: a browser goes fullscreen only from the player's gesture.
    void applyAtLaunch();

    void optionsChanged() override;
    void captureKey(std::function<void(const std::string&)> done) override;
    void cancelCapture() override;
    bool isFullscreen() const override;
    bool hasIntegerScale() const override { return false; }
    std::string controlsText() const override;

private:
    InputAdapter& m_input;
    bool m_launching = false;
};

}  // namespace host
