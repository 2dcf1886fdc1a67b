// The popups over a real game scene: the back key during each of them, the score and wave they
// show, and a whole round trip from the start scene into a game and back to the menu.
#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"
#include "BoidPlayerSprite.h"
#include "FrontendFixture.h"
#include "VQFrontendUi.h"
#include "GGameMenuScene.h"
#include "GGameNewStartScene.h"
#include "GameApp.h"
#include "HudLayer.h"
#include "PopupFlags.h"
#include "PopupGameOverLayer.h"
#include "PopupPauseSceneLayer.h"
#include "PopupQuitPlayLayer.h"

// Plays the popups against a real game scene and checks the flags, the director's pause and the
// popups in the HUD's subtree after each step. The game is reached through the static pointers of
// BoidGameManager, which are filled once its scene is built, so set-up runs the scene before it
// reads the HUD. Back presses and taps are delivered at once, even while the director is paused.
// Only scene changes are waited for with frame steps.
class InGamePopupTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        runScene(BoidGameManager::scene());
        testsupport::stepFrames(2);
        m_hud = BoidGameManager::mHudLayer;
    }
    static std::size_t quitPopups(eng::Node* n) { return findNodes<PopupQuitPlayLayer>(n).size(); }
    static void back() { eng::KeyDispatcher::instance().dispatchBackClicked(); }
    HudLayer* m_hud = nullptr;
};

TEST_F(InGamePopupTest, BackKeyDuringThePausePopupDoesNothing) {
    ASSERT_NE(m_hud, nullptr);
    // Calls the pause button's handler directly, with no sender, so the test does not depend on
    // where the button sits.
    m_hud->menuPauseCallback(nullptr);
    auto* pause = dynamic_cast<PopupPauseSceneLayer*>(m_hud->getChildByTag(HudLayer::kTagPausePopup));
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(g_isPopupPauseLayer);
    EXPECT_TRUE(g_isPlayingPause);
    EXPECT_TRUE(eng::Director::instance().isPaused());
    back();
    // The pause popup is already open, so the back key must neither add a quit popup nor raise its
    // flag.
    EXPECT_EQ(quitPopups(m_hud), 0u);
    EXPECT_FALSE(g_isPopupQuitLayer);
    // Resume, and the back key works again.
    tapNode(pause->getButtonMenu()->getChildByTag(PopupPauseSceneLayer::kTagResume));
    EXPECT_FALSE(eng::Director::instance().isPaused());
    back();
    EXPECT_EQ(quitPopups(m_hud), 1u);
    // A second press while the quit popup is open must not stack another one on it.
    back();
    EXPECT_EQ(quitPopups(m_hud), 1u);
}

TEST_F(InGamePopupTest, BackKeyDuringGameOverOpensTheQuitPopupOverIt) {
    ASSERT_NE(m_hud, nullptr);
    BoidPlayerSprite* ship = BoidGameManager::m_pPlayer;
    ASSERT_NE(ship, nullptr);
    // Score and wave are set before the popup opens, so its getters and its labels can be compared
    // with the known values 12 and 3.
    ship->m_score = 12;
    BoidGameManager::playSceneInfo->currentWaveIndex = 3;
    // Despite its name this opens the game-over popup, as the search right after it shows.
    ship->popupQuitMenu();
    PopupGameOverLayer* over = findNode<PopupGameOverLayer>(m_hud);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->getScore(), 12);
    EXPECT_EQ(over->getWaveIndex(), 3);
    EXPECT_NE(findLabel(over, "SCORE :  12"), nullptr);
    EXPECT_NE(findLabel(over, "WAVE :  3"), nullptr);
    EXPECT_TRUE(eng::Director::instance().isPaused());
    // Game over stops the director but leaves this flag down, unlike the pause popup, which raises
    // both. The quit popup opened next does raise it.
    EXPECT_FALSE(g_isPlayingPause);

    back();
    PopupQuitPlayLayer* quit = findNode<PopupQuitPlayLayer>(m_hud);
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(g_isPlayingPause);
    tapNode(quit->getButtonMenu()->getChildByTag(PopupQuitPlayLayer::kTagNo));
    // Answering NO starts the director again and lowers the flag, although the game-over popup is
    // still attached to the HUD.
    EXPECT_FALSE(eng::Director::instance().isPaused());
    EXPECT_FALSE(g_isPlayingPause);
    EXPECT_EQ(over->getParent(), m_hud);

    // The game-over popup takes touches again: Return leaves for the menu.
    testsupport::stepFrames(1);
    tapNode(over->getButtonMenu()->getChildByTag(PopupGameOverLayer::kTagReturn));
    testsupport::stepFrames(1);
    EXPECT_NE(findNode<GGameMenuScene>(incomingScene()), nullptr);
}

TEST_F(InGamePopupTest, FromTheStartSceneIntoAGameAndBackThroughPause) {
    // The fixture has already started a game, so that one is dropped first. The base set-up is
    // named explicitly because this class's own would start another game instead of leaving room
    // for the start scene.
    eng::Director::instance().reset();
    FrontendTest::SetUp();
    runScene(GGameNewStartScene::scene());
    findNode<GGameNewStartScene>(eng::Director::instance().getRunningScene())->startGame(nullptr);
    // While a transition runs, the running scene is the transition itself, so the two pointers
    // match only after it has finished. The limit of 120 steps is two seconds.
    ASSERT_TRUE(testsupport::stepUntil(
        [] { return BoidGameManager::m_Scene && eng::Director::instance().getRunningScene() == BoidGameManager::m_Scene; },
        120));
    // The HUD is read afresh, since m_hud still points into the game that was dropped at the top.
    HudLayer* hud = BoidGameManager::mHudLayer;
    ASSERT_NE(hud, nullptr);
    hud->menuPauseCallback(nullptr);
    auto* pause = dynamic_cast<PopupPauseSceneLayer*>(hud->getChildByTag(HudLayer::kTagPausePopup));
    ASSERT_NE(pause, nullptr);
    tapNode(pause->getButtonMenu()->getChildByTag(PopupPauseSceneLayer::kTagQuit));
    ASSERT_TRUE(testsupport::stepUntil(
        [] {
            // The instance is tested first because it is null until a menu exists, and getParent
            // would then be called on nothing. The menu layer's parent is its scene.
            return GGameMenuScene::getInstance() &&
                   eng::Director::instance().getRunningScene() == GGameMenuScene::getInstance()->getParent();
        },
        120));
    EXPECT_NE(testsupport::nullBackend().music().find(VQFrontendUi::kMenuMusic), std::string::npos);
    EXPECT_TRUE(testsupport::nullBackend().isMusicPlaying());
    EXPECT_FALSE(g_isPopupPauseLayer);
    EXPECT_FALSE(g_isPlayingPause);
    // Leaving the game must also clear the static player pointer, or later code would find a ship
    // that is gone.
    EXPECT_EQ(BoidGameManager::m_pPlayer, nullptr);
}
