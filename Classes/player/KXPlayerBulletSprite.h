// One bullet of the ship's gun: places itself by its volley pattern and index, flies a fixed
// distance with a move action, and each frame damages the first enemy its box touches.
#pragma once

#include "BoidUnitWithSprite.h"

class KXPlayerBulletSprite : public BoidUnitWithSprite {
public:
    static constexpr float kScale = 0.36f;
    static constexpr float kTravel = 290.0f;
    static constexpr float kCircleTravel = 220.0f;  // bullet type 13
    static constexpr float kMoveDuration = 0.5f;
    static constexpr float kCircleMoveDuration = 0.8f;

    static KXPlayerBulletSprite* create(int owner, int bulletType, int count, int index, float x, float y,
                                        int shotKind, int level, int shotFlag, const eng::Vec2& aim);
    bool initWithVolley(int owner, int bulletType, int count, int index, float x, float y, int shotKind,
                        int level, int shotFlag, const eng::Vec2& aim);

    // Frame and damage by bullet type.
    void setAttr(int bulletType);
    // Builds and runs the flight: the pattern's move, then setDelFunc.
    void setMoveTrackByVector(int count, int index, const eng::Vec2& aim);
    // Runs the pattern of m_bulletType (placing and turning the sprite) and returns its move.
    eng::MoveBy* shootActionByPlayer(int count, int index, const eng::Vec2& aim);
    // Patterns: each places and turns the sprite for bullet 'index' of 'count' and returns the
    // flight vector.
    eng::Vec2 shootByParallel1Dir(int count, int index, const eng::Vec2& aim);
    eng::Vec2 shootByEmit(int count, int index, const eng::Vec2& aim);
    eng::Vec2 shootByEmitTri(int count, int index, const eng::Vec2& aim);
    eng::Vec2 shootBy4Dir(int count, int index, const eng::Vec2& aim);
    eng::Vec2 shootBy360With1Dir(int count, int index, const eng::Vec2& aim);

    eng::Rect getCollideBox() const;
    // End of flight: hides the bullet; the manager removes it.
    void setDelFunc(eng::Node* node);
    // Hit test against the enemy groups in their fixed order.
    void update(float dt) override;

    int m_owner = 0;
    float m_rotationOffset = 0.0f;
    float m_scale = kScale;
    float m_moveDuration = kMoveDuration;
    int m_bulletType = 1;
    int m_damage = 1;
    int m_shotKind = 1;
    int m_weaponLevel = 1;
    int m_shotFlag = 1;

protected:
    KXPlayerBulletSprite() = default;

private:
    // Places the sprite for travel angle T (degrees), lateral offset L and back shift; turns it
    // to face T and returns the flight vector of length 'travel'.
    eng::Vec2 placeForTravel(double travelDeg, double lateral, double backShift, float travel);
    eng::Vec2 m_start;  // the volley's origin
};
