// Localised captions: looks a key up in the language file of the device language. No cache:
// lookups happen only while menus and popups are built, and a changed file shows at once.
#pragma once

#include <string>

#include "base/Application.h"

class VQMutiLanguage {
public:
    // The caption for the key; empty text when the file or the key is missing (caller's default).
    static std::string getStringByKey(const std::string& key);
    // Same, with the caller's default applied to missing and empty captions.
    static std::string getStringByKey(const std::string& key, const std::string& fallback);

    // "language/fr.plist" for French, ... "language/en.plist" for any language without a file.
    static const char* languageFileFor(eng::LanguageType language);
};
