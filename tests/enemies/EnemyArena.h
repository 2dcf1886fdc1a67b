// A bare battlefield for the enemy tests: the shared arena (GameArena.h) holding the flock manager,
// the enemy bullet manager, the bomb and item managers and a player ship, wired into the
// registry. Frames are stepped with testsupport.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"
#include "BoidPlayerSprite.h"
#include "GameArena.h"
#include "KXBombManager.h"
#include "KXBonusItemManager.h"
#include "KXBonusItemSprite.h"
#include "KXEnemy.h"
#include "KXEnemyBulletManager.h"
#include "KXEnemyBulletSprite.h"
#include "KXEnemyManager.h"
#include "UnitGeometry.h"

namespace enemytest {

using namespace testsupport::arena;

// Frames of the spawn animation (2.0 s) plus one, after which a new enemy is active.
constexpr int kSpawnFrames = 121;

// The item types a manager holds, in the order they were dropped.
inline std::vector<int> itemTypes(const KXBonusItemManager* m) {
    std::vector<int> out;
    for (eng::Node* n : m->getChildren())
        if (auto* item = dynamic_cast<KXBonusItemSprite*>(n)) out.push_back(item->m_itemType);
    return out;
}

class EnemyArena : public testsupport::GameArena {
protected:
    void SetUp() override {
        buildArena(20261223);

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

    KXBonusItemManager* m_items = nullptr;
    KXBombManager* m_bombs = nullptr;
    KXEnemyBulletManager* m_bullets = nullptr;
    BoidPlayerSprite* m_player = nullptr;
    KXEnemyManager* m_flock = nullptr;
};

}  // namespace enemytest
