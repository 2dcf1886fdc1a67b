// Options to and from the settings store, each read on its own so one bad value costs only itself,
// and their application: the audio levels here, the rest through the host.
#include "VQGameOptions.h"

#include <algorithm>
#include <cctype>

#include "VQOptionsHost.h"
#include "engine/Engine.h"

namespace {
// Indexed by the value of VQBinding, so the order must follow the enum. The ids are also part of
// the store keys: renaming one makes its saved binding read as absent.
constexpr const char* kBindingIds[VQGameOptions::kBindingCount] = {
    "move_up", "move_down", "move_left", "move_right", "aim_up", "aim_down",
    "aim_left", "aim_right", "skill", "switch", "pause"};
constexpr const char* kBindingCaptions[VQGameOptions::kBindingCount] = {
    "Move up", "Move down", "Move left", "Move right", "Aim up", "Aim down",
    "Aim left", "Aim right", "Special skill", "Switch weapon", "Pause"};
// Reduced flashing: flashes at this share of their brightness and length.
constexpr float kReducedBrightness = 0.4f;
// Multiplies the duration: a flash of 0.2 seconds fades out in 0.1.
constexpr float kReducedLength = 0.5f;
// Longer than any key name a keyboard has.
constexpr std::size_t kMaxKeyName = 32;

// Built with the defaults on first use, so current() can be read even before applyStored has run.
VQGameOptions& state() {
    static VQGameOptions s;
    return s;
}

// A whole number in [lo, hi] on the step grid, written as plain digits; else the default.
int readInt(const char* key, int lo, int hi, int step, int fallback) {
    const std::string text = eng::SettingsStore::instance().getStringForKey(key);
    // Four digits at most keep stoi from overflowing or throwing. A sign, a space or a decimal
    // point is no digit, so "-5" and "1.5" give the default.
    if (text.empty() || text.size() > 4 || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return fallback;
    const int v = std::stoi(text);
    // The grid starts at lo, not at 0. For the dead zone (5 to 50 in steps of 5) 20 passes, since
    // 15 % 5 is 0, while 22 leaves 2 and falls back.
    if (v < lo || v > hi || (v - lo) % step != 0) return fallback;
    return v;
}

bool readBool(const char* key, bool fallback) {
    const std::string text = eng::SettingsStore::instance().getStringForKey(key);
    if (text == "1" || text == "true") return true;
    if (text == "0" || text == "false") return false;
    return fallback;
}

// Accepts up to 32 printable ASCII characters. The empty name passes too, because it stands for an
// unbound key.
bool validKeyName(const std::string& name) {
    return name.size() <= kMaxKeyName &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7f; });
}
}  // namespace

const char* VQGameOptions::bindingId(VQBinding binding) { return kBindingIds[static_cast<int>(binding)]; }
const char* VQGameOptions::bindingCaption(VQBinding binding) { return kBindingCaptions[static_cast<int>(binding)]; }
std::string VQGameOptions::bindingKey(VQBinding binding) { return std::string("options_key_") + bindingId(binding); }

VQGameOptions VQGameOptions::load() {
    const VQGameOptions d;
    VQGameOptions o;
    o.musicVolume = readInt(kMusicKey, 0, 100, kVolumeStep, d.musicVolume);
    o.effectsVolume = readInt(kEffectsKey, 0, 100, kVolumeStep, d.effectsVolume);
    o.fullscreen = readBool(kFullscreenKey, d.fullscreen);
    o.integerScale = readBool(kIntegerScaleKey, d.integerScale);
    o.screenShake = readBool(kScreenShakeKey, d.screenShake);
    o.reducedFlashing = readBool(kReducedFlashingKey, d.reducedFlashing);
    o.deadZone = readInt(kDeadZoneKey, kDeadZoneMin, kDeadZoneMax, kDeadZoneStep, d.deadZone);
    eng::SettingsStore& store = eng::SettingsStore::instance();
    for (int i = 0; i < kBindingCount; ++i) {
        const std::string key = bindingKey(static_cast<VQBinding>(i));
        // Absent keeps the default; present and empty is an unbound key.
        const std::string absent = "\x01";
        // The marker is a control character, which validKeyName refuses, so it cannot be mistaken
        // for a usable name.
        const std::string name = store.getStringForKey(key, absent);
        if (name != absent && validKeyName(name)) o.keys[static_cast<std::size_t>(i)] = name;
    }
    // Two actions on one key cannot both be meant: the bindings as a whole fall back.
    for (int i = 0; i < kBindingCount; ++i)
        for (int j = i + 1; j < kBindingCount; ++j)
            if (!o.keys[static_cast<std::size_t>(i)].empty() && o.keys[static_cast<std::size_t>(i)] == o.keys[static_cast<std::size_t>(j)])
                o.keys = d.keys;
    // No two actions share a key from here on, since the defaults have no duplicates. A stored key
    // can also clash with a default: skill saved as "Q" with no entry for switch puts both on Q,
    // and all bindings return to the defaults.
    return o;
}

