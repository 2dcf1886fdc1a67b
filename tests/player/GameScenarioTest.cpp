// The ship in a real game scene, stepped frame by frame: losses down to the game-over popup, and
// the ship's gun killing a flock enemy of the running wave.
#include <gtest/gtest.h>

#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"
#include "HudLayer.h"
#include "KXEnemy.h"
#include "KXEnemyManager.h"
#include "KXMissileManager.h"
#include "PopupGameOverLayer.h"
#include "TestEngine.h"

namespace {

using testsupport::stepFrames;
using testsupport::stepUntil;

class GameScenario : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngine();
        eng::clock::setFixedMillis(7);
        g_sType = 1;
        g_resumeWaveIndex = 0;
        g_prev_topScore = 0;
        eng::Director::instance().runWithScene(BoidGameManager::scene());
        stepFrames(1);
        ship = BoidGameManager::m_pPlayer;
        ASSERT_NE(ship, nullptr);
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::clock::setFixedMillis(std::nullopt);
    }

    // Kills the ship outright and waits for its explosion to end.
    void loseALife() {
        ship->clearShield();
        ship->hurt(1000);
        ASSERT_TRUE(ship->m_isDead);
        stepUntil([&] { return !ship->m_isDead || eng::Director::instance().isPaused(); }, 120);
    }

    static PopupGameOverLayer* gameOverPopup() {
        for (eng::Node* c : BoidGameManager::mHudLayer->getChildren())
            if (auto* p = dynamic_cast<PopupGameOverLayer*>(c)) return p;
        return nullptr;
    }

    BoidPlayerSprite* ship = nullptr;
};

TEST_F(GameScenario, ThirdLossEndsTheGameWithThePopup) {
    EXPECT_EQ(ship->getParent()->getChildByTag(55), ship);
    for (int lives : {2, 1}) {
        loseALife();
        EXPECT_EQ(ship->m_lives, lives);
        EXPECT_FALSE(ship->m_isDead);
        EXPECT_TRUE(ship->m_hasShield);
        EXPECT_FALSE(eng::Director::instance().isPaused());
        EXPECT_EQ(gameOverPopup(), nullptr);
    }
    loseALife();
    EXPECT_EQ(ship->m_lives, 0);
    EXPECT_TRUE(ship->m_isDead);
    EXPECT_TRUE(eng::Director::instance().isPaused());
    EXPECT_NE(gameOverPopup(), nullptr);
    EXPECT_EQ(eng::AudioEngine::instance().currentMusic(), "Music/gover02.mp3");
    EXPECT_FALSE(testsupport::nullBackend().musicLooped());
    // The paused game stays as it was.
    stepFrames(30);
    EXPECT_TRUE(ship->m_isDead);
    EXPECT_FALSE(ship->m_sprite->isVisible());
}

TEST_F(GameScenario, TheGunKillsAFlockEnemyOfTheWave) {
    KXEnemyManager* flock = BoidGameManager::m_pEnemyManager;
    ASSERT_NE(flock, nullptr);
    // The first wave starts 1.5 s in and its ships end their 2 s spawn.
    ASSERT_TRUE(stepUntil([&] { return flock->m_flockHead && flock->m_flockHead->m_sprite->isVisible(); }, 300));
    KXEnemy* target = flock->m_flockHead;
    const int before = ship->m_score;
    for (int i = 0; i < 120 && target->m_sprite->isVisible(); ++i) {
        target->m_isActive = false;  // hold it still for the aim
        ship->m_sprite->setPosition(target->m_sprite->getPosition() - eng::Vec2(0, 40));
        ship->m_aimDir = eng::Vec2(0, 1);
        ship->m_hasShield = true;
        if (i % 10 == 0) ship->shoot(0.18f);
        stepFrames(1);
    }
    EXPECT_FALSE(target->m_sprite->isVisible());
    EXPECT_LE(target->m_HP, 0);
    EXPECT_GT(ship->m_score, before);  // the kill credits its points through addScore
}

TEST_F(GameScenario, ShipTwoMissilesHomeOnTheWave) {
    eng::Director::instance().reset();
    testsupport::resetEngine();
    g_sType = 2;
    eng::Director::instance().runWithScene(BoidGameManager::scene());
    stepFrames(1);
    ship = BoidGameManager::m_pPlayer;
    ASSERT_EQ(ship->m_type, 2);
    KXEnemyManager* flock = BoidGameManager::m_pEnemyManager;
    ASSERT_TRUE(stepUntil([&] { return flock->m_flockHead && flock->m_flockHead->m_sprite->isVisible(); }, 300));
    KXEnemy* target = flock->m_flockHead;
    target->m_isActive = false;
    target->m_HP = 100;
    // The rest of the wave is parked in a far corner, out of the missile's way.
    for (auto* e = static_cast<KXEnemy*>(target->m_next); e; e = static_cast<KXEnemy*>(e->m_next)) {
        e->setPos(target->m_sprite->getPosition() + eng::Vec2(2000, 2000));
        e->m_isActive = false;
    }  // survives the missile to count its hits
    // The ship 150 below the target, aiming sideways: only homing brings a missile there.
    ship->m_sprite->setPosition(target->m_sprite->getPosition() - eng::Vec2(0, 150));
    ship->m_aimDir = eng::Vec2(1, 0);
    ship->m_hasShield = true;
    ship->m_missileLevel2 = 7;
    ship->shoot(0.5f);  // 0.5 > 0.3: one missile with the volley
    ASSERT_EQ(BoidGameManager::m_playerMissileManager->m_missileBatch->getChildrenCount(), 1u);
    ASSERT_TRUE(stepUntil([&] { return target->m_HP < 100; }, 240));
    EXPECT_EQ(target->m_HP, 97);
}

}  // namespace
