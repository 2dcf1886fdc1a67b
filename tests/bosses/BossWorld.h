// A bare battlefield for the boss tests: the shared arena (GameArena.h) with the first-kind boss
// manager, the player's weapon managers, the item manager, the managers the bosses fire and
// release through (boss bullets, enemy missiles, elites) and a player ship, wired into the
// registry. Frames are stepped with testsupport.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BattleTally.h"
#include "BoidBossCRoleSprite.h"
#include "BoidBossManager.h"
#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"
#include "BoidPlayerSprite.h"
#include "EliteEnemyManager.h"
#include "ExpectNear.h"
#include "GameArena.h"
#include "KXBombManager.h"
#include "KXBonusItemManager.h"
#include "KXBossBulletManager.h"
#include "KXEnemyMissileManager.h"
#include "KXMissileManager.h"
#include "KXPlayerBulletManager.h"

namespace bosstest {

using eng::Vec2;
using namespace testsupport::arena;

// Frames of the 2.5 s spawn plus one, after which a new boss fights.
constexpr int kSpawnFrames = 151;

using testsupport::expectNear;

class BossWorld : public testsupport::GameArena {
protected:
    void SetUp() override {
        buildArena(20261224);
        BattleTally::reset();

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

    KXBonusItemManager* m_items = nullptr;
    KXPlayerBulletManager* m_bullets = nullptr;
    KXMissileManager* m_missiles = nullptr;
    KXBombManager* m_bombs = nullptr;
    KXEnemyMissileManager* m_enemyMissiles = nullptr;
    BoidPlayerSprite* m_player = nullptr;
    EliteEnemyManager* m_elites = nullptr;
    BoidBossManager* m_bosses = nullptr;
    KXBossBulletManager* m_bossBullets = nullptr;
};

}  // namespace bosstest
