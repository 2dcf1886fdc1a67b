// The application object the host calls at launch and on going to and returning from the background.
#pragma once

#include <string>

namespace eng {

enum class LanguageType { English, Chinese, French, Spanish, Russian, Japanese, Italian, German, Other };

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    LanguageType getCurrentLanguage() const { return m_language; }
    // The host sets the device language (from --lang or the locale).
    void setCurrentLanguage(LanguageType language) { m_language = language; }
    // "fr_FR.UTF-8", "zh", "ja_JP" ... -> the language; anything unknown is Other.
    static LanguageType languageFromCode(const std::string& code);

private:
    LanguageType m_language = LanguageType::English;
};

}  // namespace eng
