// Options onto the desktop: names to key codes for the input adapter, percent to the dead zone,
// the window through the host's hooks, and the controls text from the bindings and the pad.
#include "DesktopOptions.h"

#include "backend/sdl/SdlEvents.h"

namespace host {

DesktopOptions::DesktopOptions(InputAdapter& input, DesktopOptionsHooks hooks)
    : m_input(input), m_hooks(std::move(hooks)) {
    VQOptionsHost::set(this);
}

DesktopOptions::~DesktopOptions() {
    if (VQOptionsHost::get() == this) VQOptionsHost::set(nullptr);
    m_input.cancelCapture();
}

std::array<int, VQGameOptions::kBindingCount> DesktopOptions::keyCodes(const VQGameOptions& options) {
    const VQGameOptions defaults;
    std::array<int, VQGameOptions::kBindingCount> codes{};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const std::string& name = options.keys[i];
        int code = eng::SdlEvents::keyFromName(name);
        if (code == 0 && !name.empty()) code = eng::SdlEvents::keyFromName(defaults.keys[i]);
        codes[i] = code;
    }
    return codes;
}

void DesktopOptions::apply(const VQGameOptions& options, bool window) {
    m_input.setKeyBindings(keyCodes(options));
    m_input.setDeadZone(static_cast<float>(options.deadZone) / 100.0f);
    if (!window) return;
    if (m_hooks.setFullscreen && m_hooks.isFullscreen && m_hooks.isFullscreen() != options.fullscreen)
        m_hooks.setFullscreen(options.fullscreen);
    if (m_hooks.setIntegerScale) m_hooks.setIntegerScale(options.integerScale);
}

void DesktopOptions::applyAtLaunch(bool integerScaleAsked) {
    m_launching = true;
    VQGameOptions::applyStored();  // audio levels, and optionsChanged for the rest
    m_launching = false;
    if (m_hooks.setIntegerScale) m_hooks.setIntegerScale(integerScaleAsked || VQGameOptions::current().integerScale);
}

void DesktopOptions::optionsChanged() {
    // At launch the window is left as it opened: applyAtLaunch decides about it.
    apply(VQGameOptions::current(), !m_launching);
}

void DesktopOptions::captureKey(std::function<void(const std::string&)> done) {
    m_input.captureNextKey([done = std::move(done)](int code) { done(code == 0 ? std::string() : eng::SdlEvents::keyName(code)); });
}

void DesktopOptions::cancelCapture() { m_input.cancelCapture(); }

bool DesktopOptions::isFullscreen() const { return m_hooks.isFullscreen ? m_hooks.isFullscreen() : false; }

std::string DesktopOptions::controlsText() const {
    // The picture shows the default keys; the pad's own names always, the keys only when changed.
    auto pad = [this](eng::PadButton b) { return m_hooks.padButtonLabel ? m_hooks.padButtonLabel(b) : std::string(); };
    using B = eng::PadButton;
    std::string text = "Gamepad: special skill " + pad(B::A) + " or right trigger, switch weapon " + pad(B::X) + ", " +
                       pad(B::LeftShoulder) + " or " + pad(B::RightShoulder) + "\npause " + pad(B::Start) + ", back " +
                       pad(B::B) + ", menus: d-pad or left stick, then " + pad(B::A);
    const VQGameOptions& o = VQGameOptions::current();
    if (o.keys == VQGameOptions().keys) return text;
    auto key = [&o](VQBinding b) { return o.key(b).empty() ? std::string("-") : o.key(b); };
    text += "\nYour keys: move " + key(VQBinding::MoveUp) + " " + key(VQBinding::MoveLeft) + " " + key(VQBinding::MoveDown) +
            " " + key(VQBinding::MoveRight);
    if (!o.key(VQBinding::AimUp).empty() || !o.key(VQBinding::AimLeft).empty())
        text += ", aim " + key(VQBinding::AimUp) + " " + key(VQBinding::AimLeft) + " " + key(VQBinding::AimDown) + " " +
                key(VQBinding::AimRight);
    text += ", skill " + key(VQBinding::Skill) + ", switch " + key(VQBinding::Switch) + ", pause " + key(VQBinding::Pause);
    return text;
}

}  // namespace host
