// The in-game and menu popups on a plain layer: their flags, the pausing and resuming of the
// director and the sound, every button, touches that must not reach what lies below, the return
// from the background, and captions when the language file lacks a key.
#include <climits>
#include <filesystem>
#include <fstream>

#include "FrontendFixture.h"
#include "VQFrontendUi.h"
#include "GGameMenuScene.h"
#include "GameApp.h"
#include "PopupFlags.h"
#include "PopupGameOverLayer.h"
#include "PopupPauseSceneLayer.h"
#include "PopupQuitLayer.h"
#include "PopupQuitPlayLayer.h"

namespace {
// SetUp starts this track, and the checks go by its name to tell whether the music of play went on
// or the menu's music took over.
const char* const kGameMusic = "Music/kxjbg.mp3";

// Counts touches that get past the popups (registered right after the most negative priority).
class TouchProbe : public eng::Layer {
public:
    static TouchProbe* create() {
        auto* p = new TouchProbe();
        p->init();
        p->setTouchEnabled(true);
        return static_cast<TouchProbe*>(p->autorelease());
    }
    void registerWithTouchDispatcher() override {
        eng::TouchDispatcher::instance().addTargetedDelegate(this, INT_MIN + 1, false);
    }
    bool touchBegan(eng::Touch*) override {
        ++touches;
        return true;
    }
    // Stays 0 as long as the open popup swallows every touch.
    int touches = 0;
};

// A paused track may still count as playing, so both states are checked. The name is searched for
// within music() and not compared, which allows for a folder in front of it.
bool musicPlaying(const char* file) {
    const eng::NullBackend& b = testsupport::nullBackend();
    return b.isMusicPlaying() && !b.musicPaused() && b.music().find(file) != std::string::npos;
}
}  // namespace

// The popups act on shared state: the flags from PopupFlags.h, the director's pause and the sound.
// The open functions do the part of the popup's caller, setting that state before the popup is
// created; the tests then tap a button and check what became of it.
class PopupTest : public FrontendTest {
protected:
    // Some tests call this again themselves for each case of a loop, so every call must build a
    // new host layer and probe. The music starts last, giving the popups something to pause,
    // resume or replace.
    void SetUp() override {
        FrontendTest::SetUp();
        m_host = runHostLayer();
        m_probe = TouchProbe::create();
        m_host->addChild(m_probe);
        eng::AudioEngine::instance().playBackgroundMusic(kGameMusic, true);
    }

    // What the pause button and the back key do before they open their popups.
    static void pausePlay() {
        eng::Director::instance().pause();
        eng::AudioEngine::instance().pauseAllEffects();
        eng::AudioEngine::instance().pauseBackgroundMusic();
    }
    // Sets the flag of the pause popup but leaves g_isPlayingPause alone, so the test that expects
    // it to be true relies on the popup itself to raise it.
    PopupPauseSceneLayer* openPause() {
        pausePlay();
        g_isPopupPauseLayer = true;
        PopupPauseSceneLayer* popup = PopupPauseSceneLayer::create();
        m_host->addChild(popup, 9999, 9999);
        return popup;
    }
    // Pauses only the director: the sound goes on and no popup flag is set. The test for the
    // return from the background depends on this difference from openPause().
    PopupGameOverLayer* openGameOver() {
        eng::Director::instance().pause();
        PopupGameOverLayer* popup = PopupGameOverLayer::create();
        m_host->addChild(popup);
        return popup;
    }
    PopupQuitPlayLayer* openQuitPlay() {
        g_isPopupQuitLayer = true;
        pausePlay();
        PopupQuitPlayLayer* popup = PopupQuitPlayLayer::create();
        m_host->addChild(popup, 99);
        return popup;
    }
    // Opened from a menu, where no play is running, so neither the director nor the sound is
    // paused.
    PopupQuitLayer* openMenuQuit() {
        g_isPopupQuitLayer = true;
        PopupQuitLayer* popup = PopupQuitLayer::create();
        m_host->addChild(popup, 99);
        return popup;
    }
    // The ASSERTs end only this helper, not the calling test, so after a missing button the test's
    // later checks fail as well.
    static void tapButton(eng::Menu* menu, int tag) {
        ASSERT_NE(menu, nullptr);
        eng::Node* button = menu->getChildByTag(tag);
        ASSERT_NE(button, nullptr) << "tag " << tag;
        tapNode(button);
    }
    // Music and effects are paused by separate calls, so one of them alone doesn't count.
    static bool soundPaused() {
        return testsupport::nullBackend().musicPaused() && testsupport::nullBackend().effectsPaused();
    }
    // Shared by the buttons that leave play. The resumed director and the menu music are checked
    // right after the tap, before any frame has run; the change of scene is checked only after
    // one.
    static void expectLeftForMenu() {
        EXPECT_FALSE(eng::Director::instance().isPaused());
        EXPECT_TRUE(musicPlaying(VQFrontendUi::kMenuMusic));
        EXPECT_TRUE(testsupport::nullBackend().musicLooped());
        // At least once, since leaving may stop the effects in more than one place.
        EXPECT_GE(testsupport::nullBackend().stopAllEffectsCount(), 1);
        testsupport::stepFrames(1);
        // While the slide runs, the running scene is the transition and not the menu, so the menu
        // is looked for in the incoming scene.
        EXPECT_TRUE(dynamic_cast<eng::TransitionSlideInL*>(eng::Director::instance().getRunningScene()));
        EXPECT_NE(findNode<GGameMenuScene>(incomingScene()), nullptr);
    }

