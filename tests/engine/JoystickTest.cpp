// The joystick kit's contract: the skin sets the radius from its background's width and centres
// the control on itself; touches strictly inside the radius are claimed at priority 1 (so menus
// see touches first); dead zone, clamping to length 1 and auto-centre on release.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "joystick/JoystickControl.h"
#include "joystick/JoystickSkin.h"

using namespace enginetest;

namespace {

// Drives joysticks with raw touches sent through the touch dispatcher and reads back the resulting
// deflection. The fixture hangs a skin on a layer of the running scene, and the control becomes
// the skin's child, which is how tests get from a stick to its skin. The background is 128 wide,
// so the radius is 64 and an expected velocity is the touch's offset from the centre divided by
// 64, cut to length 1. Touch ids tell fingers apart, and a stick keeps to the id it claimed. The
// sprites are plain opaque images, because the tests depend on their size and not on their
// picture.
eng::Sprite* blankSprite(int w, int h) {
    eng::ImageData image;
    image.width = w;
    image.height = h;
    image.rgba.assign(std::size_t(w) * std::size_t(h) * 4, 255);
    return eng::Sprite::createWithTexture(eng::Texture2D::createWithImage(image));
}

class JoystickTest : public EngineTest {
protected:
    void SetUp() override {
        // Must come first: it resets the engine and creates the scene that the layer is added to.
        EngineTest::SetUp();
        hud = eng::Layer::create();
        scene->addChild(hud);
        stick = makeStick(eng::Vec2(70, 74));
    }
    eng::JoystickControl* makeStick(eng::Vec2 at) {
        // The empty rectangle gives no usable size; the radius comes from the skin's background.
        eng::JoystickControl* control = eng::JoystickControl::create(eng::Rect());
        control->setAutoCenter(true);
        control->setHasDeadzone(true);
        // In the same units as the touch offset, so with a radius of 64 a deflection below about
        // 0.16 counts as none.
        control->setDeadRadius(10);
        eng::JoystickSkin* skin = eng::JoystickSkin::create();
        skin->setBackgroundSprite(blankSprite(128, 128));
        skin->setThumbSprite(blankSprite(68, 68));
        skin->setPosition(at);
        skin->setJoystick(control);
        hud->addChild(skin);
        // The caller gets a borrowed pointer: the control lives in the skin, and the skin in the
        // layer.
        return control;
    }
    static eng::TouchDispatcher& td() { return eng::TouchDispatcher::instance(); }

