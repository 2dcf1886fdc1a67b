// KXSpecUnitManager: the container of the special units, the laser walls the laser-wall boss
// fires. It keeps each wall under a reusable tag, for the weapons of both sides to look up, and
// removes a wall once it has hidden itself.
#pragma once

#include "engine/Engine.h"

class KXSpecUnitManager : public eng::Layer {
public:
    static KXSpecUnitManager* create();
    bool init() override;

    // Removes every unit that has hidden itself.
    void update(float dt) override;
    // A laser wall centred on (x, y) across the direction of fire, under the lowest free tag,
    // with its stretch started. a and b have no effect.
    void createUnitByVector(int a, int b, float x, float y, const eng::Vec2& direction);
    // The lowest tag no unit holds, else a new one.
    int getFreeTag();

    // Tags handed out, 0 to m_tagCount - 1; read by every reader of the walls.
    int m_tagCount = 0;

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    KXSpecUnitManager() = default;
};
