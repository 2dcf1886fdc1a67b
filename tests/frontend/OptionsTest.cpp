// The options: every option through the settings store and back, junk read as the default one
// option at a time, bindings that swap instead of doubling up, and the options screen: opened by
// the gear and by F1 over a menu, each button applied and stored at once, keys bound through the
// host's key capture, closed by the back key.
#include <functional>

#include "FrontendFixture.h"
#include "GGameMenuScene.h"
#include "GOptionsLayer.h"
#include "GShipSelectLayer.h"
#include "PopupQuitLayer.h"
#include "VQGameOptions.h"
#include "VQOptionsHost.h"

namespace {

eng::SettingsStore& store() { return eng::SettingsStore::instance(); }

// Options unlike the defaults in every field.
VQGameOptions unusual() {
    VQGameOptions o;
    // Each number has to be one that load() accepts, or the round trip would test the fallback
    // instead. 30 and 0 are whole tens for the volumes and 45 is a valid dead zone, whereas 55 and
    // 12 are used further down as junk.
    o.musicVolume = 30;
    o.effectsVolume = 0;
    o.fullscreen = true;
    o.integerScale = true;
    o.screenShake = false;
    o.reducedFlashing = true;
    o.deadZone = 45;
    // One key per action in the order of VQBinding, so the ninth entry, Left Shift, is read back
    // as the Skill key. All eleven differ on purpose: a key shared by two actions would make
    // load() drop the whole list.
    o.keys = {"I", "K", "J", "L", "Up", "Down", "Left", "Right", "Left Shift", "E", "Escape"};
    return o;
}

// The options and the host pointer are static state that outlives a test, so the fixture puts both
// back after each one.
class OptionsTest : public FrontendTest {
protected:
    // The host goes first because OptionsScreenTest registers the address of its own member, and
    // that object is destroyed soon after TearDown. Applying the defaults then resets current(),
    // the store and the audio levels together, so that a test such as the one expecting "100 %" at
    // the start doesn't see the values of the one before.
    void TearDown() override {
        VQOptionsHost::set(nullptr);
        VQGameOptions::apply(VQGameOptions());
        FrontendTest::TearDown();
    }
};

TEST_F(OptionsTest, EveryOptionRoundTripsTheStoreAndLeavesTheProgressAlone) {
    // The saved wave lives in the same store as the options; it is read back below to catch an
    // apply() that clears or overwrites more than its own keys.
    store().setStringForKey(GShipSelectLayer::kLastWaveKey, "12");
    const VQGameOptions saved = unusual();
    VQGameOptions::apply(saved);
    // load() reads the store while current() is the copy in memory. Comparing both finds a field
    // that apply() takes over but forgets to write.
    EXPECT_EQ(VQGameOptions::load(), saved);
    EXPECT_EQ(VQGameOptions::current(), saved);
    EXPECT_EQ(store().getStringForKey(VQGameOptions::kDeadZoneKey), "45");
    EXPECT_EQ(store().getStringForKey(VQGameOptions::bindingKey(VQBinding::Skill)), "Left Shift");
    EXPECT_EQ(store().getStringForKey(GShipSelectLayer::kLastWaveKey), "12");
    // The levels reach the audio at once.
    EXPECT_FLOAT_EQ(eng::AudioEngine::instance().getMusicLevel(), 0.3f);
    EXPECT_FLOAT_EQ(eng::AudioEngine::instance().getEffectsLevel(), 0.0f);
    // An unbound optional key stays unbound, not back to a default.
    VQGameOptions unbound;
    unbound.bind(VQBinding::Pause, "");
    VQGameOptions::apply(unbound);
    // Empty text is a valid value for this binding, unlike the music volume, where the next test
    // counts it as junk.
    EXPECT_EQ(VQGameOptions::load().key(VQBinding::Pause), "");
}

TEST_F(OptionsTest, AJunkValueFallsBackToItsDefaultAlone) {
    // One stored key, the bad text put there, and a check that the option it belongs to came back
    // as the default.
    struct Case {
        std::string key, junk;
        std::function<bool(const VQGameOptions&)> isDefault;
    };
    const VQGameOptions d;
    auto music = [d](const VQGameOptions& o) { return o.musicVolume == d.musicVolume; };
    auto deadZone = [d](const VQGameOptions& o) { return o.deadZone == d.deadZone; };
    auto shake = [d](const VQGameOptions& o) { return o.screenShake == d.screenShake; };
    // The whole list is compared, since a clash between two actions resets every binding and not
    // just the one that was changed.
    auto keys = [d](const VQGameOptions& o) { return o.keys == d.keys; };
    auto skill = [d](const VQGameOptions& o) { return o.key(VQBinding::Skill) == d.key(VQBinding::Skill); };
    // The music cases cover a word, values just outside 0 to 100, 55 between two steps of ten, a
    // leading blank, an exponent, empty text and too many digits. A tab inside a key name or a
    // name of 40 characters costs only that one binding its value.
    const Case cases[] = {
        {VQGameOptions::kMusicKey, "loud", music},  {VQGameOptions::kMusicKey, "-10", music},
        {VQGameOptions::kMusicKey, "110", music},   {VQGameOptions::kMusicKey, "55", music},
        {VQGameOptions::kMusicKey, " 50", music},   {VQGameOptions::kMusicKey, "1e2", music},
        {VQGameOptions::kMusicKey, "", music},      {VQGameOptions::kMusicKey, "0050000", music},
        {VQGameOptions::kDeadZoneKey, "0", deadZone}, {VQGameOptions::kDeadZoneKey, "55", deadZone},
        {VQGameOptions::kDeadZoneKey, "12", deadZone}, {VQGameOptions::kScreenShakeKey, "yes", shake},
        {VQGameOptions::kScreenShakeKey, "2", shake}, // A key two actions would share: all the bindings fall back together.
        {VQGameOptions::bindingKey(VQBinding::MoveUp), "K", keys},
        {VQGameOptions::bindingKey(VQBinding::Skill), "Sp\tace", skill},
        {VQGameOptions::bindingKey(VQBinding::Skill), std::string(40, 'x'), skill},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " = '" + c.junk + "'");
        // Starting from values unlike the defaults makes a fallback visible, and rewrites whatever
        // the last round spoiled. The MoveUp case needs it too: "K" clashes only because unusual()
        // gives it to MoveDown, whose default is "S".
        VQGameOptions::apply(unusual());
        // Written straight to the store, past apply(), as a damaged settings file would deliver
        // it.
        store().setStringForKey(c.key, c.junk);
        const VQGameOptions o = VQGameOptions::load();
        EXPECT_TRUE(c.isDefault(o));
        // Everything else stays as stored.
        VQGameOptions expected = unusual();
        // Builds the expected result by resetting only the option whose key was spoiled. For " 50"
        // as music, musicVolume goes from 30 to its default while the dead zone stays 45 and the
        // keys stay as in unusual().
        if (c.key == VQGameOptions::kMusicKey) expected.musicVolume = d.musicVolume;
        if (c.key == VQGameOptions::kDeadZoneKey) expected.deadZone = d.deadZone;
        if (c.key == VQGameOptions::kScreenShakeKey) expected.screenShake = d.screenShake;
        if (c.key == VQGameOptions::bindingKey(VQBinding::MoveUp)) expected.keys = d.keys;
        // bind() swaps when the key is taken, but no action in unusual() uses Space, so only Skill
        // changes here.
        if (c.key == VQGameOptions::bindingKey(VQBinding::Skill)) expected.bind(VQBinding::Skill, d.key(VQBinding::Skill));
        EXPECT_EQ(o, expected);
    }
}