    // Both belong to the latest SetUp; pointers from an earlier round of a loop must not be used
    // again.
    eng::Layer* m_host = nullptr;
    TouchProbe* m_probe = nullptr;
};

TEST_F(PopupTest, PauseResumeLetsPlayGoOn) {
    PopupPauseSceneLayer* popup = openPause();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(g_isPlayingPause);
    tapButton(popup->getButtonMenu(), PopupPauseSceneLayer::kTagResume);
    EXPECT_FALSE(eng::Director::instance().isPaused());
    EXPECT_TRUE(musicPlaying(kGameMusic));
    EXPECT_FALSE(testsupport::nullBackend().effectsPaused());
    EXPECT_FALSE(g_isPopupPauseLayer);
    EXPECT_FALSE(g_isPlayingPause);
    // Read before the next frame, while the detached popup still exists. After stepFrames() the
    // pointer may no longer be used, so the last check searches the host layer instead.
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(clicks(), 1);
    testsupport::stepFrames(1);  // the popup, kept for its own handler, goes with the frame
    EXPECT_EQ(findNode<PopupPauseSceneLayer>(m_host), nullptr);
}

TEST_F(PopupTest, PauseQuitReturnsToTheMenuWithItsMusic) {
    PopupPauseSceneLayer* popup = openPause();
    tapButton(popup->getButtonMenu(), PopupPauseSceneLayer::kTagQuit);
    EXPECT_FALSE(g_isPopupPauseLayer);
    EXPECT_FALSE(g_isPlayingPause);
    expectLeftForMenu();
}

TEST_F(PopupTest, GameOverReturnLeavesForTheMenu) {
    PopupGameOverLayer* popup = openGameOver();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(g_isPlayingPause);
    tapButton(popup->getButtonMenu(), PopupGameOverLayer::kTagReturn);
    EXPECT_EQ(clicks(), 2);  // the press, and again as the game is left
    EXPECT_FALSE(g_isPlayingPause);
    expectLeftForMenu();
}

TEST_F(PopupTest, ShareButtonsHandTheScreenshotToTheHost) {
    // Both popups reach Twitter through the same host method, but for Facebook the pause popup
    // calls shareToFacebook_2 and the game-over popup shareToFacebook.
    struct Case {
        bool gameOver;
        int tag;
        const char* hostMethod;
    } cases[] = {
        {false, PopupPauseSceneLayer::kTagTwitter, "shareToTwitter"},
        {false, PopupPauseSceneLayer::kTagFacebook, "shareToFacebook_2"},
        {true, PopupGameOverLayer::kTagTwitter, "shareToTwitter"},
        {true, PopupGameOverLayer::kTagFacebook, "shareToFacebook"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostMethod);
        // The test framework has already run SetUp once and will run TearDown once more at the
        // end, so both must bear being called twice in a row. Starting afresh keeps the host calls
        // and clicks of one case out of the next.
        SetUp();
        // getButtonMenu() belongs to the two popup classes and not to eng::Layer, so the menu is
        // fetched while the exact type is known and only the base pointer is kept.
        eng::Layer* popup = nullptr;
        eng::Menu* menu = nullptr;
        if (c.gameOver) {
            auto* p = openGameOver();
            popup = p;
            menu = p->getButtonMenu();
        } else {
            auto* p = openPause();
            popup = p;
            menu = p->getButtonMenu();
        }
        tapButton(menu, c.tag);
        // Compares the whole list, so a second call or an extra one fails too.
        EXPECT_EQ(hostCalls(), std::vector<std::string>{c.hostMethod});
        // No frame is stepped after the tap, so the screenshot has to be on disk by the time the
        // button's handler returns.
        EXPECT_TRUE(std::filesystem::exists(m_storageDir + "/zlvdir/screenshot_zlvk1.jpg"));
        EXPECT_EQ(clicks(), 1);
        // Sharing leaves the popup open over the paused game.
        EXPECT_EQ(popup->getParent(), m_host);
        EXPECT_TRUE(eng::Director::instance().isPaused());
        TearDown();
    }
}

