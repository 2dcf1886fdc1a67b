// A menu: a layer of items that claims a touch beginning on a visible, enabled item (priority
// kMenuTouchPriority, swallowing), shows it pressed and activates it when released over it.
#pragma once

#include <initializer_list>
#include <vector>

#include "scene/Layer.h"

namespace eng {

class MenuItem;

class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    // Also takes a trailing nullptr, as in null-terminated lists.
    template <class... I>
    static Menu* create(MenuItem* first, I... rest) {
        return create({first, static_cast<MenuItem*>(rest)...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool initWithArray(const std::vector<MenuItem*>& items);

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;

    void alignItemsVertically(float padding = 5.0f);
    void alignItemsHorizontally(float padding = 5.0f);

protected:
    Menu() = default;
    // The visible, enabled item under the touch, or nullptr.
    MenuItem* itemForTouch(Touch* touch) const;

    MenuItem* m_selectedItem = nullptr;
    bool m_tracking = false;
};

}  // namespace eng
