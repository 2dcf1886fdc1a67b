// The application object: one per process, reachable through getInstance() once constructed.
#include "base/Application.h"

#include <cctype>

namespace eng {

namespace {
// Keeps one process-wide pointer, set by the constructor and null before that, and maps language
// codes to LanguageType independently of it.
Application* g_application = nullptr;
}

Application::Application() { g_application = this; }

Application::~Application() {
    // If a second object was constructed later, the pointer is already its own and must survive
    // this one's destruction.
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

LanguageType Application::languageFromCode(const std::string& code) {
    std::string lang;
    for (char c : code) {
        // Stops at the first non-letter, so "fr_FR.UTF-8" gives "fr", while "fra" matches nothing
        // and ends as Other.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        lang += char(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lang == "en") return LanguageType::English;
    if (lang == "zh") return LanguageType::Chinese;
    if (lang == "fr") return LanguageType::French;
    if (lang == "es") return LanguageType::Spanish;
    if (lang == "ru") return LanguageType::Russian;
    if (lang == "ja") return LanguageType::Japanese;
    if (lang == "it") return LanguageType::Italian;
    if (lang == "de") return LanguageType::German;
    return LanguageType::Other;
}

}  // namespace eng