TEST_F(PopupTest, InGameQuitNoResumesPlay) {
    PopupQuitPlayLayer* popup = openQuitPlay();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(g_isPlayingPause);
    tapButton(popup->getButtonMenu(), PopupQuitPlayLayer::kTagNo);
    EXPECT_FALSE(eng::Director::instance().isPaused());
    EXPECT_TRUE(musicPlaying(kGameMusic));
    EXPECT_FALSE(testsupport::nullBackend().effectsPaused());
    EXPECT_FALSE(g_isPopupQuitLayer);
    EXPECT_FALSE(g_isPlayingPause);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(PopupTest, MenuQuitNoOnlyCloses) {
    PopupQuitLayer* popup = openMenuQuit();
    ASSERT_NE(popup, nullptr);
    tapButton(popup->getButtonMenu(), PopupQuitLayer::kTagNo);
    EXPECT_FALSE(g_isPopupQuitLayer);
    EXPECT_FALSE(g_isPlayingPause);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(clicks(), 1);
    // The music was never paused for this popup, so NO has nothing to resume and must leave the
    // track as it was.
    EXPECT_TRUE(musicPlaying(kGameMusic));
    EXPECT_TRUE(hostCalls().empty());
}

TEST_F(PopupTest, YesEndsTheDirectorAndAsksTheHostToQuit) {
    for (bool inGame : {true, false}) {
        SCOPED_TRACE(inGame ? "in game" : "menu");
        SetUp();
        eng::Menu* menu = inGame ? openQuitPlay()->getButtonMenu() : openMenuQuit()->getButtonMenu();
        tapButton(menu, inGame ? PopupQuitPlayLayer::kTagYes : PopupQuitLayer::kTagYes);
        EXPECT_TRUE(eng::Director::instance().isEnded());
        EXPECT_EQ(hostCalls(), std::vector<std::string>{"quitGame"});
        EXPECT_FALSE(g_isPopupQuitLayer);
        // Stopped, not just paused: musicPlaying() would be false in both cases, so the backend is
        // asked directly.
        EXPECT_FALSE(testsupport::nullBackend().isMusicPlaying());
        EXPECT_GE(testsupport::nullBackend().stopAllEffectsCount(), 1);
        // Only the in-game popup clicks on YES.
        EXPECT_EQ(clicks(), inGame ? 1 : 0);
        TearDown();
    }
}

TEST_F(PopupTest, TouchesOffTheButtonsDoNothingAndReachNothingBelow) {
    // The kinds are 0 pause, 1 game over, 2 quit in play and 3 quit in the menu. The flag checks
    // at the end depend on this order: kind 0 alone has the pause flag, and 2 and 3 share the quit
    // flag.
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        SetUp();
        eng::Layer* popup = kind == 0   ? static_cast<eng::Layer*>(openPause())
                            : kind == 1 ? static_cast<eng::Layer*>(openGameOver())
                            : kind == 2 ? static_cast<eng::Layer*>(openQuitPlay())
                                        : static_cast<eng::Layer*>(openMenuQuit());
        // Remembered instead of assumed, because the first three popups open over a paused
        // director and the menu's quit popup doesn't.
        const bool paused = eng::Director::instance().isPaused();
        const eng::Size win = VQFrontendUi::winSize();
        // A corner of the window, and a point on the panel's left edge between the rows.
        for (const eng::Vec2& p : {eng::Vec2(3, 3), eng::Vec2(win.width * 0.28f, win.height * 0.5f)}) tap(p);
        EXPECT_EQ(m_probe->touches, 0);
        EXPECT_EQ(popup->getParent(), m_host);
        EXPECT_EQ(eng::Director::instance().isPaused(), paused);
        EXPECT_EQ(clicks(), 0);
        EXPECT_TRUE(hostCalls().empty());
        EXPECT_EQ(g_isPopupPauseLayer, kind == 0);
        EXPECT_EQ(g_isPopupQuitLayer, kind >= 2);
        TearDown();
    }
}

