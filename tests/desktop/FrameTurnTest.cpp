// The frame turn both hosts share: per step the bridge's calls, then the host's hook, then the
// step; a hook that says stop ends the turn at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesktopHostMethods.h"
#include "FrameTurn.h"
#include "InputAdapter.h"
#include "TestEngine.h"
#include "host/MessageBridge.h"

namespace {

class FrameTurn : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngine();
        host::MessageBridge::instance().clear();
        // The menu's rate icon: the bridge delivers it once, on the first step's poll.
        host::MessageBridge::instance().addSelector("KXGameNDKSelectors", "NDKAddRateBtn",
                                                    [this](eng::Ref*) { calls.push_back("bridge"); }, nullptr);
        hooks.mayStep = [this] {
            calls.push_back("may");
            return mayLeft-- > 0;
        };
        hooks.beforeInput = [this] { calls.push_back("input"); };
        hooks.afterStep = [this] {
            calls.push_back("after");
            return --afterLeft > 0;
        };
    }
    void TearDown() override { host::MessageBridge::instance().clear(); }

    std::vector<std::string> calls;
    int mayLeft = 100, afterLeft = 100;
    host::FrameTurnHooks hooks;
    host::BridgeFeeder bridge{host::LinkSettings{"https://example.org/rate", ""}};
    host::InputAdapter input;
};

TEST_F(FrameTurn, EachStepPollsTheBridgeBeforeTheHostsHookAndRunsTheStepAfterIt) {
    const host::LogicStepsRun run = host::runLogicSteps(2, 1.0f / 60.0f, bridge, input, hooks);
    EXPECT_EQ(run.steps, 2);
    EXPECT_GE(run.logicMs, 0.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"may", "bridge", "input", "after", "may", "input", "after"}));
    // Without hooks the steps simply run.
    EXPECT_EQ(host::runLogicSteps(3, 1.0f / 60.0f, bridge, input, host::FrameTurnHooks{}).steps, 3);
}

TEST_F(FrameTurn, AHookThatSaysStopEndsTheTurn) {
    afterLeft = 2;  // the second step's afterStep says stop
    EXPECT_EQ(host::runLogicSteps(5, 1.0f / 60.0f, bridge, input, hooks).steps, 2);
    calls.clear();
    afterLeft = 100;
    mayLeft = 1;  // a frame limit: one more step, then none
    EXPECT_EQ(host::runLogicSteps(5, 1.0f / 60.0f, bridge, input, hooks).steps, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"may", "input", "after", "may"}));
}

}  // namespace
