// The game-over popup: opened by the player ship after its last life, over the paused game.
// Return goes back to the main menu; the share buttons save a screenshot and hand it to the host.
#pragma once

#include "engine/Engine.h"

class PopupGameOverLayer : public eng::Layer {
public:
    static constexpr int kTagReturn = 10;
    static constexpr int kTagTwitter = 11;
    static constexpr int kTagFacebook = 13;
    static constexpr int kTagMenu = 10;

    static PopupGameOverLayer* create();
    bool init() override;

    void registerWithTouchDispatcher() override;
    bool touchBegan(eng::Touch* touch) override;
    // The pause key, Esc and the pad press the button a touch would (desktop).
    bool keyCancelClicked() override;
    // Leaves the finished game for the main menu with the menu music.
    void reStartGameAction();

    int getScore() const { return m_score; }
    int getWaveIndex() const { return m_waveIndex; }
    eng::Menu* getButtonMenu() const { return m_menu; }

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    PopupGameOverLayer() = default;

private:
    int m_score = 0;
    int m_waveIndex = 0;
    eng::Menu* m_menu = nullptr;
};
