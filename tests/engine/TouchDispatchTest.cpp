// Targeted touch dispatch and menus: priority order, swallowing, claim-then-follow, equal
// priorities (newest first), handlers changing during dispatch, running-scene only, hidden menus.
#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace enginetest;
using testsupport::stepFrames;

namespace {

// Sends touches by hand through the dispatcher and compares the log of what each receiver heard,
// in order. Probes write "name:event" and menu items write "name:activated" into the same log, so
// one comparison shows who got a touch, who was passed over and in which order. Receivers join by
// being added to the running scene and leave by being removed from it. Most checks need no frame
// step, because dispatch happens inside the call.
class TouchDispatchTest : public EngineTest {
protected:
    // With claims false the probe still logs "began" but hears nothing more of that touch. With
    // swallows true it hides the touch from later receivers, but only if it also claims it.
    TouchProbe* probe(const std::string& name, int priority, bool swallows, bool claims = true) {
        TouchProbe* p = TouchProbe::create(&log, name, priority, swallows, claims);
        scene->addChild(p);
        return p;
    }
    // Both calls carry the same id, since the end of a touch is delivered to whoever claimed that
    // id at its start.
    void tap(int id, eng::Vec2 at) {
        eng::TouchDispatcher::instance().touchBegan(id, at);
        eng::TouchDispatcher::instance().touchEnded(id, at);
    }
    std::vector<std::string> log;
};

TEST_F(TouchDispatchTest, LowerPriorityFirstSwallowingClaimerHidesTheTouchClaimersFollowIt) {
    // The probes are added out of priority order, so the order in the log can come only from their
    // priorities.
    probe("late", 5, false);
    probe("early", -5, true, false);  // looks first, does not claim
    probe("mid", 0, true);            // claims and swallows
    auto& td = eng::TouchDispatcher::instance();
    td.touchBegan(1, eng::Vec2(1, 1));
    td.touchMoved(1, eng::Vec2(2, 2));
    td.touchEnded(1, eng::Vec2(2, 2));
    // The early probe is set to swallow but does not claim, so the touch goes on to mid. Mid does
    // both, and late therefore never appears.
    EXPECT_EQ(log, (std::vector<std::string>{"early:began", "mid:began", "mid:moved", "mid:ended"}));
}

TEST_F(TouchDispatchTest, NonSwallowingClaimersShareTheTouchAndCancelReachesClaimersOnly) {
    probe("a", 0, false);
    probe("b", 1, false, false);
    probe("c", 2, false);
    auto& td = eng::TouchDispatcher::instance();
    td.touchBegan(7, eng::Vec2(1, 1));
    td.touchCancelled(7);
    // Probe b saw the touch begin but did not claim it, so the cancel passes from a straight to c.
    EXPECT_EQ(log, (std::vector<std::string>{"a:began", "b:began", "c:began", "a:cancelled", "c:cancelled"}));
}

TEST_F(TouchDispatchTest, EqualPrioritiesGiveTheLaterRegistrationTheTouchFirst) {
    probe("gameOver", INT_MIN, true);
    probe("quit", INT_MIN, true);  // opened over it
    tap(1, eng::Vec2(3, 3));
    EXPECT_EQ(log, (std::vector<std::string>{"quit:began", "quit:ended"}));
}

TEST_F(TouchDispatchTest, HandlersMayUnregisterThemselvesAndOthersInsideBegan) {
    TouchProbe* first = probe("first", -10, false, false);
    TouchProbe* victim = probe("victim", 0, false);
    probe("last", 10, false);
    // The popup removes itself from the scene in its own handler, and a later handler with it.
    first->onBegan = [&] {
        // The victim is removed before its turn in the same dispatch and must not be called, while
        // the last probe, further down the order, must still be reached.
        victim->removeFromParent();
        first->removeFromParent();
    };
    tap(1, eng::Vec2(0, 0));
    tap(2, eng::Vec2(0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"first:began", "last:began", "last:ended", "last:began", "last:ended"}));
}

TEST_F(TouchDispatchTest, OnlyLayersOfTheRunningSceneReceiveTouches) {
    TouchProbe* offstage = TouchProbe::create(&log, "offstage", 0, false);
    // Holds a reference of the test's own, as the probe spends the first and third tap outside any
    // tree. Without it removeFromParent could destroy the probe, and the final release gives the
    // reference back.
    offstage->retain();
    tap(1, eng::Vec2(0, 0));
    scene->addChild(offstage);
    tap(2, eng::Vec2(0, 0));
    offstage->removeFromParent();
    tap(3, eng::Vec2(0, 0));
    offstage->release();
    EXPECT_EQ(log, (std::vector<std::string>{"offstage:began", "offstage:ended"}));
}

