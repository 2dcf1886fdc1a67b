// The ship-unlock popup: two lines with the rule and a Return button; it claims every touch.
#include "PopupSelShipLayer.h"

#include <algorithm>
#include <cstdio>

#include "VQFrontendUi.h"

namespace {
// A quarter of the panel's 358 pixels per row.
constexpr float kRowGap = 89.5f;
// In the button picture's own pixels, so it is multiplied by the button's scale r where it is
// used.
constexpr float kButtonDrop = 10.0f;
}  // namespace

PopupSelShipLayer* PopupSelShipLayer::create() {
    return eng::createAndInit<PopupSelShipLayer>();
}

bool PopupSelShipLayer::init() {
    if (!eng::Layer::init()) return false;
    setTouchEnabled(true);

    // Must come before addPanel, which looks its picture up by frame name.
    VQFrontendUi::loadSheet();
    const eng::Size win = VQFrontendUi::winSize();
    eng::Sprite* panel = VQFrontendUi::addPanel(this, win.width * 0.5f, win.height * 0.5f);
    if (!panel) return false;
    // One row in window units. In a window 640 high the panel is 320 high, its scale is 320 / 358,
    // and t comes to 80.
    const float t = panel->getScaleY() * kRowGap;
    const eng::Vec2 centre = panel->getPosition();

    eng::LabelTTF* line1 =
        VQFrontendUi::addLabel(this, VQFrontendUi::caption("at_least_play_wave", "-  at least play 1 waves"), 15,
                             VQFrontendUi::kInfoGreen, eng::Vec2(centre.x, centre.y + t / 2), 5);
    const float line1Top = centre.y + t / 2 + (line1 ? line1->getContentSize().height / 2 : 0.0f);
    char text[256];
    // A translation too long for the buffer is cut, still terminated.
    std::snprintf(text, sizeof text, "%s %d",
                  VQFrontendUi::caption("pass_wave", "- need last play pass wave ").c_str(), m_requiredWave);
    VQFrontendUi::addLabel(this, text, 15, VQFrontendUi::kInfoGreen, eng::Vec2(centre.x, line1Top + t / 2), 5);

    auto* back = eng::MenuItemSprite::createWithFrames("menubtn015_o1.png", "menubtn016_o02.png");
    if (!back) return false;
    // A row tall, but no wider than a narrow (portrait) panel.
    constexpr float kPanelShare = 0.9f;
    const float r = std::min(t / back->getContentSize().height,
                             panel->getContentSize().width * panel->getScaleX() * kPanelShare / back->getContentSize().width);
    back->setScale(r);
    back->setTag(kTagReturn);
    // The content size ignores the scale, hence the factor r; the button's top edge ends r * 10
    // below the panel's centre.
    back->setPosition(centre.x, centre.y - back->getContentSize().height * 0.5f * r - r * kButtonDrop);
    VQFrontendUi::addLabel(this, "Return", 18, VQFrontendUi::kButtonRed, back->getPosition(), 6);

    m_menu = eng::Menu::create(back);
    // At the origin, so the button's position means the same in the menu as in this layer, where
    // its label sits.
    m_menu->setPosition(0, 0);
    addChild(m_menu, 1, kTagMenu);
    // Needs the labels and the menu already attached, because it searches the layer's children for
    // both.
    VQFrontendUi::fitCaptions(this, panel);
    return true;
}

void PopupSelShipLayer::registerWithTouchDispatcher() {
    eng::TouchDispatcher::instance().addTargetedDelegate(this, VQFrontendUi::kPopupTouchPriority, true);
}

bool PopupSelShipLayer::touchBegan(eng::Touch* touch) {
    if (VQFrontendUi::itemContains(m_menu, kTagReturn, touch)) close();
    return true;
}

bool PopupSelShipLayer::keyCancelClicked() {
    close();
    return true;
}

void PopupSelShipLayer::close() {
    unscheduleAllSelectors();
    VQFrontendUi::playClick();
    VQFrontendUi::removeSafely(this);
}
