// The radio menu's touch rules: the highlight follows the finger, the release decides which item
// runs, and the selection always stays shown.
#include "FrontendFixture.h"
#include "RadioMenu.h"

// Drives a two-item menu through the touch dispatcher and checks which item is shown, which is
// selected and which callbacks ran. SetUp places a and b apart and leaves a both selected and
// shown, the state the tests start from. The touch helpers send began, moved and ended with finger
// id 1, and the item callbacks append their names to m_activated, so order and repeats count too.
// The shown state belongs to the items and the selection to the menu, so tests that reset one must
// reset the other.
class RadioMenuTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        eng::Layer* host = runHostLayer();
        m_a = makeItem("a", eng::Vec2(100, 100));
        m_b = makeItem("b", eng::Vec2(300, 100));
        m_menu = RadioMenu::create(m_a, m_b, nullptr);
        // At the origin, the item positions serve directly as the touch points kOnA and kOnB.
        m_menu->setPosition(0, 0);
        host->addChild(m_menu);
        m_a->selected();
    }

    eng::MenuItem* makeItem(const char* name, const eng::Vec2& at) {
        eng::MenuItem* item = eng::MenuItem::create([this, name](eng::Ref*) { m_activated.push_back(name); });
        item->setContentSize(eng::Size(80, 40));
        item->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        item->setPosition(at);
        return item;
    }

    static void down(const eng::Vec2& p) { eng::TouchDispatcher::instance().touchBegan(1, p); }
    static void move(const eng::Vec2& p) { eng::TouchDispatcher::instance().touchMoved(1, p); }
    static void up(const eng::Vec2& p) { eng::TouchDispatcher::instance().touchEnded(1, p); }

    const eng::Vec2 kOnA{100, 100};
    const eng::Vec2 kOnB{300, 100};
    // An 80 by 40 item centred on (100, 100) spans x 60 to 140 and y 80 to 120, and b spans x 260
    // to 340, so this point misses both.
    const eng::Vec2 kOutside{200, 250};
    eng::MenuItem* m_a = nullptr;
    eng::MenuItem* m_b = nullptr;
    RadioMenu* m_menu = nullptr;
    std::vector<std::string> m_activated;
};

TEST_F(RadioMenuTest, CreationSelectsTheFirstItem) {
    EXPECT_EQ(m_menu->getSelectedItem_(), m_a);
    std::vector<eng::MenuItem*> none;
    RadioMenu* empty = RadioMenu::createWithArray(none);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getSelectedItem_(), nullptr);
}

TEST_F(RadioMenuTest, ReleaseRules) {
    struct Case {
        const char* name;
        std::vector<eng::Vec2> path;  // down, moves..., up
        std::vector<std::string> activated;
        bool aShown, bShown;
        const char* selection;
    };
    const Case cases[] = {
        {"tap on the other item", {kOnB, kOnB}, {"b"}, false, true, "b"},
        {"tap on the selection", {kOnA, kOnA}, {"a"}, true, false, "a"},
        {"drag onto the other item and release there", {kOnA, kOnB, kOnB}, {"b"}, false, true, "b"},
        {"release off every item runs the last item touched", {kOnB, kOutside}, {"b"}, false, true, "b"},
        {"drag over b, then off, release off", {kOnA, kOnB, kOutside, kOutside}, {"b"}, false, true, "b"},
        {"drag back to the selection", {kOnB, kOnA, kOnA}, {"a"}, true, false, "a"},
        // Released on another item without passing over it: nothing runs, the old choice stands.
        {"jump to another item without a move", {kOnB, kOnA}, {}, true, false, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_activated.clear();
        // An earlier case may have left b chosen, so selection and both highlights are put back by
        // hand.
        m_menu->setSelectedItem_(m_a);
        m_a->selected();
        m_b->unselected();
        down(c.path.front());
        // Runs over the middle points only: a two-point path sends no move, while {a, b, outside,
        // outside} moves to b, moves outside and then releases outside.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) move(c.path[i]);
        up(c.path.back());
        EXPECT_EQ(m_activated, c.activated);
        EXPECT_EQ(m_a->isSelected(), c.aShown);
        EXPECT_EQ(m_b->isSelected(), c.bShown);
        EXPECT_EQ(m_menu->getSelectedItem_(), std::string(c.selection) == "a" ? m_a : m_b);
        EXPECT_FALSE(m_menu->isTracking());
    }
}

TEST_F(RadioMenuTest, PressShowsTheTouchedItemAndHidesTheSelection) {
    down(kOnB);
    EXPECT_TRUE(m_menu->isTracking());
    EXPECT_TRUE(m_b->isSelected());
    EXPECT_FALSE(m_a->isSelected());
    move(kOnA);
    EXPECT_EQ(m_menu->getTouchedItem(), m_a);
    EXPECT_TRUE(m_a->isSelected());
    EXPECT_FALSE(m_b->isSelected());
}

// The release lands on b, yet nothing runs because the press was never claimed.
TEST_F(RadioMenuTest, TouchOffEveryItemIsNotClaimed) {
    down(kOutside);
    EXPECT_FALSE(m_menu->isTracking());
    up(kOnB);
    EXPECT_TRUE(m_activated.empty());
    EXPECT_TRUE(m_a->isSelected());
}

TEST_F(RadioMenuTest, CancelRestoresTheSelection) {
    // Cancels from the selection itself and from the other item; the second round also needs the
    // first to have ended tracking.
    for (const eng::Vec2& start : {kOnA, kOnB}) {
        down(start);
        eng::TouchDispatcher::instance().touchCancelled(1);
        EXPECT_TRUE(m_activated.empty());
        EXPECT_TRUE(m_a->isSelected());
        EXPECT_FALSE(m_b->isSelected());
        EXPECT_FALSE(m_menu->isTracking());
    }
}

TEST_F(RadioMenuTest, SecondFingerIsRefusedWhileTracking) {
    down(kOnA);
    eng::TouchDispatcher::instance().touchBegan(2, kOnB);
    eng::TouchDispatcher::instance().touchEnded(2, kOnB);
    EXPECT_TRUE(m_activated.empty());
    // The first finger's touch must survive the second one's tap and run a exactly once.
    up(kOnA);
    EXPECT_EQ(m_activated, std::vector<std::string>{"a"});
}