TEST_F(OptionsTest, BindingAKeyInUseSwapsTheTwoActions) {
    VQGameOptions o;
    // MoveUp starts on W and MoveDown on S. MoveUp takes S and hands its old W to MoveDown, so no
    // key ends up with two actions and neither action is left without one.
    o.bind(VQBinding::MoveUp, "S");
    EXPECT_EQ(o.key(VQBinding::MoveUp), "S");
    EXPECT_EQ(o.key(VQBinding::MoveDown), "W");
    // An unbound aim key taking the skill's key leaves the skill unbound, not doubled.
    o.bind(VQBinding::AimUp, "Space");
    EXPECT_EQ(o.key(VQBinding::AimUp), "Space");
    // The same swap as above: AimUp had the empty key, and Skill receives it in exchange for
    // Space.
    EXPECT_EQ(o.key(VQBinding::Skill), "");
    o.resetBindings();
    EXPECT_EQ(o.keys, VQGameOptions().keys);
}

// A host that records captures and answers them when told.
class FakeHost : public VQOptionsHost {
public:
    void optionsChanged() override { ++changes; }
    void captureKey(std::function<void(const std::string&)> done) override { pending = std::move(done); }
    void cancelCapture() override { pending = nullptr; }
    bool isFullscreen() const override { return fullscreen; }
    bool hasIntegerScale() const override { return integerScale; }
    std::string controlsText() const override { return "keys\npad"; }
    void answer(const std::string& key) {
        auto done = std::exchange(pending, nullptr);
        ASSERT_TRUE(done);
        done(key);
    }
    int changes = 0;
    bool fullscreen = false;
    bool integerScale = true;
    std::function<void(const std::string&)> pending;
};

