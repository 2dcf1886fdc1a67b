// What the start and resume scenes share: the layout with the two-ship radio menu, the arrow,
// the unlock button and the Start and Back buttons, and the ship-2 unlock rule. The two scenes
// differ only in their information labels and in where Start begins the game.
#pragma once

#include <string>

#include "engine/Engine.h"

class RadioMenu;

class GShipSelectLayer : public eng::Layer {
public:
    // Ship 2 needs saved progress above this wave and a wave played since launch.
    static constexpr unsigned kUnlockAfterWave = 44;
    static constexpr int kPopupZOrder = 99;
    // Store key of the last completed wave.
    static constexpr const char* kLastWaveKey = "53f7ed042b4a135d73e88f2cbeae18d9";

    // The stored last completed wave as text, "0" when absent or empty, and as a number.
    static std::string storedLastWaveText();
    static int storedLastWave();

    bool init() override;

    // Handler of both ship items; the item carries its ship type as its tag.
    void setSelectionMode(eng::Ref* sender);
    // The unlock rule; opens the unlock popup when it is not met. Changes only the locked flag.
    void checkunlock_withWave_andr();
    void unlockship(eng::Ref* sender);
    // Shows the locked or unlocked state and sets the ship type to match.
    void refreshLayerView();
    virtual void startGame(eng::Ref* sender) = 0;
    void back(eng::Ref* sender);
    virtual void displayScoreWaveInfo(float sx, float sy) = 0;

    bool isLocked() const { return m_locked; }
    eng::MenuItemSprite* getShip1Item() const { return m_ship1Item; }
    eng::MenuItemSprite* getShip2Item() const { return m_ship2Item; }
    eng::Sprite* getArrow() const { return m_arrow; }
    eng::MenuItemSprite* getUnlockButton() const { return m_unlockButton; }
    RadioMenu* getRadioMenu() const { return m_radioMenu; }

protected:
    GShipSelectLayer() = default;
    // The two information labels at the top left, the first line above the second.
    void addInfoLabels(const std::string& first, const std::string& second, float sx, float sy);
    void showShipSelected(int type);

    bool m_locked = true;
    eng::MenuItemSprite* m_ship1Item = nullptr;
    eng::MenuItemSprite* m_ship2Item = nullptr;
    eng::Sprite* m_arrow = nullptr;
    eng::MenuItemSprite* m_unlockButton = nullptr;
    RadioMenu* m_radioMenu = nullptr;
};
