// A menu whose items behave as radio buttons: one item is always the selection and stays shown
// selected; a drag moves the highlight, the release decides which item is activated.
#pragma once

#include <cstdarg>
#include <vector>

#include "engine/Engine.h"

class RadioMenu : public eng::Menu {
public:
    // Items up to a terminating nullptr.
    static RadioMenu* create(eng::MenuItem* item, ...);
    static RadioMenu* createWithItems(eng::MenuItem* first, va_list rest);
    static RadioMenu* createWithArray(const std::vector<eng::MenuItem*>& items);

    // Records the selection (the first item after creation); does not change what is shown.
    void setSelectedItem_(eng::MenuItem* item);
    eng::MenuItem* getSelectedItem_() const { return m_selectedItem_; }
    // The item the finger is on while tracking.
    eng::MenuItem* getTouchedItem() const { return m_selectedItem; }
    bool isTracking() const { return m_tracking; }

    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void touchCancelled(eng::Touch* touch) override;

protected:
    RadioMenu() = default;

private:
    eng::MenuItem* m_selectedItem_ = nullptr;
};