TEST_F(PopupTest, ReturnFromTheBackground) {
    // The pause popup holds play paused; the game-over popup does not, so play resumes.
    for (bool pausePopup : {true, false}) {
        SCOPED_TRACE(pausePopup ? "pause" : "game over");
        SetUp();
        GameApp app;
        if (pausePopup) {
            openPause();
        } else {
            openGameOver();
        }
        // The game-over popup arrives here with its sound still running, so for that case the
        // pause of the sound checked below is the work of this call.
        app.applicationDidEnterBackground();
        EXPECT_TRUE(eng::Director::instance().isPaused());
        EXPECT_TRUE(soundPaused());
        app.applicationWillEnterForeground();
        // With the pause popup open, director and sound both stay paused. With game over both run
        // again, even though openGameOver() had paused the director before the app went to the
        // background.
        EXPECT_EQ(eng::Director::instance().isPaused(), pausePopup);
        EXPECT_EQ(soundPaused(), pausePopup);
        TearDown();
    }
}

TEST_F(PopupTest, PopupsShowScoreWaveAndCaptions) {
    PopupPauseSceneLayer* pause = openPause();
    EXPECT_NE(findLabel(pause, "SCORE :  0"), nullptr);
    EXPECT_NE(findLabel(pause, "WAVE :  0"), nullptr);
    eng::LabelTTF* quit = findLabel(pause, "Quit");
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->getColor(), VQFrontendUi::kQuitOrange);
    eng::LabelTTF* resume = findLabel(pause, "Resume");
    ASSERT_NE(resume, nullptr);
    EXPECT_EQ(resume->getColor(), VQFrontendUi::kButtonRed);
    EXPECT_EQ(resume->getFontName(), "Georgia-Bold");
    EXPECT_EQ(findLabel(pause, "SCORE")->getColor(), VQFrontendUi::kInfoGreen);
    // The wave line sits above the score line, which sits above Resume.
    EXPECT_GT(findLabel(pause, "WAVE")->getPositionY(), findLabel(pause, "SCORE")->getPositionY());
    EXPECT_GT(findLabel(pause, "SCORE")->getPositionY(), resume->getPositionY());

    // Opened on the same host layer as the pause popup, which is still there; the searches below
    // start at quitPopup and so can't find the other one's captions.
    PopupQuitPlayLayer* quitPopup = openQuitPlay();
    EXPECT_NE(findLabel(quitPopup, "Quit Game ?"), nullptr);
    EXPECT_NE(findLabel(quitPopup, "NO"), nullptr);
    EXPECT_NE(findLabel(quitPopup, "YES"), nullptr);
}

TEST_F(PopupTest, CaptionsFallBackWhenTheLanguageFileLacksAKey) {
    const std::string dir = testsupport::makeTempDir("frontend-lang");
    std::filesystem::create_directories(dir + "/language");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a popup reads it. It has one good caption, one empty one, and no entry for the
    // others.
    std::ofstream(dir + "/language/en.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
           "  <key>resume</key><string>Weiter</string>\n"
           "  <key>no</key><string></string>\n"
           "</dict>\n</plist>\n";
    std::vector<std::string> paths = eng::FileUtils::instance().getSearchPaths();
    // Placed in front of the existing paths so that this language file is found before the regular
    // one, and set before any popup is opened.
    paths.insert(paths.begin(), dir + "/");
    eng::FileUtils::instance().setSearchPaths(paths);

    PopupPauseSceneLayer* pause = openPause();
    // "Weiter" differs from the built-in "Resume", which proves that the file was read and that
    // the other captions are real fallbacks.
    EXPECT_NE(findLabel(pause, "Weiter"), nullptr);
    EXPECT_EQ(findLabel(pause, "Resume"), nullptr);
    EXPECT_NE(findLabel(pause, "Quit"), nullptr);      // missing key
    PopupQuitLayer* quit = openMenuQuit();
    EXPECT_NE(findLabel(quit, "NO"), nullptr);         // empty text
    EXPECT_NE(findLabel(quit, "YES"), nullptr);
    EXPECT_NE(findLabel(quit, "Quit Game ?"), nullptr);
}
