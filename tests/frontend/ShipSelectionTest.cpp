// The start and resume scenes: the ship-2 unlock rule, choosing a ship, the resume labels and
// the start globals each scene hands to the game.
#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"
#include "FrontendFixture.h"
#include "GGameNewStartScene.h"
#include "GGameResumeScene.h"
#include "GGameMenuScene.h"
#include "KXDataStoreWrapper_Andr.h"
#include "PopupSelShipLayer.h"
#include "RadioMenu.h"

namespace {
// These must equal the keys the scenes read; otherwise a stored value would look as if it had
// never been written.
const char* const kLastWaveKey = "53f7ed042b4a135d73e88f2cbeae18d9";
const char* const kLastScoreKey = "f888e838f4468f3c3f28952614a3d2e3";

// Takes the key first, while the wrapper takes the value first.
void store(const char* key, const char* value) {
    KXDataStoreWrapper_Andr::instance()->saveStringToNSDictionary(value, key);
}
}  // namespace

class ShipSelectionTest : public FrontendTest {
protected:
    // Builds and runs a scene; returns its layer.
    template <class Layer>
    Layer* open() {
        // The layer is looked up in the running scene, so the scene has to run first. Callers
        // check the result for null before using it.
        runScene(Layer::scene());
        return findNode<Layer>(eng::Director::instance().getRunningScene());
    }
    static std::size_t popupCount(eng::Node* layer) { return findNodes<PopupSelShipLayer>(layer).size(); }
};

// Both halves of the rule are needed: 45 with one wave unlocks, 44 with seven does not, and 80
// with none does not. Missing, empty and non-numeric values stay locked.
TEST_F(ShipSelectionTest, UnlockRuleNeedsWaveAbove44AndAWaveSinceLaunch) {
    struct Case {
        const char* stored;  // nullptr: never written
        int wavesSinceLaunch;
        bool unlocked;
    } cases[] = {
        {nullptr, 1, false}, {"", 1, false}, {"44", 1, false}, {"44", 7, false}, {"45", 0, false},
        {"45", 1, true},     {"80", 0, false}, {"80", 3, true}, {"abc", 1, false},
        // Compared as unsigned, as the rule has it: a negative value counts as huge.
        {"-1", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "(none)") + " / " + std::to_string(c.wavesSinceLaunch));
        SetUp();
        // A null entry writes nothing, which keeps "never written" apart from the stored empty
        // string.
        if (c.stored) store(kLastWaveKey, c.stored);
        BoidGamePlaySceneInfo::realtime_playwave_count = c.wavesSinceLaunch;
        GGameNewStartScene* layer = open<GGameNewStartScene>();
        ASSERT_NE(layer, nullptr);
        // The layer opens locked even when the rule is met; only the check that follows may unlock
        // it.
        EXPECT_TRUE(layer->isLocked());
        layer->checkunlock_withWave_andr();
        EXPECT_EQ(layer->isLocked(), !c.unlocked);
        // The popup explains the rule only when it is not met.
        EXPECT_EQ(popupCount(layer), c.unlocked ? 0u : 1u);
        TearDown();
    }
}

// The stored 80 passes the wave half of the rule, so the refusal has to come from the count of
// waves since launch, which this test leaves as the fixture has it.
TEST_F(ShipSelectionTest, FreshLaunchWithProgressFallsBackToShip1WithPopup) {
    for (bool resume : {false, true}) {
        SCOPED_TRACE(resume ? "resume" : "start");
        SetUp();
        store(kLastWaveKey, "80");
        // Both branches are cast to the shared base because the conditional needs one common type.
        GShipSelectLayer* layer = resume ? static_cast<GShipSelectLayer*>(open<GGameResumeScene>())
                                         : static_cast<GShipSelectLayer*>(open<GGameNewStartScene>());
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(g_sType, 1);
        tapNode(layer->getShip2Item());
        // A refused tap must leave the choice, the highlight and the arrow on ship 1 together,
        // although the touch itself was on ship 2.
        EXPECT_EQ(g_sType, 1);
        EXPECT_TRUE(layer->isLocked());
        EXPECT_TRUE(layer->getShip1Item()->isSelected());
        EXPECT_FALSE(layer->getShip2Item()->isSelected());
        EXPECT_FLOAT_EQ(layer->getArrow()->getPositionY(), layer->getShip1Item()->getPositionY());
        EXPECT_EQ(popupCount(layer), 1u);
        EXPECT_TRUE(layer->getUnlockButton()->isVisible());
        TearDown();
    }
}

