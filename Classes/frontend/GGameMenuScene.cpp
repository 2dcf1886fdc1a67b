// The main menu layer: layout, drift, the crossing ship, the buttons, the host's icons through
// the message bridge, and the back key's quit popup.
#include "GGameMenuScene.h"

#include <vector>

#include "AdmobHelper.h"
#include "VQFrontendUi.h"
#include "GSceneSwitchEvents.h"
#include "KXMenuMoveObjSprite.h"
#include "GOptionsLayer.h"
#include "GShipSelectLayer.h"
#include "PopupFlags.h"
#include "PopupNewStartLayer.h"
#include "PopupQuitLayer.h"
#include "host/MessageBridge.h"

// Builds the front menu layer and routes its button presses to scene switches, popups and
// AdmobHelper calls. Layout is done once in init, which scales the pictures and buttons to the
// window and keeps the scales and widths that later icons need. After that the host may call back
// through the message bridge, and its icons are placed relative to the Resume button found by tag.
// Leaving runs cleanup, which drops the children and the bridge selectors and sets m_left, so the
// destructor does not repeat that work.
GGameMenuScene* GGameMenuScene::sInstance = nullptr;

namespace {
// Layout in pixels of the 768-high front picture.
constexpr float kTitleDrop = 120.0f;
constexpr float kButtonRow = 224.0f;
constexpr float kButtonHeight = 96.0f;
constexpr float kButtonGap = 5.0f;
constexpr float kTitleSize = 31.0f;
constexpr float kCaptionSize = 19.0f;
constexpr int kFirstMovingShipKind = 4;
constexpr float kDriftStepSeconds = 2.5f;
// The steps must add up to zero or the background creeps away with every round. Here x gives
// -2+4+6-6-4+2 = 0 and y gives 4+4+6-6-4-4 = 0.
const eng::Vec2 kDriftSteps[] = {{-2, 4}, {4, 4}, {6, 6}, {-6, -6}, {-4, -4}, {2, -4}};
constexpr float kBundleIconScale = 0.396f;
constexpr float kRateIconScale = 0.72f;
constexpr int kQuitPopupZOrder = 99;
// The gear sits right of the instructions icon, a little smaller, a fifth of the icon apart.
constexpr float kGearScale = 0.8f;
constexpr float kGearGap = 0.2f;
constexpr int kGearMenuZOrder = 4;
}  // namespace

// The instance pointer is set here and not in create(), so a layer made with create() alone is not
// found by getInstance(). It is set only once the layer belongs to a scene.
eng::Scene* GGameMenuScene::scene() {
    eng::Scene* scene = eng::Scene::create();
    GGameMenuScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    sInstance = layer;
    layer->setKeypadEnabled(true);
    return scene;
}

GGameMenuScene* GGameMenuScene::create() {
    return eng::createAndInit<GGameMenuScene>();
}

