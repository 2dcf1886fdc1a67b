// The settings store never loses saved progress: a file it cannot read (no permission, not a
// regular file, too large) is left untouched and never saved over; a link keeps being a link;
// temporary files are private and unique; failed saves are retried and reported; values of other
// types survive a save; writes of one batch land in one replace.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// Runs the settings store against real paths in a temporary folder and then looks at the disk and
// the log. The saved text holds wave 40 and score 9876, while the fixture's save writes 0 for
// both, so an unwanted overwrite shows up. A test points the store at a file, which loads it, then
// changes keys and flushes. The store is a singleton, so it is reset after each test, and also
// within some to force a fresh read.
const char* const kSaved =
    "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>wave</key><string>40</string>"
    "<key>score</key><string>9876</string></dict></plist>";

using testsupport::readFile;
using testsupport::writeFile;

class SettingsStoreSafety : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngine();
        eng::resetLogOnce();
        // The sink captures this fixture, so TearDown has to take it away before the fixture dies.
        eng::setLogSink([this](const std::string& line) { log.push_back(line); });
        dir = testsupport::makeTempDir("zelvane-store-safety-");
        path = dir + "/settings.plist";
    }
    void TearDown() override {
        eng::setLogSink(nullptr);
        store().reset();
        std::error_code ec;
        // Closes the folder to others after the test that opens it to everyone; with the error
        // code a failure does not throw.
        fs::permissions(dir, fs::perms::owner_all, ec);
    }
    static eng::SettingsStore& store() { return eng::SettingsStore::instance(); }
    bool logged(const std::string& part) const {
        for (const std::string& line : log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // A save of this run: what the game does when a wave starts.
    bool saveSomething() {
        store().setStringForKey("wave", "0");
        store().setStringForKey("score", "0");
        return store().flush();
    }
    std::vector<std::string> log;
    std::string dir, path;
};

TEST_F(SettingsStoreSafety, RefusedPathsAreNeverSavedOver) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    // Opening a fifo to read normally blocks until a writer comes, and /dev/zero never ends, so a
    // plain read of either would hang the test.
    const std::vector<Case> cases = {
        {"a directory", [](const std::string& p) { fs::create_directory(p); }},
        {"a fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
        {"a file of 5 MB", [](const std::string& p) { writeFile(p, std::string(5 * 1024 * 1024, ' ')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove_all(path, ec);
        store().reset();
        log.clear();
        // Messages logged once are armed again for each case; otherwise the second case could find
        // no line to match.
        eng::resetLogOnce();
        c.make(path);
        // symlink_status looks at the link itself, so a link replaced by a regular file would be
        // noticed.
        const auto before = fs::symlink_status(path).type();
        store().setStorageFile(path);  // returns: no hang, no abort
        EXPECT_TRUE(store().isMemoryOnly());
        EXPECT_TRUE(logged("progress of this run will not be kept"));
        EXPECT_FALSE(saveSomething());
        EXPECT_EQ(fs::symlink_status(path).type(), before) << "the path is left as it was";
        EXPECT_EQ(store().getStringForKey("wave"), "0") << "the run plays on from memory";
    }
}

TEST_F(SettingsStoreSafety, AnUnreadableFileIsKeptForAnotherUser) {
    writeFile(path, kSaved);
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    // The folder is writable by anyone, so the child could replace the file by a rename; the
    // store's own refusal has to keep it.
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
    // Root reads everything: the unreadable case needs an ordinary user, so it runs in a child.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves by _exit, so it runs none of the exit handlers or the remaining tests
    // copied from the parent.
    if (child == 0) {
        // Only root has to change user. The exit codes tell the steps apart: 10 no user change, 11
        // the store took the file, 12 a save claimed success.
        if (::getuid() == 0 && ::setuid(65534) != 0) ::_exit(10);
        store().reset();
        store().setStorageFile(path);
        if (!store().isMemoryOnly()) ::_exit(11);
        if (saveSomething()) ::_exit(12);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(readFile(path), kSaved) << "the saved wave 40 and score 9876 are still there";
}

TEST_F(SettingsStoreSafety, ALinkStaysALinkAndItsTargetIsReplaced) {
    const std::string target = dir + "/real.plist";
    writeFile(target, kSaved);
    fs::create_symlink(target, path);
    store().setStorageFile(path);
    EXPECT_EQ(store().getStringForKey("wave"), "40");
    store().setStringForKey("wave", "41");
    ASSERT_TRUE(store().flush());
    // A rename onto the link's own path would turn it into a regular file, so the replace has to
    // happen at the target.
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_NE(readFile(target).find("41"), std::string::npos);
}

TEST_F(SettingsStoreSafety, TemporaryFilesArePrivateUniqueAndNeverFollowLinks) {
    const std::string victim = dir + "/victim";
    writeFile(victim, "keep me");
    fs::create_symlink(victim, path + ".tmp");  // the old, predictable name
    ::umask(0);
    const std::string nested = dir + "/a/b";
    ASSERT_TRUE(eng::FileUtils::createDirectories(nested));
    // With umask 0 nothing is masked away, so the 0700 mode must have been asked for by the code.
    EXPECT_EQ(fs::status(dir + "/a").permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(nested).permissions() & fs::perms::all, fs::perms::owner_all);
    ::umask(022);
    store().setStorageFile(path);
    ASSERT_TRUE(saveSomething());
    EXPECT_EQ(readFile(victim), "keep me");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SettingsStoreSafety, AFailedSaveIsRetriedAndItsRecoveryReported) {
    // A regular file in a folder's place makes the save fail even for root, which permissions
    // would not.
    const std::string blocked = dir + "/blocked";
    writeFile(blocked, "a file where the folder should be");
    store().setStorageFile(blocked + "/settings.plist");
    EXPECT_FALSE(saveSomething());
    EXPECT_TRUE(logged("cannot write"));
    store().setStringForKey("wave", "3");
    EXPECT_FALSE(store().flush()) << "still failing";
    fs::remove(blocked);
    // Nothing new to write, yet the save that failed is owed: the next flush writes it.
    ASSERT_TRUE(store().flush());
    EXPECT_TRUE(logged("saved " + blocked + "/settings.plist again"));
    // Resetting and loading again proves that the value came from disk, not from memory.
    store().reset();
    store().setStorageFile(blocked + "/settings.plist");
    EXPECT_EQ(store().getStringForKey("wave"), "3");
}

TEST_F(SettingsStoreSafety, ValuesOfOtherTypesAndUnknownKeysSurviveASave) {
    writeFile(path,
              "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
              "<key>list</key><array><integer>1</integer><string>two</string></array>"
              "<key>table</key><dict><key>k</key><string>v</string></dict>"
              "<key>count</key><integer>12</integer><key>mine</key><string>x</string></dict></plist>");
    store().setStorageFile(path);
    EXPECT_EQ(store().getStringForKey("list", "dflt"), "dflt");
    // An integer can be read as a string, yet the save below must keep its integer tag.
    EXPECT_EQ(store().getStringForKey("count"), "12");
    store().setStringForKey("mine", "y");
    ASSERT_TRUE(store().flush());
    const std::string saved = readFile(path);
    for (const char* part : {"<key>list</key>", "<string>two</string>", "<key>table</key>", "<string>v</string>",
                             "<integer>12</integer>", "<string>y</string>"})
        EXPECT_NE(saved.find(part), std::string::npos) << part;
}

TEST_F(SettingsStoreSafety, WritesOfOneBatchLandInOneReplace) {
    store().setStorageFile(path);
    store().beginBatch();
    store().setStringForKey("wave", "0");
    // Inside a batch flush reports success though it has written nothing; endBatch does the write.
    EXPECT_TRUE(store().flush());
    EXPECT_FALSE(fs::exists(path)) << "nothing reaches the disk inside the batch";
    store().setStringForKey("score", "0");
    store().flush();
    store().endBatch();
    const std::string saved = readFile(path);
    EXPECT_NE(saved.find("<key>wave</key>"), std::string::npos);
    EXPECT_NE(saved.find("<key>score</key>"), std::string::npos);
}

}  // namespace
