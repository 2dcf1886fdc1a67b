// The frame loop's two duties and the input layer's popups: the camera follows the ship inside
// its band and freezes outside it, stick input reaches the ship only while it is alive, and the
// pause button and back key open at most one popup over the paused game.
#include "GameSceneFixture.h"
#include "HudLayer.h"
#include "KXGameMap.h"
#include "PopupFlags.h"
#include "PopupPauseSceneLayer.h"
#include "PopupQuitPlayLayer.h"
#include "joystick/JoystickControl.h"

namespace {

template <class T>
int childrenOfType(const eng::Node* parent) {
    int n = 0;
    for (eng::Node* c : parent->getChildren()) n += dynamic_cast<T*>(c) != nullptr;
    return n;
}

}  // namespace

using Camera = GameSceneFixture;

TEST_F(Camera, FollowsInsideTheBandAndFreezesOutsideIt) {
    startGame();
    BoidGameManager* game = gameLayer();
    BoidPlayerSprite* ship = BoidGameManager::m_pPlayer;
    KXGameMap* map = BoidGameManager::mGameMap;
    ASSERT_TRUE(game && ship && map);

    const float W = kWidth, H = kHeight;
    // Strict band edges: the view may reach 100 units past each walkable edge.
    const float right = map->getWalkableRight() - W * 0.5f + 100.0f;
    const float left = map->getWalkableLeft() + W * 0.5f - 100.0f;
    const float top = map->getWalkableTop() - H * 0.5f + 100.0f;
    const float bottom = map->getWalkableBottom() + H * 0.5f - 100.0f;

    struct Step {
        float px, py;  // ship position
        float x, y;    // game layer position afterwards
    };
    const Step steps[] = {
        {W * 0.5f, H * 0.5f, 0.0f, 0.0f},
        {right - 1.0f, H * 0.5f + 50.0f, W * 0.5f - (right - 1.0f), -50.0f},
        {right, H * 0.5f + 60.0f, W * 0.5f - (right - 1.0f), -60.0f},  // x frozen, y follows
        {right + 40.0f, top, W * 0.5f - (right - 1.0f), -60.0f},       // both frozen
        {left + 1.0f, top - 1.0f, W * 0.5f - (left + 1.0f), H * 0.5f - (top - 1.0f)},
        {left, bottom, W * 0.5f - (left + 1.0f), H * 0.5f - (top - 1.0f)},  // both frozen
        {W * 0.5f, bottom + 1.0f, 0.0f, H * 0.5f - (bottom + 1.0f)},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "ship at " << s.px << ", " << s.py);
        ship->m_sprite->setPosition(s.px, s.py);
        game->viewpointUpdate();
        EXPECT_FLOAT_EQ(game->getPositionX(), s.x);
        EXPECT_FLOAT_EQ(game->getPositionY(), s.y);
    }
}

TEST_F(Camera, StickMovesTheShipOnlyWhileItIsAlive) {
    startGame();
    BoidPlayerSprite* ship = BoidGameManager::m_pPlayer;
    eng::JoystickControl* stick = BoidGameManager::mHudLayer->getMoveJoystick();
    ASSERT_TRUE(ship && stick);
    stick->setExternalDeflection({1.0f, 0.0f});

    float x = ship->getPositionX();
    testsupport::stepFrames(1);
    EXPECT_FLOAT_EQ(ship->getPositionX(), x + 5.0f);

    ship->m_isDead = true;
    x = ship->getPositionX();
    testsupport::stepFrames(3);
    EXPECT_FLOAT_EQ(ship->getPositionX(), x);

    ship->m_isDead = false;
    testsupport::stepFrames(1);
    EXPECT_FLOAT_EQ(ship->getPositionX(), x + 5.0f);
    // The camera runs before the move in each frame, so it centres the position before the move.
    EXPECT_FLOAT_EQ(gameLayer()->getPositionX(), kWidth * 0.5f - x);
}

using InputLayer = GameSceneFixture;

TEST_F(InputLayer, PauseButtonOpensOnePausePopupOverThePausedGame) {
    startGame();
    testsupport::stepFrames(1);
    HudLayer* hud = BoidGameManager::mHudLayer;

    // A tap on the button, where the player sees it.
    eng::TouchDispatcher::instance().touchBegan(1, {kWidth - 20.0f, kHeight - 20.0f});
    eng::TouchDispatcher::instance().touchEnded(1, {kWidth - 20.0f, kHeight - 20.0f});
    EXPECT_TRUE(g_isPopupPauseLayer);
    EXPECT_TRUE(eng::Director::instance().isPaused());
    EXPECT_TRUE(testsupport::nullBackend().musicPaused());
    EXPECT_TRUE(testsupport::nullBackend().effectsPaused());
    eng::Node* popup = hud->getChildByTag(HudLayer::kTagPausePopup);
    ASSERT_NE(dynamic_cast<PopupPauseSceneLayer*>(popup), nullptr);
    EXPECT_EQ(popup->getZOrder(), 9999);

    // The pause key and the back key do nothing while it is open.
    hud->menuPauseCallback(nullptr);
    eng::KeyDispatcher::instance().dispatchBackClicked();
    EXPECT_EQ(childrenOfType<PopupPauseSceneLayer>(hud), 1);
    EXPECT_EQ(childrenOfType<PopupQuitPlayLayer>(hud), 0);
    EXPECT_FALSE(g_isPopupQuitLayer);
}

TEST_F(InputLayer, BackKeyOpensOneQuitPopup) {
    startGame();
    testsupport::stepFrames(1);
    HudLayer* hud = BoidGameManager::mHudLayer;

    eng::KeyDispatcher::instance().dispatchBackClicked();
    EXPECT_TRUE(g_isPopupQuitLayer);
    EXPECT_TRUE(eng::Director::instance().isPaused());
    EXPECT_TRUE(testsupport::nullBackend().musicPaused());
    ASSERT_EQ(childrenOfType<PopupQuitPlayLayer>(hud), 1);
    for (eng::Node* c : hud->getChildren())
        if (dynamic_cast<PopupQuitPlayLayer*>(c)) {
            EXPECT_EQ(c->getZOrder(), 99);
            EXPECT_EQ(c->getTag(), eng::kNodeTagInvalid);
        }

    hud->keyBackClicked();
    EXPECT_EQ(childrenOfType<PopupQuitPlayLayer>(hud), 1);
}