// A menu item of a given size; the menu hit-tests its box.
eng::MenuItem* boxItem(float w, float h, std::vector<std::string>* log, const std::string& name) {
    // The callback runs long after this function has returned, so it copies the name and the log
    // pointer. The log itself has to outlive the item.
    eng::MenuItem* item = eng::MenuItem::create([log, name](eng::Ref*) { log->push_back(name + ":activated"); });
    item->setContentSize(eng::Size(w, h));
    return item;
}

TEST_F(TouchDispatchTest, MenuActivatesTheItemReleasedOverItAndTracksMovesOffAndOn) {
    eng::MenuItem* item = boxItem(40, 20, &log, "pause");
    eng::Menu* menu = eng::Menu::create(item);
    menu->setPosition(100, 100);  // item centred at (100, 100): box 80..120 x 90..110
    scene->addChild(menu);
    probe("below", 0, false);
    auto& td = eng::TouchDispatcher::instance();

    // One unit inside the upper right corner of the box. The move to (120, 110) then lands exactly
    // on the corner, which still counts as inside.
    td.touchBegan(1, eng::Vec2(119, 109));
    EXPECT_TRUE(item->isSelected());
    td.touchMoved(1, eng::Vec2(200, 200));
    EXPECT_FALSE(item->isSelected());
    td.touchMoved(1, eng::Vec2(120, 110));  // edges count as inside
    EXPECT_TRUE(item->isSelected());
    td.touchEnded(1, eng::Vec2(120, 110));
    EXPECT_FALSE(item->isSelected());

    td.touchBegan(2, eng::Vec2(100, 100));
    // The menu claimed this touch when it began, so the probe below hears nothing of it even
    // though nothing is activated. The two "below" entries come from the third tap alone.
    td.touchEnded(2, eng::Vec2(300, 300));  // released elsewhere: nothing
    tap(3, eng::Vec2(10, 10));              // not on an item: the menu lets it through
    EXPECT_EQ(log, (std::vector<std::string>{"pause:activated", "below:began", "below:ended"}));
}

TEST_F(TouchDispatchTest, HiddenItemsMenusAndAncestorsTakeNoTouch) {
    eng::Layer* holder = eng::Layer::create();
    scene->addChild(holder);
    eng::MenuItem* item = boxItem(40, 40, &log, "item");
    eng::Menu* menu = eng::Menu::create(item);
    menu->setPosition(50, 50);
    holder->addChild(menu);
    probe("below", 0, false);
    struct Case {
        eng::Node* hidden;
        const char* what;
    } cases[] = {{item, "item"}, {menu, "menu"}, {holder, "ancestor"}};
    for (const Case& c : cases) {
        log.clear();
        c.hidden->setVisible(false);
        tap(1, eng::Vec2(50, 50));
        // Shown again before the check, so the next case hides just one node and a failure points
        // at that node.
        c.hidden->setVisible(true);
        EXPECT_EQ(log, (std::vector<std::string>{"below:began", "below:ended"})) << c.what;
    }
    // The counterpart of the three cases: with everything visible the same tap activates the item
    // and no longer reaches the probe below.
    log.clear();
    tap(1, eng::Vec2(50, 50));
    EXPECT_EQ(log, (std::vector<std::string>{"item:activated"}));
}

TEST_F(TouchDispatchTest, MenuHandlerMayRemoveTheMenuAndOpenAPopup) {
    // Declared ahead of the item because the callback captures it by reference, while the menu can
    // be built only once the item exists. It is filled in before the first tap.
    eng::Menu* menu = nullptr;
    eng::MenuItem* item = eng::MenuItem::create([&](eng::Ref*) {
        // Removes the menu while the menu is still handling the touch, so dispatch has to survive
        // the loss of its current receiver.
        menu->removeFromParent();
        scene->addChild(TouchProbe::create(&log, "popup", INT_MIN, true));
    });
    item->setContentSize(eng::Size(10, 10));
    menu = eng::Menu::create(item);
    menu->setPosition(0, 0);
    scene->addChild(menu);
    tap(1, eng::Vec2(0, 0));
    stepFrames(1);
    tap(2, eng::Vec2(0, 0));
    // The popup is added while the first touch is ending and must hear nothing of it. Both entries
    // belong to the second tap, which the removed menu no longer takes.
    EXPECT_EQ(log, (std::vector<std::string>{"popup:began", "popup:ended"}));
}

}  // namespace
