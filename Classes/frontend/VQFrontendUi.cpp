// The front end's shared building blocks; see VQFrontendUi.h.
#include "VQFrontendUi.h"

#include <algorithm>
#include <vector>

#include "VQGameUtility.h"
#include "VQMutiLanguage.h"

// Draws and measures the parts the front-end screens share. Pictures are found by frame name, so
// the sheet has to be loaded before a panel or button is made. buildQuitLayout puts the pieces
// together: it loads the sheet, stretches a panel, sizes everything from the panel's scale and
// lets fitCaptions shrink long translations at the end. The popup then keeps the returned menu and
// passes touches to itemContains, which finds a button by its tag.
void VQFrontendUi::loadSheet() { eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet); }

std::string VQFrontendUi::caption(const std::string& key, const std::string& fallback) {
    return VQMutiLanguage::getStringByKey(key, fallback);
}

eng::LabelTTF* VQFrontendUi::addLabel(eng::Node* parent, const std::string& text, float size,
                                    const eng::Color3B& color, const eng::Vec2& centre, int zOrder) {
    eng::LabelTTF* label = eng::LabelTTF::create(text, kFont, size);
    if (!label) return nullptr;
    label->setColor(color);
    label->setPosition(centre);
    parent->addChild(label, zOrder);
    return label;
}

void VQFrontendUi::playClick() { eng::AudioEngine::instance().playEffect(kClickSound); }

bool VQFrontendUi::itemContains(const eng::MenuItem* item, const eng::Touch* touch) {
    // An item without a parent has no space to convert the touch into, so it counts as not hit.
    if (!item || !touch || !item->getParent()) return false;
    const eng::Vec2 local = item->getParent()->convertToNodeSpace(touch->getLocation());
    return item->getBoundingBox().containsPoint(local);
}

bool VQFrontendUi::itemContains(const eng::Node* menu, int tag, const eng::Touch* touch) {
    if (!menu) return false;
    // A missing child and a child that is no menu item both become null in the cast, which the
    // other overload answers with false.
    return itemContains(dynamic_cast<const eng::MenuItem*>(menu->getChildByTag(tag)), touch);
}

void VQFrontendUi::removeSafely(eng::Node* node) {
    // The parent may hold the last reference, so without this the node could be destroyed while
    // its own method is still running. The autorelease below gives the reference back later.
    node->retain();
    node->removeFromParent();
    node->autorelease();
}

eng::Sprite* VQFrontendUi::addPanel(eng::Node* parent, float width, float height) {
    eng::Sprite* panel = eng::Sprite::createWithSpriteFrameName("popmenu01_o02.png");
    if (!panel) return nullptr;
    const eng::Size win = winSize();
    const eng::Size size = panel->getContentSize();
    // Each axis has its own scale, so the picture is stretched to the size asked for. Code that
    // lays things out on the panel must take getScaleX for widths and getScaleY for heights.
    panel->setScale(width / size.width, height / size.height);
    panel->setPosition(win.width * 0.5f, win.height * 0.5f);
    parent->addChild(panel, 1);
    return panel;
}

eng::Size VQFrontendUi::winSize() { return eng::Director::instance().getWinSize(); }

void VQFrontendUi::keepInWindow(eng::Node* control) {
    if (!control || !control->getParent()) return;
    const eng::Size win = winSize();
    const eng::Rect box = control->getBoundingBox();
    const eng::Vec2 low = control->getParent()->convertToWorldSpace(box.origin);
    const eng::Vec2 high = control->getParent()->convertToWorldSpace(box.origin + eng::Vec2(box.size.width, box.size.height));
    // Gives the distance to move along one axis, 0 when the box already fits. In a window 400 wide
    // a box from 380 to 420 moves by -24 and ends at 396. One from 10 to 410 cannot fit: it moves
    // by only -6, so its low edge stops at the margin instead of leaving on the other side.
    auto shift = [](float lo, float hi, float limit) {
        if (lo < kWindowMargin) return kWindowMargin - lo;
        if (hi > limit - kWindowMargin) return std::max(kWindowMargin - lo, limit - kWindowMargin - hi);
        return 0.0f;
    };
    // The shift is measured in world units but added in the parent's space, so it is exact only
    // under a parent that is not scaled or rotated.
    control->setPosition(control->getPosition() +
                         eng::Vec2(shift(low.x, high.x, win.width), shift(low.y, high.y, win.height)));
}

float VQFrontendUi::squarePanelSide() {
    constexpr float kTallest = 0.94f;
    const eng::Size win = winSize();
    // A 480 x 320 window gives min(240, 300.8) = 240; at 800 x 320 the height decides and the side
    // is 300.8.
    return std::min(win.width * 0.5f, win.height * kTallest);
}

