// Menus: claim a touch that begins on a visible, enabled item, track it as it moves on and off
// items, and activate the item it is released over. A hidden menu (or one under a hidden node)
// takes no touch.
#include "ui/Menu.h"

#include <algorithm>

#include "input/TouchDispatcher.h"
#include "scene/Director.h"
#include "ui/MenuItem.h"

namespace eng {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* m = new Menu();
    if (m->initWithArray(items)) {
        m->autorelease();
        return m;
    }
    delete m;
    return nullptr;
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    Size win = Director::instance().getWinSize();
    setPosition(win.width * 0.5f, win.height * 0.5f);
    for (MenuItem* item : items)
        if (item) addChild(item, 0);
    setTouchEnabled(true);
    return true;
}

void Menu::registerWithTouchDispatcher() {
    TouchDispatcher::instance().addTargetedDelegate(this, kMenuTouchPriority, true);
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    Vec2 p = convertTouchToNodeSpace(touch);
    const auto& children = getChildren();
    // Topmost first: the item drawn last wins where items overlap.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->rect().containsPoint(p)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    if (m_tracking || !isVisibleInTree()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    m_selectedItem = item;
    m_tracking = true;
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (!m_tracking) return;
    MenuItem* item = itemForTouch(touch);
    if (item == m_selectedItem) return;
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = item;
    if (m_selectedItem) m_selectedItem->selected();
}

void Menu::touchEnded(Touch* touch) {
    if (!m_tracking) return;
    m_tracking = false;
    RefPtr<MenuItem> item(m_selectedItem);
    m_selectedItem = nullptr;
    if (!item) return;
    item->unselected();
    // The release point decides, whether or not a move reported it first.
    if (itemForTouch(touch) == item.get()) {
        // The handler may remove the menu or the item; both are held for the call.
        RefPtr<Menu> self(this);
        item->activate();
    }
}

void Menu::touchCancelled(Touch* touch) {
    (void)touch;
    if (!m_tracking) return;
    m_tracking = false;
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = nullptr;
}

void Menu::onExit() {
    if (m_tracking) {
        if (m_selectedItem) m_selectedItem->unselected();
        m_selectedItem = nullptr;
        m_tracking = false;
    }
    Layer::onExit();
}

void Menu::alignItemsVertically(float padding) {
    float height = -padding;
    for (Node* c : getChildren()) height += c->getContentSize().height * c->getScaleY() + padding;
    float y = height / 2.0f;
    for (Node* c : getChildren()) {
        float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(0.0f, y - h / 2.0f);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    float width = -padding;
    for (Node* c : getChildren()) width += c->getContentSize().width * c->getScaleX() + padding;
    float x = -width / 2.0f;
    for (Node* c : getChildren()) {
        float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(x + w / 2.0f, 0.0f);
        x += w + padding;
    }
}

}  // namespace eng
