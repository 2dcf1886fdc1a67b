// The store wrapper: writes go to the engine's settings store and are flushed one by one; the
// store itself skips the disk when a value did not change.
#include "KXDataStoreWrapper_Andr.h"

#include "base/SettingsStore.h"

KXDataStoreWrapper_Andr* KXDataStoreWrapper_Andr::sInstance = nullptr;

KXDataStoreWrapper_Andr* KXDataStoreWrapper_Andr::instance() {
    if (!sInstance) sInstance = new KXDataStoreWrapper_Andr();
    return sInstance;
}

int KXDataStoreWrapper_Andr::saveStringToNSDictionary(const std::string& value, const std::string& key) {
    eng::SettingsStore& store = eng::SettingsStore::instance();
    store.setStringForKey(key, value);
    // A failed flush is not the game's concern: the store reports it and the value stays in memory.
    store.flush();
    return 0;
}

std::string KXDataStoreWrapper_Andr::getStringFromNSDictionary(const std::string& key) {
    return eng::SettingsStore::instance().getStringForKey(key, "");
}