bool GGameMenuScene::init() {
    if (!eng::Layer::init()) return false;
    // The flag is global and outlives the layer. Left true from an earlier menu, it would make
    // keyBackClicked ignore the back key here.
    g_isPopupQuitLayer = false;
    VQFrontendUi::loadSheet();
    const eng::Size win = VQFrontendUi::winSize();
    const float w = win.width;
    const float h = win.height;

    eng::Sprite* front = eng::Sprite::createWithSpriteFrameName("menubg03_022_o1.png");
    m_background = eng::Sprite::createWithSpriteFrameName("menubg03_02_bgo01.png");
    if (!front || !m_background) return false;
    // Width and height get separate factors, so the front picture is stretched to fill the window
    // instead of keeping its proportions. The background reuses these factors and does not measure
    // itself.
    m_sx = w / front->getContentSize().width;
    const float sy = h / front->getContentSize().height;
    front->setPosition(w / 2, h / 2);
    front->setScale(m_sx, sy);
    addChild(front, 0);
    m_background->setPosition(w / 2, h / 2);
    m_background->setScale(m_sx, sy);
    addChild(m_background, -2);

    m_moveObj = KXMenuMoveObjSprite::create(kFirstMovingShipKind);
    // The moving object and its ship are added as two siblings of this layer, both between the
    // background (-2) and the front picture (0). That is why cleanup has to remove each of them.
    if (m_moveObj) {
        addChild(m_moveObj, -1);
        addChild(m_moveObj->getShip(), -1);
    }

    VQFrontendUi::addLabel(this, "Zelvane", kTitleSize, eng::Color3B::WHITE, eng::Vec2(w / 2, h - sy * kTitleDrop), 2);

    auto* resume = eng::MenuItemSprite::createWithFrames("menubtn015_o1.png", "menubtn018_o01.png", this,
                                                         &GGameMenuScene::menuResumeCallback);
    auto* start = eng::MenuItemSprite::createWithFrames("menubtn016_o03.png", "menubtn018_o01.png", this,
                                                        &GGameMenuScene::menuStartCallback);
    auto* question = eng::MenuItemSprite::createWithFrames("menubtn015q_o1.png", "menubtn015q_o2.png", this,
                                                           &GGameMenuScene::menuQuestionCallback);
    auto* message = eng::MenuItemSprite::createWithFrames("menubtn016m_o1.png", "menubtn016m_o2.png", this,
                                                          &GGameMenuScene::menuMessageCallback);
    // These four buttons are required and a missing frame fails the whole menu, while the moving
    // ship and the gear are optional.
    if (!resume || !start || !question || !message) return false;

    // One scale makes Resume 96 layout units high whatever its texture size. With sy = 0.5 and a
    // texture 120 high, u = 0.5 * 96 / 120 = 0.4, which shows it 48 pixels high.
    const float u = sy * kButtonHeight / resume->getContentSize().height;
    m_buttonScale = u;
    resume->setScale(u);
    // Resume and New Start sit on either side of the row line. At sy = 1 their centres are
    // 224+48+5 = 277 and 224-48-5 = 171, leaving 10 pixels between them; that gap does not scale
    // with the window.
    resume->setPosition(w / 2, sy * kButtonRow + sy * kButtonHeight / 2 + kButtonGap);
    resume->setTag(kTagResumeButton);
    VQFrontendUi::addLabel(this, VQFrontendUi::caption("resume", "Resume"), kCaptionSize, eng::Color3B::WHITE,
                         resume->getPosition(), 5);

    start->setScale(u);
    start->setPosition(w / 2, sy * kButtonRow - sy * kButtonHeight / 2 - kButtonGap);
    VQFrontendUi::addLabel(this, VQFrontendUi::caption("new_start", "New Start"), kCaptionSize, eng::Color3B::WHITE,
                         start->getPosition(), 5);

    float startHalf = start->getContentSize().width * u / 2;
    // m_sx already contains the window width, so this gap grows with the square of the width.
    const float sideGap = m_sx * w / 12;
    // In a narrow (portrait) window New Start and the two icons beside it would reach past the
    // edges: the row narrows to the window, its buttons scaled alike.
    const float rowWidth = 2 * startHalf + (question->getContentSize().width + message->getContentSize().width) * u + 2 * sideGap;
    const float rowRoom = w - 2 * VQFrontendUi::kWindowMargin;
    float iconScale = u;
    if (rowWidth > rowRoom) {
        // The gaps keep their size and only the buttons shrink, so the gaps are taken out of both
        // sides of the ratio. With room 700, row 900 and gaps of 50, f = 600 / 800 = 0.75, and 800
        // * 0.75 + 100 fills exactly 700.
        const float f = (rowRoom - 2 * sideGap) / (rowWidth - 2 * sideGap);
        iconScale = u * f;
        start->setScale(iconScale);
        startHalf *= f;
    }
    question->setScale(iconScale);
    question->setPosition(start->getPositionX() + startHalf + question->getContentSize().width * iconScale / 2 + sideGap,
                          start->getPositionY());
    // Taken with the unshrunk u, like m_buttonScale, because the host icons stand beside Resume,
    // which is not narrowed with the lower row.
    m_iconGapWidth = question->getContentSize().width * u;
    message->setScale(iconScale);
    message->setPosition(start->getPositionX() - startHalf - message->getContentSize().width * iconScale / 2 - sideGap,
                         start->getPositionY());

    m_mainMenu = eng::Menu::create(resume, start, question, message);
    m_mainMenu->setPosition(0, 0);
    addChild(m_mainMenu, 3);

    // The drift returns to its start after the six moves (15 s).
    std::vector<eng::FiniteTimeAction*> drift;
    for (const eng::Vec2& step : kDriftSteps) drift.push_back(eng::MoveBy::create(kDriftStepSeconds, step));
    m_background->runAction(eng::RepeatForever::create(eng::Sequence::createWithVector(drift)));

    // Starts empty and is filled by addHostIcon. Like the main menu it sits at (0, 0), so
    // positions read from Resume can be used in it unchanged.
    m_hostMenu = eng::Menu::create();
    m_hostMenu->setPosition(0, 0);
    addChild(m_hostMenu, 5);

    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GOptionsLayer::kSheet);
    if (auto* gear = eng::MenuItemSprite::createWithFrames("options_gear_o1.png", "options_gear_o2.png", this,
                                                           &GGameMenuScene::menuOptionsCallback)) {
        // Based on iconScale, so the gear shrinks together with a narrowed row.
        const float g = question->getContentSize().height * iconScale * kGearScale / gear->getContentSize().height;
        const float questionHalf = question->getContentSize().width * iconScale / 2;
        const float gearHalf = gear->getContentSize().width * g / 2;
        gear->setScale(g);
        // The factor 1.4 is the icon's half width plus a gap of a fifth of its full width. For an
        // icon 100 wide and a gear 80 wide the centre lies 50 * 1.4 + 40 = 110 to the right, with
        // 20 between the edges.
        const float gx = question->getPositionX() + questionHalf * (1.0f + 2.0f * kGearGap) + gearHalf;
        if (gx + gearHalf <= w - VQFrontendUi::kWindowMargin) {
            gear->setPosition(gx, question->getPositionY());
        } else {
            // A narrow window has no room right of the icon: the gear sits below it instead.
            const float questionHalfHeight = question->getContentSize().height * iconScale / 2;
            gear->setPosition(question->getPositionX(), question->getPositionY() - questionHalfHeight * (1.0f + 2.0f * kGearGap) -
                                                             gear->getContentSize().height * g / 2);
        }
        m_optionsMenu = eng::Menu::create(gear);
        m_optionsMenu->setPosition(0, 0);
        addChild(m_optionsMenu, kGearMenuZOrder);
    }

    host::MessageBridge& bridge = host::MessageBridge::instance();
    // Registered only after the main and host menus exist, since both handlers need them to add
    // and place an icon.
    bridge.addSelector(kBridgeGroup, "NDKAddBundleAppIcon", &GGameMenuScene::NDKAddBundleAppIcon, this);
    bridge.addSelector(kBridgeGroup, "NDKAddRateBtn", &GGameMenuScene::NDKAddRateBtn, this);

    VQFrontendUi::fitCaptions(this, nullptr);
    AdmobHelper::loadPushData();
    return true;
}