void VQFrontendUi::fitCaptions(eng::Node* screen, const eng::Node* panel) {
    if (!screen) return;
    // Buttons are gathered from all menus first, so a label finds its button whatever order the
    // children were added in. Only direct children of the screen and of its menus are looked at.
    std::vector<const eng::MenuItem*> items;
    for (eng::Node* child : screen->getChildren()) {
        if (!dynamic_cast<eng::Menu*>(child)) continue;
        for (eng::Node* c : child->getChildren())
            if (auto* item = dynamic_cast<const eng::MenuItem*>(c)) items.push_back(item);
    }
    for (eng::Node* child : screen->getChildren()) {
        auto* label = dynamic_cast<eng::LabelTTF*>(child);
        if (!label) continue;
        // Labels and buttons have different parents, so they are compared through world
        // coordinates.
        const eng::Vec2 world = screen->convertToWorldSpace(label->getPosition());
        float limit = winSize().width;
        if (panel) limit = panel->getContentSize().width * panel->getScaleX();
        for (const eng::MenuItem* item : items) {
            if (item->getBoundingBox().containsPoint(item->getParent()->convertToNodeSpace(world))) {
                limit = item->getBoundingBox().size.width;
                break;
            }
        }
        limit *= kCaptionShare;
        const float width = label->getContentSize().width * label->getScaleX();
        // Only ever shrinks. A label 200 wide on a button 200 wide has a limit of 176 and gets
        // scale 0.88.
        if (width > limit && width > 0.0f) label->setScale(label->getScaleX() * limit / width);
    }
}

eng::Menu* VQFrontendUi::buildQuitLayout(eng::Layer* popup) {
    return buildQuitLayout(popup, caption("quit_game", "Quit Game ?"), std::string());
}

eng::Menu* VQFrontendUi::buildQuitLayout(eng::Layer* popup, const std::string& question, const std::string& second) {
    // Layout in panel pixels (the panel is 358 high): a quarter of it per row.
    constexpr float kRowGap = 89.5f;
    // Added without ky, so it is in window units, unlike the other distances here.
    constexpr float kQuestionRaise = 4.0f;
    constexpr float kButtonGap = 16.0f;
    constexpr float kButtonDrop = 10.0f;
    // Popups look the buttons up by these tags, so the values must agree with the ones they use.
    constexpr int kTagNo = 10;
    constexpr int kTagYes = 11;
    constexpr int kTagMenu = 10;

    loadSheet();
    const eng::Size win = winSize();
    eng::Sprite* panel = addPanel(popup, win.width * 0.5f, win.height * 0.5f);
    if (!panel) return nullptr;
    const float ky = panel->getScaleY();
    const eng::Vec2 centre = panel->getPosition();

    const eng::Vec2 questionAt(centre.x, centre.y + ky * kRowGap / 2 + kQuestionRaise);
    if (second.empty()) {
        addLabel(popup, question, 16, kInfoGreen, questionAt, 5);
    } else {
        // Two lines share the question's row, one above the other.
        constexpr float kLineGap = 9.0f;
        // Each line moves 18 panel pixels from the row's middle, which sets their centres 36
        // apart.
        addLabel(popup, question, 16, kInfoGreen, questionAt + eng::Vec2(0, ky * kLineGap * 2), 5);
        addLabel(popup, second, 13, kInfoGreen, questionAt - eng::Vec2(0, ky * kLineGap * 2), 5);
    }

    auto* no = eng::MenuItemSprite::createWithFrames("menubtn020emp_o1.png", "menubtn020emp_o1.png");
    auto* yes = eng::MenuItemSprite::createWithFrames("menubtn020emp_o1.png", "menubtn020emp_o1.png");
    // The panel and the question already hang on the popup here; the caller has to treat null as a
    // failed build and drop it.
    if (!no || !yes) return nullptr;
    // Keys start on NO, the answer that loses nothing.
    no->setFocusOrder(-1);
    const eng::Size noSize = no->getContentSize();
    // A row tall, but in a narrow (portrait) panel no wider than both buttons fit side by side.
    constexpr float kRowShare = 0.94f;
    const float panelWidth = panel->getContentSize().width * panel->getScaleX();
    // The divisor is the width of the whole row at scale 1: two buttons and a gap of 16 on each
    // side of the centre. With ky = 0.8, a button of 150 x 100 and a panel 200 wide, the height
    // allows 0.716 but the width only 188 / 332 = 0.566, so 0.566 is used.
    const float s = std::min(ky * kRowGap / noSize.height, panelWidth * kRowShare / (2 * noSize.width + 2 * kButtonGap));
    const float y = centre.y - noSize.height * s / 2 - s * kButtonDrop;
    no->setScale(s);
    no->setTag(kTagNo);
    // NO goes right of the centre and YES left, their inner edges s * 16 away from it.
    no->setPosition(centre.x + s * kButtonGap + noSize.width * s / 2, y);
    yes->setScale(s);
    yes->setTag(kTagYes);
    yes->setPosition(centre.x - s * kButtonGap - noSize.width * s / 2, y);
    // Centred on the button, which is how fitCaptions later knows whose width limits this label.
    addLabel(popup, caption("no", "NO"), 16, kButtonRed, no->getPosition(), 6);
    addLabel(popup, caption("yes", "YES"), 16, kButtonRed, yes->getPosition(), 7);

    eng::Menu* menu = eng::Menu::create(no, yes);
    menu->setPosition(0, 0);
    popup->addChild(menu, 1, kTagMenu);
    fitCaptions(popup, panel);
    return menu;
}

void VQFrontendUi::shareScreenshot(void (*share)()) {
    playClick();
    // Taken before the call because share receives no arguments, so the picture has to be stored
    // by then. The pointer is not checked and must not be null.
    VQGameUtility::saveScreenShotToSD();
    share();
}
