// The instructions scene: the layout factor, the picture's scale, the back button and the
// back key that does nothing here.
#include "FrontendFixture.h"
#include "GGameMenuScene.h"
#include "GInstructionScene.h"

class InstructionSceneTest : public FrontendTest {};

TEST_F(InstructionSceneTest, LayoutFactorFollowsTheWindow) {
    struct Case {
        float w, h, g;
    } cases[] = {
        {576, 324, 0.7f}, {480, 320, 0.7f}, {320, 480, 320.0f / 480.0f * 0.7f}, {500, 300, 300.0f / 320.0f * 0.7f},
        {1280, 720, 0.7f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(GInstructionScene::layoutFactor(c.w, c.h), c.g) << c.w << "x" << c.h;
}

TEST_F(InstructionSceneTest, PictureBackButtonAndVersion) {
    runScene(GInstructionScene::scene());
    auto* layer = findNode<GInstructionScene>(eng::Director::instance().getRunningScene());
    ASSERT_NE(layer, nullptr);
    eng::Sprite* picture = nullptr;
    for (eng::Node* child : layer->getChildren())
        if (child->getZOrder() == 2) picture = dynamic_cast<eng::Sprite*>(child);
    ASSERT_NE(picture, nullptr);
    EXPECT_NEAR(picture->getScale(), 0.56f, 1e-6);

    eng::LabelTTF* version = findLabel(layer, "V1.1.5g");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->getFontName(), "Helvetica");
    EXPECT_EQ(version->getPosition(), eng::Vec2(49, 15));
    EXPECT_EQ(version->getContentSize(), eng::Size(88, 20));
    // The grid picture is opaque and fills the window: the version must be drawn after it.
    EXPECT_EQ(layer->getChildren().back(), version);

    // The back key does nothing here.
    eng::KeyDispatcher::instance().dispatchBackClicked();
    testsupport::stepFrames(1);
    EXPECT_EQ(findNode<GInstructionScene>(eng::Director::instance().getRunningScene()), layer);

    // The back button returns to the menu without a click.
    eng::Menu* menu = findNode<eng::Menu>(layer);
    ASSERT_NE(menu, nullptr);
    tapNode(menu->getChildren().front());
    testsupport::stepFrames(1);
    EXPECT_TRUE(dynamic_cast<eng::TransitionSlideInL*>(eng::Director::instance().getRunningScene()));
    EXPECT_NE(findNode<GGameMenuScene>(incomingScene()), nullptr);
    EXPECT_EQ(clicks(), 0);
}
