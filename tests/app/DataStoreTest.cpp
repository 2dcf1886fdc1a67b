// The store wrapper over the settings file: values survive a restart, "0" is a value, and a key
// never written reads as empty text.
#include <gtest/gtest.h>

#include "KXDataStoreWrapper_Andr.h"
#include "TestEngine.h"
#include "engine/Engine.h"

namespace {

class DataStore : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngine();
        m_file = testsupport::makeTempDir("zelvane-store-") + "/settings.plist";
        eng::SettingsStore::instance().setStorageFile(m_file);
    }
    // What a new process sees: nothing in memory, the file loaded again.
    void restart() {
        eng::SettingsStore::instance().reset();
        eng::SettingsStore::instance().setStorageFile(m_file);
    }
    std::string m_file;
};

constexpr const char* kWaveKey = "53f7ed042b4a135d73e88f2cbeae18d9";

TEST_F(DataStore, NeverWrittenKeyReadsEmpty) {
    EXPECT_EQ(KXDataStoreWrapper_Andr::instance()->getStringFromNSDictionary(kWaveKey), "");
    restart();
    EXPECT_EQ(KXDataStoreWrapper_Andr::instance()->getStringFromNSDictionary(kWaveKey), "");
}

TEST_F(DataStore, EachWriteSurvivesARestartAtOnce) {
    KXDataStoreWrapper_Andr* store = KXDataStoreWrapper_Andr::instance();
    EXPECT_EQ(store->saveStringToNSDictionary("7", kWaveKey), 0);
    // No flush of our own: the wrapper's write alone must reach the file.
    restart();
    EXPECT_EQ(store->getStringFromNSDictionary(kWaveKey), "7");
    store->saveStringToNSDictionary("12", "bulletlevel1l1");
    restart();
    EXPECT_EQ(store->getStringFromNSDictionary(kWaveKey), "7");
    EXPECT_EQ(store->getStringFromNSDictionary("bulletlevel1l1"), "12");
}

TEST_F(DataStore, ZeroReplacesAnEarlierValue) {
    KXDataStoreWrapper_Andr* store = KXDataStoreWrapper_Andr::instance();
    store->saveStringToNSDictionary("45", kWaveKey);
    store->saveStringToNSDictionary("0", kWaveKey);
    restart();
    EXPECT_EQ(store->getStringFromNSDictionary(kWaveKey), "0");
}

TEST(DataStoreInstance, IsOneForTheProcess) {
    EXPECT_EQ(KXDataStoreWrapper_Andr::instance(), KXDataStoreWrapper_Andr::instance());
    EXPECT_EQ(KXDataStoreWrapper_Andr::instance(), KXDataStoreWrapper_Andr::sInstance);
}

}  // namespace
