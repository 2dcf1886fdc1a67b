// The focus ring over menus: which items keys reach (visible, enabled, in a menu on screen under
// the scope), screen order and where the focus starts, moves by direction on a grid with gaps,
// and the ring that follows the focused item and goes when its item does.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "EngineFixture.h"

namespace {

using enginetest::EngineTest;
using eng::FocusMove;
using eng::FocusRing;

class FocusRingTest : public EngineTest {
protected:
    // An item of 40 x 20 centred at (x, y) in a menu at the origin.
    eng::MenuItem* item(eng::Menu* menu, const std::string& name, float x, float y) {
        eng::MenuItem* i = eng::MenuItem::create([this, name](eng::Ref*) { pressed += name + " "; });
        i->setContentSize(eng::Size(40, 20));
        i->setPosition(x, y);
        menu->addChild(i);
        names[i] = name;
        return i;
    }
    eng::Menu* menu(eng::Node* parent) {
        eng::Menu* m = eng::Menu::create();
        m->setPosition(0, 0);
        parent->addChild(m);
        return m;
    }
    std::string focusedName(const eng::Node* scope) {
        eng::MenuItem* f = FocusRing::instance().focused(scope);
        return f ? names[f] : "none";
    }
    std::string order(const eng::Node* scope) {
        std::string s;
        for (eng::MenuItem* i : FocusRing::focusableItems(scope)) s += names[i] + " ";
        return s;
    }
    std::map<eng::MenuItem*, std::string> names;
    std::string pressed;
};

// The main menu's shape: one button above a row of four, the gear last.
TEST_F(FocusRingTest, ArrowsWalkAGridByRowsAndColumnsAndUpDownWrap) {
    eng::Menu* m = menu(scene);
    item(m, "resume", 200, 120);
    item(m, "message", 80, 60);
    item(m, "start", 200, 60);
    item(m, "question", 300, 60);
    item(m, "gear", 360, 60);
    EXPECT_EQ(order(scene), "resume message start question gear ");

    FocusRing& ring = FocusRing::instance();
    ring.move(FocusMove::Down, scene);  // the first key only shows the focus
    EXPECT_EQ(focusedName(scene), "resume");
    const std::pair<FocusMove, const char*> walk[] = {
        {FocusMove::Down, "start"},   {FocusMove::Left, "message"}, {FocusMove::Left, "message"},
        {FocusMove::Up, "resume"},    {FocusMove::Right, "question"}, {FocusMove::Right, "gear"},
        {FocusMove::Right, "gear"},   {FocusMove::Up, "resume"},    {FocusMove::Up, "start"},
        {FocusMove::Down, "resume"},
    };
    for (const auto& [move, expected] : walk) {
        ring.move(move, scene);
        EXPECT_EQ(focusedName(scene), expected);
    }
}

TEST_F(FocusRingTest, OnlyVisibleEnabledItemsOfMenusOnScreenUnderTheScopeCount) {
    eng::Menu* m = menu(scene);
    item(m, "a", 100, 100);
    item(m, "off", 160, 100)->setEnabled(false);
    item(m, "hidden", 220, 100)->setVisible(false);
    eng::Menu* hiddenMenu = menu(scene);
    item(hiddenMenu, "inHiddenMenu", 100, 40);
    hiddenMenu->setVisible(false);
    eng::Layer* popup = eng::Layer::create();
    scene->addChild(popup);
    eng::Menu* popupMenu = menu(popup);
    item(popupMenu, "no", 260, 40);
    item(popupMenu, "yes", 200, 40)->setFocusOrder(1);
    eng::MenuItem* lonely = eng::MenuItem::create(nullptr);  // an item outside a menu
    lonely->setContentSize(eng::Size(10, 10));
    scene->addChild(lonely);

    EXPECT_EQ(order(scene), "a yes no ");
    EXPECT_EQ(order(popup), "yes no ");
    // The lowest focus order starts, whatever the screen order.
    FocusRing::instance().show(popup);
    EXPECT_EQ(focusedName(popup), "no");
    EXPECT_EQ(focusedName(scene), "no");
    EXPECT_TRUE(FocusRing::focusableItems(nullptr).empty());
}

TEST_F(FocusRingTest, TheRingFollowsItsItemAndTheFocusStartsAgainWhenTheItemGoes) {
    eng::Menu* m = menu(scene);
    item(m, "top", 100, 100);
    eng::MenuItem* low = item(m, "low", 100, 40);
    FocusRing& ring = FocusRing::instance();
    ring.show(scene);
    ring.move(FocusMove::Down, scene);
    ASSERT_EQ(focusedName(scene), "low");
    // The ring is the item's child, drawn above its pictures and a little outside its box.
    ASSERT_EQ(low->getChildrenCount(), 1u);
    eng::Node* drawn = low->getChildren().front();
    EXPECT_GT(drawn->getChildrenCount(), 0u);

    // The mouse takes over: no ring, no focus; keys bring it back at the start.
    ring.hide();
    EXPECT_EQ(low->getChildrenCount(), 0u);
    EXPECT_EQ(focusedName(scene), "none");
    ring.arm();
    ring.refresh(scene);
    EXPECT_EQ(focusedName(scene), "top");

    // The focused item leaves (a popup closed, a scene changed): the next refresh starts again.
    ring.move(FocusMove::Down, scene);
    low->removeFromParent();
    ring.refresh(scene);
    EXPECT_EQ(focusedName(scene), "top");
    // Nothing to focus under the scope: no focus, but keys stay in use for the next menu.
    ring.refresh(nullptr);
    EXPECT_EQ(focusedName(nullptr), "none");
    EXPECT_TRUE(ring.isShown());
}

}  // namespace
