// The host method table and the message bridge: unknown calls do nothing, text queries then give
// empty text, and removing a selector group stops further calls (also from inside a call).
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "host/HostMethods.h"
#include "host/MessageBridge.h"

namespace {

TEST(HostMethodsTest, UnknownNameOrSignatureDoesNothingAndStringQueryIsEmpty) {
    host::HostMethods& m = host::HostMethods::instance();
    m.clear();
    int shares = 0;
    m.registerVoid("shareToTwitter", "()V", [&shares] { ++shares; });
    m.registerString("nativeGetSDPath", "()Ljava/lang/String;", [] { return std::string("/data/zelvane"); });
    EXPECT_TRUE(m.callVoid("shareToTwitter", "()V"));
    EXPECT_FALSE(m.callVoid("shareToTwitter", "(I)V"));
    EXPECT_FALSE(m.callVoid("showAds", "()V"));
    EXPECT_EQ(shares, 1);
    EXPECT_EQ(m.callString("nativeGetSDPath", "()Ljava/lang/String;"), "/data/zelvane");
    EXPECT_EQ(m.callString("nativeGetSDPath", "()V"), "");
    EXPECT_EQ(m.callString("missing", "()Ljava/lang/String;"), "");
    m.clear();
    EXPECT_FALSE(m.has("shareToTwitter", "()V"));
}

TEST(MessageBridgeTest, SelectorsGetTheirTargetAndGroupRemovalStopsCalls) {
    host::MessageBridge& b = host::MessageBridge::instance();
    b.clear();
    eng::Node* menu = eng::Node::create();
    menu->retain();
    std::vector<eng::Ref*> seen;
    b.addSelector("KXGameNDKSelectors", "NDKAddRateBtn", [&seen](eng::Ref* t) { seen.push_back(t); }, menu);
    // A selector that removes its own group while it runs.
    b.addSelector("KXGameNDKSelectors", "NDKAddBundleAppIcon", [&](eng::Ref* t) {
        seen.push_back(t);
        b.removeGroup("KXGameNDKSelectors");
    }, menu);
    EXPECT_TRUE(b.call("NDKAddRateBtn"));
    EXPECT_TRUE(b.call("NDKAddBundleAppIcon"));
    EXPECT_FALSE(b.call("NDKAddRateBtn"));
    EXPECT_FALSE(b.has("NDKAddBundleAppIcon"));
    EXPECT_EQ(seen, (std::vector<eng::Ref*>{menu, menu}));
    EXPECT_FALSE(b.call("unknown"));
    menu->release();
}

}  // namespace