class OptionsScreenTest : public OptionsTest {
protected:
    // The host is registered before the menu runs, so it is there for any screen opened later;
    // OptionsTest::TearDown removes it.
    void SetUp() override {
        OptionsTest::SetUp();
        VQOptionsHost::set(&host);
        runScene(GGameMenuScene::scene());
    }
    GOptionsLayer* open() {
        eng::Menu* gearMenu = GGameMenuScene::getInstance()->getOptionsMenu();
        // EXPECT with a plain return, because the ASSERT macros return without a value and can't
        // be used in a function that returns a pointer.
        EXPECT_NE(gearMenu, nullptr);
        if (!gearMenu) return nullptr;
        tapNode(gearMenu->getChildren().front());
        testsupport::stepFrames(1);
        return findNode<GOptionsLayer>(eng::Director::instance().getRunningScene());
    }
    // Looks the button up by tag at every press, so tests needn't hold button pointers across
    // changes of the page. A failed ASSERT leaves only this helper, and the test carries on.
    void press(GOptionsLayer* screen, int tag) {
        eng::MenuItem* b = screen->button(tag);
        ASSERT_NE(b, nullptr) << tag;
        tapNode(b);
    }
    FakeHost host;
};

TEST_F(OptionsScreenTest, ButtonsApplyAndStoreAtOnce) {
    GOptionsLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->valueText(GOptionsLayer::kTagMusicDown), "100 %");
    // The rows run in order on one screen and build on each other: music goes 100, 90, 100 and
    // stays at 100, and the dead zone goes from its default 20 to 25 and back. Reordering them
    // changes the expected texts.
    struct Case {
        int tag;
        const char* key;
        const char* stored;
    } cases[] = {
        {GOptionsLayer::kTagMusicDown, VQGameOptions::kMusicKey, "90"},
        {GOptionsLayer::kTagMusicUp, VQGameOptions::kMusicKey, "100"},
        {GOptionsLayer::kTagMusicUp, VQGameOptions::kMusicKey, "100"},  // no further than full
        {GOptionsLayer::kTagEffectsDown, VQGameOptions::kEffectsKey, "90"},
        {GOptionsLayer::kTagFullscreen, VQGameOptions::kFullscreenKey, "1"},
        {GOptionsLayer::kTagIntegerScale, VQGameOptions::kIntegerScaleKey, "1"},
        {GOptionsLayer::kTagScreenShake, VQGameOptions::kScreenShakeKey, "0"},
        {GOptionsLayer::kTagReducedFlashing, VQGameOptions::kReducedFlashingKey, "1"},
        {GOptionsLayer::kTagDeadZoneUp, VQGameOptions::kDeadZoneKey, "25"},
        {GOptionsLayer::kTagDeadZoneDown, VQGameOptions::kDeadZoneKey, "20"},
    };
    // Counted from here, so that calls made while the screen was opening don't matter.
    int changes = host.changes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        press(screen, c.tag);
        EXPECT_EQ(store().getStringForKey(c.key), c.stored);
        // Exactly one notice per press, even for the third music press, which leaves the value at
        // 100.
        EXPECT_EQ(host.changes, ++changes);
    }
    EXPECT_EQ(screen->valueText(GOptionsLayer::kTagEffectsDown), "90 %");
    EXPECT_EQ(screen->valueText(GOptionsLayer::kTagScreenShake), "OFF");
    EXPECT_FLOAT_EQ(eng::AudioEngine::instance().getEffectsLevel(), 0.9f);
    // Both factors drop below full because the Reduced Flashing row above switched that option on.
    EXPECT_LT(VQGameOptions::flashBrightness(), 1.0f);
    EXPECT_LT(VQGameOptions::flashLength(), 1.0f);
    // The back key closes the screen; the menu is back.
    EXPECT_TRUE(screen->keyCancelClicked());
    testsupport::stepFrames(1);
    EXPECT_EQ(findNode<GOptionsLayer>(eng::Director::instance().getRunningScene()), nullptr);
}

// A host that cannot scale by whole factors (the web page) gets the row shown as not available:
// a tap changes nothing, stores nothing and tells the host nothing.
TEST_F(OptionsScreenTest, IntegerScalingIsNotAvailableWhereTheHostHasNone) {
    host.integerScale = false;
    GOptionsLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->valueText(GOptionsLayer::kTagIntegerScale), "-");
    eng::MenuItem* toggle = screen->button(GOptionsLayer::kTagIntegerScale);
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isEnabled());
    const int changes = host.changes;
    press(screen, GOptionsLayer::kTagIntegerScale);
    EXPECT_EQ(host.changes, changes);
    EXPECT_FALSE(VQGameOptions::current().integerScale);
    EXPECT_EQ(store().getStringForKey(VQGameOptions::kIntegerScaleKey), "");
    EXPECT_EQ(screen->valueText(GOptionsLayer::kTagIntegerScale), "-");
}

