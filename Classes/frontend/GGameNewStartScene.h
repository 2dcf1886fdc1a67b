// The start scene: choose a ship and begin a new game from wave 1 with a score of 0.
#pragma once

#include "GShipSelectLayer.h"

class GGameNewStartScene : public GShipSelectLayer {
public:
    static eng::Scene* scene();
    static GGameNewStartScene* create();
    static GGameNewStartScene* sInstance;
    ~GGameNewStartScene() override;

    void startGame(eng::Ref* sender) override;
    void displayScoreWaveInfo(float sx, float sy) override;

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    GGameNewStartScene() = default;
};
