// The settings store on disk: values survive a restart, a crash that left a temporary file loses
// nothing, a corrupt file is kept aside and the store starts from defaults, and flushes skip the
// disk only when that is safe.
#include <gtest/gtest.h>

#include <filesystem>

#include "EngineFixture.h"

namespace {

namespace fs = std::filesystem;

using testsupport::readFile;
using testsupport::writeFile;

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngine();
        dir = testsupport::makeTempDir("zelvane-store-");
        path = dir + "/settings.plist";
    }
    void TearDown() override { store().reset(); }
    static eng::SettingsStore& store() { return eng::SettingsStore::instance(); }
    // What the game does on launch.
    void restart() {
        store().reset();
        store().setStorageFile(path);
    }
    std::string dir, path;
};

TEST_F(SettingsStoreTest, ValuesSurviveARestartAndMissingKeysGiveTheDefault) {
    store().setStorageFile(path);
    store().setStringForKey("53f7ed042b4a135d73e88f2cbeae18d9", "7");
    store().setStringForKey("text", "a <b> & \"c\"");
    ASSERT_TRUE(store().flush());
    restart();
    EXPECT_EQ(store().getStringForKey("53f7ed042b4a135d73e88f2cbeae18d9"), "7");
    EXPECT_EQ(store().getStringForKey("text"), "a <b> & \"c\"");
    EXPECT_EQ(store().getStringForKey("missilelevel"), "");
    EXPECT_EQ(store().getStringForKey("missilelevel", "1"), "1");
}

TEST_F(SettingsStoreTest, CrashBetweenWritingTheTemporaryFileAndRenamingLosesNothing) {
    store().setStorageFile(path);
    store().setStringForKey("score", "120");
    ASSERT_TRUE(store().flush());
    // The next flush died after writing part of its temporary file.
    const std::string crashed = path + ".tmp-crashd";
    writeFile(crashed, "<?xml version=\"1.0\"?><plist><dict><key>score</key><str");
    restart();
    EXPECT_EQ(store().getStringForKey("score"), "120");
    store().setStringForKey("score", "130");
    ASSERT_TRUE(store().flush());
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().string();
        EXPECT_TRUE(name == path || name == crashed) << "a successful flush leaves no file of its own: " << name;
    }
    restart();
    EXPECT_EQ(store().getStringForKey("score"), "130");
}

TEST_F(SettingsStoreTest, CorruptFileIsKeptAsideReportedOnceAndTheStoreStartsEmpty) {
    writeFile(path, "<plist><dict><key>score</key><string>9</dict>");
    store().setStorageFile(path);
    EXPECT_EQ(store().getStringForKey("score", "0"), "0");
    EXPECT_FALSE(fs::exists(path));
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind("settings.plist.corrupt-", 0) == 0) {
            ++aside;
            EXPECT_EQ(readFile(entry.path().string()), "<plist><dict><key>score</key><string>9</dict>");
        }
    }
    EXPECT_EQ(aside, 1);
    int reports = 0;
    for (const auto& line : testsupport::logLines())
        if (line.find("corrupt") != std::string::npos && line.find(path) != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);

    store().setStringForKey("score", "5");
    ASSERT_TRUE(store().flush());
    restart();
    EXPECT_EQ(store().getStringForKey("score"), "5");
}

TEST_F(SettingsStoreTest, FlushSkipsTheDiskWhenNothingChangedUnlessTheFileIsGone) {
    store().setStorageFile(path);
    store().setStringForKey("wave", "3");
    ASSERT_TRUE(store().flush());
    // Someone else's content in the file shows whether the next flushes write.
    const std::string marker = eng::writePlist(eng::Value(eng::ValueMap{{"wave", eng::Value(std::string("marker"))}}));
    writeFile(path, marker);
    store().setStringForKey("wave", "3");  // same value: nothing changed
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(readFile(path), marker);

    fs::remove(path);
    ASSERT_TRUE(store().flush());
    restart();
    EXPECT_EQ(store().getStringForKey("wave"), "3");
}

TEST_F(SettingsStoreTest, WrittenListenerHearsEveryWriteThatReachedTheFileAndNothingElse) {
    int written = 0;
    store().setStorageFile(path);
    store().setWrittenListener([&written] { ++written; });
    store().setStringForKey("wave", "3");
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(written, 1);
    store().setStringForKey("wave", "3");  // unchanged: no write, nothing to copy
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(written, 1);
    // A batch writes once at its end, and is heard once.
    store().beginBatch();
    store().setStringForKey("wave", "4");
    store().flush();
    store().setStringForKey("score", "10");
    store().flush();
    EXPECT_EQ(written, 1);
    store().endBatch();
    EXPECT_EQ(written, 2);
    // A write that failed is not reported as saved.
    writeFile(dir + "/blocker", "x");
    store().setStorageFile(dir + "/blocker/settings.plist");
    store().setStringForKey("k", "v");
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(written, 2);
}

TEST_F(SettingsStoreTest, UnwritableLocationFailsTheFlushWithoutLosingMemory) {
    writeFile(dir + "/blocker", "x");
    store().setStorageFile(dir + "/blocker/settings.plist");
    store().setStringForKey("k", "v");
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(store().getStringForKey("k"), "v");
}

}  // namespace
