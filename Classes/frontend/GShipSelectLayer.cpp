// The ship-selection layout and the ship-2 unlock rule shared by the start and resume scenes.
#include "GShipSelectLayer.h"

#include <cstdlib>

#include "VQFrontendGameLink.h"
#include "VQFrontendUi.h"
#include "GSceneSwitchEvents.h"
#include "KXDataStoreWrapper_Andr.h"
#include "PopupSelShipLayer.h"
#include "RadioMenu.h"

namespace {
// Layout in pixels of the 768-high front picture.
constexpr float kInfoX = 60.0f;
constexpr float kInfoY = 668.0f;
constexpr float kInfoGap = 10.0f;
constexpr float kInfoSize = 18.0f;
constexpr float kShipRow = 357.0f;
// Comes to 134.25 picture pixels, the height at which a ship button is drawn before the window's
// scale is applied.
constexpr float kShipItemHeight = 358.0f * 3.0f * 0.125f;
constexpr float kShipGap = 5.0f;
constexpr float kStartHeight = 120.0f;
constexpr float kStartY = 110.0f;
constexpr float kStartCaptionSize = 22.0f;
constexpr float kBackInset = 90.0f;
constexpr float kArrowGap = 10.0f;
constexpr float kUnlockGap = 30.0f;
constexpr float kUnlockScale = 1.5f;
constexpr int kShip1 = 1;
constexpr int kShip2 = 2;
}  // namespace

std::string GShipSelectLayer::storedLastWaveText() {
    // A missing entry reads as an empty string and is turned into "0", so callers always have a
    // number to show.
    const std::string text = KXDataStoreWrapper_Andr::instance()->getStringFromNSDictionary(kLastWaveKey);
    return text.empty() ? std::string("0") : text;
}

int GShipSelectLayer::storedLastWave() {
    // strtol stops at the first character that is not a digit, so "12x" gives 12 and text without
    // a leading number gives 0, which counts as no wave reached.
    return int(std::strtol(storedLastWaveText().c_str(), nullptr, 10));
}

