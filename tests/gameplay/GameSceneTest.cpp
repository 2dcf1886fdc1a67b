// The game scene's shape: its three layers, the game layer's children in build order with their
// z-orders and tags, the registry that points at them, the HUD under the information layer,
// the input layer's controls, and the seeding that makes a fixed clock repeat a run.
#include <cstdlib>
#include <vector>

#include "BoidBossManager.h"
#include "BoidGameMessage.h"
#include "BoidGameSceneInfoLayer.h"
#include "EliteEnemyManager.h"
#include "GameSceneFixture.h"
#include "HudLayer.h"
#include "KXBombManager.h"
#include "KXBonusItemManager.h"
#include "KXBossBulletManager.h"
#include "KXBossManager.h"
#include "KXEnemyBulletManager.h"
#include "KXEnemyManager.h"
#include "KXEnemyMissileManager.h"
#include "KXEnemyMissileManager2.h"
#include "KXGameMap.h"
#include "KXGameMapBGManager.h"
#include "KXGameMapManager.h"
#include "KXMissileManager.h"
#include "KXPlayerBulletManager.h"
#include "KXSpecUnitManager.h"
#include "KXSpecWaveManager.h"
#include "KXTurretManager.h"
#include "PopupFlags.h"
#include "joystick/JoystickControl.h"
#include "joystick/JoystickSkin.h"

using GameScene = GameSceneFixture;

// Compares the scene's children with the registry by pointer, which proves both that the layers
// are in order and that the registry names the very nodes on screen.
TEST_F(GameScene, SceneHoldsInfoGameAndInputLayers) {
    eng::Scene* scene = startGame();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(BoidGameManager::m_Scene, scene);
    BoidGameManager* game = gameLayer();
    ASSERT_NE(game, nullptr);

    struct Expect {
        eng::Node* node;
        int z;
    };
    // In drawing order. The input layer comes last: the popups it hosts must cover the HUD.
    const Expect layers[] = {{game, 10}, {BoidGameManager::m_sceneInfoLayer, 30}, {BoidGameManager::mHudLayer, 40}};
    const auto& children = scene->getChildren();
    // The count must be exact: it keeps the indexing below in range and catches a layer added
    // without an entry here.
    ASSERT_EQ(children.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(layers[i].node, nullptr);
        EXPECT_EQ(children[i], layers[i].node);
        EXPECT_EQ(children[i]->getZOrder(), layers[i].z);
        EXPECT_EQ(children[i]->getParent(), scene);
    }
    // The camera scrolls by moving the game layer alone. These two layers stay at the origin, so
    // the HUD and the controls keep their place on the screen.
    EXPECT_EQ(BoidGameManager::mHudLayer->getPosition(), eng::Vec2::ZERO);
    EXPECT_EQ(BoidGameManager::m_sceneInfoLayer->getPosition(), eng::Vec2::ZERO);

    // The HUD is built by the game layer on the information layer, which must already exist.
    ASSERT_NE(BoidGameManager::m_pGameMessage, nullptr);
    EXPECT_EQ(BoidGameManager::m_pGameMessage->getParent(), BoidGameManager::m_sceneInfoLayer);
    EXPECT_EQ(BoidGameManager::m_pGameMessage->getZOrder(), 78);
    EXPECT_EQ(BoidGameManager::m_pGameMessage->getTag(), 78);
}

