// KXLaserWall: the wall of light the laser-wall boss fires across its line of fire. It lives 18 s,
// hurts the player on every frame he touches it and, while it blocks, stops the bullets and
// missiles of both sides. It draws only through its glow; its boxes are what the weapons test.
#pragma once

#include <array>

#include "BoidUnitWithSprite.h"
#include "engine/Engine.h"

class KXLaserWallUnit;

class KXLaserWall : public BoidUnitWithSprite {
public:
    static constexpr int kBoxCount = 31;
    static constexpr float kBoxSide = 30.0f;
    static constexpr float kLifeTime = 18.0f;

    // A wall centred on (x, y) across the direction of fire d; variant 1 makes it block.
    static KXLaserWall* create(int kind, int variant, float x, float y, const eng::Vec2& direction);
    bool initWithVector(int kind, int variant, float x, float y, const eng::Vec2& direction);

    // Turns the glow across the line of fire, adds it and stretches it over 1 s; the boxes
    // reach the full length when the stretch ends.
    void addLaserWallScaleAction();
    // End of the stretch: the full-length boxes.
    void laserWallMoveEnd(eng::Node* node);
    // The short wall of the first second: boxes at 0, 30, 60 and -30, -60, -90 along the wall,
    // every other slot a copy of the box at 30.
    void initCollideBoxRectList();
    // The full wall: boxes at 0, 30, ..., 480 and -30, ..., -420 along the wall.
    void createCollideBoxRectList();
    // Contact with the player, then ageing; past its life the wall hides itself.
    void update(float dt) override;

    // The 30 x 30 square centred k units along the wall from its centre.
    eng::Rect collideBoxAt(float k) const;

    int m_blocksBullets = 0;
    float m_bearing = 0.0f;
    float m_rotationOffset = 0.0f;
    float m_scaleX = 0.0f;
    float m_scaleY = 0.0f;
    float m_centreX = 0.0f;
    float m_centreY = 0.0f;
    eng::Vec2 m_across;
    eng::Vec2 m_direction;
    KXLaserWallUnit* m_glow = nullptr;  // retained; a child of the wall once the stretch starts
    std::array<eng::Rect, kBoxCount> m_collideBoxes{};
    int m_variant = 0;
    int m_kind = 0;
    int m_damage = 0;
    float m_age = 0.0f;

protected:
    KXLaserWall() = default;
    ~KXLaserWall() override;
};