// Writes the forms load accepts, plain digits and "1" or "0", and flushes once after the last
// value.
void VQGameOptions::save() const {
    eng::SettingsStore& store = eng::SettingsStore::instance();
    store.setStringForKey(kMusicKey, std::to_string(musicVolume));
    store.setStringForKey(kEffectsKey, std::to_string(effectsVolume));
    store.setStringForKey(kFullscreenKey, fullscreen ? "1" : "0");
    store.setStringForKey(kIntegerScaleKey, integerScale ? "1" : "0");
    store.setStringForKey(kScreenShakeKey, screenShake ? "1" : "0");
    store.setStringForKey(kReducedFlashingKey, reducedFlashing ? "1" : "0");
    store.setStringForKey(kDeadZoneKey, std::to_string(deadZone));
    for (int i = 0; i < kBindingCount; ++i) store.setStringForKey(bindingKey(static_cast<VQBinding>(i)), keys[static_cast<std::size_t>(i)]);
    store.flush();
}

void VQGameOptions::bind(VQBinding binding, const std::string& keyName) {
    std::string& mine = keys[static_cast<std::size_t>(binding)];
    // An empty name only unbinds. Without this test each unbound action would match it and receive
    // the old key.
    if (!keyName.empty()) {
        for (std::string& other : keys)
            if (&other != &mine && other == keyName) other = mine;
    }
    // Set after the loop, which still needs the old key to hand over. From the defaults, binding
    // Skill to "Q" gives Switch "Space". keyName must not refer to an element of keys, as the swap
    // could change it before this line.
    mine = keyName;
}

void VQGameOptions::resetBindings() { keys = VQGameOptions().keys; }

const VQGameOptions& VQGameOptions::current() { return state(); }

void VQGameOptions::apply(const VQGameOptions& options) {
    // Saved first, so the store already holds the new values when use notifies the host.
    options.save();
    use(options);
}

void VQGameOptions::use(const VQGameOptions& options) {
    // Replaced before the host is called, so a host that reads current() sees the new options.
    state() = options;
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    // Percent becomes a level from 0 to 1: 70 gives 0.7.
    audio.setMusicLevel(static_cast<float>(options.musicVolume) / 100.0f);
    audio.setEffectsLevel(static_cast<float>(options.effectsVolume) / 100.0f);
    if (VQOptionsHost* host = VQOptionsHost::get()) host->optionsChanged();
}

void VQGameOptions::applyStored() { use(load()); }

// Reads the options on each call, so a change counts from the next flash without a restart.
float VQGameOptions::flashBrightness() { return current().reducedFlashing ? kReducedBrightness : 1.0f; }
float VQGameOptions::flashLength() { return current().reducedFlashing ? kReducedLength : 1.0f; }

void VQGameOptions::styleFlash(eng::Node* flash, float seconds) {
    if (!flash) return;
    if (!current().reducedFlashing) {
        // Set explicitly, so a sprite dimmed earlier returns to full; no fade is started.
        flash->setOpacity(255);
        return;
    }
    // 255 * 0.4 gives an opacity of 102, from which the fade runs down to 0. The sprite is not
    // removed here; that stays with the caller.
    flash->setOpacity(static_cast<std::uint8_t>(255.0f * kReducedBrightness));
    flash->runAction(eng::FadeOut::create(seconds * kReducedLength));
}
