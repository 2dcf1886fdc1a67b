// The application object: the design resolution table at its edges, launch, and the background
// and foreground handling with the popup flag.
#include <gtest/gtest.h>

#include "GLoadLogoScene.h"
#include "GameApp.h"
#include "TestEngine.h"
#include "engine/Engine.h"

namespace {

struct ResolutionCase {
    float fw, fh, dw, dh;
};

class DesignResolution : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(DesignResolution, KeepsTheFrameAspectWithTheTableWidth) {
    const ResolutionCase c = GetParam();
    const eng::Size d = GameApp::designSizeForFrame(c.fw, c.fh);
    EXPECT_FLOAT_EQ(d.width, c.dw) << c.fw << "x" << c.fh;
    EXPECT_FLOAT_EQ(d.height, c.dh) << c.fw << "x" << c.fh;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DesignResolution,
    ::testing::Values(
        // The figures devices are known to get. 1920 lies in the 1280..2560 band of the table,
        // which gives 640 x 360 (not 576 x 324: the band's width decides, as for 2560 x 1600).
        ResolutionCase{1920, 1080, 640, 360}, ResolutionCase{1280, 720, 576, 324}, ResolutionCase{800, 480, 576, 345.6f},
        ResolutionCase{480, 320, 480, 320}, ResolutionCase{2560, 1600, 640, 400}, ResolutionCase{720, 1280, 360, 640},
        // Landscape band edges: each bound belongs to the lower band.
        ResolutionCase{320, 240, 320, 240}, ResolutionCase{200, 150, 320, 240}, ResolutionCase{321, 200, 321, 200},
        ResolutionCase{576, 400, 576, 400}, ResolutionCase{577, 577, 576, 576}, ResolutionCase{1281, 1281, 640, 640},
        ResolutionCase{2561, 1440, 720, 1440.0f * (720.0f / 2561.0f)},
        // A square frame is landscape.
        ResolutionCase{1000, 1000, 576, 576},
        // Portrait band edges.
        ResolutionCase{240, 400, 240, 400}, ResolutionCase{120, 200, 240, 400}, ResolutionCase{241, 500, 241, 500},
        ResolutionCase{360, 640, 360, 640}, ResolutionCase{361, 722, 360, 720}, ResolutionCase{960, 1280, 360, 480},
        ResolutionCase{961, 1922, 480, 960}, ResolutionCase{1920, 2560, 480, 640}, ResolutionCase{1921, 3842, 540, 1080}));

TEST(GameAppLaunch, SetsDesignSizeFrameRateAndRunsTheLogo) {
    testsupport::resetEngine(800, 480);
    GameApp app;
    eng::Director::instance().setAnimationInterval(0.5);
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    const eng::Size design = eng::View::instance().getDesignResolutionSize();
    EXPECT_FLOAT_EQ(design.width, 576.0f);
    EXPECT_FLOAT_EQ(design.height, 345.6f);
    EXPECT_DOUBLE_EQ(eng::Director::instance().getAnimationInterval(), 1.0 / 60.0);
    testsupport::stepFrames(1);
    eng::Scene* running = eng::Director::instance().getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_EQ(running->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<GLoadLogoScene*>(running->getChildren()[0]), nullptr);
}

struct LifeCase {
    const char* what;
    bool playingPause;     // a popup the player opened holds play
    bool expectResumed;
};

class BackgroundForeground : public ::testing::TestWithParam<LifeCase> {};

TEST_P(BackgroundForeground, ResumesUnlessAPopupHoldsPlay) {
    const LifeCase c = GetParam();
    eng::NullBackend& backend = testsupport::resetEngine();
    GameApp app;
    eng::Director::instance().runWithScene(eng::Scene::create());
    eng::AudioEngine::instance().playBackgroundMusic("Music/kxmenubg.mp3", true);
    g_isPlayingPause = c.playingPause;
    // Twice round, as a player switching windows does.
    for (int round = 0; round < 2; ++round) {
        app.applicationDidEnterBackground();
        EXPECT_TRUE(eng::Director::instance().isPaused()) << c.what;
        EXPECT_TRUE(backend.musicPaused()) << c.what;
        EXPECT_TRUE(backend.effectsPaused()) << c.what;
        app.applicationWillEnterForeground();
        EXPECT_EQ(!eng::Director::instance().isPaused(), c.expectResumed) << c.what;
        EXPECT_EQ(!backend.musicPaused(), c.expectResumed) << c.what;
        EXPECT_EQ(!backend.effectsPaused(), c.expectResumed) << c.what;
    }
    g_isPlayingPause = false;
}

INSTANTIATE_TEST_SUITE_P(Popups, BackgroundForeground,
                         ::testing::Values(LifeCase{"no popup", false, true},
                                           LifeCase{"pause popup open", true, false}));

TEST(GameAppLife, GameOverPopupPauseIsLiftedByTheForeground) {
    // The game-over popup pauses the director without the flag: coming back resumes it.
    testsupport::resetEngine();
    GameApp app;
    eng::Director::instance().runWithScene(eng::Scene::create());
    g_isPlayingPause = false;
    eng::Director::instance().pause();
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_FALSE(eng::Director::instance().isPaused());
}

}  // namespace
