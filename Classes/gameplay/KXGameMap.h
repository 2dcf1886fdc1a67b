// The arena map: the arena picture and the integer walkable rectangle it covers when drawn
// centred on the window. A data holder, never added to the node tree; the class-wide copies of
// the bounds serve code that has no map at hand.
#pragma once

#include "engine/Engine.h"

class KXGameMap : public eng::Layer {
public:
    static KXGameMap* create();
    bool init() override;
    ~KXGameMap() override;

    // The picture whose content size defines the arena; the map keeps a reference to it.
    void setMapSprite(eng::Sprite* sprite);
    eng::Sprite* getMapSprite() const { return m_mapSprite; }
    float getMapScale() const { return m_scale; }

    // Computes the walkable bounds from the window size and the picture's content size and
    // copies them into the class-wide bounds.
    void resizeMap();

    int getWalkableLeft() const { return m_walkableLeft; }
    int getWalkableRight() const { return m_walkableRight; }
    int getWalkableTop() const { return m_walkableTop; }
    int getWalkableBottom() const { return m_walkableBottom; }

    // The bounds of the last sized map.
    static int map_min_x;
    static int map_max_x;
    static int map_min_y;
    static int map_max_y;

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    KXGameMap() = default;

private:
    float m_scale = 1.0f;
    eng::Sprite* m_mapSprite = nullptr;
    int m_walkableLeft = 0;
    int m_walkableRight = 0;
    int m_walkableBottom = 0;
    int m_walkableTop = 0;
};
