// Turret weapons, timed in frames: bursts of boss bullets one per 0.04 s every 3 s, missile
// launches only at a ship within reach, lasers with their warning line and sound, and the short
// bursts of the laser-wall boss's turrets that wait for the ship to come near.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "KXBossBulletManager.h"
#include "KXBossBulletSprite.h"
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
        m_bossBullets = add(KXBossBulletManager::create(), 74);
        m_missiles = add(KXEnemyMissileManager::create(), 47);
        BoidGameManager::m_bossBulletManager = m_bossBullets;
        BoidGameManager::enemyMissilemanager = m_missiles;
        ASSERT_TRUE(m_bossBullets && m_missiles);
    }
    void TearDown() override {
        BoidGameManager::m_bossBulletManager = nullptr;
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

    KXBossBulletManager* m_bossBullets = nullptr;
    KXEnemyMissileManager* m_missiles = nullptr;
};

TEST_F(TurretWeapons, ALevelTwoGunFiresBurstsOfSevenOnePerFourHundredthsEveryThreeSeconds) {
    KXTurretSprite* t = addActiveTurret(1, 2, Vec2(0.0f, 0.0f));
    ASSERT_NE(t, nullptr);
    restartWeapon(t, &KXTurretSprite::shootInSeq);
    movePlayer(Vec2(0.0f, 900.0f));
    ShotLog log(m_bossBullets->m_bulletBatch);
    run(log, 60 * 7);
    // Two bursts of seven: the first after 3 s, the next 3 s after the first burst ended.
    ASSERT_EQ(log.frames.size(), 14u);
    EXPECT_GE(log.frames[0], 180);
    EXPECT_LE(log.frames[0], 182);
    for (int burst = 0; burst < 2; ++burst) {
        for (int i = 1; i < 7; ++i) {
            const int gap = log.frames[burst * 7 + i] - log.frames[burst * 7 + i - 1];
            EXPECT_GE(gap, 2) << burst << ":" << i;
            EXPECT_LE(gap, 3) << burst << ":" << i;
        }
    }
    const int pause = log.frames[7] - log.frames[6];
    EXPECT_GE(pause, 180);
    EXPECT_LE(pause, 186);
    for (eng::Node* n : log.nodes) {
        auto* b = dynamic_cast<KXBossBulletSprite*>(n->getParent() ? m_bossBullets->getChildByTag(n->getTag()) : nullptr);
        if (!b) continue;
        EXPECT_EQ(b->m_pattern, 6);
        // Aimed straight up at the still ship.
        EXPECT_NEAR(b->m_sprite->getPosition().x, 0.0f, 1e-3f);
        EXPECT_GT(b->m_sprite->getPosition().y, 0.0f);
    }
}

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

TEST_F(TurretWeapons, ALaserTurretFiresAWarnedBeamEveryThreeAndAHalfSeconds) {
    KXTurretSprite* t = addActiveTurret(3, 2, Vec2(0.0f, 0.0f));
    ASSERT_NE(t, nullptr);
    restartWeapon(t, &KXTurretSprite::shoot);
    movePlayer(Vec2(300.0f, 0.0f));
    const int sounds = played("Music/lasbullet07.mp3");
    ShotLog log(m_bossBullets->m_bulletBatch);
    run(log, 209);
    EXPECT_TRUE(log.frames.empty());
    run(log, 2);
    ASSERT_EQ(log.frames.size(), 1u);
    EXPECT_EQ(played("Music/lasbullet07.mp3"), sounds + 1);
    EXPECT_EQ(m_bossBullets->m_noteBatch->getChildrenCount(), 8u);
    EXPECT_EQ(t->m_bulletType, 5);
    EXPECT_EQ(t->m_bulletLevel, 1);
    auto* laser = dynamic_cast<KXBossBulletSprite*>(m_bossBullets->getChildByTag(log.nodes[0]->getTag()));
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->m_pattern, 5);
}

TEST_F(TurretWeapons, BornGunsKeepTheirOwnPeriods) {
    // The missile launcher every 2.0 s, the laser every m_shootInterval (2.0 s).
    KXTurretSprite* launcher = mountBorn(2, 1, 1, Vec2(0.0f, 0.0f));
    KXTurretSprite* laser = mountBorn(3, 1, 2, Vec2(0.0f, 0.0f));
    ASSERT_TRUE(launcher && laser);
    restartWeapon(launcher, &KXTurretSprite::shootMissile);
    movePlayer(Vec2(0.0f, 300.0f));
    ShotLog missiles(m_missiles->m_missileBatch);
    ShotLog beams(m_bossBullets->m_bulletBatch);
    for (int i = 1; i <= 250; ++i) {
        stepFrames(1);
        missiles.look(i);
        beams.look(i);
    }
    ASSERT_EQ(missiles.frames.size(), 2u);
    EXPECT_NEAR(missiles.frames[1] - missiles.frames[0], 120, 1);
    ASSERT_EQ(beams.frames.size(), 2u);
    EXPECT_NEAR(beams.frames[0], 120, 1);
    EXPECT_NEAR(beams.frames[1], 240, 1);
}

TEST_F(TurretWeapons, LaserWallTurretsFireSingleShotsOnlyAtANearShip) {
    KXTurretSprite* t = mountBorn(5, 1, 1, Vec2(0.0f, 0.0f));
    ASSERT_NE(t, nullptr);
    restartWeapon(t, &KXTurretSprite::shootInShortSeq);
    movePlayer(Vec2(0.0f, 430.0f));
    ShotLog log(m_bossBullets->m_bulletBatch);
    run(log, 120);
    EXPECT_TRUE(log.frames.empty());
    // Within reach: one bullet of pattern 7 after 0.75 s, then one every 0.75 s plus spacing.
    movePlayer(Vec2(0.0f, 429.0f));
    run(log, 120);
    ASSERT_EQ(log.frames.size(), 2u);
    EXPECT_NEAR(log.frames[0], 45, 1);
    EXPECT_NEAR(log.frames[1] - log.frames[0], 50, 2);
    auto* b = dynamic_cast<KXBossBulletSprite*>(m_bossBullets->getChildByTag(log.nodes[0]->getTag()));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_pattern, 7);
}

}  // namespace
}  // namespace enemytest