GGameMenuScene::~GGameMenuScene() {
    // The group is removed by name, not by layer. Once cleanup has dropped it, a second removal
    // could take out selectors registered by a newer menu.
    if (!m_left) host::MessageBridge::instance().removeGroup(kBridgeGroup);
    if (sInstance == this) sInstance = nullptr;
}

void GGameMenuScene::cleanup() {
    // The body runs once, however often cleanup is called; the base class cleanup runs each time.
    if (!m_left) {
        m_left = true;
        if (m_background) {
            m_background->stopAllActions();
            m_background->removeFromParent();
            m_background = nullptr;
        }
        if (m_moveObj) {
            // The ship is reached through m_moveObj, so it has to go first.
            if (eng::Sprite* ship = m_moveObj->getShip()) {
                ship->stopAllActions();
                ship->removeFromParent();
            }
            m_moveObj->stopAllActions();
            m_moveObj->removeFromParent();
            m_moveObj = nullptr;
        }
        // These menus are children about to be removed. With the pointers cleared, a late
        // addHostIcon call returns nullptr instead of using a removed menu.
        m_mainMenu = nullptr;
        m_hostMenu = nullptr;
        m_optionsMenu = nullptr;
        removeAllChildren();
        unscheduleAllSelectors();
        host::MessageBridge::instance().removeGroup(kBridgeGroup);
        if (sInstance == this) sInstance = nullptr;
    }
    eng::Layer::cleanup();
}

void GGameMenuScene::menuResumeCallback(eng::Ref* /*sender*/) {
    VQFrontendUi::playClick();
    GSceneSwitchEvents::startFlipInterface(GSceneSwitchEvents::kSceneResume);
    AdmobHelper::showAds();
}

void GGameMenuScene::menuStartCallback(eng::Ref* /*sender*/) {
    VQFrontendUi::playClick();
    // A new game would replace the saved progress at its first wave: ask first.
    const int saved = GShipSelectLayer::storedLastWave();
    if (saved > 0) {
        // The tag keeps repeated presses from stacking popups. While progress is saved, this
        // handler never switches the scene itself.
        if (getChildByTag(kTagNewStartPopup)) return;
        if (PopupNewStartLayer* popup = PopupNewStartLayer::create(saved)) addChild(popup, kQuitPopupZOrder, kTagNewStartPopup);
        return;
    }
    GSceneSwitchEvents::startFlipInterface(GSceneSwitchEvents::kSceneNewStart);
}