// Places everything from the window's size, then lets refreshLayerView() set the opening state.
// That call uses the ship items, the arrow and the lock button, so it has to come after they are
// made.
bool GShipSelectLayer::init() {
    if (!eng::Layer::init()) return false;
    m_locked = true;
    VQFrontendUi::loadSheet();
    const eng::Size win = VQFrontendUi::winSize();
    const float w = win.width;
    const float h = win.height;

    eng::Sprite* front = eng::Sprite::createWithSpriteFrameName("menubg06_o02.png");
    eng::Sprite* backdrop = eng::Sprite::createWithSpriteFrameName("menubg03_02_bgo01.png");
    if (!front || !backdrop) return false;
    // Window units per picture pixel on each axis. They differ when the window's shape differs
    // from the picture's, so both backgrounds are stretched to fit.
    const float sx = w / front->getContentSize().width;
    const float sy = h / front->getContentSize().height;
    front->setPosition(w / 2, h / 2);
    front->setScale(sx, sy);
    addChild(front, 0);
    backdrop->setPosition(w / 2, h / 2);
    backdrop->setScale(sx, sy);
    addChild(backdrop, -2);

    displayScoreWaveInfo(sx, sy);

    m_ship1Item = eng::MenuItemSprite::createWithFrames("uiicon_selbtn_o02.png", "uiicon_selbtn_o01.png", this,
                                                        &GShipSelectLayer::setSelectionMode);
    m_ship2Item = eng::MenuItemSprite::createWithFrames("uiicon_selbtn_o22.png", "uiicon_selbtn_o21.png", this,
                                                        &GShipSelectLayer::setSelectionMode);
    if (!m_ship1Item || !m_ship2Item) return false;
    const float ship1H = m_ship1Item->getContentSize().height;
    // One factor for both axes and both ship buttons, taken from the first button's height, so the
    // pictures keep their proportions and only their size follows the window's height.
    const float o = sy * kShipItemHeight / ship1H;
    m_ship1Item->setTag(kShip1);
    m_ship1Item->setScale(o);
    m_ship1Item->setPosition(w / 2, sy * kShipRow + ship1H * 0.5f * o + kShipGap);
    m_ship2Item->setTag(kShip2);
    m_ship2Item->setScale(o);
    // With sy = 1 the first button's centre is 357 + 67.125 + 5 = 429.125 and this one's is
    // 429.125 - 134.25 - 5 = 289.875. The second thus ends at 357 and the first begins at 362, a
    // gap of 5.
    m_ship2Item->setPosition(w / 2, m_ship1Item->getPositionY() - o * ship1H - kShipGap);

    // The closing nullptr marks the end of the item list and must stay last when items are added.
    m_radioMenu = RadioMenu::create(m_ship1Item, m_ship2Item, nullptr);
    m_radioMenu->setPosition(0, 0);
    // The menu's own record of the choice and the item's look are set separately and must agree;
    // setSelectionMode() takes the same care when it falls back to ship 1.
    m_radioMenu->setSelectedItem_(m_ship1Item);
    m_ship1Item->selected();
    addChild(m_radioMenu, 2);

    auto* start = eng::MenuItemSprite::createWithFrames("menubtn016_o03.png", "menubtn018_o01.png",
                                                        [this](eng::Ref* s) { startGame(s); });
    auto* back = eng::MenuItemSprite::createWithFrames("uiicon_backbtn_o02.png", "uiicon_backbtn_o03.png", this,
                                                       &GShipSelectLayer::back);
    if (!start || !back) return false;
    // Keys start on Start: the ship is chosen already.
    start->setFocusOrder(-1);
    start->setScale(sy * kStartHeight / start->getContentSize().height);
    start->setPosition(w / 2, sy * kStartY);
    VQFrontendUi::addLabel(this, VQFrontendUi::caption("start", "Start"), kStartCaptionSize, eng::Color3B::WHITE,
                         start->getPosition(), 5);
    const float b = sy * kStartHeight / back->getContentSize().height;
    back->setScale(b);
    back->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    back->setPosition((back->getContentSize().width * 0.5f * b + kBackInset) * b, start->getPositionY());
    // In a narrow (portrait) window the wide Start would lie under the back arrow: the arrow goes
    // to the left edge and Start narrows to the room beside it, centred as before.
    const float backHalf = back->getContentSize().width * 0.5f * b;
    const float startHalf = start->getContentSize().width * 0.5f * start->getScale();
    // Compares the arrow's right edge with Start's left edge, both as drawn, so wide windows keep
    // the usual layout.
    if (back->getPositionX() + backHalf > w / 2 - startHalf) {
        back->setPositionX(VQFrontendUi::kWindowMargin + backHalf);
        const float room = w / 2 - (back->getPositionX() + backHalf) - VQFrontendUi::kWindowMargin;
        // Room is the free half-width left of the centre. With room 80 and a half-width of 100,
        // Start is scaled by 0.8 on both axes, which makes it lower as well as narrower.
        if (room < startHalf) start->setScale(start->getScale() * room / startHalf);
    }
    eng::Menu* buttons = eng::Menu::create(start, back);
    buttons->setPosition(0, 0);
    addChild(buttons, 3);

    m_arrow = eng::Sprite::createWithSpriteFrameName("uiicon_arrowo01.png");
    if (!m_arrow) return false;
    const float ship2HalfW = m_ship2Item->getContentSize().width * 0.5f * o;
    // The arrow's x is fixed here, left of the ship buttons. Later code moves it only up and down
    // to the chosen ship.
    const float arrowX =
        m_ship2Item->getPositionX() - ship2HalfW - sx * kArrowGap - m_arrow->getContentSize().width * 0.5f * o;
    m_arrow->setScale(sx, sy);
    m_arrow->setPosition(arrowX, m_ship1Item->getPositionY());
    addChild(m_arrow, 2);

    m_unlockButton = eng::MenuItemSprite::createWithFrames("uiicon_unlock01_o01.png", "uiicon_unlock01_o02.png", this,
                                                           &GShipSelectLayer::unlockship);
    if (!m_unlockButton) return false;
    m_unlockButton->setScale(kUnlockScale * o);
    m_unlockButton->setPosition(m_ship2Item->getPositionX() + ship2HalfW + sx * kUnlockGap +
                                    m_unlockButton->getContentSize().width * 0.5f * kUnlockScale * o,
                                m_ship2Item->getPositionY());
    // Beside a wide ship button in a narrow window the lock would reach past the edge: it moves
    // inside and shrinks to the room left beside the button.
    const float unlockRoom = w - VQFrontendUi::kWindowMargin - (m_ship2Item->getPositionX() + ship2HalfW + VQFrontendUi::kWindowMargin);
    const float unlockWidth = m_unlockButton->getContentSize().width * m_unlockButton->getScale();
    // A lock 90 wide with room for 60 is scaled by two thirds and centred in that room. Without
    // the test for positive room the factor could become zero or negative, hiding or mirroring the
    // button.
    if (unlockWidth > unlockRoom && unlockRoom > 0) {
        m_unlockButton->setScale(m_unlockButton->getScale() * unlockRoom / unlockWidth);
        m_unlockButton->setPositionX(w - VQFrontendUi::kWindowMargin - unlockRoom / 2);
    }
    VQFrontendUi::keepInWindow(m_unlockButton);
    m_unlockButton->setVisible(true);
    // Added to the same menu as Start and Back, so it takes presses like them.
    buttons->addChild(m_unlockButton, 2);

    refreshLayerView();
    VQFrontendUi::fitCaptions(this, nullptr);
    return true;
}