TEST_F(ShipSelectionTest, ChoosingShip2OnceUnlockedAndBackToShip1) {
    // 45 is the lowest wave that passes, and one wave since launch is the lowest count.
    store(kLastWaveKey, "45");
    BoidGamePlaySceneInfo::realtime_playwave_count = 1;
    auto* layer = open<GGameNewStartScene>();
    ASSERT_NE(layer, nullptr);
    // No explicit unlock check comes first: the tap itself applies the rule and then chooses the
    // ship.
    tapNode(layer->getShip2Item());
    EXPECT_EQ(g_sType, 2);
    EXPECT_FALSE(layer->isLocked());
    EXPECT_TRUE(layer->getShip2Item()->isSelected());
    EXPECT_FALSE(layer->getShip1Item()->isSelected());
    EXPECT_FLOAT_EQ(layer->getArrow()->getPositionY(), layer->getShip2Item()->getPositionY());
    EXPECT_EQ(popupCount(layer), 0u);

    // The refresh hides the unlock button and must not reset the chosen ship.
    layer->refreshLayerView();
    EXPECT_FALSE(layer->getUnlockButton()->isVisible());
    EXPECT_EQ(g_sType, 2);

    tapNode(layer->getShip1Item());
    EXPECT_EQ(g_sType, 1);
    EXPECT_TRUE(layer->getShip1Item()->isSelected());
    EXPECT_FALSE(layer->getShip2Item()->isSelected());
    EXPECT_FLOAT_EQ(layer->getArrow()->getPositionY(), layer->getShip1Item()->getPositionY());
}

// Nothing is stored here, so the check fails and opens the popup. The button must not choose a
// ship: g_sType stays 1.
TEST_F(ShipSelectionTest, UnlockButtonOnlyTestsTheRule) {
    auto* layer = open<GGameNewStartScene>();
    ASSERT_NE(layer, nullptr);
    tapNode(layer->getUnlockButton());
    ASSERT_EQ(popupCount(layer), 1u);
    EXPECT_TRUE(layer->isLocked());
    EXPECT_EQ(g_sType, 1);

    // The popup claims every touch: the unlock button below does not react again.
    tapNode(layer->getUnlockButton());
    EXPECT_EQ(popupCount(layer), 1u);
    // Its Return closes it with a click.
    PopupSelShipLayer* popup = findNode<PopupSelShipLayer>(layer);
    ASSERT_NE(popup, nullptr);
    // Earlier taps may have clicked already, so the click is measured as a difference.
    const int before = clicks();
    // The popup leaves the layer with this tap, so its pointer is not used afterwards.
    tapNode(popup->getButtonMenu()->getChildByTag(PopupSelShipLayer::kTagReturn));
    EXPECT_EQ(popupCount(layer), 0u);
    EXPECT_EQ(clicks(), before + 1);
}

TEST_F(ShipSelectionTest, UnlockPopupShowsTheRuleWithItsDefaults) {
    auto* layer = open<GGameNewStartScene>();
    layer->checkunlock_withWave_andr();
    PopupSelShipLayer* popup = findNode<PopupSelShipLayer>(layer);
    ASSERT_NE(popup, nullptr);
    // 45 is the first wave that satisfies "above 44", so the popup and the unlock rule have to
    // agree.
    EXPECT_EQ(popup->getRequiredWave(), 45);
    eng::LabelTTF* rule = findLabel(popup, "- need last play pass wave");
    ASSERT_NE(rule, nullptr);
    // The leading space makes sure the number is 45 and not merely one ending in 45. The label
    // contains the text searched for, so it is longer than three characters and the subtraction
    // cannot wrap.
    EXPECT_EQ(rule->getString().substr(rule->getString().size() - 3), " 45");
    EXPECT_NE(findLabel(popup, "Return"), nullptr);
}