// Fixes the drawing order of the whole game layer. A new manager, or a changed z-order, needs a
// matching change in the table.
TEST_F(GameScene, GameLayerChildrenComeInBuildOrderWithTheirZAndTags) {
    startGame();
    BoidGameManager* game = gameLayer();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(BoidGameManager::m_gameMapManager, nullptr);
    ASSERT_NE(BoidGameManager::mGameMap, nullptr);

    struct Expect {
        eng::Node* node;
        int z;
        int tag;
    };
    // The arena's pictures and edge frame carry no tag; the other children use their z-order as
    // their tag as well.
    constexpr int none = eng::kNodeTagInvalid;
    // Sorted as the engine draws them: by z, equal z in the order they were added.
    const std::vector<Expect> expected = {
        {BoidGameManager::m_gameMapManager->getOuterBGSprite(), 1, none},
        {BoidGameManager::m_gameMapBGManager, 1, none},
        {BoidGameManager::mGameMap->getMapSprite(), 2, none},
        {BoidGameManager::m_bonusItemManager, 30, 30},
        {BoidGameManager::m_kxTurretManager, 31, 31},
        {BoidGameManager::m_kxBossManager, 32, 32},
        {BoidGameManager::m_playerBulletManager, 43, 43},
        {BoidGameManager::m_playerMissileManager, 44, 44},
        {BoidGameManager::m_bombManager, 45, 45},
        {BoidGameManager::m_enemyBulletManager, 46, 46},
        {BoidGameManager::enemyMissilemanager, 47, 47},
        {BoidGameManager::m_pPlayer, 55, 55},
        {BoidGameManager::m_pEnemyManager, 57, 57},
        {BoidGameManager::m_eliteManager, 70, 70},
        {BoidGameManager::m_boidBossManager, 72, 72},
        {BoidGameManager::m_bossBulletManager, 74, 74},
        {BoidGameManager::m_specUnitManager, 75, 75},
        {BoidGameManager::enemyMissileManager2, 76, 76},
        {BoidGameManager::m_specWaveManager, 77, 77},
    };
    const auto& children = game->getChildren();
    // Checked before the loop, so that an extra or absent child stops the test instead of shifting
    // each later comparison or reading past the end.
    ASSERT_EQ(children.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(expected[i].node, nullptr);
        EXPECT_EQ(children[i], expected[i].node);
        EXPECT_EQ(children[i]->getZOrder(), expected[i].z);
        EXPECT_EQ(children[i]->getTag(), expected[i].tag);
    }

    // Both arena pictures sit on the window centre; the outer one is a little larger.
    const eng::Vec2 centre(kWidth * 0.5f, kHeight * 0.5f);
    EXPECT_EQ(BoidGameManager::mGameMap->getMapSprite()->getPosition(), centre);
    EXPECT_EQ(BoidGameManager::m_gameMapManager->getOuterBGSprite()->getPosition(), centre);
    EXPECT_FLOAT_EQ(BoidGameManager::m_gameMapManager->getOuterBGSprite()->getScale(), 1.05f);
    // No frame has run yet, so the camera has not moved the layer.
    EXPECT_EQ(game->getPosition(), eng::Vec2::ZERO);
}

// Relies on a failed load leaving a line in the log. Each line logged by then counts as a failure,
// so an unrelated message would fail this test too. The two frames let the first updates ask for
// their files as well.
TEST_F(GameScene, EveryPictureAndSoundItNamesExists) {
    startGame();
    testsupport::stepFrames(2);
    for (const std::string& line : testsupport::logLines()) ADD_FAILURE() << line;
}

// The score is clamped first and the next extra life is counted from the result: 1234 gives 1584,
// while -5 becomes 0 and gives 350.
TEST_F(GameScene, ShipComesFromTheGlobalsWithItsStartingScore) {
    // A starting score outside the score's own range (a damaged store) is held to it.
    const struct {
        int type, startScore, score;
    } cases[] = {
        {1, 1234, 1234},
        {2, 1234, 1234},
        {1, 2000000000, BoidPlayerSprite::kMaxScore},
        {2, -5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.startScore);
        // Called by hand so that each case gets a fresh engine, in addition to the calls the test
        // framework makes around the test. It must come before the two assignments below, because
        // it resets the same globals, and they must come before startGame(), which reads them.
        SetUp();
        g_sType = c.type;
        g_prev_topScore = c.startScore;
        startGame();
        BoidPlayerSprite* ship = BoidGameManager::m_pPlayer;
        ASSERT_NE(ship, nullptr);
        EXPECT_EQ(ship->m_type, c.type);
        EXPECT_EQ(ship->m_score, c.score);
        EXPECT_EQ(ship->m_addLifeScore, c.score + 350);
        ASSERT_NE(BoidGameManager::playSceneInfo, nullptr);
        EXPECT_EQ(BoidGameManager::playSceneInfo->currentWaveIndex, 0);
        TearDown();
    }
}

// The registry holds plain pointers that outlive the scene unless they are cleared. Code such as
// the fixture's gameLayer() tests them for null before use, so a stale one would be followed into
// freed memory.
TEST_F(GameScene, RegistryIsClearedWhenTheSceneGoes) {
    startGame();
    // Without this check the test would also pass if the registry had never been filled.
    ASSERT_NE(BoidGameManager::m_pPlayer, nullptr);
    eng::Director::instance().reset();
    EXPECT_EQ(BoidGameManager::m_Scene, nullptr);
    EXPECT_EQ(BoidGameManager::m_pPlayer, nullptr);
    EXPECT_EQ(BoidGameManager::playSceneInfo, nullptr);
    EXPECT_EQ(BoidGameManager::mGameMap, nullptr);
    EXPECT_EQ(BoidGameManager::mHudLayer, nullptr);
    EXPECT_EQ(BoidGameManager::m_pEnemyManager, nullptr);
}