void GGameMenuScene::menuQuestionCallback(eng::Ref* /*sender*/) {
    VQFrontendUi::playClick();
    GSceneSwitchEvents::startFlipInterface(GSceneSwitchEvents::kSceneInstructions);
}

void GGameMenuScene::menuMessageCallback(eng::Ref* /*sender*/) {
    VQFrontendUi::playClick();
    AdmobHelper::sendMSM();
}

void GGameMenuScene::menuOpenWebAppURLCallback(eng::Ref* /*sender*/) {
    VQFrontendUi::playClick();
    AdmobHelper::openAppUrl();
}

void GGameMenuScene::menuRateURLCallback(eng::Ref* /*sender*/) {
    VQFrontendUi::playClick();
    AdmobHelper::openLinkUrl();
}

void GGameMenuScene::menuOptionsCallback(eng::Ref* /*sender*/) {
    VQFrontendUi::playClick();
    if (GOptionsLayer* options = GOptionsLayer::create()) addChild(options, GOptionsLayer::kZOrder);
}

void GGameMenuScene::keyBackClicked() {
    if (g_isPopupQuitLayer) return;
    // Set before the popup is created, so another back press cannot open a second one.
    g_isPopupQuitLayer = true;
    if (PopupQuitLayer* popup = PopupQuitLayer::create()) addChild(popup, kQuitPopupZOrder);
}

void GGameMenuScene::NDKAddBundleAppIcon(eng::Ref* target) {
    // A null target or one of another class fails the cast and the call is ignored.
    if (auto* menu = dynamic_cast<GGameMenuScene*>(target)) menu->addBundleAppIcon();
}

void GGameMenuScene::NDKAddRateBtn(eng::Ref* target) {
    if (auto* menu = dynamic_cast<GGameMenuScene*>(target)) menu->addRateBtnIcon();
}

// Adds an unplaced icon to the host menu; the caller must position it. The same frame serves both
// states, so a press does not change its look.
eng::MenuItemSprite* GGameMenuScene::addHostIcon(const char* frame, float scale,
                                                 void (GGameMenuScene::*handler)(eng::Ref*)) {
    if (!m_hostMenu) return nullptr;
    // The host chooses when to call, so the sheet is added again here instead of relying on what
    // the frame cache still holds.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(VQFrontendUi::kSheet, VQFrontendUi::kSheetTexture);
    auto* icon = eng::MenuItemSprite::createWithFrames(frame, frame, this, handler);
    if (!icon) return nullptr;
    icon->setScale(scale);
    m_hostMenu->addChild(icon);
    return icon;
}

void GGameMenuScene::addBundleAppIcon() {
    eng::MenuItemSprite* icon = addHostIcon("appbundle_o1.png", m_buttonScale * kBundleIconScale,
                                            &GGameMenuScene::menuOpenWebAppURLCallback);
    const eng::Node* resume = m_mainMenu ? m_mainMenu->getChildByTag(kTagResumeButton) : nullptr;
    if (!icon || !resume) return;
    // The same gap as sideGap in init, so the icon keeps the spacing of an unshrunk lower row.
    // With Resume at 512, a half width of 160, half an icon of 40 and k = 85, the centre is at
    // 797.
    const float k = m_sx * VQFrontendUi::winSize().width / 12;
    icon->setPosition(resume->getPositionX() + resume->getContentSize().width * m_buttonScale / 2 +
                          m_iconGapWidth / 2 + k,
                      resume->getPositionY());
}

void GGameMenuScene::addRateBtnIcon() {
    eng::MenuItemSprite* icon =
        addHostIcon("uiicon_rate01_o01.png", m_buttonScale * kRateIconScale, &GGameMenuScene::menuRateURLCallback);
    const eng::Node* resume = m_mainMenu ? m_mainMenu->getChildByTag(kTagResumeButton) : nullptr;
    if (!icon || !resume) return;
    const float k = m_sx * VQFrontendUi::winSize().width / 12;
    // Mirrors the bundle icon on the left of Resume: with the same numbers, 512 - 160 - 40 - 85 =
    // 227.
    icon->setPosition(resume->getPositionX() - resume->getContentSize().width * m_buttonScale / 2 -
                          m_iconGapWidth / 2 - k,
                      resume->getPositionY());
}
