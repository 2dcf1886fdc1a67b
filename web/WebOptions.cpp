// Options onto the page: keys and dead zone into the input adapter (the desktop's naming of keys),
// fullscreen through the page's script, which asks the browser.
#include "WebOptions.h"

#include <emscripten.h>

#include "DesktopOptions.h"
#include "backend/sdl/SdlEvents.h"

namespace host {

WebOptions::WebOptions(InputAdapter& input) : m_input(input) {
    VQOptionsHost::set(this);
}

WebOptions::~WebOptions() {
    if (VQOptionsHost::get() == this) VQOptionsHost::set(nullptr);
    m_input.cancelCapture();
}

void WebOptions::applyAtLaunch() {
    m_launching = true;
    VQGameOptions::applyStored();
    m_launching = false;
}

void WebOptions::optionsChanged() {
    const VQGameOptions& o = VQGameOptions::current();
    m_input.setKeyBindings(DesktopOptions::keyCodes(o));
    m_input.setDeadZone(static_cast<float>(o.deadZone) / 100.0f);
    if (m_launching || o.fullscreen == isFullscreen()) return;
    // Called from the tap's turn: the browser still counts the tap as the player's gesture.
    EM_ASM({ if (Module.zelvaneFullscreen) Module.zelvaneFullscreen($0 !== 0); }, o.fullscreen ? 1 : 0);
}

void WebOptions::captureKey(std::function<void(const std::string&)> done) {
    m_input.captureNextKey([done = std::move(done)](int code) { done(code == 0 ? std::string() : eng::SdlEvents::keyName(code)); });
}

void WebOptions::cancelCapture() { m_input.cancelCapture(); }

bool WebOptions::isFullscreen() const {
    return EM_ASM_INT({ return (document.fullscreenElement || document.webkitFullscreenElement) ? 1 : 0; }) != 0;
}

// A phone is played by touch, which the instructions' picture shows; nothing to add in words.
std::string WebOptions::controlsText() const { return std::string(); }

}  // namespace host
