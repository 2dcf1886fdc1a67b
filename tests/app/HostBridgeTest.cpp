// The game's host calls: an absent host method does nothing (and the path query gives empty
// text), present ones are called by their names, and the screenshot lands in its folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AdmobHelper.h"
#include "TestEngine.h"
#include "VQGameUtility.h"
#include "VQJavaJniClassHelper.h"
#include "engine/Engine.h"
#include "host/HostMethods.h"

namespace {

class HostBridge : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngine(576, 324);
        host::HostMethods::instance().clear();
    }
    void TearDown() override { host::HostMethods::instance().clear(); }
};

TEST_F(HostBridge, AbsentMethodsDoNothing) {
    AdmobHelper::showAds();
    AdmobHelper::sendMSM();
    AdmobHelper::shareToTwitter();
    AdmobHelper::openLinkUrl();
    VQJavaJniClassHelper::quitGame_native();
    EXPECT_EQ(VQJavaJniClassHelper::getSDPath(), "");
}

TEST_F(HostBridge, CallsGoToTheirNamesWithTheVoidSignature) {
    std::vector<std::string> called;
    for (const char* name : {"showAds", "sendMSM", "shareToTwitter", "shareToFacebook", "shareToFacebook_2",
                             "loadPushData", "openAppUrl", "openLinkUrl", "quitGame"})
        host::HostMethods::instance().registerVoid(name, "()V", [&called, name] { called.push_back(name); });
    // A method registered under another signature is a different method.
    host::HostMethods::instance().registerString("nativeGetSDPath", "()V", [] { return std::string("/wrong"); });
    AdmobHelper::showAds();
    AdmobHelper::sendMSM();
    AdmobHelper::shareToTwitter();
    AdmobHelper::shareToFacebook();
    AdmobHelper::shareToFacebook_2();
    AdmobHelper::loadPushData();
    AdmobHelper::openAppUrl();
    AdmobHelper::openLinkUrl();
    VQJavaJniClassHelper::quitGame_native();
    EXPECT_EQ(called, (std::vector<std::string>{"showAds", "sendMSM", "shareToTwitter", "shareToFacebook",
                                                "shareToFacebook_2", "loadPushData", "openAppUrl", "openLinkUrl",
                                                "quitGame"}));
    EXPECT_EQ(VQJavaJniClassHelper::getSDPath(), "");
}

TEST_F(HostBridge, ScreenshotCreatesItsFolderAndWritesTheFile) {
    const std::string root = testsupport::makeTempDir("zelvane-shot-");
    host::HostMethods::instance().registerString("nativeGetSDPath", "()Ljava/lang/String;", [root] { return root; });
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(eng::Color4B(200, 30, 30, 255)));
    eng::Director::instance().runWithScene(scene);
    testsupport::stepFrames(1);
    // Works while play is paused (the pause popup's share buttons).
    eng::Director::instance().pause();

    const std::string path = root + "/zlvdir/screenshot_zlvk1.jpg";
    ASSERT_FALSE(std::filesystem::exists(root + "/zlvdir"));
    EXPECT_TRUE(VQGameUtility::saveScreenShotToSD());
    EXPECT_EQ(VQGameUtility::screenShotPath(), path);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    // A second shot replaces the first in the existing folder.
    EXPECT_TRUE(VQGameUtility::saveScreenShotToSD());
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(HostBridge, ScreenshotIntoAnUnwritablePlaceFailsQuietly) {
    const std::string root = testsupport::makeTempDir("zelvane-shot-");
    // A file where the folder should be: nothing can be written below it.
    std::ofstream(root + "/blocked") << "x";
    host::HostMethods::instance().registerString("nativeGetSDPath", "()Ljava/lang/String;",
                                                 [root] { return root + "/blocked"; });
    eng::Director::instance().runWithScene(eng::Scene::create());
    testsupport::stepFrames(1);
    EXPECT_FALSE(VQGameUtility::saveScreenShotToSD());
}

}  // namespace
