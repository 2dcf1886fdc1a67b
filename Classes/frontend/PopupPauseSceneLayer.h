// The pause popup: opened by the pause button over the paused game. Resume lets play go on, Quit
// returns to the main menu, the two share buttons save a screenshot and hand it to the host.
#pragma once

#include "engine/Engine.h"

class PopupPauseSceneLayer : public eng::Layer {
public:
    static constexpr int kTagResume = 10;
    static constexpr int kTagQuit = 20;
    static constexpr int kTagTwitter = 30;
    static constexpr int kTagFacebook = 50;
    static constexpr int kTagMenu = 100;

    static PopupPauseSceneLayer* create();
    bool init() override;

    void registerWithTouchDispatcher() override;
    bool touchBegan(eng::Touch* touch) override;
    // The pause key, Esc and the pad press the button a touch would (desktop).
    bool keyPauseClicked() override;

    int getScore() const { return m_score; }
    int getWaveIndex() const { return m_waveIndex; }
    eng::Menu* getButtonMenu() const { return m_menu; }

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    PopupPauseSceneLayer() = default;

private:
    void resumePlay();
    void quitToMenu();

    int m_score = 0;
    int m_waveIndex = 0;
    eng::Menu* m_menu = nullptr;
};
