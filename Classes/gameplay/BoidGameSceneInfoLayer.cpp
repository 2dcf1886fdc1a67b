// The information layer: the "Wave N" banner, shown for 1.5 s when a wave starts.
#include "BoidGameSceneInfoLayer.h"

#include <string>

#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"

BoidGameSceneInfoLayer* BoidGameSceneInfoLayer::create() { return eng::createAndInit<BoidGameSceneInfoLayer>(); }

bool BoidGameSceneInfoLayer::init() { return eng::Layer::init(); }

void BoidGameSceneInfoLayer::showEnemyWaveInfo() {
    // A banner still up is replaced, so its timer cannot take the new one down early.
    if (m_banner) {
        unschedule(&BoidGameSceneInfoLayer::removeEnemyWaveInfo);
        removeEnemyWaveInfo(0.0f);
    }
    m_shownWave = BoidGameManager::playSceneInfo ? BoidGameManager::playSceneInfo->currentWaveIndex : 0;

    const std::string text = "Wave " + std::to_string(m_shownWave + 1);
    eng::LabelTTF* label = eng::LabelTTF::create(text, "Helvetica", kBannerFontSize);
    if (!label) return;
    const eng::Size win = eng::Director::instance().getWinSize();
    label->setColor(eng::Color3B::WHITE);
    label->setPosition(win.width * 0.5f, win.height * 0.5f + win.height * 0.25f);
    addChild(label, kZBanner);
    m_banner = label;
    scheduleOnce(&BoidGameSceneInfoLayer::removeEnemyWaveInfo, kBannerTime);
}

void BoidGameSceneInfoLayer::removeEnemyWaveInfo(float dt) {
    (void)dt;
    if (!m_banner) return;
    m_banner->removeFromParentAndCleanup(true);
    m_banner = nullptr;
}