TEST_F(OptionsScreenTest, AKeyIsBoundThroughTheHostsCaptureEscapeKeepsBackspaceClears) {
    GOptionsLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    press(screen, GOptionsLayer::kTagControlsTab);
    EXPECT_EQ(screen->page(), GOptionsLayer::Page::Controls);
    // Binding buttons have no tags of their own names: each is the first binding tag plus the
    // number of its action, so the order of VQBinding decides which button is meant.
    const int aimUp = GOptionsLayer::kTagFirstBinding + static_cast<int>(VQBinding::AimUp);
    const int skill = GOptionsLayer::kTagFirstBinding + static_cast<int>(VQBinding::Skill);
    EXPECT_EQ(screen->valueText(aimUp), "-");
    press(screen, aimUp);
    EXPECT_TRUE(screen->isCapturing());
    EXPECT_EQ(screen->valueText(aimUp), "Press a key");
    host.answer("I");
    EXPECT_EQ(screen->valueText(aimUp), "I");
    EXPECT_EQ(store().getStringForKey(VQGameOptions::bindingKey(VQBinding::AimUp)), "I");
    // Escape while waiting keeps the key and the screen open.
    press(screen, skill);
    // The same back key that closes the screen elsewhere ends only the capture here; the checks
    // below want the host's callback gone and Skill still on Space.
    EXPECT_TRUE(screen->keyCancelClicked());
    EXPECT_FALSE(screen->isCapturing());
    EXPECT_FALSE(host.pending);
    EXPECT_EQ(screen->valueText(skill), "Space");
    press(screen, aimUp);
    host.answer("Backspace");
    EXPECT_EQ(VQGameOptions::current().key(VQBinding::AimUp), "");
    press(screen, skill);
    // An empty answer means "keep the key", although an empty key passed to bind() unbinds the
    // action. Clearing has to come as "Backspace", as with AimUp above.
    host.answer("");  // Escape from the host's side
    EXPECT_EQ(VQGameOptions::current().key(VQBinding::Skill), "Space");
    press(screen, GOptionsLayer::kTagReset);
    EXPECT_EQ(VQGameOptions::load().keys, VQGameOptions().keys);
}

// The screen is modal: the game under it holds still while it is open (a picture that does not
// change is not drawn again) and goes on when it closes; a pause it did not make stays.
TEST_F(OptionsScreenTest, WhatLiesUnderTheScreenHoldsStillWhileItIsOpen) {
    eng::Director& director = eng::Director::instance();
    eng::Sprite* drifting = GGameMenuScene::getInstance()->getDriftingBackground();
    ASSERT_NE(drifting, nullptr);
    GOptionsLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    const eng::Vec2 held = drifting->getPosition();
    testsupport::stepFrames(30);
    EXPECT_EQ(drifting->getPosition(), held);
    screen->keyCancelClicked();
    testsupport::stepFrames(30);
    EXPECT_FALSE(director.isPaused());
    EXPECT_NE(drifting->getPosition(), held) << "the drift goes on";

    director.pause();
    screen = GOptionsLayer::openOverMenu();
    ASSERT_NE(screen, nullptr);
    screen->keyCancelClicked();
    testsupport::stepFrames(1);
    EXPECT_TRUE(director.isPaused());
    director.resume();
}

TEST_F(OptionsScreenTest, F1OpensOverAMenuOnlyWhenNoPopupIsOpen) {
    GOptionsLayer* screen = GOptionsLayer::openOverMenu();
    ASSERT_NE(screen, nullptr);
    testsupport::stepFrames(1);
    // Fullscreen shows what the window is, not what was last chosen.
    host.fullscreen = true;
    EXPECT_EQ(GOptionsLayer::openOverMenu(), nullptr);  // a popup (this one) is open
    screen->keyCancelClicked();
    testsupport::stepFrames(1);
    GOptionsLayer* again = GOptionsLayer::openOverMenu();
    ASSERT_NE(again, nullptr);
    // Only the host's flag was changed and the stored option is still off, so ON can only come
    // from asking the host when the screen opens.
    EXPECT_EQ(again->valueText(GOptionsLayer::kTagFullscreen), "ON");
    again->keyCancelClicked();
    testsupport::stepFrames(1);
    GGameMenuScene::getInstance()->keyBackClicked();  // the quit popup
    testsupport::stepFrames(1);
    EXPECT_EQ(GOptionsLayer::openOverMenu(), nullptr);
}

}  // namespace
