// The radio menu's creation and its touch rules: the finger moves a highlight over the items,
// the release on an item (or off every item) makes the touched item the selection and runs it.
#include "RadioMenu.h"

RadioMenu* RadioMenu::create(eng::MenuItem* item, ...) {
    va_list rest;
    va_start(rest, item);
    RadioMenu* menu = createWithItems(item, rest);
    va_end(rest);
    return menu;
}

RadioMenu* RadioMenu::createWithItems(eng::MenuItem* first, va_list rest) {
    std::vector<eng::MenuItem*> items;
    if (first) {
        items.push_back(first);
        while (eng::MenuItem* item = va_arg(rest, eng::MenuItem*)) items.push_back(item);
    }
    return createWithArray(items);
}

RadioMenu* RadioMenu::createWithArray(const std::vector<eng::MenuItem*>& items) {
    auto* menu = new RadioMenu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    // A radio menu always has a selection.
    if (!items.empty()) menu->setSelectedItem_(items.front());
    return static_cast<RadioMenu*>(menu->autorelease());
}

void RadioMenu::setSelectedItem_(eng::MenuItem* item) { m_selectedItem_ = item; }

bool RadioMenu::touchBegan(eng::Touch* touch) {
    if (m_tracking || !isVisible()) return false;
    eng::MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    item->selected();
    m_selectedItem = item;
    if (m_selectedItem_ && m_selectedItem_ != item) m_selectedItem_->unselected();
    m_tracking = true;
    return true;
}

void RadioMenu::touchMoved(eng::Touch* touch) {
    if (!m_tracking) return;
    eng::MenuItem* item = itemForTouch(touch);
    if (!item || item == m_selectedItem) return;
    if (m_selectedItem) m_selectedItem->unselected();
    item->selected();
    m_selectedItem = item;
}

void RadioMenu::touchEnded(eng::Touch* touch) {
    if (!m_tracking) return;
    m_tracking = false;
    eng::MenuItem* item = itemForTouch(touch);
    if (item && item != m_selectedItem) {
        // Released on another item without passing over it: the old choice stands.
        if (m_selectedItem) m_selectedItem->unselected();
        if (m_selectedItem_) m_selectedItem_->selected();
        return;
    }
    if (!m_selectedItem) return;
    m_selectedItem_ = m_selectedItem;
    m_selectedItem->selected();
    // The handler may remove the menu or the item; both are held for the call.
    eng::RefPtr<eng::MenuItem> keep(m_selectedItem);
    eng::RefPtr<RadioMenu> self(this);
    m_selectedItem->activate();
}

void RadioMenu::touchCancelled(eng::Touch* /*touch*/) {
    if (!m_tracking) return;
    m_tracking = false;
    if (m_selectedItem) m_selectedItem->unselected();
    if (m_selectedItem_) m_selectedItem_->selected();
}
