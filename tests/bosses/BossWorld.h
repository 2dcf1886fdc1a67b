// A bare battlefield for the boss tests: a running scene with the first-kind boss manager, the
// player's weapon managers, the item manager, the managers the bosses fire and release through
// (boss bullets, enemy missiles, elites) and a player ship, wired into the registry, with a
// known walkable rectangle and a seeded generator. Frames are stepped with testsupport.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BattleTally.h"
#include "BoidBossCRoleSprite.h"
#include "BoidBossManager.h"
#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"
#include "BoidPlayerSprite.h"
#include "CEffect.h"
#include "EliteEnemyManager.h"
#include "KXBombManager.h"
#include "KXBonusItemManager.h"
#include "KXBossBulletManager.h"
#include "KXEnemyMissileManager.h"
#include "KXGameMap.h"
#include "KXMissileManager.h"
#include "KXPlayerBulletManager.h"
#include "TestEngine.h"
#include "engine/Engine.h"

namespace bosstest {

using eng::Vec2;

// Walkable rectangle of a 1028 x 1028 arena on a 576 x 324 window.
constexpr int kLeft = -226;
constexpr int kRight = 802;
constexpr int kBottom = -352;
constexpr int kTop = 676;

// Frames of the 2.5 s spawn plus one, after which a new boss fights.
constexpr int kSpawnFrames = 151;

inline void expectNear(const Vec2& got, const Vec2& want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

class BossWorld : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngine(576, 324);
        srand48(20261224);
        KXGameMap::map_min_x = kLeft;
        KXGameMap::map_max_x = kRight;
        KXGameMap::map_min_y = kBottom;
        KXGameMap::map_max_y = kTop;
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile("VQSpriteSheet/spawanim.plist");
        CEffect::shareKXExplosion();
        BattleTally::reset();

        m_scene = eng::Scene::create();
        eng::Director::instance().runWithScene(m_scene);
        m_layer = eng::Layer::create();
        m_scene->addChild(m_layer);

        BoidGameManager::m_bonusItemManager = m_items = add(KXBonusItemManager::create(), 30);
        BoidGameManager::m_playerBulletManager = m_bullets = add(KXPlayerBulletManager::create(), 43);
        BoidGameManager::m_playerMissileManager = m_missiles = add(KXMissileManager::create(), 44);
        BoidGameManager::m_bombManager = m_bombs = add(KXBombManager::create(), 45);
        BoidGameManager::enemyMissilemanager = m_enemyMissiles = add(KXEnemyMissileManager::create(), 47);
        BoidGameManager::m_pPlayer = m_player = add(BoidPlayerSprite::create(1), 55);
        BoidGameManager::m_eliteManager = m_elites = add(EliteEnemyManager::create(), 70);
        BoidGameManager::m_boidBossManager = m_bosses = add(BoidBossManager::create(), 72);
        BoidGameManager::m_bossBulletManager = m_bossBullets = add(KXBossBulletManager::create(), 74);
        ASSERT_TRUE(m_items && m_bullets && m_missiles && m_bombs && m_enemyMissiles && m_player && m_elites &&
                    m_bosses && m_bossBullets);
        placePlayer(Vec2(-200, -300));
    }

    void TearDown() override {
        BoidGameManager::m_bonusItemManager = nullptr;
        BoidGameManager::m_playerBulletManager = nullptr;
        BoidGameManager::m_playerMissileManager = nullptr;
        BoidGameManager::m_bombManager = nullptr;
        BoidGameManager::enemyMissilemanager = nullptr;
        BoidGameManager::m_pPlayer = nullptr;
        BoidGameManager::m_eliteManager = nullptr;
        BoidGameManager::m_boidBossManager = nullptr;
        BoidGameManager::m_bossBulletManager = nullptr;
        BoidGameManager::m_kxBossManager = nullptr;
        BoidGameManager::playSceneInfo = nullptr;
        eng::Director::instance().reset();
    }

    template <class T>
    T* add(T* node, int zAndTag) {
        if (node) m_layer->addChild(node, zAndTag, zAndTag);
        return node;
    }

    // The wave table in play at wave number 'wave' (owned by the test).
    BoidGamePlaySceneInfo& sceneInfo(int wave) {
        if (!m_info) m_info.reset(BoidGamePlaySceneInfo::create());
        m_info->currentWaveIndex = wave;
        BoidGameManager::playSceneInfo = m_info.get();
        return *m_info;
    }

    void placePlayer(const Vec2& p) {
        m_player->setPos(p);
        m_player->m_moveStep = Vec2();
    }
    Vec2 playerPos() const { return m_player->m_sprite->getPosition(); }

    // A boss of the body type in the manager's next slot, spawn started.
    BoidBossCRoleSprite* addBoss(int type, int level = 1) {
        std::vector<BoidBossCRoleSprite*> before;
        for (int t = 0; t < m_bosses->m_tagCount; ++t) before.push_back(m_bosses->bossAtSlot(t));
        m_bosses->addEnemyWithAnimate(type, level);
        for (int t = 0; t < m_bosses->m_tagCount; ++t) {
            BoidBossCRoleSprite* b = m_bosses->bossAtSlot(t);
            if (b && (t >= int(before.size()) || before[std::size_t(t)] != b)) return b;
        }
        return nullptr;
    }

    // A boss that has finished its spawn and stands still at p, facing 'rotation'.
    BoidBossCRoleSprite* addFightingBoss(int type, const Vec2& p, float rotation = 0.0f, int level = 1) {
        BoidBossCRoleSprite* b = addBoss(type, level);
        if (!b) return nullptr;
        b->clearSpawnAnimate(0.0f);
        place(b, p, rotation);
        return b;
    }

    // A fighting boss at p with no weapons and no frame update: the test drives its steps.
    BoidBossCRoleSprite* addStillBoss(int type, const Vec2& p, float rotation = 0.0f) {
        BoidBossCRoleSprite* b = addFightingBoss(type, p, rotation);
        if (b) b->unscheduleAllSelectors();
        return b;
    }

    // Moves a boss (stored position, body, parts) and stops it.
    static void place(BoidBossCRoleSprite* b, const Vec2& p, float rotation = 0.0f) {
        b->m_spawnPos = p;
        b->m_sprite->setPosition(p);
        b->m_sprite->setRotation(rotation);
        b->m_velocity = Vec2();
        b->m_acceleration = Vec2();
        b->updateSubPartPosition();
        b->updateWeaponLaunchPoint();
    }

    // Number of effect plays whose path ends with 'name'.
    static int played(const std::string& name) {
        int n = 0;
        for (const auto& p : testsupport::nullBackend().effectsPlayed())
            if (p.size() >= name.size() && p.compare(p.size() - name.size(), name.size(), name) == 0) ++n;
        return n;
    }

    eng::Scene* m_scene = nullptr;
    eng::Layer* m_layer = nullptr;
    KXBonusItemManager* m_items = nullptr;
    KXPlayerBulletManager* m_bullets = nullptr;
    KXMissileManager* m_missiles = nullptr;
    KXBombManager* m_bombs = nullptr;
    KXEnemyMissileManager* m_enemyMissiles = nullptr;
    BoidPlayerSprite* m_player = nullptr;
    EliteEnemyManager* m_elites = nullptr;
    BoidBossManager* m_bosses = nullptr;
    KXBossBulletManager* m_bossBullets = nullptr;
    std::unique_ptr<BoidGamePlaySceneInfo> m_info;
};

}  // namespace bosstest
