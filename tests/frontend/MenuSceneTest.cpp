// The main menu: its buttons and where they lead, the host's icons through the message bridge,
// the back key's single quit popup, the crossing ship, and what leaving the menu undoes.
#include "FrontendFixture.h"
#include "GGameMenuScene.h"
#include "GGameNewStartScene.h"
#include "GGameResumeScene.h"
#include "GInstructionScene.h"
#include "KXMenuMoveObjSprite.h"
#include "PopupFlags.h"
#include "PopupQuitLayer.h"
#include "host/MessageBridge.h"

// Drives the main menu as the player and the host would: by tapping its buttons, pressing back and
// calling through the message bridge. Set-up runs the menu scene and takes the layer from its
// static instance, which the tests use until they leave the menu. Taps act at once, while a new
// scene shows up as the incoming half of a transition after a frame. The animation tests step
// whole seconds at 60 frames each and compare positions.
class MenuSceneTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        runScene(GGameMenuScene::scene());
        m_menu = GGameMenuScene::getInstance();
    }
    // The index follows the order in which the buttons were created: 0 Resume, 1 New Start, 2
    // Instructions, 3 Message. An index past the end throws, and a child that is no menu item
    // gives null.
    eng::MenuItem* mainItem(std::size_t index) const {
        return dynamic_cast<eng::MenuItem*>(m_menu->getMainMenu()->getChildren().at(index));
    }
    GGameMenuScene* m_menu = nullptr;
};

