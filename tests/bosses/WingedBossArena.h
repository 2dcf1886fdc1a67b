// A battlefield for the winged-boss tests: the shared arena (GameArena.h) with the player ship, the
// item, boss bullet and second-kind missile managers and a boss-wave manager, wired in. The
// boss is put into the manager's slot the way the manager's addEnemyWithAnimate does it, so the
// tests do not depend on the wave table. Frames are stepped with testsupport.
#pragma once

#include <gtest/gtest.h>

#include "BoidBossCRoleSprite4.h"
#include "BoidBossCRoleSprite5.h"
#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"
#include "GameArena.h"
#include "KXBonusItemManager.h"
#include "KXBossBulletManager.h"
#include "KXBossManager.h"
#include "KXEnemyMissileManager2.h"
#include "KXPlayerBulletManager.h"

namespace wingedtest {

using namespace testsupport::arena;
using testsupport::kFrame;

inline int framesFor(float seconds) { return int(seconds * 60.0f + 0.5f); }

class WingedBossArena : public testsupport::GameArena {
protected:
    void SetUp() override {
        buildArena(20261224);

        m_items = add(KXBonusItemManager::create(), 30);
        m_playerBullets = add(KXPlayerBulletManager::create(), 43);
        m_player = add(BoidPlayerSprite::create(1), 55);
        m_bossManager = add(KXBossManager::create(), 70);
        m_bossBullets = add(KXBossBulletManager::create(), 71);
        m_missiles = add(KXEnemyMissileManager2::create(), 76);
        BoidGameManager::m_bonusItemManager = m_items;
        BoidGameManager::m_playerBulletManager = m_playerBullets;
        BoidGameManager::m_pPlayer = m_player;
        BoidGameManager::m_kxBossManager = m_bossManager;
        BoidGameManager::m_bossBulletManager = m_bossBullets;
        BoidGameManager::enemyMissileManager2 = m_missiles;
        ASSERT_TRUE(m_items && m_playerBullets && m_player && m_bossManager && m_bossBullets && m_missiles);
        // The manager would schedule its own wave; these tests place their bosses themselves.
        m_bossManager->unscheduleAllSelectors();
        placePlayer(eng::Vec2(288.0f, 162.0f));
    }

    // A winged boss of the level in the manager's next slot, body in its batch, as the manager
    // adds one; its entry flight starts at 'start' towards the player when 'fly' is set.
    BoidBossCRoleSprite4* addBoss(int level, const eng::Vec2& start, bool fly = true) {
        BoidBossCRoleSprite4* boss = BoidBossCRoleSprite4::create(3, level);
        if (!boss) return nullptr;
        const int slot = m_bossManager->m_tagCount++;
        m_bossManager->m_bodyBatch->addChild(boss->m_sprite, 1, slot);
        m_bossManager->addChild(boss, 1, slot);
        if (fly) {
            const eng::Vec2 p = playerPos();
            const eng::Vec2 v = p - start;
            boss->spawnAnimate(start.x, start.y, v.x, v.y, p.x, p.y);
        }
        return boss;
    }

    // A boss that has finished its entry at 'at', cruising (wingSpr_state 1), with the wings on it.
    BoidBossCRoleSprite4* settledBoss(int level, const eng::Vec2& at) {
        BoidBossCRoleSprite4* boss = addBoss(level, at, false);
        if (!boss) return nullptr;
        boss->m_sprite->setPosition(at);
        boss->spawnMoveEnd();
        testsupport::stepFrames(1);
        return boss;
    }

    void placePlayer(const eng::Vec2& p) {
        m_player->m_sprite->setPosition(p);
        m_player->m_moveStep = eng::Vec2();
    }

    // Keeps the ship alive and unshielded through a long fight.
    void shieldPlayerHP() {
        m_player->m_HP = 100000;
        m_player->m_hasShield = false;
    }

    eng::Vec2 playerPos() const { return m_player->m_sprite->getPosition(); }
    int itemCount() const { return int(m_items->m_itemBatch->getChildrenCount()); }

    KXBonusItemManager* m_items = nullptr;
    KXPlayerBulletManager* m_playerBullets = nullptr;
    BoidPlayerSprite* m_player = nullptr;
    KXBossManager* m_bossManager = nullptr;
    KXBossBulletManager* m_bossBullets = nullptr;
    KXEnemyMissileManager2* m_missiles = nullptr;
};

}  // namespace wingedtest
