// The information layer of the game scene: shows the "Wave N" banner when a wave starts and
// carries the HUD (BoidGameMessage) above the moving game layer.
#pragma once

#include "engine/Engine.h"

class BoidGameSceneInfoLayer : public eng::Layer {
public:
    static constexpr float kBannerTime = 1.5f;
    static constexpr int kZBanner = 12;
    static constexpr float kBannerFontSize = 30.0f;

    static BoidGameSceneInfoLayer* create();
    bool init() override;

    // Shows the banner of the wave that is starting: currentWaveIndex is read before the flock
    // manager advances it, so the banner shows currentWaveIndex + 1.
    void showEnemyWaveInfo();
    // Timer call-back: removes the banner.
    void removeEnemyWaveInfo(float dt);

    eng::LabelTTF* getBanner() const { return m_banner; }
    int getShownWave() const { return m_shownWave; }

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    BoidGameSceneInfoLayer() = default;

private:
    eng::LabelTTF* m_banner = nullptr;
    int m_shownWave = 0;
};
