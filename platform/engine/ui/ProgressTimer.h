// A progress bar over a sprite: radial (a sweep clockwise from twelve o'clock) or bar, by percentage.
#pragma once

#include "scene/Node.h"

namespace eng {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    bool initWithSprite(Sprite* sprite);

    void setType(Type t) { m_type = t; }
    Type getType() const { return m_type; }
    // 0..100, clamped.
    void setPercentage(float p);
    float getPercentage() const { return m_percentage; }
    void setReverseDirection(bool r) { m_reverse = r; }
    // Bar type: where the bar starts (0..1 in each axis) and which axes it grows along.
    void setMidpoint(const Vec2& m) { m_midpoint = m; }
    void setBarChangeRate(const Vec2& r) { m_barChangeRate = r; }
    Sprite* getSprite() const { return m_sprite; }

    void draw(const AffineTransform& nodeToWorld, std::uint8_t opacity) override;

private:
    ProgressTimer() = default;
    Sprite* m_sprite = nullptr;
    Type m_type = Type::Radial;
    float m_percentage = 0.0f;
    bool m_reverse = false;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1.0f, 1.0f};
};

}  // namespace eng
