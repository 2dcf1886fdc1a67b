// A bare play field for the player's tests: a running scene with the player's managers, the
// flock manager (its wave chain held still) and the registry pointing at them, so each test
// places exactly the ship, enemies and items it needs.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"
#include "BoidPlayerSprite.h"
#include "CEffect.h"
#include "GameArena.h"
#include "KXBombManager.h"
#include "KXBonusItemManager.h"
#include "KXEnemy.h"
#include "KXEnemyBulletManager.h"
#include "KXEnemyManager.h"
#include "KXGameMap.h"
#include "KXMissileManager.h"
#include "KXPlayerBulletManager.h"
#include "TestEngine.h"

class PlayerWorld : public ::testing::Test {
protected:
    // The arena of a 1028 x 1028 picture centred on the 576 x 324 test window.
    static constexpr int kLeft = testsupport::arena::kLeft, kRight = testsupport::arena::kRight,
                         kBottom = testsupport::arena::kBottom, kTop = testsupport::arena::kTop;

    void SetUp() override {
        testsupport::resetEngine();
        testsupport::clearGameRegistry();
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
        testsupport::stepFrames(1);
        CEffect::shareKXExplosion();
        KXGameMap::map_min_x = kLeft;
        KXGameMap::map_max_x = kRight;
        KXGameMap::map_min_y = kBottom;
        KXGameMap::map_max_y = kTop;

        BoidGameManager::m_bonusItemManager = add(KXBonusItemManager::create(), 30);
        BoidGameManager::m_playerBulletManager = add(KXPlayerBulletManager::create(), 43);
        BoidGameManager::m_playerMissileManager = add(KXMissileManager::create(), 44);
        BoidGameManager::m_bombManager = add(KXBombManager::create(), 45);
        BoidGameManager::m_enemyBulletManager = add(KXEnemyBulletManager::create(), 46);
        enemies = add(KXEnemyManager::create(), 57);
        enemies->unscheduleAllSelectors();  // no steering, no wave chain: enemies stay put
        BoidGameManager::m_pEnemyManager = enemies;
    }

    void TearDown() override {
        eng::Director::instance().reset();
        testsupport::clearGameRegistry();
    }

    template <class T>
    T* add(T* node, int zAndTag) {
        EXPECT_NE(node, nullptr);
        if (node) scene->addChild(node, zAndTag, zAndTag);
        return node;
    }

    BoidPlayerSprite* makeShip(int type) {
        BoidPlayerSprite* ship = BoidPlayerSprite::create(type);
        EXPECT_NE(ship, nullptr);
        if (!ship) return nullptr;
        scene->addChild(ship, 55, 55);
        BoidGameManager::m_pPlayer = ship;
        return ship;
    }

    // A visible, active flock enemy of 'type' at p, linked at the end of the flock list.
    KXEnemy* addEnemy(int type, eng::Vec2 p) {
        KXEnemy* e = KXEnemy::create(type);
        EXPECT_NE(e, nullptr);
        if (!e) return nullptr;
        e->setPos(p);
        e->setSpawning(false);
        enemies->m_shipBatch->addChild(e->m_sprite, 1);
        enemies->addChild(e, 1);
        if (!enemies->m_flockHead) {
            enemies->m_flockHead = e;
        } else {
            BoidWithSprite* tail = enemies->m_flockHead;
            while (tail->m_next) tail = tail->m_next;
            tail->m_next = e;
        }
        ++enemies->m_flockCount;
        return e;
    }

    // A wave table in play at wave 'w' (owned by the test).
    void setWave(int w) {
        if (!info) info.reset(BoidGamePlaySceneInfo::create());
        info->currentWaveIndex = w;
        BoidGameManager::playSceneInfo = info.get();
    }

    static int played(const std::string& name) { return testsupport::effectsPlayed(name); }

    // Removes every player bullet at once, as the manager would, and restarts its tags.
    static void clearBullets() {
        KXPlayerBulletManager* m = BoidGameManager::m_playerBulletManager;
        for (int t = 0; t < m->m_tagCount; ++t) {
            m->m_bulletBatch->removeChildByTag(t, true);
            m->removeChildByTag(t, true);
        }
        m->m_tagCount = 0;
    }

    static int visibleChildren(eng::Node* batch) {
        int n = 0;
        for (eng::Node* c : batch->getChildren()) n += c->isVisible() ? 1 : 0;
        return n;
    }

    eng::Scene* scene = nullptr;
    KXEnemyManager* enemies = nullptr;
    std::unique_ptr<BoidGamePlaySceneInfo> info;
};
