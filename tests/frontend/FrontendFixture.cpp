// The front-end test fixture; see FrontendFixture.h.
#include "FrontendFixture.h"

#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"
#include "GameApp.h"
#include "PopupFlags.h"
#include "host/HostMethods.h"
#include "host/MessageBridge.h"

namespace {
const char* const kRecordedHostMethods[] = {"showAds",     "sendMSM",       "shareToTwitter",
                                            "shareToFacebook", "shareToFacebook_2", "loadPushData",
                                            "openAppUrl",  "openLinkUrl",   "quitGame"};
}  // namespace

void FrontendTest::SetUp() {
    testsupport::resetEngine(576, 324);
    // These are program-wide globals, so whatever an earlier test or an earlier round of the same
    // test left in them would carry over.
    g_isPopupPauseLayer = false;
    g_isPopupQuitLayer = false;
    g_isPlayingPause = false;
    g_sType = 1;
    g_resumeWaveIndex = 0;
    g_prev_topScore = 0;
    BoidGamePlaySceneInfo::realtime_playwave_count = 0;
    host::MessageBridge::instance().clear();
    host::HostMethods& methods = host::HostMethods::instance();
    // Set-up can run more than once in a test, so earlier recorders go before new ones are
    // registered, and the call list starts empty with them.
    methods.clear();
    m_hostCalls.clear();
    for (const char* name : kRecordedHostMethods)
        methods.registerVoid(name, "()V", [this, name] { m_hostCalls.emplace_back(name); });
    // Screenshots go to a fresh folder of this test.
    m_storageDir = testsupport::makeTempDir("frontend-sd");
    methods.registerString("nativeGetSDPath", "()Ljava/lang/String;", [this] { return m_storageDir; });
}

void FrontendTest::TearDown() {
    eng::Director::instance().reset();
    // The registered callbacks capture this fixture, so none may stay behind once it is destroyed.
    host::HostMethods::instance().clear();
    host::MessageBridge::instance().clear();
    BoidGamePlaySceneInfo::realtime_playwave_count = 0;
}

eng::Layer* FrontendTest::runHostLayer() {
    eng::Scene* scene = eng::Scene::create();
    eng::Layer* layer = eng::Layer::create();
    scene->addChild(layer);
    runScene(scene);
    return layer;
}

void FrontendTest::runScene(eng::Scene* scene) {
    eng::Director::instance().runWithScene(scene);
    testsupport::stepFrames(1);
}

// Both halves use touch id 1 and no frame passes between them. A handler has therefore run by the
// time this returns, but scene changes may still need a step.
void FrontendTest::tap(const eng::Vec2& point) {
    eng::TouchDispatcher::instance().touchBegan(1, point);
    eng::TouchDispatcher::instance().touchEnded(1, point);
}

eng::Vec2 FrontendTest::worldCentre(const eng::Node* node) {
    // The bounding box is in the parent's coordinates, so its centre is converted through the
    // parent and not through the node. A node without a parent needs no conversion.
    const eng::Rect box = node->getBoundingBox();
    const eng::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(box.getCenter()) : box.getCenter();
}

void FrontendTest::tapNode(const eng::Node* node) { tap(worldCentre(node)); }

bool FrontendTest::hostCalled(const std::string& name) const {
    for (const auto& c : m_hostCalls)
        if (c == name) return true;
    return false;
}

int FrontendTest::clicks() {
    int n = 0;
    // Looks for the file name anywhere in the path, so any folder put in front of it does not
    // matter.
    for (const auto& path : testsupport::nullBackend().effectsPlayed())
        if (path.find("Music/btncli01.wav") != std::string::npos) ++n;
    return n;
}

eng::Scene* FrontendTest::incomingScene() {
    // The cast gives null for an ordinary scene as well as for none. findNode accepts null, so
    // callers can pass the result straight on.
    auto* transition = dynamic_cast<eng::TransitionScene*>(eng::Director::instance().getRunningScene());
    return transition ? transition->getInScene() : nullptr;
}

eng::LabelTTF* findLabel(eng::Node* root, const std::string& prefix) {
    for (eng::LabelTTF* label : findNodes<eng::LabelTTF>(root))
        if (label->getString().rfind(prefix, 0) == 0) return label;
    return nullptr;
}
