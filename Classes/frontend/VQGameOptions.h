// The player's options: volumes, display, accessibility, pad dead zone and key bindings, kept in
// the settings store under keys of their own (saved progress is never touched). A stored value
// that is missing, malformed or out of range reads as its default, one option at a time.
#pragma once

#include <array>
#include <string>

namespace eng {
class Node;
}

enum class VQBinding { MoveUp, MoveDown, MoveLeft, MoveRight, AimUp, AimDown, AimLeft, AimRight, Skill, Switch, Pause };

class VQGameOptions {
public:
    static constexpr int kBindingCount = 11;
    static constexpr int kVolumeStep = 10;
    static constexpr int kDeadZoneMin = 5;
    static constexpr int kDeadZoneMax = 50;
    static constexpr int kDeadZoneStep = 5;

    int musicVolume = 100;    // percent, 0 to 100 in steps of 10
    int effectsVolume = 100;  // percent, 0 to 100 in steps of 10
    bool fullscreen = false;
    bool integerScale = false;
    bool screenShake = true;
    bool reducedFlashing = false;
    int deadZone = 20;  // percent of a stick's travel that counts as rest, 5 to 50 in steps of 5
    // Key names as the desktop names them ("W", "Space"); "" = unbound (the aim keys by default).
    std::array<std::string, kBindingCount> keys{"W", "S", "A", "D", "", "", "", "", "Space", "Q", "P"};

    // The store keys, one per option; bindings are "options_key_" + bindingId.
    static constexpr const char* kMusicKey = "options_music_volume";
    static constexpr const char* kEffectsKey = "options_effects_volume";
    static constexpr const char* kFullscreenKey = "options_fullscreen";
    static constexpr const char* kIntegerScaleKey = "options_integer_scale";
    static constexpr const char* kScreenShakeKey = "options_screen_shake";
    static constexpr const char* kReducedFlashingKey = "options_reduced_flashing";
    static constexpr const char* kDeadZoneKey = "options_dead_zone";
    static std::string bindingKey(VQBinding binding);
    // Short ids ("move_up") and English captions ("Move up") of the bindings.
    static const char* bindingId(VQBinding binding);
    static const char* bindingCaption(VQBinding binding);

    static VQGameOptions load();
    void save() const;
    bool operator==(const VQGameOptions& o) const = default;

    const std::string& key(VQBinding b) const { return keys[static_cast<std::size_t>(b)]; }
    // Binds the key to the action; an action that had it takes this action's old key (a swap),
    // so no two actions share a key and no action loses one it had.
    void bind(VQBinding binding, const std::string& keyName);
    void resetBindings();

    // The options in effect (loaded at launch, replaced by apply); the effects read it.
    static const VQGameOptions& current();
    // Saves, makes them current, sets the audio levels and tells the host (window, pad, keys).
    static void apply(const VQGameOptions& options);
    // Loads what the store holds and applies it without writing it back (launch).
    static void applyStored();
    // Hit and explosion flashes: how bright (share of full opacity) and how long (share of time).
    static float flashBrightness();
    static float flashLength();
    // A flash sprite about to play for 'seconds': with reduced flashing it is drawn dimmer and
    // fades out in the shorter time (what it does in the game keeps its own timing); else at
    // full opacity.
    static void styleFlash(eng::Node* flash, float seconds);

private:
    static void use(const VQGameOptions& options);
};
