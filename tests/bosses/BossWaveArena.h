// A battlefield for the boss-wave tests: the shared arena (GameArena.h) holding the managers the
// later bosses talk to (items, boss bullets, enemy missiles, elites, laser walls), a player ship
// and the boss-wave manager, wired into the registry. Frames are stepped with testsupport.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "BoidBossCRoleSprite2.h"
#include "BoidBossCRoleSprite3.h"
#include "BoidBossCRoleSprite4.h"
#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"
#include "BoidGamePlaySceneWave.h"
#include "BoidPlayerSprite.h"
#include "EliteEnemyManager.h"
#include "GameArena.h"
#include "KXBonusItemManager.h"
#include "KXBossBulletManager.h"
#include "KXBossManager.h"
#include "KXEnemyMissileManager.h"
#include "KXSpecUnitManager.h"
#include "KXTurretSprite.h"

namespace bosswavetest {

using namespace testsupport::arena;
constexpr float kWinWidth = 576.0f;
constexpr float kWinHeight = 324.0f;
// The turret and laser-wall bosses' bodies are drawn at this scale.
constexpr float kScale = 0.8f;

class BossWaveArena : public testsupport::GameArena {
protected:
    void SetUp() override {
        buildArena(20261224);

        m_items = add(KXBonusItemManager::create(), 30);
        m_bosses = add(KXBossManager::create(), 32);
        m_missiles = add(KXEnemyMissileManager::create(), 47);
        m_player = add(BoidPlayerSprite::create(1), 55);
        m_elites = add(EliteEnemyManager::create(), 70);
        m_bossBullets = add(KXBossBulletManager::create(), 74);
        m_walls = add(KXSpecUnitManager::create(), 75);
        BoidGameManager::m_bonusItemManager = m_items;
        BoidGameManager::m_kxBossManager = m_bosses;
        BoidGameManager::enemyMissilemanager = m_missiles;
        BoidGameManager::m_pPlayer = m_player;
        BoidGameManager::m_eliteManager = m_elites;
        BoidGameManager::m_bossBulletManager = m_bossBullets;
        BoidGameManager::m_specUnitManager = m_walls;
        ASSERT_TRUE(m_items && m_bosses && m_missiles && m_player && m_elites && m_bossBullets && m_walls);
        // A shield keeps the ship alive through long scenarios; tests that need contact lower it.
        m_player->m_hasShield = true;
        placePlayer(eng::Vec2(288.0f, 162.0f));
    }

    void placePlayer(const eng::Vec2& p) {
        m_player->m_sprite->setPosition(p);
        m_player->m_moveStep = eng::Vec2();
    }
    eng::Vec2 playerPos() const { return m_player->m_sprite->getPosition(); }

    // A boss of the kind added to the manager in the lowest free slot, the way a wave adds it,
    // but placed at 'at' with its entry over (no flight).
    template <class Boss>
    Boss* addStill(Boss* boss, const eng::Vec2& at) {
        if (!boss) return nullptr;
        int slot = 0;
        while (m_bosses->m_bodyBatch->getChildByTag(slot)) ++slot;
        if (slot >= m_bosses->m_tagCount) m_bosses->m_tagCount = slot + 1;
        m_bosses->m_bodyBatch->addChild(boss->m_sprite, 1, slot);
        m_bosses->addChild(boss, 1, slot);
        boss->m_sprite->setPosition(at);
        boss->m_spawnPos = at;
        boss->spawnMoveEnd(boss);
        return boss;
    }

    // Kills a carried turret outright; it is marked dead after its 1 s dying time.
    static void killTurret(KXTurretSprite* t) {
        if (t) t->hurt(t->m_HP + 1000);
    }

    // Bodies the manager holds.
    int bodies() const { return int(m_bosses->m_bodyBatch->getChildrenCount()); }

    KXBonusItemManager* m_items = nullptr;
    KXBossManager* m_bosses = nullptr;
    KXEnemyMissileManager* m_missiles = nullptr;
    BoidPlayerSprite* m_player = nullptr;
    EliteEnemyManager* m_elites = nullptr;
    KXBossBulletManager* m_bossBullets = nullptr;
    KXSpecUnitManager* m_walls = nullptr;
};

// Bearing in degrees, 0 up, clockwise.
inline float bearingOf(const eng::Vec2& v) {
    return float(std::atan2(double(v.x), double(v.y)) * 180.0 / 3.14159265358979323846);
}

}  // namespace bosswavetest
