// The battlefield of the turret tests: the enemy arena with the turret manager and the player's
// weapon managers in the registry, and a stand-in boss node that mounts born turrets the way the
// turret boss and the laser-wall boss do (sprite in its own elites batch, turret under itself).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "EnemyArena.h"
#include "KXMissileManager.h"
#include "KXPlayerBulletManager.h"
#include "KXTurretManager.h"
#include "KXTurretSprite.h"

namespace enemytest {

class TurretArena : public EnemyArena {
protected:
    void SetUp() override {
        EnemyArena::SetUp();
        // Flock steering and its wave chain stay still: each test places what it needs.
        m_flock->unscheduleAllSelectors();
        m_turrets = add(KXTurretManager::create(), 31);
        m_playerBullets = add(KXPlayerBulletManager::create(), 43);
        m_playerMissiles = add(KXMissileManager::create(), 44);
        BoidGameManager::m_kxTurretManager = m_turrets;
        BoidGameManager::m_playerBulletManager = m_playerBullets;
        BoidGameManager::m_playerMissileManager = m_playerMissiles;
        ASSERT_TRUE(m_turrets && m_playerBullets && m_playerMissiles);
        m_boss = add(eng::Layer::create(), 32);
        m_bossBatch = eng::SpriteBatchNode::create("VQSpriteSheet/elites.pvr.ccz", 29);
        ASSERT_NE(m_bossBatch, nullptr);
        m_boss->addChild(m_bossBatch);
        // The ship's starting shield goes, so contact tests see the plain ship.
        m_player->clearShield();
        m_player->unschedule(&BoidPlayerSprite::clearShield);
        // The ship waits far from the corners unless a test moves it.
        movePlayer(eng::Vec2(288.0f, 162.0f));
    }

    // A managed turret through the manager, spawned (visible, weapon running) and moved to p.
    KXTurretSprite* addActiveTurret(int type, int level, const eng::Vec2& p) {
        m_turrets->addEnemyWithAnimate(type, level);
        // The new turret is the only one still spawning.
        KXTurretSprite* t = nullptr;
        for (KXTurretSprite* each : turrets()) {
            if (each->m_isSpawning) t = each;
        }
        EXPECT_NE(t, nullptr);
        if (!t) return nullptr;
        t->unschedule(&KXTurretSprite::spawnAnimationEnd);
        t->spawnAnimationEnd(0.0f);
        t->updatePosition(p.x, p.y);
        return t;
    }

    // A born turret mounted on the stand-in boss under tag, placed at p as its boss would.
    KXTurretSprite* mountBorn(int type, int variant, int tag, const eng::Vec2& p, int level = 1) {
        KXTurretSprite* t = KXTurretSprite::createByBorn(type, level, variant, p * 0.5f);
        EXPECT_NE(t, nullptr);
        if (!t) return nullptr;
        m_bossBatch->addChild(t->m_sprite, 1, tag);
        m_boss->addChild(t, 1, tag);
        t->updatePosition(p.x, p.y);
        return t;
    }

    void movePlayer(const eng::Vec2& p, const eng::Vec2& step = eng::Vec2()) {
        m_player->m_sprite->setPosition(p);
        m_player->m_moveStep = step;
    }

    std::vector<KXTurretSprite*> turrets() const {
        std::vector<KXTurretSprite*> out;
        for (int t = 0; t < m_turrets->m_tagCount; ++t) {
            if (auto* turret = dynamic_cast<KXTurretSprite*>(m_turrets->getChildByTag(t))) out.push_back(turret);
        }
        return out;
    }

    KXTurretManager* m_turrets = nullptr;
    KXPlayerBulletManager* m_playerBullets = nullptr;
    KXMissileManager* m_playerMissiles = nullptr;
    eng::Layer* m_boss = nullptr;
    eng::SpriteBatchNode* m_bossBatch = nullptr;
};

}  // namespace enemytest