// A missing value and an empty one must both read as 0, in the labels and in the resume score.
TEST_F(ShipSelectionTest, ResumeLabelsWithAndWithoutStoredValues) {
    struct Case {
        const char* wave;
        const char* score;
        const char* waveText;
        const char* scoreText;
        int resumeScore;
    } cases[] = {
        {nullptr, nullptr, "Last Complete Wave :  0", "Last Score :  0", 0},
        {"", "", "Last Complete Wave :  0", "Last Score :  0", 0},
        {"17", "4321", "Last Complete Wave :  17", "Last Score :  4321", 4321},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waveText);
        SetUp();
        if (c.wave) store(kLastWaveKey, c.wave);
        if (c.score) store(kLastScoreKey, c.score);
        auto* layer = open<GGameResumeScene>();
        ASSERT_NE(layer, nullptr);
        // Labels are found by their fixed words and compared in full afterwards, so a wrong number
        // fails on the text and not as a missing label.
        eng::LabelTTF* wave = findLabel(layer, "Last Complete Wave");
        eng::LabelTTF* score = findLabel(layer, "Last Score");
        ASSERT_NE(wave, nullptr);
        ASSERT_NE(score, nullptr);
        EXPECT_EQ(wave->getString(), c.waveText);
        EXPECT_EQ(score->getString(), c.scoreText);
        // The score line sits directly below the wave line.
        EXPECT_LT(score->getPositionY(), wave->getPositionY());
        EXPECT_FLOAT_EQ(score->getPositionX(), wave->getPositionX());
        EXPECT_EQ(layer->getResumeScore(), c.resumeScore);
        TearDown();
    }
}

// A new start sets both globals to 0 even with progress stored, while resuming takes them from the
// store: "17" and "4321" become 17 and 4321.
TEST_F(ShipSelectionTest, StartButtonsSetTheStartGlobalsAndEnterTheGame) {
    struct Case {
        bool resume;
        const char* wave;
        const char* score;
        int expectWave;
        int expectScore;
    } cases[] = {
        {false, "17", "4321", 0, 0},
        {true, "17", "4321", 17, 4321},
        {true, nullptr, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.resume ? "resume " : "start ") + (c.wave ? c.wave : "(none)"));
        SetUp();
        if (c.wave) store(kLastWaveKey, c.wave);
        if (c.score) store(kLastScoreKey, c.score);
        // No case expects -5, so a global that startGame leaves untouched is noticed, even where 0
        // is the right answer.
        g_resumeWaveIndex = -5;
        g_prev_topScore = -5;
        GShipSelectLayer* layer = c.resume ? static_cast<GShipSelectLayer*>(open<GGameResumeScene>())
                                           : static_cast<GShipSelectLayer*>(open<GGameNewStartScene>());
        ASSERT_NE(layer, nullptr);
        // Called directly with a null sender, so startGame has to work without knowing which
        // button was pressed.
        layer->startGame(nullptr);
        EXPECT_EQ(g_resumeWaveIndex, c.expectWave);
        EXPECT_EQ(g_prev_topScore, c.expectScore);
        EXPECT_EQ(clicks(), 1);
        // The switch shows only after a frame: the cross-fade is then the running scene, and the
        // game scene is the one coming in.
        testsupport::stepFrames(1);
        EXPECT_TRUE(dynamic_cast<eng::TransitionCrossFade*>(eng::Director::instance().getRunningScene()));
        EXPECT_EQ(incomingScene(), BoidGameManager::m_Scene);
        TearDown();
    }
}

TEST_F(ShipSelectionTest, BackReturnsToTheMenu) {
    auto* layer = open<GGameResumeScene>();
    ASSERT_NE(layer, nullptr);
    layer->back(nullptr);
    EXPECT_EQ(clicks(), 1);
    testsupport::stepFrames(1);
    EXPECT_TRUE(dynamic_cast<eng::TransitionSlideInL*>(eng::Director::instance().getRunningScene()));
    // The menu layer is searched for in the incoming scene, because the slide is still running at
    // this point.
    EXPECT_NE(findNode<GGameMenuScene>(incomingScene()), nullptr);
}
