// The desktop meanings of the game's host calls, the bridge calls into the menu, and the URL
// opener's one-argument, no-shell start.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "DesktopHostMethods.h"
#include "TestEngine.h"
#include "UrlOpener.h"
#include "engine/Engine.h"
#include "host/HostMethods.h"
#include "host/MessageBridge.h"

namespace {

struct Recorder {
    bool quit = false;
    std::vector<std::string> told;
    std::vector<std::string> opened;
    host::DesktopHostHooks hooks(const std::string& dataDir, host::LinkSettings links) {
        host::DesktopHostHooks h;
        h.dataDir = dataDir;
        h.links = std::move(links);
        h.quit = [this] { quit = true; };
        h.tell = [this](const std::string& t) { told.push_back(t); };
        h.open = [this](const std::string& u) {
            opened.push_back(u);
            return true;
        };
        return h;
    }
};

class DesktopMethods : public ::testing::Test {
protected:
    // The table is a process-wide singleton, so it is emptied on both sides of a test; otherwise
    // handlers holding a finished test's Recorder could still be called.
    void SetUp() override { host::HostMethods::instance().clear(); }
    void TearDown() override { host::HostMethods::instance().clear(); }
    host::HostMethods& m() { return host::HostMethods::instance(); }
};

TEST_F(DesktopMethods, StoragePathQuitAndUnknownNames) {
    Recorder r;
    host::registerDesktopHostMethods(r.hooks("/data/zelvane", {}));
    EXPECT_EQ(m().callString("nativeGetSDPath", "()Ljava/lang/String;"), "/data/zelvane");
    EXPECT_FALSE(r.quit);
    EXPECT_TRUE(m().callVoid("quitGame", "()V"));
    EXPECT_TRUE(r.quit);
    // Names the desktop does not know, or known names with another signature, do nothing.
    EXPECT_FALSE(m().callVoid("vibrate", "()V"));
    EXPECT_FALSE(m().callVoid("quitGame", "(I)V"));
    // A string call that matches no signature answers with an empty string, where callVoid answers
    // false.
    EXPECT_EQ(m().callString("nativeGetSDPath", "()V"), "");
    // True means only that a handler was found: showAds is known here, yet it tells the player
    // nothing.
    EXPECT_TRUE(m().callVoid("showAds", "()V"));
    EXPECT_TRUE(r.told.empty());
}

TEST_F(DesktopMethods, SharesTellWhereTheScreenshotIs) {
    Recorder r;
    host::registerDesktopHostMethods(r.hooks("/d", {}));
    for (const char* name : {"shareToTwitter", "shareToFacebook", "shareToFacebook_2", "sendMSM"}) {
        // Cleared on each pass, so the size of 1 below counts this name's message alone.
        r.told.clear();
        EXPECT_TRUE(m().callVoid(name, "()V"));
        ASSERT_EQ(r.told.size(), 1u) << name;
        EXPECT_NE(r.told[0].find("/d/zlvdir/screenshot_zlvk1.jpg"), std::string::npos) << name;
    }
}

TEST_F(DesktopMethods, LinksOpenTheirOwnUrlOrNothing) {
    Recorder r;
    host::registerDesktopHostMethods(r.hooks("/d", {"https://rate.example/z", "https://apps.example/"}));
    m().callVoid("openLinkUrl", "()V");
    m().callVoid("openAppUrl", "()V");
    EXPECT_EQ(r.opened, (std::vector<std::string>{"https://rate.example/z", "https://apps.example/"}));

    Recorder none;
    // Registering again replaces the earlier hooks, so these calls reach the second recorder. With
    // both URLs empty, each call tells one message instead of opening something, which makes two.
    host::registerDesktopHostMethods(none.hooks("/d", {}));
    m().callVoid("openLinkUrl", "()V");
    m().callVoid("openAppUrl", "()V");
    EXPECT_TRUE(none.opened.empty());
    EXPECT_EQ(none.told.size(), 2u);
}

TEST(LinkSettings, EnvironmentWinsOverTheDataDirectoryFile) {
    const std::string dir = testsupport::makeTempDir("zelvane-links-");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir + "/zelvane.cfg") << "rate_url=https://file.example/rate\napps_url=https://file.example/apps\n";
    // Variables set in the developer's own environment would win over the file, so both are
    // removed first.
    unsetenv("ZELVANE_RATE_URL");
    unsetenv("ZELVANE_APPS_URL");
    host::LinkSettings s = host::loadLinkSettings(dir);
    EXPECT_EQ(s.rateUrl, "https://file.example/rate");
    EXPECT_EQ(s.appsUrl, "https://file.example/apps");
    setenv("ZELVANE_RATE_URL", "https://env.example/", 1);
    s = host::loadLinkSettings(dir);
    EXPECT_EQ(s.rateUrl, "https://env.example/");
    // The override works per key: only the rate variable is set, so the apps URL still comes from
    // the file.
    EXPECT_EQ(s.appsUrl, "https://file.example/apps");
    // Must come before the last check, which expects an empty URL from a directory without a
    // settings file.
    unsetenv("ZELVANE_RATE_URL");
    EXPECT_TRUE(host::loadLinkSettings(testsupport::makeTempDir("zelvane-nolinks-")).rateUrl.empty());
}

