// Caption lookup in the device language's file, read afresh on every call: lookups are rare
// (menus being built) and a cache would hide an edited file.
#include "VQMutiLanguage.h"

#include "base/FileUtils.h"
#include "base/Plist.h"
#include "base/Value.h"

const char* VQMutiLanguage::languageFileFor(eng::LanguageType language) {
    switch (language) {
        case eng::LanguageType::Chinese: return "language/zh.plist";
        case eng::LanguageType::French: return "language/fr.plist";
        case eng::LanguageType::Spanish: return "language/es.plist";
        case eng::LanguageType::Russian: return "language/ru.plist";
        case eng::LanguageType::Japanese: return "language/ja.plist";
        default: return "language/en.plist";
    }
}

std::string VQMutiLanguage::getStringByKey(const std::string& key) {
    const eng::Application* app = eng::Application::getInstance();
    const eng::LanguageType language = app ? app->getCurrentLanguage() : eng::LanguageType::English;
    const char* file = languageFileFor(language);
    if (!eng::FileUtils::instance().isFileExist(file)) return {};
    eng::ValueMap dict;
    if (!eng::loadPlistDictionary(file, dict)) return {};
    const auto it = dict.find(key);
    if (it == dict.end()) return {};
    return it->second.asString();
}

std::string VQMutiLanguage::getStringByKey(const std::string& key, const std::string& fallback) {
    std::string text = getStringByKey(key);
    return text.empty() ? fallback : text;
}