TEST_F(MenuSceneTest, ButtonsLeadWhereTheySay) {
    struct Case {
        const char* name;
        std::size_t item;  // order of creation: Resume, New Start, Instructions, Message
        // Null means that the button leads nowhere and the menu has to stay. A null hostMethod
        // likewise means that the host must not be called.
        bool (*arrived)(eng::Scene*);
        const char* hostMethod;
    } cases[] = {
        {"resume", 0, [](eng::Scene* s) { return findNode<GGameResumeScene>(s) != nullptr; }, "showAds"},
        {"new start", 1, [](eng::Scene* s) { return findNode<GGameNewStartScene>(s) != nullptr; }, nullptr},
        {"instructions", 2, [](eng::Scene* s) { return findNode<GInstructionScene>(s) != nullptr; }, nullptr},
        {"message", 3, nullptr, "sendMSM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A tap can replace the menu, so each case builds a new one. This also sets the click
        // count back, which is why exactly one click is expected every time.
        SetUp();
        ASSERT_NE(m_menu, nullptr);
        // Drops whatever building the menu reported to the host, so the comparison below sees only
        // the calls caused by the tap.
        m_hostCalls.clear();
        tapNode(mainItem(c.item));
        EXPECT_EQ(clicks(), 1);
        if (c.hostMethod) {
            EXPECT_EQ(hostCalls(), std::vector<std::string>{c.hostMethod});
        } else {
            EXPECT_TRUE(hostCalls().empty());
        }
        testsupport::stepFrames(1);
        if (c.arrived) {
            EXPECT_TRUE(c.arrived(incomingScene()));
        } else {
            EXPECT_EQ(findNode<GGameMenuScene>(eng::Director::instance().getRunningScene()), m_menu);
        }
        // The test framework still runs its own tear-down after the last case, so tearing down
        // twice in a row has to work.
        TearDown();
    }
}

TEST_F(MenuSceneTest, LayoutCaptionsAndResumeTag) {
    ASSERT_NE(m_menu, nullptr);
    EXPECT_NE(findLabel(m_menu, "Zelvane"), nullptr);
    EXPECT_NE(findLabel(m_menu, "Resume"), nullptr);
    EXPECT_NE(findLabel(m_menu, "New Start"), nullptr);
    eng::Node* resume = m_menu->getMainMenu()->getChildByTag(GGameMenuScene::kTagResumeButton);
    ASSERT_NE(resume, nullptr);
    EXPECT_EQ(resume, mainItem(0));
    // Resume above New Start, Instructions right of it and Message left of it, on one row.
    EXPECT_GT(mainItem(0)->getPositionY(), mainItem(1)->getPositionY());
    EXPECT_GT(mainItem(2)->getPositionX(), mainItem(1)->getPositionX());
    EXPECT_LT(mainItem(3)->getPositionX(), mainItem(1)->getPositionX());
    EXPECT_FLOAT_EQ(mainItem(2)->getPositionY(), mainItem(1)->getPositionY());
    // Buttons are sy x 96 high.
    const eng::Sprite* front = nullptr;
    // Labels are passed over explicitly, so that one which also counts as a sprite is not taken
    // for the picture. If several sprites have z 0, the last one is used.
    for (eng::Node* child : m_menu->getChildren())
        if (child->getZOrder() == 0 && !dynamic_cast<eng::LabelTTF*>(child)) front = dynamic_cast<eng::Sprite*>(child);
    ASSERT_NE(front, nullptr);
    // The factor that stretches the front picture to the window's height. The buttons must follow
    // it, so their expected height is 96 times the same factor.
    const float sy = eng::Director::instance().getWinSize().height / front->getContentSize().height;
    EXPECT_NEAR(resume->getBoundingBox().size.height, sy * 96, 0.01);
    EXPECT_FALSE(g_isPopupQuitLayer);
}

TEST_F(MenuSceneTest, HostIconsComeThroughTheBridgeBesideResume) {
    ASSERT_NE(m_menu, nullptr);
    host::MessageBridge& bridge = host::MessageBridge::instance();
    EXPECT_TRUE(bridge.has("NDKAddBundleAppIcon"));
    EXPECT_TRUE(bridge.has("NDKAddRateBtn"));
    // The bridge returns true when a handler took the message. Once the menu is gone the same call
    // returns false.
    EXPECT_TRUE(bridge.call("NDKAddBundleAppIcon"));
    EXPECT_TRUE(bridge.call("NDKAddRateBtn"));
    // The icons appear in the order of the two calls: the bundle app icon first, to the right of
    // Resume, then the rate button to its left.
    const auto& icons = m_menu->getHostMenu()->getChildren();
    ASSERT_EQ(icons.size(), 2u);
    const eng::Node* resume = m_menu->getMainMenu()->getChildByTag(GGameMenuScene::kTagResumeButton);
    EXPECT_GT(icons[0]->getPositionX(), resume->getPositionX());
    EXPECT_LT(icons[1]->getPositionX(), resume->getPositionX());
    EXPECT_FLOAT_EQ(icons[0]->getPositionY(), resume->getPositionY());
    EXPECT_FLOAT_EQ(icons[0]->getScaleX(), m_menu->getButtonScale() * 0.396f);
    EXPECT_FLOAT_EQ(icons[1]->getScaleX(), m_menu->getButtonScale() * 0.72f);

    m_hostCalls.clear();
    tapNode(icons[0]);
    tapNode(icons[1]);
    // One exact list checks two things: each icon calls its own host method, and neither calls
    // more than that.
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"openAppUrl", "openLinkUrl"}));
}

TEST_F(MenuSceneTest, BackKeyOpensOneQuitPopupWithoutPausing) {
    ASSERT_NE(m_menu, nullptr);
    eng::KeyDispatcher::instance().dispatchBackClicked();
    // The second press comes before any frame has passed, so the menu must already know that a
    // popup is open.
    eng::KeyDispatcher::instance().dispatchBackClicked();
    EXPECT_EQ(findNodes<PopupQuitLayer>(m_menu).size(), 1u);
    EXPECT_TRUE(g_isPopupQuitLayer);
    EXPECT_FALSE(eng::Director::instance().isPaused());
    // The popup swallows touches: the menu's buttons below do not react.
    tapNode(mainItem(1));
    EXPECT_EQ(clicks(), 0);
    // After NO the back key opens it again.
    PopupQuitLayer* popup = findNode<PopupQuitLayer>(m_menu);
    tapNode(popup->getButtonMenu()->getChildByTag(PopupQuitLayer::kTagNo));
    // The flag falls as soon as NO is tapped, while the popup itself is looked for only after a
    // frame.
    EXPECT_FALSE(g_isPopupQuitLayer);
    testsupport::stepFrames(1);
    EXPECT_EQ(findNodes<PopupQuitLayer>(m_menu).size(), 0u);
    eng::KeyDispatcher::instance().dispatchBackClicked();
    EXPECT_EQ(findNodes<PopupQuitLayer>(m_menu).size(), 1u);
}

