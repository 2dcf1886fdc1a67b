// Caption lookup: the file follows the device language with English for the rest, missing keys
// and missing files fall back to the caller's default, and nothing is cached.
#include <gtest/gtest.h>

#include <fstream>

#include "GameApp.h"
#include "TestEngine.h"
#include "VQMutiLanguage.h"
#include "engine/Engine.h"

namespace {

// Writes a caption file as a plist, which the cases then read back through the static
// VQMutiLanguage lookups. The fixture puts its own folder at the head of the engine's search
// paths, so a file written here hides the shipped one of the same name. The body is pasted in
// unescaped and must already consist of key and string elements. The temporary stream closes at
// the end of the statement, so the text is on disk before the next lookup, and an older file at
// that path is replaced.
void writePlist(const std::string& path, const std::string& body) {
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                        << body << "</dict>\n</plist>\n";
}

// Each case gets a new fixture and so an empty folder; the GameApp member is constructed before
// SetUp resets the engine.
class Language : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngine();
        m_dir = testsupport::makeTempDir("zelvane-lang-");
        // An output stream creates no folders, so writePlist needs this one to exist first.
        eng::FileUtils::createDirectories(m_dir + "/language");
        // Our fixture folder first, so it wins over the shipped files.
        std::vector<std::string> paths = eng::FileUtils::instance().getSearchPaths();
        paths.insert(paths.begin(), m_dir + "/");
        eng::FileUtils::instance().setSearchPaths(paths);
    }
    // The lookups are static and get no app handed to them, so English is put back for the cases
    // that set no language.
    void TearDown() override { m_app.setCurrentLanguage(eng::LanguageType::English); }
    GameApp m_app;
    std::string m_dir;
};

TEST_F(Language, DeviceLanguagePicksItsFileAndOthersGetEnglish) {
    writePlist(m_dir + "/language/en.plist", "<key>quit</key><string>EN quit</string>\n");
    writePlist(m_dir + "/language/fr.plist", "<key>quit</key><string>FR quit</string>\n");
    struct {
        eng::LanguageType language;
        const char* expected;
    } cases[] = {{eng::LanguageType::English, "EN quit"},
                 {eng::LanguageType::French, "FR quit"},
                 {eng::LanguageType::Italian, "EN quit"},
                 {eng::LanguageType::German, "EN quit"},
                 {eng::LanguageType::Other, "EN quit"}};
    for (const auto& c : cases) {
        m_app.setCurrentLanguage(c.language);
        EXPECT_EQ(VQMutiLanguage::getStringByKey("quit", "Quit"), c.expected);
    }
}

// The fixture's en.plist replaces the shipped one as a whole and is not merged with it, which is
// why "quit" is missing here. A key with an empty string counts as missing too.
TEST_F(Language, MissingOrEmptyCaptionGivesTheDefault) {
    writePlist(m_dir + "/language/en.plist", "<key>resume</key><string></string>\n<key>yes</key><string>Oui</string>\n");
    EXPECT_EQ(VQMutiLanguage::getStringByKey("quit"), "");
    EXPECT_EQ(VQMutiLanguage::getStringByKey("quit", "Quit"), "Quit");
    EXPECT_EQ(VQMutiLanguage::getStringByKey("resume", "Resume"), "Resume");
    EXPECT_EQ(VQMutiLanguage::getStringByKey("yes", "YES"), "Oui");
}

TEST_F(Language, NoFilesAtAllGiveEveryDefault) {
    // Replaces the whole list, so neither a Japanese nor an English file can be found.
    eng::FileUtils::instance().setSearchPaths({m_dir + "/"});
    m_app.setCurrentLanguage(eng::LanguageType::Japanese);
    EXPECT_EQ(VQMutiLanguage::getStringByKey("no", "NO"), "NO");
    m_app.setCurrentLanguage(eng::LanguageType::English);
    EXPECT_EQ(VQMutiLanguage::getStringByKey("start", "Start"), "Start");
}

TEST_F(Language, MalformedFileGivesTheDefault) {
    std::ofstream(m_dir + "/language/en.plist") << "<plist><dict><key>quit</key>";
    EXPECT_EQ(VQMutiLanguage::getStringByKey("quit", "Quit"), "Quit");
}

TEST_F(Language, EachLookupReadsTheFileAgain) {
    writePlist(m_dir + "/language/en.plist", "<key>start</key><string>Go</string>\n");
    EXPECT_EQ(VQMutiLanguage::getStringByKey("start", "Start"), "Go");
    // Same path, with no language change or reset in between: only a fresh read can give "Begin".
    writePlist(m_dir + "/language/en.plist", "<key>start</key><string>Begin</string>\n");
    EXPECT_EQ(VQMutiLanguage::getStringByKey("start", "Start"), "Begin");
}

TEST_F(Language, ShippedFilesTranslateEveryCaption) {
    // The real files (after our empty fixture folder): every language has every key.
    const char* keys[] = {"resume", "new_start", "start", "return", "quit", "quit_game", "no", "yes",
                          "at_least_play_wave", "pass_wave"};
    for (eng::LanguageType l : {eng::LanguageType::English, eng::LanguageType::Chinese, eng::LanguageType::French,
                                eng::LanguageType::Spanish, eng::LanguageType::Russian, eng::LanguageType::Japanese}) {
        m_app.setCurrentLanguage(l);
        // No default is passed, so a missing caption comes back empty and is reported with its key
        // and file.
        for (const char* k : keys) EXPECT_FALSE(VQMutiLanguage::getStringByKey(k).empty()) << k << " in " << VQMutiLanguage::languageFileFor(l);
    }
}

}  // namespace
