// The enemy battlefield with the elite manager, a player bullet manager and the enemy missile
// manager registered, plus helpers to make wave elites where a test wants them and to log
// what they fire.
#pragma once

#include <set>
#include <vector>

#include "EliteEnemyManager.h"
#include "EliteEnemySprite.h"
#include "EnemyArena.h"
#include "KXEnemyMissileManager.h"
#include "KXPlayerBulletManager.h"

namespace enemytest {

// Frames of the elite spawn (2.0 s) plus one, after which a wave elite is active.
constexpr int kEliteSpawnFrames = 121;

class EliteArena : public EnemyArena {
protected:
    void SetUp() override {
        EnemyArena::SetUp();
        m_elites = add(EliteEnemyManager::create(), 70);
        m_playerBullets = add(KXPlayerBulletManager::create(), 43);
        m_missiles = add(KXEnemyMissileManager::create(), 47);
        BoidGameManager::m_eliteManager = m_elites;
        BoidGameManager::m_playerBulletManager = m_playerBullets;
        BoidGameManager::enemyMissilemanager = m_missiles;
        ASSERT_TRUE(m_elites && m_playerBullets && m_missiles);
        // Most tests want the elites' behaviour, not the ship's death: a shield that stays up.
        m_player->m_hasShield = true;
        m_player->unschedule(&BoidPlayerSprite::clearShield);
    }

    // A wave elite through the manager, spawn finished, moved to 'at' (relative to the player).
    EliteEnemySprite* activeElite(int type, int level, const eng::Vec2& offset) {
        EliteEnemySprite* e = m_elites->addEnemyWithAnimate(type, level);
        if (!e) return nullptr;
        testsupport::stepFrames(kEliteSpawnFrames);
        moveTo(e, playerPos() + offset);
        return e;
    }

    // n wave elites of the type through the manager, spawn finished, wherever they spawned.
    std::vector<EliteEnemySprite*> activeElites(int n, int type, int level = 1) {
        std::vector<EliteEnemySprite*> made;
        for (int i = 0; i < n; ++i)
            if (EliteEnemySprite* e = m_elites->addEnemyWithAnimate(type, level)) made.push_back(e);
        testsupport::stepFrames(kEliteSpawnFrames);
        return made;
    }

    static void moveTo(EliteEnemySprite* e, const eng::Vec2& p) {
        e->m_spawnPos = p;
        e->m_sprite->setPosition(p);
    }

    float distanceOf(const EliteEnemySprite* e) const { return e->m_sprite->getPosition().distance(playerPos()); }

    EliteEnemyManager* m_elites = nullptr;
    KXPlayerBulletManager* m_playerBullets = nullptr;
    KXEnemyMissileManager* m_missiles = nullptr;
};

// Every enemy bullet a manager ever held, kept alive so that none is missed or reused.
class EnemyBulletLog {
public:
    explicit EnemyBulletLog(const KXEnemyBulletManager* m) : m_manager(m) {}
    // Records the bullets that appeared since the last call and returns them.
    std::vector<KXEnemyBulletSprite*> collect() {
        std::vector<KXEnemyBulletSprite*> fresh;
        for (eng::Node* n : m_manager->getChildren()) {
            auto* b = dynamic_cast<KXEnemyBulletSprite*>(n);
            if (b && m_seen.insert(b).second) {
                m_keep.emplace_back(b);
                fresh.push_back(b);
            }
        }
        return fresh;
    }

private:
    const KXEnemyBulletManager* m_manager;
    std::set<const KXEnemyBulletSprite*> m_seen;
    std::vector<eng::RefPtr<KXEnemyBulletSprite>> m_keep;
};

}  // namespace enemytest
