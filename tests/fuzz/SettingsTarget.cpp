// Fuzz target "settings": a settings file read at launch as the store reads it, then one saved
// change and a second launch. Whatever the first launch kept, the store's own save must read
// back whole: the second launch may neither find the file corrupt nor lose the change.
#include <filesystem>
#include <string>

#include "FuzzSandbox.h"
#include "FuzzTargets.h"
#include "base/Plist.h"
#include "base/SettingsStore.h"

namespace fuzzing {

namespace {
int filesAside(const std::string& folder) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++n;
    return n;
}
constexpr int kMaxKeysRead = 64;
constexpr const char* kChangedKey = "fuzz";
constexpr const char* kChangedValue = "saved <&> \"value\"\n";
}  // namespace

int fuzzSettings(const std::uint8_t* data, std::size_t size) {
    FuzzSandbox& sandbox = FuzzSandbox::instance();
    FuzzSandbox::Input input;
    // A fresh folder per input: files kept aside by one input must not slow the next.
    sandbox.remove("data");
    const std::string path = sandbox.put("data/settings.plist", data, size);
    const std::string folder = sandbox.root() + "data";
    eng::SettingsStore& store = eng::SettingsStore::instance();
    store.reset();
    store.setStorageFile(path);
    // Every key the file holds is read as the game reads its keys, whatever the value's type.
    eng::Value root;
    std::string error;
    if (eng::parsePlist(std::string(reinterpret_cast<const char*>(data), size), root, error)) {
        int read = 0;
        for (const auto& [key, value] : root.asMap()) {
            if (++read > kMaxKeysRead) break;
            (void)store.getStringForKey(key, "default");
        }
    }
    const int asideBefore = filesAside(folder);
    store.setStringForKey(kChangedKey, kChangedValue);
    if (!store.flush()) invariantBroken("settings", "the store could not save into its own folder");

    store.reset();
    store.setStorageFile(path);
    if (filesAside(folder) != asideBefore) invariantBroken("settings", "the store's own save reads as corrupt");
    if (store.getStringForKey(kChangedKey) != kChangedValue) invariantBroken("settings", "a saved change was lost");
    return 0;
}

}  // namespace fuzzing
