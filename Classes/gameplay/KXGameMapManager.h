// Builder of the arena: loads the arena sheet, makes and sizes the arena map, and holds the arena
// picture and the outer background for the game layer to adopt. Needed only while building.
#pragma once

#include "engine/Engine.h"

class KXGameMap;

class KXGameMapManager : public eng::Layer {
public:
    static constexpr const char* kSheet = "sceneBG/bguigrid2.plist";
    static constexpr const char* kArenaFrame = "bg_grid_to3.png";
    static constexpr const char* kOuterFrame = "mbgbrid_o01.png";
    static constexpr float kOuterScale = 1.05f;

    // nullptr when the sheet or one of its pictures is missing.
    static KXGameMapManager* create();
    bool init() override;
    ~KXGameMapManager() override;

    KXGameMap* getGameMap() const { return m_gameMap; }
    // The arena map's picture.
    eng::Sprite* getMapSprite() const;
    eng::Sprite* getOuterBGSprite() const { return m_outerBG; }

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    KXGameMapManager() = default;

private:
    KXGameMap* m_gameMap = nullptr;    // retained
    eng::Sprite* m_outerBG = nullptr;  // retained until adopted and after
};
