// The enemy ship that crosses the main menu for ever: from a random border, straight across in
// 7.5 s, then again with another picture, leaving fading copies of itself as a trail.
#pragma once

#include <string>

#include "engine/Engine.h"

class KXMenuMoveObjSprite : public eng::Layer {
public:
    enum Direction { kMoveRight = 0, kMoveLeft = 1, kMoveDown = 2, kMoveUp = 3 };

    static KXMenuMoveObjSprite* create(int kind);
    bool init(int kind);
    ~KXMenuMoveObjSprite() override;
    void update(float dt) override;

    // The ship picture; the menu adds it to itself next to this object.
    eng::Sprite* getShip() const { return m_ship; }
    const std::string& getFrameName() const { return m_frameName; }
    int getKind() const { return m_kind; }
    int getDirection() const { return m_direction; }
    float getHeading() const { return m_heading; }

    // The picture of a kind: 2, 3/6, 4, 5 have their own, any other kind the default one.
    static const char* frameNameForKind(int kind);

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    KXMenuMoveObjSprite() = default;

private:
    void setShipKind(int kind);
    // Picks a border and a direction, starts the pass and turns the ship along it.
    void placeMoveAndTurn();
    // End of a pass: a new picture, then a new pass.
    void passFinished();

    eng::Sprite* m_ship = nullptr;
    std::string m_frameName;
    int m_kind = 0;
    int m_direction = kMoveRight;
    float m_heading = 90.0f;
    float m_trailTimer = 0.0f;
};
