// KXBossBulletSprite: one bullet of a boss or a turret. From its pattern, its volley's size and its
// index it works out its start, direction, rotation, distance and time, runs one move action and
// disappears at its end; while it flies it hurts the player and is stopped by laser walls.
#pragma once

#include "BoidUnitWithSprite.h"
#include "engine/Engine.h"

class KXBossBulletSprite : public BoidUnitWithSprite {
public:
    static constexpr float kLaserTimeFactor = 2.36f;
    static constexpr float kPattern10Distance = 1360.0f;

    static KXBossBulletSprite* create(int kind, int pattern, int count, int index, float x, float y,
                                      const eng::Vec2& direction);
    static KXBossBulletSprite* create(int kind, int pattern, int count, int index, float x, float y, int divisor,
                                      int variant, int moveMode, const eng::Vec2& direction);
    bool initWithVolley(int kind, int pattern, int count, int index, float x, float y, int divisor, int variant,
                        int moveMode, const eng::Vec2& direction);
    ~KXBossBulletSprite() override;

    // Frame, scale, rotation offset and damage of the pattern; false for a pattern with no bullet.
    bool setAttr(int pattern);
    // Runs the flight of the pattern followed by setDelFunc.
    void setMoveTrackByVector(int count, int index, const eng::Vec2& direction);
    // Places and turns the sprite by the pattern and returns its move over the pattern's time.
    eng::FiniteTimeAction* shootAction(int count, int index, float factor, const eng::Vec2& direction);
    eng::FiniteTimeAction* shootLaserAction(int count, int index, float factor, const eng::Vec2& direction);

    // Row of parallel bullets 8 apart across the direction, odd ones 10 ahead; returns the travel.
    eng::Vec2 shootByNumIn1Dir(int count, int index, const eng::Vec2& direction);
    eng::Vec2 shootByNumIn1Dir_2(int count, int index, const eng::Vec2& direction, float distance);
    eng::Vec2 shootLaserByNumIn1Dir(int count, int index, const eng::Vec2& direction);
    // Fan centred on the direction, spread degrees between neighbours; returns the travel.
    eng::Vec2 shootByEmit(int count, int index, float spread, const eng::Vec2& direction);
    // Ring of the whole volley, symmetric about +x whatever the direction; returns the travel.
    eng::Vec2 shootByEmit360(int count, int index);

    // Hit test against the player, then against blocking laser walls.
    void update(float dt) override;
    eng::Rect getCollideBox() const;
    // End of the move: hides the sprite, which the manager then removes.
    void setDelFunc(eng::Node* node);

    // Seconds of flight before the move factor: the pattern's time over the divisor.
    float travelTime() const;
    // Distance of line and fan bullets: twice the window width, or 1000 on a narrow window.
    static float lineDistance();

    float m_bearing = 0.0f;
    float m_rotationOffset = 0.0f;
    float m_scale = 0.4f;
    int m_pattern = 0;
    int m_kind = 1;
    int m_damage = 1;
    int m_speedDivisor = 1;
    int m_variant = 1;
    int m_moveMode = 1;

protected:
    KXBossBulletSprite() = default;
};
