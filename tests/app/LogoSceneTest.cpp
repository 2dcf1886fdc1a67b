// The logo scene: the picture for the window's aspect ratio, how it is fitted, and the hand-over
// to the menu with its music after a quarter of a second.
#include <gtest/gtest.h>

#include "GLoadLogoScene.h"
#include "TestEngine.h"
#include "engine/Engine.h"

namespace {

// Tests the picture choice alone through pictureForWindow, then the running scene in windows of
// two shapes, and last its timing. A row holds a window size, the file expected for it and whether
// that picture must be turned a quarter. The scene cases reset the engine to a size, run the scene
// and step frames before they read the sprite or the backend's music.
struct LogoCase {
    float w, h;
    const char* file;
    bool turned;
};

class LogoPicture : public ::testing::TestWithParam<LogoCase> {};

TEST_P(LogoPicture, FollowsTheAspectRatio) {
    const LogoCase c = GetParam();
    const GLoadLogoScene::Picture p = GLoadLogoScene::pictureForWindow(c.w, c.h);
    EXPECT_EQ(p.file, c.file) << c.w << "x" << c.h;
    EXPECT_EQ(p.turned, c.turned);
    EXPECT_FLOAT_EQ(p.rotation, c.turned ? -90.0f : 0.0f);
}

// Width over height decides. 1024x768 is 1.333 and 1000x1000 is 1, and both take the upright
// landscape picture. 480x320 is exactly 1.5, and 1512x1000 is near enough to count as the same.
// 2000x1000 matches no usual screen, but 2.0 lies above 1.6 and so takes the 568h picture.
INSTANTIATE_TEST_SUITE_P(
    Windows, LogoPicture,
    ::testing::Values(LogoCase{1024, 768, "defaultpage/Default-Landscape.png", false},
                      LogoCase{480, 320, "defaultpage/Default@2x.png", true},
                      LogoCase{1920, 1080, "defaultpage/Default-568h@2x.png", true},
                      LogoCase{576, 324, "defaultpage/Default-568h@2x.png", true},
                      // r = 1.6 is no known ratio and not above 1.6.
                      LogoCase{1280, 800, "defaultpage/Default-Landscape.png", false},
                      LogoCase{1136, 640, "defaultpage/Default-568h@2x.png", true},  // 1.775
                      LogoCase{1512, 1000, "defaultpage/Default@2x.png", true},      // 1.512
                      LogoCase{1000, 1000, "defaultpage/Default-Landscape.png", false},
                      LogoCase{2000, 1000, "defaultpage/Default-568h@2x.png", true}));

// Expects exactly one layer in the scene and one sprite in that layer. Any other tree, or no
// running scene, gives nullptr, so callers assert on the result before using it. The scene keeps
// ownership of the sprite.
eng::Sprite* logoSprite() {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene || scene->getChildrenCount() != 1) return nullptr;
    eng::Node* layer = scene->getChildren()[0];
    return layer->getChildrenCount() == 1 ? dynamic_cast<eng::Sprite*>(layer->getChildren()[0]) : nullptr;
}

TEST(LogoScene, FillsTheWindowWithTheLandscapePicture) {
    testsupport::resetEngine(1024, 768);
    eng::Director::instance().runWithScene(GLoadLogoScene::scene());
    testsupport::stepFrames(1);
    eng::Sprite* s = logoSprite();
    ASSERT_NE(s, nullptr);
    const eng::Size c = s->getContentSize();
    ASSERT_GT(c.width, 0);
    // Each axis has its own scale, so the picture fills the window even where the proportions
    // differ.
    EXPECT_FLOAT_EQ(s->getScaleX(), 1024.0f / c.width);
    EXPECT_FLOAT_EQ(s->getScaleY(), 768.0f / c.height);
    EXPECT_FLOAT_EQ(s->getRotation(), 0.0f);
    EXPECT_EQ(s->getPosition(), eng::Vec2(512, 384));
}

TEST(LogoScene, TurnsThePortraitPictureAndSwapsTheScales) {
    testsupport::resetEngine(480, 320);
    eng::Director::instance().runWithScene(GLoadLogoScene::scene());
    testsupport::stepFrames(1);
    eng::Sprite* s = logoSprite();
    ASSERT_NE(s, nullptr);
    const eng::Size c = s->getContentSize();
    ASSERT_GT(c.width, 0);
    // After a quarter turn the picture's own width runs along the window's height, so the X scale
    // comes from 320 and the Y scale from 480.
    EXPECT_FLOAT_EQ(s->getScaleX(), 320.0f / c.width);
    EXPECT_FLOAT_EQ(s->getScaleY(), 480.0f / c.height);
    EXPECT_FLOAT_EQ(s->getRotation(), -90.0f);
    // The turned picture covers the window: its box is the window.
    const eng::Rect box = s->getBoundingBox();
    EXPECT_NEAR(box.size.width, 480.0f, 0.01f);
    EXPECT_NEAR(box.size.height, 320.0f, 0.01f);
}

TEST(LogoScene, AfterAQuarterSecondStartsMenuMusicAndLeaves) {
    eng::NullBackend& backend = testsupport::resetEngine(576, 324);
    eng::Director::instance().runWithScene(GLoadLogoScene::scene());
    // Kept only for comparing addresses; it is not dereferenced, since the scene may be gone after
    // the hand-over.
    eng::Scene* logo = eng::Director::instance().getRunningScene();
    testsupport::stepFrames(10);  // 0.17 s: still the logo, no music
    EXPECT_EQ(eng::Director::instance().getRunningScene(), logo);
    EXPECT_EQ(backend.music(), "");
    testsupport::stepFrames(8);   // past 0.25 s
    // Searches within the name, so a folder in front of it does not matter.
    EXPECT_NE(backend.music().find("Music/kxmenubg.mp3"), std::string::npos);
    EXPECT_TRUE(backend.musicLooped());
    testsupport::stepFrames(30);  // the slide to the menu is over
    EXPECT_NE(eng::Director::instance().getRunningScene(), logo);
}

}  // namespace