// Changes only the look of the two buttons; the arrow and the ship type passed to the game are up
// to the caller. Any type other than 2 is treated as ship 1.
void GShipSelectLayer::showShipSelected(int type) {
    eng::MenuItemSprite* chosen = type == kShip2 ? m_ship2Item : m_ship1Item;
    eng::MenuItemSprite* other = type == kShip2 ? m_ship1Item : m_ship2Item;
    chosen->selected();
    other->unselected();
}

// Brings lock button, highlight, arrow and the game's ship type in line with m_locked: locked
// means ship 1, unlocked means ship 2. Opening the screen therefore sets the game to ship 1.
void GShipSelectLayer::refreshLayerView() {
    const int type = m_locked ? kShip1 : kShip2;
    m_unlockButton->setVisible(m_locked);
    showShipSelected(type);
    m_arrow->setPositionY((type == kShip2 ? m_ship2Item : m_ship1Item)->getPositionY());
    VQFrontendGameLink::setShipType(type);
}

void GShipSelectLayer::checkunlock_withWave_andr() {
    // A negative stored value counts as a huge one, as an unsigned comparison has it.
    const unsigned lastWave = unsigned(storedLastWave());
    // The wave must be above the limit, not equal to it, and at least one wave must have been
    // played since launch. A stored record alone does not open ship 2 right after the program
    // starts.
    if (lastWave > kUnlockAfterWave && VQFrontendGameLink::wavesPlayedSinceLaunch() > 0) {
        m_locked = false;
        return;
    }
    m_locked = true;
    // The popup appears only on refusal. If it cannot be created the ship still stays locked.
    if (PopupSelShipLayer* popup = PopupSelShipLayer::create()) addChild(popup, kPopupZOrder);
}

// Handles a press on either ship button. Ship 1 is accepted at once, while ship 2 first goes
// through the unlock check, which decides m_locked and may open the popup.
void GShipSelectLayer::setSelectionMode(eng::Ref* sender) {
    auto* item = dynamic_cast<eng::MenuItem*>(sender);
    if (!item) return;
    // The arrow jumps to the pressed button first; when ship 2 turns out to be locked it is put
    // back beside ship 1 below.
    m_arrow->setPositionY(item->getPositionY());
    if (item->getTag() == kShip2) {
        checkunlock_withWave_andr();
        if (m_locked) {
            showShipSelected(kShip1);
            m_arrow->setPositionY(m_ship1Item->getPositionY());
            // The radio selection follows what is shown, so a later drag restores ship 1.
            m_radioMenu->setSelectedItem_(m_ship1Item);
            // Set again on refusal, so that the game's ship type matches the button shown as
            // chosen.
            VQFrontendGameLink::setShipType(kShip1);
        } else {
            showShipSelected(kShip2);
            VQFrontendGameLink::setShipType(kShip2);
        }
        return;
    }
    VQFrontendGameLink::setShipType(kShip1);
    showShipSelected(kShip1);
}

void GShipSelectLayer::unlockship(eng::Ref* /*sender*/) { checkunlock_withWave_andr(); }

void GShipSelectLayer::back(eng::Ref* /*sender*/) {
    VQFrontendUi::playClick();
    GSceneSwitchEvents::startFlipInterface(GSceneSwitchEvents::kSceneMainMenu);
}

// Puts two lines of text at the upper left. If either label cannot be made neither is added, so a
// lone line never appears.
void GShipSelectLayer::addInfoLabels(const std::string& first, const std::string& second, float sx, float sy) {
    eng::LabelTTF* top = eng::LabelTTF::create(first, VQFrontendUi::kFont, kInfoSize);
    eng::LabelTTF* below = eng::LabelTTF::create(second, VQFrontendUi::kFont, kInfoSize);
    if (!top || !below) return;
    top->setAnchorPoint(eng::Vec2(0, 0));
    top->setPosition(sx * kInfoX, sy * kInfoY);
    addChild(top, 5);
    below->setAnchorPoint(eng::Vec2(0, 0));
    // Labels are anchored at their lower left corner, so the second one goes down by its own
    // height plus the gap. With sy = 1 and a height of 20 that is 668 - 20 - 10 = 638.
    below->setPosition(sx * kInfoX, top->getPositionY() - below->getContentSize().height - sy * kInfoGap);
    addChild(below, 5);
}
