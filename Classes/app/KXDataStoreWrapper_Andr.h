// The game's single access point to the settings store: text values by key, every write
// flushed at once so progress survives a crash or a kill right after it.
#pragma once

#include <string>

class KXDataStoreWrapper_Andr {
public:
    // Created on first use, never destroyed.
    static KXDataStoreWrapper_Andr* instance();
    static KXDataStoreWrapper_Andr* sInstance;

    // Value first, key second. Returns 0; callers ignore it.
    int saveStringToNSDictionary(const std::string& value, const std::string& key);
    // The stored value, or empty text when the key was never written (or the store failed).
    std::string getStringFromNSDictionary(const std::string& key);

private:
    KXDataStoreWrapper_Andr() = default;
};