TEST_F(MenuSceneTest, MovingShipKeepsCrossing) {
    ASSERT_NE(m_menu, nullptr);
    KXMenuMoveObjSprite* obj = m_menu->getMovingShip();
    ASSERT_NE(obj, nullptr);
    eng::Sprite* ship = obj->getShip();
    EXPECT_EQ(ship->getParent(), m_menu);
    EXPECT_EQ(obj->getKind(), 4);
    EXPECT_EQ(obj->getFrameName(), "plane_eo084.png");
    EXPECT_FLOAT_EQ(ship->getScale(), 0.5f);
    // Indexed by the direction number, so direction 0 must be turned by 90 degrees and direction 3
    // not at all.
    const float headings[] = {90.0f, -90.0f, 180.0f, 0.0f};
    const eng::Size win = eng::Director::instance().getWinSize();
    for (int pass = 0; pass < 4; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_FLOAT_EQ(ship->getRotation(), headings[obj->getDirection()]);
        // Each pass starts outside the window, on the border of its direction.
        const eng::Vec2 p = ship->getPosition();
        // The comparisons are strict: a ship whose centre lies exactly on the window's edge would
        // not count as outside.
        const bool outside = p.x < 0 || p.x > win.width || p.y < 0 || p.y > win.height;
        EXPECT_TRUE(outside) << p.x << "," << p.y;
        const int kind = obj->getKind();
        // The first pass is fixed to kind 4 above, while later passes may bring any of these four.
        EXPECT_TRUE(kind == 1 || kind == 2 || kind == 4 || kind == 5);
        testsupport::stepFrames(30);
        // Moving, and leaving a trail of fading copies.
        EXPECT_NE(ship->getPosition(), p);
        EXPECT_GE(findNodes<eng::Sprite>(obj).size(), 1u);
        // A pass lasts 7.5 s, or 450 steps. With the 30 already taken this makes 451, one step
        // into the next pass, where the ship must be outside the window again.
        testsupport::stepFrames(int(7.5f * 60) - 30 + 1);
    }
}

TEST_F(MenuSceneTest, BackgroundDriftsInAFifteenSecondLoop) {
    ASSERT_NE(m_menu, nullptr);
    eng::Sprite* bg = m_menu->getDriftingBackground();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getZOrder(), -2);
    const eng::Vec2 start = bg->getPosition();
    // 150 steps are 2.5 s, by which time the picture has moved 2 left and 4 up. The next 750
    // complete the 15 s, and it must be back where it began.
    testsupport::stepFrames(150);
    EXPECT_NEAR(bg->getPositionX(), start.x - 2, 0.05);
    EXPECT_NEAR(bg->getPositionY(), start.y + 4, 0.05);
    testsupport::stepFrames(750);
    EXPECT_NEAR(bg->getPositionX(), start.x, 0.05);
    EXPECT_NEAR(bg->getPositionY(), start.y, 0.05);
}

TEST_F(MenuSceneTest, LeavingTheMenuDropsTheBridgeGroup) {
    ASSERT_NE(m_menu, nullptr);
    tapNode(mainItem(2));
    // Half a second, long enough for the transition to end and the menu to be destroyed. Its
    // static instance must then be null, and m_menu may no longer be used.
    testsupport::stepFrames(30);
    EXPECT_EQ(GGameMenuScene::getInstance(), nullptr);
    EXPECT_FALSE(host::MessageBridge::instance().has("NDKAddRateBtn"));
    // With the menu's handlers gone, a late message from the host must be turned down and not
    // reach a dead layer.
    EXPECT_FALSE(host::MessageBridge::instance().call("NDKAddBundleAppIcon"));
}
