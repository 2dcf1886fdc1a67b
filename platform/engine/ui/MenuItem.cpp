// Menu items: a centred node that calls its handler with itself, and the picture item that swaps
// a normal and a pressed picture. Opacity cascades to the pictures through drawing; colour is
// set on both pictures.
#include "ui/MenuItem.h"

#include "base/Log.h"
#include "scene/Sprite.h"

namespace eng {

// The autoreleased item belongs to whoever retains it next, normally the menu it is added to. A
// failed init deletes it directly, since no other code holds it yet.
MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    if (item->initWithCallback(std::move(callback))) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init()) return false;
    m_anchorPoint = Vec2(0.5f, 0.5f);
    m_callback = std::move(callback);
    return true;
}

// A disabled item, or one with an empty callback, ignores the call. In Menu::touchEnded this runs
// after unselected(), so the handler sees the item already unpressed.
void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    // The handler may drop the last outside reference to the item, for instance by removing its
    // menu; this one keeps it alive until the call returns.
    RefPtr<MenuItem> self(this);
    Callback cb = m_callback;  // the handler may replace the item's call-back
    cb(this);
}

void MenuItem::selected() { m_selected = true; }

void MenuItem::unselected() { m_selected = false; }

Rect MenuItem::rect() const { return getBoundingBox(); }

MenuItemSprite* MenuItemSprite::create(Sprite* normal, Sprite* selected, Callback callback) {
    auto* item = new MenuItemSprite();
    if (item->initWithSprites(normal, selected, std::move(callback))) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

MenuItemSprite* MenuItemSprite::createWithFrames(const std::string& normalFrame, const std::string& selectedFrame,
                                                 Callback callback) {
    Sprite* normal = Sprite::createWithSpriteFrameName(normalFrame);
    Sprite* selected = Sprite::createWithSpriteFrameName(selectedFrame);
    // Both frames are required here, whereas initWithSprites accepts a null pressed picture. With
    // both missing, only the normal frame is named in the log.
    if (!normal || !selected) {
        logOnce("menu item: missing frame %s", (!normal ? normalFrame : selectedFrame).c_str());
        return nullptr;
    }
    return create(normal, selected, std::move(callback));
}

bool MenuItemSprite::initWithSprites(Sprite* normal, Sprite* selected, Callback callback) {
    if (!normal || !initWithCallback(std::move(callback))) return false;
    // The picture pointers take no reference of their own, so the pictures must stay children of
    // the item.
    m_normal = normal;
    m_normal->setAnchorPoint(Vec2(0.0f, 0.0f));
    m_normal->setPosition(0.0f, 0.0f);
    addChild(m_normal);
    if (selected) {
        m_selectedImage = selected;
        m_selectedImage->setAnchorPoint(Vec2(0.0f, 0.0f));
        m_selectedImage->setPosition(0.0f, 0.0f);
        m_selectedImage->setVisible(false);
        addChild(m_selectedImage);
    }
    // The normal picture alone sets the size, so the touch area stays the same while pressed.
    setContentSize(m_normal->getContentSize());
    return true;
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    if (m_selectedImage) {
        m_normal->setVisible(false);
        m_selectedImage->setVisible(true);
    }
}

// The normal picture needs no null check, since initWithSprites fails without one.
void MenuItemSprite::unselected() {
    MenuItem::unselected();
    m_normal->setVisible(true);
    if (m_selectedImage) m_selectedImage->setVisible(false);
}

// Not forwarded to the pictures: they already get the item's opacity when drawn, and would fade
// twice.
void MenuItemSprite::setOpacity(std::uint8_t opacity) { MenuItem::setOpacity(opacity); }

void MenuItemSprite::setColor(const Color3B& color) {
    MenuItem::setColor(color);
    if (m_normal) m_normal->setColor(color);
    if (m_selectedImage) m_selectedImage->setColor(color);
}

}  // namespace eng
