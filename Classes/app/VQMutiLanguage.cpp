// Caption lookup in the device language's file, read afresh on every call: lookups are rare
// (menus being built) and a cache would hide an edited file.
#include "VQMutiLanguage.h"

#include <sys/stat.h>

#include "base/FileUtils.h"
#include "base/Plist.h"
#include "base/Log.h"
#include "base/Value.h"

// A caption is a line or two, a language file a few kB: anything much larger is a damaged file,
// and the caller's default is used rather than slowing every lookup.
constexpr std::size_t kMaxCaptionBytes = 1024;
constexpr long long kMaxLanguageFileBytes = 256 * 1024;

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
    const std::string path = eng::FileUtils::instance().fullPathForFilename(file);
    if (path.empty()) return {};
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || st.st_size > kMaxLanguageFileBytes) {
        eng::logOnce("language file %s is larger than %lld bytes; using the default captions", file,
                     kMaxLanguageFileBytes);
        return {};
    }
    eng::ValueMap dict;
    if (!eng::loadPlistDictionary(file, dict)) return {};
    const auto it = dict.find(key);
    if (it == dict.end()) return {};
    std::string text = it->second.asString();
    if (text.size() > kMaxCaptionBytes) {
        eng::logOnce("language file %s: the caption of '%s' is longer than %zu bytes; using the default", file,
                     key.c_str(), kMaxCaptionBytes);
        return {};
    }
    return text;
}

std::string VQMutiLanguage::getStringByKey(const std::string& key, const std::string& fallback) {
    std::string text = getStringByKey(key);
    return text.empty() ? fallback : text;
}
