// Heading and collision-square rules of both unit families.
#include "UnitGeometry.h"

#include <cmath>

namespace {
// Computes headings, boxes and arrow placement from the arguments alone, with no stored state.
constexpr float kDegPerRad = 57.29578f;
}

float unitHeadingOfVector(float dx, float dy) {
    if (dy == 0.0f) {
        if (dx > 0.0f) return 90.0f;
        if (dx < 0.0f) return -90.0f;
        return 0.0f;
    }
    const float a = std::atan(dx / dy) * kDegPerRad;
    if (dy > 0.0f) return a;
    // Below the horizontal, atan folds the angle, so it is rebuilt from 180: (1, -1) gives 135 and
    // (-1, -1) gives 225.
    return dx < 0.0f ? std::fabs(a) + 180.0f : 180.0f - std::fabs(a);
}

eng::Rect unitCollideSquare(const eng::Vec2& centre, int side) {
    // An odd side is not split evenly: side 5 has half 2, so the square runs from centre - 2 to
    // centre + 3.
    const int half = side / 2;
    return eng::Rect(centre.x - float(half), centre.y - float(half), float(side), float(side));
}

void placeDirectionArrow(eng::Sprite* arrow, const eng::Vec2& player, const eng::Vec2& target, float minDistance,
                         float radius) {
    if (!arrow) return;
    const eng::Vec2 d = target - player;
    if (d.length() <= minDistance) {
        arrow->setVisible(false);
        return;
    }
    const double theta = std::atan2(double(d.y), double(d.x));
    const eng::Vec2 at = player + eng::Vec2(float(radius * std::cos(theta)), float(radius * std::sin(theta)));
    arrow->setPosition(at);
    // The heading is taken from the arrow's own place, so a target nearer than the circle makes it
    // point back inwards.
    arrow->setRotation(unitHeadingOfVector(target.x - at.x, target.y - at.y));
    arrow->setVisible(true);
}
