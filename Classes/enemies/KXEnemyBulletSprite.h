// KXEnemyBulletSprite: one enemy bullet. It places itself by its volley pattern (a line of
// parallel bullets or a fan) and its index, flies a fixed distance with a move action, and each
// frame tests itself against the player ship and the laser walls that block bullets.
#pragma once

#include "BoidUnitWithSprite.h"
#include "engine/Engine.h"

class KXEnemyBulletSprite : public BoidUnitWithSprite {
public:
    static KXEnemyBulletSprite* create(int owner, int bulletType, int count, int index, float x, float y,
                                       int speedLevel, int extraA, int extraB, const eng::Vec2& aim);
    bool initWithVolley(int owner, int bulletType, int count, int index, float x, float y, int speedLevel,
                        int extraA, int extraB, const eng::Vec2& aim);
    ~KXEnemyBulletSprite() override;

    // Hit test against the player, then against blocking laser walls.
    void update(float dt) override;
    eng::Rect getCollideBox() const;
    // End of flight: hides the sprite, which the manager then removes.
    void setDelFunc(eng::Node* node);

    // Line pattern: parallel bullets 8 apart, every odd one 10 ahead. Returns the flight vector.
    eng::Vec2 shootByNumIn1Dir(int count, int index, const eng::Vec2& aim);
    // Fan pattern: spread degrees between neighbours, centred on the aim. Returns the flight vector.
    eng::Vec2 shootByEmit(int count, int index, const eng::Vec2& aim, float spread);

    // Seconds of flight for the bullet's type and speed level.
    float flightTime() const;
    // Length of every flight: the window width, at least 500.
    static float flightDistance();

    float m_headingAngle = 0.0f;
    float m_rotationOffset = 0.0f;
    float m_scale = 0.4f;
    int m_bulletType = 0;
    int m_damage = 0;
    int m_speedLevel = 1;

protected:
    KXEnemyBulletSprite() = default;
};
