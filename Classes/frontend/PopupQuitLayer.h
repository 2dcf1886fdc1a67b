// The main menu's quit popup: opened by the back key in the menu, nothing is paused. NO closes
// it, YES ends the director and asks the host to quit the application.
#pragma once

#include "engine/Engine.h"

class PopupQuitLayer : public eng::Layer {
public:
    static constexpr int kTagNo = 10;
    static constexpr int kTagYes = 11;
    static constexpr int kTagMenu = 10;

    static PopupQuitLayer* create();
    bool init() override;

    void registerWithTouchDispatcher() override;
    bool touchBegan(eng::Touch* touch) override;
    // The pause key, Esc and the pad press the button a touch would (desktop).
    bool keyCancelClicked() override;

    eng::Menu* getButtonMenu() const { return m_menu; }

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    PopupQuitLayer() = default;

private:
    void close();
    eng::Menu* m_menu = nullptr;
};
