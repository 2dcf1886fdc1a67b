// Turret weapons, timed in frames: bursts of boss bullets one per 0.04 s every 3 s, missile
// launches only at a ship within reach, lasers with their warning line and sound, and the short
// bursts of the laser-wall boss's turrets that wait for the ship to come near.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "KXEnemyMissileManager.h"
#include "KXEnemyMissileSprite.h"
#include "TurretArena.h"

namespace enemytest {
namespace {

using eng::Vec2;
using testsupport::stepFrames;

// Frames at which new children appeared in a batch, each node held so a reused address is not
// taken for an old one.
class ShotLog {
public:
    explicit ShotLog(eng::Node* batch) : m_batch(batch) {}
    ~ShotLog() {
        for (eng::Node* n : m_seen) n->release();
    }
    void look(int frame) {
        for (eng::Node* c : m_batch->getChildren()) {
            if (m_seen.insert(c).second) {
                c->retain();
                frames.push_back(frame);
                nodes.push_back(c);
            }
        }
    }
    std::vector<int> frames;
    std::vector<eng::Node*> nodes;

private:
    eng::Node* m_batch;
    std::set<eng::Node*> m_seen;
};

class TurretWeapons : public TurretArena {
protected:
    void SetUp() override {
        TurretArena::SetUp();
        m_missiles = add(KXEnemyMissileManager::create(), 47);
        BoidGameManager::enemyMissilemanager = m_missiles;
        ASSERT_TRUE(m_missiles);
    }
    void TearDown() override {
        BoidGameManager::enemyMissilemanager = nullptr;
        TurretArena::TearDown();
    }

    // Restarts the turret's weapon with no random delay, so its timing is exact.
    template <class F>
    static void restartWeapon(KXTurretSprite* t, F weapon) {
        t->unschedule(weapon);
        t->m_fireDelay = 0.0f;
        t->startWeapon();
    }

    // Steps n frames, logging what appears in the batch.
    static void run(ShotLog& log, int n) {
        for (int i = 0; i < n; ++i) {
            stepFrames(1);
            log.look(i + 1);
        }
    }

    KXEnemyMissileManager* m_missiles = nullptr;
};

TEST_F(TurretWeapons, AMissileTurretLaunchesOnlyAtAShipWithinReach) {
    KXTurretSprite* t = addActiveTurret(2, 1, Vec2(0.0f, 0.0f));
    ASSERT_NE(t, nullptr);
    restartWeapon(t, &KXTurretSprite::shootMissile);
    movePlayer(Vec2(0.0f, 398.0f), Vec2(3.0f, 0.0f));
    ShotLog log(m_missiles->m_missileBatch);
    run(log, 160);
    EXPECT_TRUE(log.frames.empty());
    movePlayer(Vec2(0.0f, 397.0f), Vec2(3.0f, 0.0f));
    run(log, 150);
    ASSERT_EQ(log.frames.size(), 1u);
    // Straight at the ship, not at the led point.
    auto* m = dynamic_cast<KXEnemyMissileSprite*>(m_missiles->getChildByTag(log.nodes[0]->getTag()));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->m_missileType, 1);
    EXPECT_NEAR(m->m_launchDir.x, 0.0f, 1e-5f);
    EXPECT_NEAR(m->m_launchDir.y, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace enemytest
