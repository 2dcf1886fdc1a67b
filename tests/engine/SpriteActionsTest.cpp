// Engine pieces that act on sprites: frame animation (ends on its last frame unless asked to
// restore) and picture menu items (swap pictures, hit area follows the item's scale).
#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace enginetest;
using testsupport::stepFrames;

namespace {

// Exercises frame animation and picture menu items on real sprites in a running scene. Set-up cuts
// one opaque 96 x 32 texture into three 32 x 32 frames, so a test can tell by pointer which
// picture a sprite shows. The animation test moves time on with stepFrames and looks at the sprite
// between steps, while the menu test sends touches straight to the dispatcher and needs no frames.
class SpriteActionsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::ImageData image;
        image.width = 96;
        image.height = 32;
        image.rgba.assign(96 * 32 * 4, 255);
        texture = eng::Texture2D::createWithImage(image);
        ASSERT_NE(texture, nullptr);
        for (int i = 0; i < 3; ++i) {
            frames.push_back(eng::SpriteFrame::create(texture, eng::Rect(32.0f * float(i), 0, 32, 32)));
            held.emplace_back(frames.back());  // kept across frame drains
        }
    }
    // The references to the frames go first, while the engine is still up, and only then does the
    // base class take it down.
    void TearDown() override {
        held.clear();
        EngineTest::TearDown();
    }
    eng::Texture2D* texture = nullptr;
    std::vector<eng::SpriteFrame*> frames;
    std::vector<eng::RefPtr<eng::SpriteFrame>> held;
};

TEST_F(SpriteActionsTest, AnimateShowsEachFrameInTurnAndEndsOnTheLast) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(frames[0]);
    scene->addChild(sprite);
    eng::Animation* anim = eng::Animation::createWithSpriteFrames({frames[1], frames[2]}, 0.1f);
    bool done = false;
    sprite->runAction(eng::Sequence::create(eng::Animate::create(anim), eng::CallFunc::create([&done] { done = true; })));
    stepFrames(1);
    EXPECT_EQ(sprite->getSpriteFrame(), frames[1]);
    // At 60 steps a second each 0.1 s frame lasts 6 steps. Seven steps in all are about 0.117 s,
    // inside the second frame, and the next five complete the 0.2 s, so the callback has run by
    // then.
    stepFrames(6);
    EXPECT_EQ(sprite->getSpriteFrame(), frames[2]);
    stepFrames(5);
    EXPECT_TRUE(done);
    EXPECT_EQ(sprite->getSpriteFrame(), frames[2]);

    eng::Animation* restoring = eng::Animation::createWithSpriteFrames({frames[1], frames[2]}, 0.1f);
    restoring->setRestoreOriginalFrame(true);
    // Puts a different picture back before the restoring run. The sprite still shows frames[2],
    // which is also the animation's last frame, so without this a restore could not be told from a
    // plain ending.
    sprite->setSpriteFrame(frames[0]);
    sprite->runAction(eng::Repeat::create(eng::Animate::create(restoring), 2));
    // One pass takes 12 steps, so step 18 falls in the second half of the second pass. Step 24
    // ends both passes and brings frames[0] back.
    stepFrames(18);
    EXPECT_EQ(sprite->getSpriteFrame(), frames[2]);
    stepFrames(6);
    EXPECT_EQ(sprite->getSpriteFrame(), frames[0]);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(SpriteActionsTest, PictureItemSwapsPicturesAndItsHitAreaFollowsItsScale) {
    eng::Sprite* normal = eng::Sprite::createWithSpriteFrame(frames[0]);
    eng::Sprite* pressed = eng::Sprite::createWithSpriteFrame(frames[1]);
    int presses = 0;
    eng::MenuItemSprite* item = eng::MenuItemSprite::create(normal, pressed, [&presses](eng::Ref*) { ++presses; });
    EXPECT_EQ(item->getContentSize(), eng::Size(32, 32));
    item->setScale(0.5f);  // shown 16 x 16 around the menu's origin
    eng::Menu* menu = eng::Menu::create(item);
    menu->setPosition(100, 100);
    scene->addChild(menu);
    auto& td = eng::TouchDispatcher::instance();

    // The half-size item covers 92 to 108 on both axes, so 107 hits. At full size it would cover
    // 84 to 116, which is why 112 is the telling miss below.
    td.touchBegan(1, eng::Vec2(107, 107));
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(pressed->isVisible());
    td.touchEnded(1, eng::Vec2(107, 107));
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());
    td.touchBegan(2, eng::Vec2(112, 100));  // inside the unscaled picture, outside the shown one
    td.touchEnded(2, eng::Vec2(112, 100));
    EXPECT_EQ(presses, 1);

    item->setOpacity(150);
    EXPECT_EQ(item->getOpacity(), 150);
}

}  // namespace
