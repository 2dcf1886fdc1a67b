// The ground the battlefield fixtures of the game's tests stand on: a fresh engine on the test
// window, the walkable rectangle of a 1028 x 1028 arena, a seeded generator, the spawn frames and
// the explosion the game layer loads for every manager, and a running scene with one layer to add
// managers to. The registry is emptied before and after each test: a fixture sets what it adds.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"
#include "CEffect.h"
#include "KXGameMap.h"
#include "TestEngine.h"
#include "engine/Engine.h"

namespace testsupport {

// Walkable rectangle of a 1028 x 1028 arena on a 576 x 324 window; its centre is the window's.
namespace arena {
constexpr int kLeft = -226;
constexpr int kRight = 802;
constexpr int kBottom = -352;
constexpr int kTop = 676;
}  // namespace arena

// Every pointer of the game layer's registry back to nullptr.
inline void clearGameRegistry() {
    BoidGameManager::m_Scene = nullptr;
    BoidGameManager::m_sceneInfoLayer = nullptr;
    BoidGameManager::mHudLayer = nullptr;
    BoidGameManager::playSceneInfo = nullptr;
    BoidGameManager::m_gameMapManager = nullptr;
    BoidGameManager::mGameMap = nullptr;
    BoidGameManager::m_gameMapBGManager = nullptr;
    BoidGameManager::m_bonusItemManager = nullptr;
    BoidGameManager::m_kxTurretManager = nullptr;
    BoidGameManager::m_kxBossManager = nullptr;
    BoidGameManager::m_playerBulletManager = nullptr;
    BoidGameManager::m_playerMissileManager = nullptr;
    BoidGameManager::m_bombManager = nullptr;
    BoidGameManager::m_enemyBulletManager = nullptr;
    BoidGameManager::enemyMissilemanager = nullptr;
    BoidGameManager::m_pPlayer = nullptr;
    BoidGameManager::m_pEnemyManager = nullptr;
    BoidGameManager::m_eliteManager = nullptr;
    BoidGameManager::m_boidBossManager = nullptr;
    BoidGameManager::m_bossBulletManager = nullptr;
    BoidGameManager::m_specUnitManager = nullptr;
    BoidGameManager::enemyMissileManager2 = nullptr;
    BoidGameManager::m_specWaveManager = nullptr;
    BoidGameManager::m_pGameMessage = nullptr;
}

class GameArena : public ::testing::Test {
protected:
    void TearDown() override {
        clearGameRegistry();
        eng::Director::instance().reset();
    }

    // A fresh engine with a window of the given size and the arena's rectangle, the generator
    // seeded, and an empty running scene with its layer. 'spawnFrames' loads the spawn sheet, as
    // the game layer does before any manager exists.
    void buildArena(long seed, int width = 576, int height = 324, bool spawnFrames = true) {
        clearGameRegistry();
        resetEngine(width, height);
        srand48(seed);
        KXGameMap::map_min_x = arena::kLeft;
        KXGameMap::map_max_x = arena::kRight;
        KXGameMap::map_min_y = arena::kBottom;
        KXGameMap::map_max_y = arena::kTop;
        if (spawnFrames) eng::SpriteFrameCache::instance().addSpriteFramesWithFile("VQSpriteSheet/spawanim.plist");
        CEffect::shareKXExplosion();

        m_scene = eng::Scene::create();
        eng::Director::instance().runWithScene(m_scene);
        m_layer = eng::Layer::create();
        m_scene->addChild(m_layer);
    }

    template <class T>
    T* add(T* node, int zAndTag) {
        if (node) m_layer->addChild(node, zAndTag, zAndTag);
        return node;
    }

    // The wave table (owned by the test) in play at wave number 'wave'.
    BoidGamePlaySceneInfo& sceneInfo(int wave) {
        if (!m_info) m_info.reset(BoidGamePlaySceneInfo::create());
        m_info->currentWaveIndex = wave;
        BoidGameManager::playSceneInfo = m_info.get();
        return *m_info;
    }

    static int played(const std::string& name) { return effectsPlayed(name); }

    eng::Scene* m_scene = nullptr;
    eng::Layer* m_layer = nullptr;
    std::unique_ptr<BoidGamePlaySceneInfo> m_info;
};

}  // namespace testsupport
