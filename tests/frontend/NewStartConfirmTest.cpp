// New Start over saved progress asks first: the question names the saved wave, NO (or Esc)
// keeps the menu and the progress, YES goes on to the ship choice as before.
#include "FrontendFixture.h"
#include "GGameMenuScene.h"
#include "GGameNewStartScene.h"
#include "GShipSelectLayer.h"
#include "KXDataStoreWrapper_Andr.h"
#include "PopupNewStartLayer.h"

class NewStartConfirmTest : public FrontendTest {
protected:
    void openMenuWithSavedWave(const char* wave) {
        eng::SettingsStore::instance().setStringForKey(GShipSelectLayer::kLastWaveKey, wave);
        runScene(GGameMenuScene::scene());
        m_menu = GGameMenuScene::getInstance();
        ASSERT_NE(m_menu, nullptr);
    }
    void pressNewStart() {
        tapNode(m_menu->getMainMenu()->getChildren().at(1));
        testsupport::stepFrames(1);
    }
    PopupNewStartLayer* popup() const { return findNode<PopupNewStartLayer>(m_menu); }
    eng::Node* button(int tag) const { return popup()->getButtonMenu()->getChildByTag(tag); }
    GGameMenuScene* m_menu = nullptr;
};

TEST_F(NewStartConfirmTest, SavedWaveAsksAndNoKeepsTheMenu) {
    openMenuWithSavedWave("12");
    pressNewStart();
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(incomingScene(), nullptr);
    EXPECT_NE(findLabel(popup(), "Start a new game?"), nullptr);
    EXPECT_NE(findLabel(popup(), "Your saved wave 12 will be replaced."), nullptr);
    // A second press while it is open adds no second popup.
    pressNewStart();
    EXPECT_EQ(findNodes<PopupNewStartLayer>(m_menu).size(), 1u);
    tapNode(button(PopupNewStartLayer::kTagNo));
    testsupport::stepFrames(1);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(incomingScene(), nullptr);
    EXPECT_EQ(eng::SettingsStore::instance().getStringForKey(GShipSelectLayer::kLastWaveKey), "12");
    // Esc is its NO too.
    pressNewStart();
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(popup()->keyCancelClicked());
    testsupport::stepFrames(1);
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(NewStartConfirmTest, YesGoesOnToTheShipChoice) {
    openMenuWithSavedWave("3");
    pressNewStart();
    ASSERT_NE(popup(), nullptr);
    tapNode(button(PopupNewStartLayer::kTagYes));
    testsupport::stepFrames(1);
    EXPECT_NE(findNode<GGameNewStartScene>(incomingScene()), nullptr);
}

TEST_F(NewStartConfirmTest, NothingSavedGoesStraightOn) {
    openMenuWithSavedWave("0");
    pressNewStart();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_NE(findNode<GGameNewStartScene>(incomingScene()), nullptr);
}
