// The options screen: a modal layer over a menu with two pages, the settings (volumes, display,
// accessibility, pad dead zone) and the controls (key bindings with a reset). Every change is
// applied and stored at once; Back, Escape and the pad's B close it.
#pragma once

#include <map>

#include "VQGameOptions.h"
#include "engine/Engine.h"

class GOptionsLayer : public eng::Layer {
public:
    static constexpr const char* kSheet = "sceneBG/optionsui.plist";
    static constexpr int kZOrder = 99;
    enum class Page { Settings, Controls };
    // Button tags; the binding buttons are kTagFirstBinding + the binding's index.
    enum Tag {
        kTagBack = 1,
        kTagSettingsTab,
        kTagControlsTab,
        kTagMusicDown,
        kTagMusicUp,
        kTagEffectsDown,
        kTagEffectsUp,
        kTagFullscreen,
        kTagIntegerScale,
        kTagScreenShake,
        kTagReducedFlashing,
        kTagDeadZoneDown,
        kTagDeadZoneUp,
        kTagReset,
        kTagFirstBinding = 100,
    };

    static GOptionsLayer* create();
    // Opens the screen over the main menu, the ship choice or the instructions (F1); nullptr
    // elsewhere, during a transition or while a popup is open.
    static GOptionsLayer* openOverMenu();
    bool init() override;

    void registerWithTouchDispatcher() override;
    bool touchBegan(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void touchCancelled(eng::Touch* touch) override;
    // Escape and the pad's B: a key being bound is left as it was, else the screen closes.
    bool keyCancelClicked() override;
    // The screen is modal: what lies under it (the menu's drift and flying ship) holds still
    // while it is open, so the whole picture stays the same and is not drawn again every frame.
    void onEnter() override;
    void onExit() override;

    void showPage(Page page);
    Page page() const { return m_page; }
    const VQGameOptions& options() const { return m_options; }
    // The button of a tag on either page, and the text shown for a setting or binding.
    eng::MenuItem* button(int tag) const;
    std::string valueText(int tag) const;
    bool isCapturing() const { return m_capturing >= 0; }

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    GOptionsLayer() = default;

private:
    eng::MenuItemSprite* addButton(eng::Menu* menu, const char* frame, int tag, const eng::Vec2& at, float height);
    eng::LabelTTF* addText(eng::Node* parent, const std::string& text, const eng::Vec2& at, float size,
                           const eng::Color3B& color, float anchorX, float maxWidth);
    eng::Node* buildSettings(const eng::Rect& area);
    eng::Node* buildControls(const eng::Rect& area);
    void pressed(int tag);
    void startCapture(int binding);
    void changed();
    void refreshTexts();
    // Integer scaling is a choice only where the host can scale so (not in a browser page).
    static bool integerScaleApplies();
    void close();
    eng::MenuItem* itemAt(eng::Touch* touch) const;

    VQGameOptions m_options;
    Page m_page = Page::Settings;
    eng::Menu* m_topMenu = nullptr;
    eng::Node* m_pages[2] = {nullptr, nullptr};
    eng::Menu* m_pageMenus[2] = {nullptr, nullptr};
    std::map<int, eng::LabelTTF*> m_texts;  // by tag: what a button or slider shows
    float m_fontSize = 12.0f;
    int m_capturing = -1;  // the binding waiting for its key
    bool m_pausedDirector = false;  // paused on entering, to be resumed on leaving
    eng::RefPtr<eng::MenuItem> m_pressed;
};
