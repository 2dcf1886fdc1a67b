// A bare battlefield for the enemy tests: a running scene holding the flock manager, the enemy
// bullet manager, the bomb and item managers and a player ship, wired into the registry, with a
// known walkable rectangle and a seeded generator. Frames are stepped with testsupport.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"
#include "BoidPlayerSprite.h"
#include "CEffect.h"
#include "KXBombManager.h"
#include "KXBonusItemManager.h"
#include "KXEnemy.h"
#include "KXEnemyBulletManager.h"
#include "KXEnemyBulletSprite.h"
#include "KXEnemyManager.h"
#include "KXGameMap.h"
#include "TestEngine.h"
#include "UnitGeometry.h"
#include "engine/Engine.h"

namespace enemytest {

// Walkable rectangle of a 1028 x 1028 arena on a 576 x 324 window.
constexpr int kLeft = -226;
constexpr int kRight = 802;
constexpr int kBottom = -352;
constexpr int kTop = 676;

// Frames of the spawn animation (2.0 s) plus one, after which a new enemy is active.
constexpr int kSpawnFrames = 121;

class EnemyArena : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngine(576, 324);
        srand48(20261223);
        KXGameMap::map_min_x = kLeft;
        KXGameMap::map_max_x = kRight;
        KXGameMap::map_min_y = kBottom;
        KXGameMap::map_max_y = kTop;
        // The game layer loads the spawn frames and the explosion for every enemy manager.
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile("VQSpriteSheet/spawanim.plist");
        CEffect::shareKXExplosion();

        m_scene = eng::Scene::create();
        eng::Director::instance().runWithScene(m_scene);
        m_layer = eng::Layer::create();
        m_scene->addChild(m_layer);

        m_items = add(KXBonusItemManager::create(), 30);
        m_bombs = add(KXBombManager::create(), 45);
        m_bullets = add(KXEnemyBulletManager::create(), 46);
        m_player = add(BoidPlayerSprite::create(1), 55);
        m_flock = add(KXEnemyManager::create(), 57);
        BoidGameManager::m_bonusItemManager = m_items;
        BoidGameManager::m_bombManager = m_bombs;
        BoidGameManager::m_enemyBulletManager = m_bullets;
        BoidGameManager::m_pPlayer = m_player;
        BoidGameManager::m_pEnemyManager = m_flock;
        ASSERT_TRUE(m_items && m_bombs && m_bullets && m_player && m_flock);
    }

    void TearDown() override {
        BoidGameManager::m_bonusItemManager = nullptr;
        BoidGameManager::m_bombManager = nullptr;
        BoidGameManager::m_enemyBulletManager = nullptr;
        BoidGameManager::m_pPlayer = nullptr;
        BoidGameManager::m_pEnemyManager = nullptr;
        BoidGameManager::playSceneInfo = nullptr;
        eng::Director::instance().reset();
    }

    template <class T>
    T* add(T* node, int zAndTag) {
        if (node) m_layer->addChild(node, zAndTag, zAndTag);
        return node;
    }

    // The wave table, for tests that need a wave number or the wave chain.
    BoidGamePlaySceneInfo& sceneInfo(int currentWave) {
        if (!m_info) m_info.reset(BoidGamePlaySceneInfo::create());
        m_info->currentWaveIndex = currentWave;
        BoidGameManager::playSceneInfo = m_info.get();
        return *m_info;
    }

    // An enemy of the type appended to the flock as in a wave started from waveIndex.
    KXEnemy* addEnemy(int type, int waveIndex = 0) {
        KXEnemy* e = KXEnemy::create(type);
        if (e) m_flock->addEnemyToFlock(e, waveIndex);
        return e;
    }

    // Moves an enemy (body and sprite) and stops it.
    static void place(KXEnemy* e, const eng::Vec2& p) {
        e->setPos(p);
        e->m_velocity = eng::Vec2();
        e->m_acceleration = eng::Vec2();
    }

    eng::Vec2 playerPos() const { return m_player->m_sprite->getPosition(); }

    int flockSize() const {
        int n = 0;
        for (KXEnemy* e = m_flock->m_flockHead; e; e = static_cast<KXEnemy*>(e->m_next)) ++n;
        return n;
    }

    eng::Scene* m_scene = nullptr;
    eng::Layer* m_layer = nullptr;
    KXBonusItemManager* m_items = nullptr;
    KXBombManager* m_bombs = nullptr;
    KXEnemyBulletManager* m_bullets = nullptr;
    BoidPlayerSprite* m_player = nullptr;
    KXEnemyManager* m_flock = nullptr;
    std::unique_ptr<BoidGamePlaySceneInfo> m_info;
};

}  // namespace enemytest
