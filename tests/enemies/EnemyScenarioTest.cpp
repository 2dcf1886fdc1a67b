// Flock enemies in a real game scene, stepped frame by frame with a fixed clock: the first wave
// arrives on time with its banner and record, stays inside the arena while it hunts the idle
// ship, and a destroyed wave brings the next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"
#include "BoidGameSceneInfoLayer.h"
#include "BoidPlayerSprite.h"
#include "KXEnemy.h"
#include "KXEnemyBulletManager.h"
#include "KXEnemyManager.h"
#include "KXGameMap.h"
#include "TestEngine.h"
#include "engine/Engine.h"

namespace {

class GameScenario : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngine(576, 324);
        eng::clock::setFixedMillis(7000);
        g_sType = 1;
        g_resumeWaveIndex = 0;
        g_prev_topScore = 0;
        eng::Scene* scene = BoidGameManager::scene();
        ASSERT_NE(scene, nullptr);
        eng::Director::instance().runWithScene(scene);
        m_flock = BoidGameManager::m_pEnemyManager;
        ASSERT_NE(m_flock, nullptr);
        ASSERT_NE(BoidGameManager::m_enemyBulletManager, nullptr);
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::clock::setFixedMillis(std::nullopt);
    }

    std::vector<KXEnemy*> flock() const {
        std::vector<KXEnemy*> out;
        for (KXEnemy* e = m_flock->m_flockHead; e; e = static_cast<KXEnemy*>(e->m_next)) out.push_back(e);
        return out;
    }

    KXEnemyManager* m_flock = nullptr;
};

TEST_F(GameScenario, TheFirstWaveArrivesOnTimeAndHuntsInsideTheArena) {
    BoidGamePlaySceneInfo* info = BoidGameManager::playSceneInfo;
    testsupport::stepFrames(88);
    EXPECT_EQ(m_flock->m_flockHead, nullptr);
    ASSERT_TRUE(testsupport::stepUntil([&] { return m_flock->m_flockHead != nullptr; }, 4));
    EXPECT_EQ(info->currentWaveIndex, 1);
    ASSERT_NE(BoidGameManager::m_sceneInfoLayer->getBanner(), nullptr);
    EXPECT_EQ(BoidGameManager::m_sceneInfoLayer->getBanner()->getString(), "Wave 1");

    // Record 0 asks for 1, 2, 3, 1, 3: a random first enemy, then the counts in type order.
    const std::vector<KXEnemy*> wave = flock();
    ASSERT_EQ(wave.size(), 10u);
    std::vector<int> rest;
    for (std::size_t i = 1; i < wave.size(); ++i) rest.push_back(wave[i]->m_type);
    EXPECT_EQ(rest, (std::vector<int>{1, 2, 2, 3, 3, 3, 4, 5, 5}));

    BoidPlayerSprite* ship = BoidGameManager::m_pPlayer;
    const int healthBefore = ship->m_HP + 100 * ship->m_lives;
    std::size_t mostBullets = 0;
    for (int frame = 0; frame < 900; ++frame) {
        testsupport::stepFrames(1);
        mostBullets = std::max(mostBullets, BoidGameManager::m_enemyBulletManager->m_bulletBatch->getChildrenCount());
        for (KXEnemy* e : flock()) {
            const eng::Vec2 p = e->m_sprite->getPosition();
            ASSERT_GE(p.x, KXGameMap::map_min_x);
            ASSERT_LE(p.x, KXGameMap::map_max_x);
            ASSERT_GE(p.y, KXGameMap::map_min_y);
            ASSERT_LE(p.y, KXGameMap::map_max_y);
        }
    }
    EXPECT_GT(mostBullets, 0u);
    // The ship sat still without its shield for most of that time.
    EXPECT_LT(ship->m_HP + 100 * ship->m_lives, healthBefore);
}

TEST_F(GameScenario, ADestroyedWaveBringsTheNextRecord) {
    ASSERT_TRUE(testsupport::stepUntil([&] { return m_flock->m_flockHead != nullptr; }, 100));
    testsupport::stepFrames(121);
    const int score = BoidGameManager::m_pPlayer->m_score;
    int alive = 0;
    for (KXEnemy* e : flock()) {
        if (e->m_sprite->isVisible()) ++alive;
        e->hurt(1000);
    }
    EXPECT_GT(alive, 0);
    EXPECT_GE(BoidGameManager::m_pPlayer->m_score, score + alive);
    ASSERT_TRUE(testsupport::stepUntil([&] { return m_flock->m_flockCount == 0; }, 80));
    ASSERT_TRUE(testsupport::stepUntil([&] { return BoidGameManager::playSceneInfo->currentWaveIndex == 2; }, 95));
    EXPECT_EQ(flock().size(), 16u);  // record 1: 6 of type 2, 10 of type 5
    ASSERT_NE(BoidGameManager::m_sceneInfoLayer->getBanner(), nullptr);
    EXPECT_EQ(BoidGameManager::m_sceneInfoLayer->getBanner()->getString(), "Wave 2");
}

}  // namespace