    // Neither pointer is owned here; both objects belong to the scene tree.
    eng::Layer* hud = nullptr;
    eng::JoystickControl* stick = nullptr;
};

TEST_F(JoystickTest, SkinGivesTheRadiusAndCentre) {
    auto* skin = static_cast<eng::JoystickSkin*>(stick->getParent());
    EXPECT_FLOAT_EQ(skin->getWidth(), 128);
    EXPECT_FLOAT_EQ(stick->getJoystickRadius(), 64);
    // The control's own origin is the middle of the stick, so it must land exactly where the skin
    // was placed.
    eng::Vec2 centre = stick->convertToWorldSpace(eng::Vec2());
    EXPECT_EQ(centre, eng::Vec2(70, 74));
}

TEST_F(JoystickTest, DeflectionDeadZoneClampAndRelease) {
    td().touchBegan(1, eng::Vec2(70 + 6, 74 + 6));  // 8.5 from the centre: inside the dead radius
    // The touch is claimed even though it gives no deflection, which is why the moves below still
    // steer the stick.
    EXPECT_EQ(stick->getVelocity(), eng::Vec2(0, 0));
    // 32 / 64 = 0.5: the dead radius is a threshold only. Stretching the rest of the range would
    // give (32 - 10) / (64 - 10), about 0.41.
    td().touchMoved(1, eng::Vec2(70 + 32, 74));
    EXPECT_NEAR(stick->getVelocity().x, 0.5f, 1e-5);
    EXPECT_NEAR(stick->getVelocity().y, 0.0f, 1e-5);
    td().touchMoved(1, eng::Vec2(70 + 200, 74 + 100));  // far outside: length 1 towards the touch
    eng::Vec2 v = stick->getVelocity();
    EXPECT_NEAR(v.length(), 1.0f, 1e-5);
    EXPECT_NEAR(v.x, 2.0f / std::sqrt(5.0f), 1e-5);
    EXPECT_NEAR(v.y, 1.0f / std::sqrt(5.0f), 1e-5);
    // The stick position is clamped to the radius as well, from a length of about 224 to 64, with
    // its direction kept.
    EXPECT_NEAR(stick->getStickPosition().length(), 64.0f, 1e-3);
    td().touchEnded(1, eng::Vec2(70 + 200, 74 + 100));
    EXPECT_EQ(stick->getVelocity(), eng::Vec2(0, 0));
    EXPECT_FALSE(stick->isTracking());
}

TEST_F(JoystickTest, ClaimsOnlyTouchesBeginningStrictlyInsideTheRadius) {
    std::vector<std::string> log;
    // Priority 10 comes after the stick's 1, so this probe hears only the touches that the stick
    // lets through.
    hud->addChild(TouchProbe::create(&log, "game", 10, false));
    td().touchBegan(1, eng::Vec2(70 + 64, 74));  // on the circle
    EXPECT_FALSE(stick->isTracking());
    td().touchEnded(1, eng::Vec2(70 + 64, 74));
    td().touchBegan(2, eng::Vec2(70 + 63.9f, 74));
    EXPECT_TRUE(stick->isTracking());
    td().touchEnded(2, eng::Vec2(70, 74));
    EXPECT_EQ(log, (std::vector<std::string>{"game:began", "game:ended"}));  // the claimed touch was swallowed
}

TEST_F(JoystickTest, MenusSeeTouchesFirstAndHiddenSticksClaimNothing) {
    bool paused = false;
    eng::MenuItem* button = eng::MenuItem::create([&paused](eng::Ref*) { paused = true; });
    button->setContentSize(eng::Size(40, 40));
    eng::Menu* menu = eng::Menu::create(button);
    menu->setPosition(70, 74);  // right over the stick
    hud->addChild(menu);
    // Only 5 from the stick's centre, so the stick would claim this touch if the menu had not
    // taken it first.
    td().touchBegan(1, eng::Vec2(75, 74));
    EXPECT_FALSE(stick->isTracking());
    td().touchEnded(1, eng::Vec2(75, 74));
    EXPECT_TRUE(paused);
    EXPECT_EQ(eng::JoystickControl::kTouchPriority, 1);

    // With the menu gone, only the hidden state can explain why the next touch is not claimed.
    menu->removeFromParent();
    // The skin is hidden, not the control itself: an invisible parent is enough to stop claims.
    stick->getParent()->setVisible(false);
    td().touchBegan(2, eng::Vec2(75, 74));
    EXPECT_FALSE(stick->isTracking());
    td().touchEnded(2, eng::Vec2(75, 74));
}

TEST_F(JoystickTest, TwoSticksFollowTwoFingersAndTheThumbFollowsItsStick) {
    eng::JoystickControl* aim = makeStick(eng::Vec2(500, 74));
    td().touchBegan(1, eng::Vec2(70, 74 + 40));
    td().touchBegan(2, eng::Vec2(500 - 40, 74));
    EXPECT_NEAR(stick->getVelocity().y, 40.0f / 64.0f, 1e-5);
    EXPECT_NEAR(aim->getVelocity().x, -40.0f / 64.0f, 1e-5);
    // Velocities are right as soon as the touch arrives; the thumb's place is checked after a
    // step.
    testsupport::stepFrames(1);
    auto* skin = static_cast<eng::JoystickSkin*>(stick->getParent());
    // The thumb is placed relative to the skin, so 40 above the centre is (0, 40) and not a point
    // on screen.
    EXPECT_EQ(skin->getThumbSprite()->getPosition(), eng::Vec2(0, 40));
    // The release is far from the aim stick, yet it lets go, because the id decides and not the
    // place. The first finger's stick keeps its deflection.
    td().touchEnded(2, eng::Vec2(0, 0));
    EXPECT_EQ(aim->getVelocity(), eng::Vec2(0, 0));
    EXPECT_NEAR(stick->getVelocity().y, 40.0f / 64.0f, 1e-5);
}

TEST_F(JoystickTest, ExternalDeflectionGivesWayToATouch) {
    // Given in units of the radius and cut to length 1: (3, 4) has length 5 and becomes (0.6,
    // 0.8).
    stick->setExternalDeflection(eng::Vec2(3, 4));
    EXPECT_NEAR(stick->getVelocity().x, 0.6f, 1e-5);
    EXPECT_NEAR(stick->getVelocity().y, 0.8f, 1e-5);
    stick->setExternalDeflection(eng::Vec2(0.1f, 0));  // 6.4 units: in the dead zone
    EXPECT_EQ(stick->getVelocity(), eng::Vec2(0, 0));
    td().touchBegan(1, eng::Vec2(70 - 32, 74));
    // Ignored while a finger holds the stick: the velocity stays at the touch's -32 / 64.
    stick->setExternalDeflection(eng::Vec2(1, 0));
    EXPECT_NEAR(stick->getVelocity().x, -0.5f, 1e-5);
    td().touchEnded(1, eng::Vec2(70 - 32, 74));
    // Cleared after the release, so that neither a finger nor an outside source deflects the stick
    // when it is read.
    stick->clearExternalDeflection();
    EXPECT_EQ(stick->getVelocity(), eng::Vec2(0, 0));
}

// Taken out of the scene while held, the stick never hears that touch end: it must let go then,
// or it would stay deflected and refuse every touch once back.
TEST_F(JoystickTest, LeavingTheSceneWhileHeldLetsGo) {
    auto* skin = static_cast<eng::JoystickSkin*>(stick->getParent());
    // Removal drops the layer's reference; without this one the skin and its stick could be
    // destroyed before they are added back.
    skin->retain();
    td().touchBegan(1, eng::Vec2(70 + 32, 74));
    ASSERT_TRUE(stick->isTracking());
    // No cleanup is asked for, since the skin returns; letting go must come from leaving the scene
    // alone.
    skin->removeFromParentAndCleanup(false);
    td().touchEnded(1, eng::Vec2(70 + 32, 74));
    EXPECT_FALSE(stick->isTracking());
    EXPECT_EQ(stick->getVelocity(), eng::Vec2(0, 0));
    hud->addChild(skin);
    // Safe to give up only now that the layer holds the skin again.
    skin->release();
    // A new finger 32 below the centre must be claimed and give -0.5, with nothing left over from
    // the first.
    td().touchBegan(2, eng::Vec2(70, 74 - 32));
    EXPECT_TRUE(stick->isTracking());
    EXPECT_NEAR(stick->getVelocity().y, -0.5f, 1e-5);
    td().touchEnded(2, eng::Vec2(70, 74 - 32));
}

}  // namespace
