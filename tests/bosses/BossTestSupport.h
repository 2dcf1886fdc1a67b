// A bare battlefield for the boss tests: a running scene with a layer to add managers to, the
// player ship in the registry (shield down) and a known walkable rectangle. Each test adds the
// managers it needs; the registry pointers it sets are cleared by TearDown.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"
#include "CEffect.h"
#include "KXGameMap.h"
#include "TestEngine.h"
#include "engine/Engine.h"

namespace bosstest {

// Walkable rectangle of a 1028 x 1028 arena on a 576 x 324 window.
constexpr int kLeft = -226;
constexpr int kRight = 802;
constexpr int kBottom = -352;
constexpr int kTop = 676;

class BossArena : public ::testing::Test {
protected:
    void SetUp() override { build(576, 324); }

    void TearDown() override {
        clearRegistry();
        eng::Director::instance().reset();
    }

    // A fresh engine with the given window and the ship at the window centre.
    void build(int width, int height) {
        clearRegistry();
        testsupport::resetEngine(width, height);
        srand48(20261224);
        KXGameMap::map_min_x = kLeft;
        KXGameMap::map_max_x = kRight;
        KXGameMap::map_min_y = kBottom;
        KXGameMap::map_max_y = kTop;
        CEffect::shareKXExplosion();
        m_scene = eng::Scene::create();
        eng::Director::instance().runWithScene(m_scene);
        m_layer = eng::Layer::create();
        m_scene->addChild(m_layer);
        m_player = add(BoidPlayerSprite::create(1), 55);
        ASSERT_NE(m_player, nullptr);
        m_player->m_hasShield = false;
        BoidGameManager::m_pPlayer = m_player;
    }

    template <class T>
    T* add(T* node, int zAndTag) {
        if (node) m_layer->addChild(node, zAndTag, zAndTag);
        return node;
    }

    // Puts the ship at p and stops it.
    void movePlayer(const eng::Vec2& p) {
        m_player->setPos(p);
        m_player->m_velocity = eng::Vec2();
        m_player->m_acceleration = eng::Vec2();
    }
    eng::Vec2 playerPos() const { return m_player->m_sprite->getPosition(); }

    eng::Scene* m_scene = nullptr;
    eng::Layer* m_layer = nullptr;
    BoidPlayerSprite* m_player = nullptr;

private:
    static void clearRegistry() {
        BoidGameManager::m_pPlayer = nullptr;
        BoidGameManager::m_pEnemyManager = nullptr;
        BoidGameManager::m_bonusItemManager = nullptr;
        BoidGameManager::m_bossBulletManager = nullptr;
        BoidGameManager::m_specUnitManager = nullptr;
        BoidGameManager::enemyMissilemanager = nullptr;
        BoidGameManager::enemyMissileManager2 = nullptr;
        BoidGameManager::playSceneInfo = nullptr;
    }
};

}  // namespace bosstest
