// Notifications: observers by target and name, added or removed while a notification is posted.
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace {

using NotificationTest = enginetest::EngineTest;

// Posts a notification whose first observer, while being called, removes itself and a later
// observer and registers that one under another name. The expected record shows that the removal
// takes effect within the same post and that the new registration answers to its own name.
TEST_F(NotificationTest, ObserversMayRemoveThemselvesAndOthersWhileNotified) {
    eng::NotificationCenter& nc = eng::NotificationCenter::instance();
    eng::Node* a = eng::Node::create();
    eng::Node* b = eng::Node::create();
    std::vector<std::string> heard;
    nc.addObserver(a, eng::kEventComeToForeground, [&](eng::Ref*) {
        heard.push_back("a");
        nc.removeAllObservers(a);
        nc.removeObserver(b, eng::kEventComeToForeground);
        nc.addObserver(b, "other", [&](eng::Ref*) { heard.push_back("b-other"); });
    });
    nc.addObserver(b, eng::kEventComeToForeground, [&](eng::Ref*) { heard.push_back("b"); });
    nc.postNotification(eng::kEventComeToForeground);
    // Both observers of this name are gone by now, so this post must add nothing.
    nc.postNotification(eng::kEventComeToForeground);
    nc.postNotification("other", a);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b-other"}));
}

}  // namespace
