// Fuzz target "language": a language file in the place of the English one, every caption it
// holds looked up as the menus look them up. No caption longer than the limit reaches a menu.
#include <string>

#include "FuzzSandbox.h"
#include "FuzzTargets.h"
#include "VQMutiLanguage.h"
#include "base/Plist.h"

namespace fuzzing {

namespace {
constexpr int kMaxCaptionsRead = 64;
// The caption limit of the language lookup.
constexpr std::size_t kMaxCaptionBytes = 1024;
}  // namespace

int fuzzLanguageFile(const std::uint8_t* data, std::size_t size) {
    FuzzSandbox& sandbox = FuzzSandbox::instance();
    FuzzSandbox::Input input;
    sandbox.put(VQMutiLanguage::languageFileFor(eng::LanguageType::English), data, size);
    eng::Value root;
    std::string error;
    std::vector<std::string> keys = {"missing key", ""};
    if (eng::parsePlist(std::string(reinterpret_cast<const char*>(data), size), root, error))
        for (const auto& [key, value] : root.asMap())
            if (int(keys.size()) < kMaxCaptionsRead) keys.push_back(key);
    for (const std::string& key : keys) {
        const std::string caption = VQMutiLanguage::getStringByKey(key, "fallback");
        if (caption.empty() || caption.size() > kMaxCaptionBytes)
            invariantBroken("language", "a caption is empty or longer than the limit");
    }
    return 0;
}

}  // namespace fuzzing