// A stand-in for the desktop's opener that records how it was called.
TEST(UrlOpener, PassesTheUrlAsOneArgumentWithoutAShell) {
    const std::string dir = testsupport::makeTempDir("zelvane-open-");
    const std::string script = dir + "/opener";
    const std::string out = dir + "/args";
    // The script writes its argument count and first argument to a temporary name and then renames
    // it, so the waiting loop can't find a half-written record.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out << ".tmp'\nmv '" << out << ".tmp' '"
                          << out << "'\n";
    chmod(script.c_str(), 0755);
    // A shell would split this at the space and act on the semicolon, ampersand and $(id); passed
    // as a single argument it arrives unchanged, and no extra file appears.
    const std::string url = "https://x.example/a b;touch " + dir + "/pwned&$(id)";
    ASSERT_TRUE(host::openUrl(url, script));
    // The opener runs detached; wait for its record.
    for (int i = 0; i < 200 && !std::ifstream(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait ends after at most 200 sleeps of 10 ms, about 2 seconds; if there is still no
    // record, the test fails here.
    std::ifstream in(out);
    ASSERT_TRUE(in);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, url);
    EXPECT_FALSE(std::ifstream(dir + "/pwned"));
}

TEST(UrlOpener, RefusesWhatTheOpenerWouldTakeForAnOption) {
    EXPECT_FALSE(host::isAcceptableUrl(""));
    EXPECT_FALSE(host::isAcceptableUrl("--help"));
    EXPECT_FALSE(host::isAcceptableUrl("https://a\nb"));
    EXPECT_TRUE(host::isAcceptableUrl("https://zelvane.example/rate"));
    // /bin/true would start and succeed, so the false answer comes from the URL check made before
    // any start.
    EXPECT_FALSE(host::openUrl("-x", "/bin/true"));
}

class Bridge : public ::testing::Test {
protected:
    void SetUp() override { host::MessageBridge::instance().clear(); }
    void TearDown() override { host::MessageBridge::instance().clear(); }
    void registerMenu() {
        auto& b = host::MessageBridge::instance();
        // Selectors capture the fixture, so TearDown has to clear the bridge before the counters
        // go away.
        b.addSelector("KXGameNDKSelectors", "NDKAddRateBtn", [this](eng::Ref*) { ++rate; }, nullptr);
        b.addSelector("KXGameNDKSelectors", "NDKAddBundleAppIcon", [this](eng::Ref*) { ++apps; }, nullptr);
    }
    int rate = 0, apps = 0;
};

TEST_F(Bridge, RateIconOnlyWithARateUrlOncePerMenu) {
    host::BridgeFeeder feeder({"https://rate.example/", ""});
    feeder.poll();  // no menu yet
    registerMenu();
    feeder.poll();
    // A repeated poll with the same menu must not deliver again, so rate stays at 1.
    feeder.poll();
    EXPECT_EQ(rate, 1);
    EXPECT_EQ(apps, 0);
    // The menu goes and a new one comes: it gets its icon again.
    host::MessageBridge::instance().removeGroup("KXGameNDKSelectors");
    // Polls while the group is absent, giving the feeder a step without a menu before the next one
    // registers.
    feeder.poll();
    registerMenu();
    feeder.poll();
    EXPECT_EQ(rate, 2);
    EXPECT_EQ(apps, 0);
}

TEST_F(Bridge, NoUrlsNoIcons) {
    host::BridgeFeeder feeder({});
    registerMenu();
    feeder.poll();
    EXPECT_EQ(rate + apps, 0);
    // What was delivered is tracked per feeder, so a fresh one serves the menu already registered,
    // both icons in a single poll.
    host::BridgeFeeder both({"https://r.example/", "https://a.example/"});
    both.poll();
    EXPECT_EQ(rate, 1);
    EXPECT_EQ(apps, 1);
}

}  // namespace
