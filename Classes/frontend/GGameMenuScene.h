// The main menu: title over a drifting background with a ship flying across, the Resume,
// New Start, Instructions and message buttons, icons the host may add through the message
// bridge, the options gear, and the back key's quit popup.
#pragma once

#include "engine/Engine.h"

class KXMenuMoveObjSprite;

class GGameMenuScene : public eng::Layer {
public:
    static constexpr int kTagResumeButton = 101;
    static constexpr int kTagNewStartPopup = 102;
    static constexpr const char* kBridgeGroup = "KXGameNDKSelectors";

    static eng::Scene* scene();
    static GGameMenuScene* create();
    static GGameMenuScene* getInstance() { return sInstance; }
    static GGameMenuScene* sInstance;

    bool init() override;
    ~GGameMenuScene() override;
    // Leaving the menu: stops the background and the ship and drops the bridge selectors.
    void cleanup() override;

    void menuResumeCallback(eng::Ref* sender);
    void menuStartCallback(eng::Ref* sender);
    void menuQuestionCallback(eng::Ref* sender);
    void menuMessageCallback(eng::Ref* sender);
    void menuOpenWebAppURLCallback(eng::Ref* sender);
    void menuRateURLCallback(eng::Ref* sender);
    // The gear beside the icons: the options screen over the menu.
    void menuOptionsCallback(eng::Ref* sender);
    void keyBackClicked() override;

    // Bridge selectors: the host calls them by name with this layer as target.
    static void NDKAddBundleAppIcon(eng::Ref* target);
    static void NDKAddRateBtn(eng::Ref* target);
    void addBundleAppIcon();
    void addRateBtnIcon();

    eng::Sprite* getDriftingBackground() const { return m_background; }
    KXMenuMoveObjSprite* getMovingShip() const { return m_moveObj; }
    eng::Menu* getMainMenu() const { return m_mainMenu; }
    eng::Menu* getHostMenu() const { return m_hostMenu; }
    eng::Menu* getOptionsMenu() const { return m_optionsMenu; }
    float getButtonScale() const { return m_buttonScale; }

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    GGameMenuScene() = default;

private:
    eng::MenuItemSprite* addHostIcon(const char* frame, float scale, void (GGameMenuScene::*handler)(eng::Ref*));

    eng::Sprite* m_background = nullptr;
    KXMenuMoveObjSprite* m_moveObj = nullptr;
    eng::Menu* m_mainMenu = nullptr;
    eng::Menu* m_hostMenu = nullptr;
    eng::Menu* m_optionsMenu = nullptr;
    float m_sx = 1.0f;
    float m_buttonScale = 1.0f;
    float m_iconGapWidth = 0.0f;
    bool m_left = false;
};
