// The ship-unlock popup of the start and resume scenes: explains that ship 2 needs a played wave
// since launch and saved progress past wave 44. Any touch is claimed; Return closes it.
#pragma once

#include "engine/Engine.h"

class PopupSelShipLayer : public eng::Layer {
public:
    static constexpr int kTagReturn = 10;
    static constexpr int kTagMenu = 10;
    static constexpr int kRequiredWave = 45;

    static PopupSelShipLayer* create();
    bool init() override;

    void registerWithTouchDispatcher() override;
    bool touchBegan(eng::Touch* touch) override;
    // The pause key, Esc and the pad press the button a touch would (desktop).
    bool keyCancelClicked() override;

    int getRequiredWave() const { return m_requiredWave; }
    eng::Menu* getButtonMenu() const { return m_menu; }

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    PopupSelShipLayer() = default;

private:
    void close();
    int m_requiredWave = kRequiredWave;
    eng::Menu* m_menu = nullptr;
};
