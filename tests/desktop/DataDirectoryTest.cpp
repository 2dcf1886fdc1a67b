// Where the host keeps its files, the language from the locale, and the
// host's own small files (window state, key=value settings).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "DataDirectory.h"
#include "KeyValueFile.h"
#include "TestEngine.h"
#include "WindowState.h"

namespace {

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    void set(const char* name, const char* value) {
        // Only the first call for a name saves the old value. A test that sets the same variable
        // several times would otherwise restore one of its own values.
        if (!m_saved.count(name)) {
            const char* old = std::getenv(name);
            // The text is copied because the pointer from getenv may no longer be valid after
            // setenv. nullopt records that the variable was not set, which differs from being set
            // to an empty text.
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // Being a destructor, this also runs when an ASSERT leaves the test early, so later tests see
    // the old environment.
    ~EnvGuard() {
        for (const auto& [name, value] : m_saved) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

TEST(DataDirectory, OptionThenXdgThenHome) {
    EnvGuard env;
    env.set("XDG_DATA_HOME", "/xdg/data/");
    env.set("HOME", "/home/p");
    // The option names the folder itself, so only the trailing slash is removed. The XDG path
    // below is a base folder and gets the game's own folder added.
    EXPECT_EQ(host::resolveDataDirectory("/my/dir/"), "/my/dir");
    EXPECT_EQ(host::resolveDataDirectory(""), "/xdg/data/zelvane");
    // A relative XDG_DATA_HOME is invalid and ignored.
    env.set("XDG_DATA_HOME", "relative");
    EXPECT_EQ(host::resolveDataDirectory(""), "/home/p/.local/share/zelvane");
    env.set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(host::resolveDataDirectory(""), "/home/p/.local/share/zelvane");
}

TEST(DataDirectory, LanguageFromOptionThenLocaleInPrecedence) {
    EnvGuard env;
    // All three are cleared first, or the locale of the machine running the test would decide the
    // result.
    env.set("LC_ALL", nullptr);
    env.set("LC_MESSAGES", nullptr);
    env.set("LANG", nullptr);
    EXPECT_EQ(host::languageCode(""), "");
    env.set("LANG", "es_ES.UTF-8");
    EXPECT_EQ(host::languageCode(""), "es_ES.UTF-8");
    // The variables are set from weakest to strongest and the earlier ones stay set, so each new
    // one must win over those below it. The text comes back whole, with region and encoding.
    env.set("LC_MESSAGES", "ru_RU.UTF-8");
    EXPECT_EQ(host::languageCode(""), "ru_RU.UTF-8");
    env.set("LC_ALL", "ja_JP.UTF-8");
    EXPECT_EQ(host::languageCode(""), "ja_JP.UTF-8");
    EXPECT_EQ(host::languageCode("zh"), "zh");
}

TEST(WindowState, RoundTripsAndRejectsJunk) {
    const std::string dir = testsupport::makeTempDir("zelvane-win-");
    host::WindowState none;
    EXPECT_FALSE(host::loadWindowState(dir, none));

    host::WindowState s;
    s.x = 40;
    // A position may be negative, while a size of 0 is refused below.
    s.y = -20;
    s.width = 1600;
    s.height = 900;
    s.fullscreen = true;
    ASSERT_TRUE(host::saveWindowState(dir, s));
    host::WindowState back;
    ASSERT_TRUE(host::loadWindowState(dir, back));
    EXPECT_EQ(back.x, 40);
    EXPECT_EQ(back.y, -20);
    EXPECT_EQ(back.width, 1600);
    EXPECT_EQ(back.height, 900);
    EXPECT_TRUE(back.fullscreen);

    for (const char* junk : {"width=abc\nheight=600\n", "width=0\nheight=600\n", "height=600\n", "garbage"}) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // file before it is loaded.
        std::ofstream(host::windowStateFile(dir)) << junk;
        host::WindowState kept;
        kept.width = 1234;
        EXPECT_FALSE(host::loadWindowState(dir, kept)) << junk;
        // A refused file must leave the caller's state untouched, even when one of its lines, like
        // height=600, is good by itself.
        EXPECT_EQ(kept.width, 1234) << junk;
    }
}

TEST(KeyValueFile, SkipsCommentsAndMalformedLines) {
    const std::string path = testsupport::makeTempDir("zelvane-kv-") + "/a.cfg";
    // Five lines that give two pairs. Blanks around key and value are trimmed, and the value
    // starts after the first equals sign, so a later one stays part of it. A line with an empty
    // key is dropped, but an empty value is kept.
    std::ofstream(path) << "# a comment\n rate_url = https://x.example/?a=b \nnot a pair\n=novalue\napps_url=\n";
    std::map<std::string, std::string> kv;
    ASSERT_TRUE(host::readKeyValueFile(path, kv));
    // The count is checked before the lookups, because operator[] on a map adds a missing key.
    EXPECT_EQ(kv.size(), 2u);
    EXPECT_EQ(kv["rate_url"], "https://x.example/?a=b");
    EXPECT_EQ(kv["apps_url"], "");
}

TEST(DataDirectory, ASecondInstanceOnTheSameFolderIsRefusedItsLock) {
    const std::string dir = testsupport::makeTempDir("zelvane-lock-");
    const std::string other = testsupport::makeTempDir("zelvane-lock-other-");
    // The lock must outlast the call that took it, or the second attempt would succeed.
    EXPECT_TRUE(host::lockDataDirectory(dir));
    // Each call opens the lock file afresh, as a second process would.
    EXPECT_FALSE(host::lockDataDirectory(dir));
    // The lock belongs to one folder: holding the first doesn't block another.
    EXPECT_TRUE(host::lockDataDirectory(other));
}

}  // namespace
