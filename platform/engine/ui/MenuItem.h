// Menu items: a picture item with normal and pressed pictures (sprites or frame names) that calls
// its handler with itself when activated.
#pragma once

#include <functional>
#include <string>

#include "scene/Node.h"

namespace eng {

class Sprite;

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;
    static MenuItem* create(Callback callback);
    bool initWithCallback(Callback callback);

    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return m_selected; }
    void setEnabled(bool e) { m_enabled = e; }
    bool isEnabled() const { return m_enabled; }
    void setCallback(Callback callback) { m_callback = std::move(callback); }
    // Where a key's focus starts: the lowest order first, then screen order (default 0).
    void setFocusOrder(int order) { m_focusOrder = order; }
    int getFocusOrder() const { return m_focusOrder; }
    // The item's rectangle in its parent's (the menu's) space.
    Rect rect() const;

protected:
    MenuItem() = default;
    Callback m_callback;
    bool m_selected = false;
    bool m_enabled = true;
    int m_focusOrder = 0;
};

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Sprite* normal, Sprite* selected, Callback callback = nullptr);
    // From two frame names; nullptr (logged once) when a frame is missing.
    static MenuItemSprite* createWithFrames(const std::string& normalFrame, const std::string& selectedFrame,
                                            Callback callback = nullptr);
    // Same, with a member handler: item->... calls (target->*fn)(item).
    template <class T>
    static MenuItemSprite* createWithFrames(const std::string& normalFrame, const std::string& selectedFrame,
                                            T* target, void (T::*fn)(Ref*)) {
        return createWithFrames(normalFrame, selectedFrame, [target, fn](Ref* s) { (target->*fn)(s); });
    }
    bool initWithSprites(Sprite* normal, Sprite* selected, Callback callback);

    void selected() override;
    void unselected() override;
    // Opacity and colour reach both pictures.
    void setOpacity(std::uint8_t opacity) override;
    void setColor(const Color3B& color) override;
    Sprite* getNormalImage() const { return m_normal; }
    Sprite* getSelectedImage() const { return m_selectedImage; }

protected:
    MenuItemSprite() = default;
    Sprite* m_normal = nullptr;
    Sprite* m_selectedImage = nullptr;
};

// The picture item by another name, as callers call it.
using MenuItemImage = MenuItemSprite;

}  // namespace eng