TEST_F(GameScene, BattleMusicLoops) {
    startGame();
    // Searched for as a part of the name, so a folder in front of it does not matter.
    EXPECT_NE(testsupport::nullBackend().music().find("Music/kxjbg.mp3"), std::string::npos);
    EXPECT_TRUE(testsupport::nullBackend().musicLooped());
}

// Building the scene seeds the shared random generator from the clock. Equal times must therefore
// give equal draws, and a single millisecond must be enough to change them.
TEST_F(GameScene, FixedClockRepeatsTheRandomSequence) {
    auto firstDrawAfterBuild = [&](std::int64_t millis) {
        testsupport::resetEngine(kWidth, kHeight);
        // The clock has to be fixed before the scene is built, since the seed is taken during the
        // build.
        eng::clock::setFixedMillis(millis);
        startGame();
        // Drawn after the build, so the value depends on the seed and also on how many numbers the
        // build itself used. Both must repeat.
        const long draw = lrand48();
        eng::Director::instance().reset();
        return draw;
    };
    const long a = firstDrawAfterBuild(1700000000123);
    EXPECT_EQ(firstDrawAfterBuild(1700000000123), a);
    EXPECT_NE(firstDrawAfterBuild(1700000000124), a);
}

// The parameter is the window's width and height, in that order.
class InputLayerOnScreen : public GameSceneFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(InputLayerOnScreen, ControlsSitWhereTheScreenPutsThem) {
    const auto [w, h] = GetParam();
    // SetUp has already made an engine with the fixture's own size; this replaces it with the size
    // under test.
    testsupport::resetEngine(w, h);
    // Both flags are raised as if an earlier game had ended with its popups open. Building the
    // scene must lower them, or the new game could not open a popup.
    g_isPopupPauseLayer = true;
    g_isPopupQuitLayer = true;
    startGame();
    HudLayer* hud = BoidGameManager::mHudLayer;
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(g_isPopupPauseLayer);
    EXPECT_FALSE(g_isPopupQuitLayer);
    EXPECT_TRUE(hud->isKeypadEnabled());

    ASSERT_NE(hud->getPauseMenu(), nullptr);
    // The menu carries the offset from the top right corner and its item stays at the menu's
    // origin, so the button's position is the menu's own.
    EXPECT_EQ(hud->getPauseMenu()->getPosition(), eng::Vec2(w - 20.0f, h - 20.0f));
    EXPECT_EQ(hud->getPauseItem()->getPosition(), eng::Vec2::ZERO);
    // The button is scaled to a tenth of the window's height, for instance 32.4 units at 324. The
    // tolerance absorbs rounding in the scale.
    EXPECT_NEAR(hud->getPauseItem()->getContentSize().height * hud->getPauseItem()->getScaleY(), h / 10.0f, 1e-3);

    for (eng::JoystickControl* stick : {hud->getMoveJoystick(), hud->getAimJoystick()}) {
        ASSERT_NE(stick, nullptr);
        EXPECT_TRUE(stick->getAutoCenter());
        EXPECT_TRUE(stick->getHasDeadzone());
        EXPECT_FLOAT_EQ(stick->getDeadRadius(), 10.0f);
    }
    ASSERT_NE(hud->getMoveSkin(), nullptr);
    ASSERT_NE(hud->getAimSkin(), nullptr);
    EXPECT_EQ(hud->getMoveSkin()->getPosition(), eng::Vec2(70.0f, 74.0f));
    // The width is read from the skin itself, so the check follows the picture. With a width of
    // 100 in a window of 576, the stick's centre is at 576 - 50 - 20 = 506, which leaves 20 units
    // to the right edge.
    const float b = hud->getAimSkin()->getWidth();
    EXPECT_GT(b, 0.0f);
    EXPECT_EQ(hud->getAimSkin()->getPosition(), eng::Vec2(w - b * 0.5f - 20.0f, 74.0f));
    EXPECT_EQ(hud->getMoveSkin()->getJoystick(), hud->getMoveJoystick());
    EXPECT_EQ(hud->getAimSkin()->getJoystick(), hud->getAimJoystick());
}

// The sizes differ in shape as well as in scale, so a position tied to one window's width or
// height fails in another.
INSTANTIATE_TEST_SUITE_P(Screens, InputLayerOnScreen,
                         ::testing::Values(std::pair{576, 324}, std::pair{480, 320}, std::pair{1136, 640}));
