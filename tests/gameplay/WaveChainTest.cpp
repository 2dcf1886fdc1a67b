// The wave chain stepped frame by frame on a real game scene: the saves of every clear frame, the
// first wave 1.5 s after the first clear frame with its banner, the last completed wave saved at
// each wave start, a resumed game starting the wave in which the last one ended, and a wave whose
// enemies cannot be created held back from counting as cleared.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BoidGameSceneInfoLayer.h"
#include "GameSceneFixture.h"
#include "KXEnemy.h"
#include "KXEnemyManager.h"

namespace {

const char* const kLastWave = BoidGamePlaySceneInfo::kKeyLastCompletedWave;
const char* const kScore = BoidGamePlaySceneInfo::kKeySavedScore;

int currentWave() { return BoidGameManager::playSceneInfo->currentWaveIndex; }

std::string bannerText() {
    eng::LabelTTF* banner = BoidGameManager::m_sceneInfoLayer->getBanner();
    return banner ? banner->getString() : std::string();
}

// Frames stepped until the wave counter reaches 'wave', or -1.
int framesUntilWave(int wave, int limit) {
    for (int i = 1; i <= limit; ++i) {
        testsupport::stepFrames(1);
        if (currentWave() == wave) return i;
    }
    return -1;
}

void markWholeFlockDead() {
    for (BoidWithSprite* e = BoidGameManager::m_pEnemyManager->m_flockHead; e; e = e->m_next)
        static_cast<KXEnemy*>(e)->m_isDead = true;
}

}  // namespace

using WaveChain = GameSceneFixture;

TEST_F(WaveChain, NewGameSavesOnEveryClearFrameAndStartsWaveOneAfterOneAndAHalfSeconds) {
    startGame();
    BoidPlayerSprite* ship = BoidGameManager::m_pPlayer;
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(BoidGameManager::m_pEnemyManager, nullptr);
    // A new game's reset saves its wave and score with its weapons, all in the same step.
    EXPECT_EQ(stored(kScore), "0");
    EXPECT_EQ(stored(kLastWave), "0");
    EXPECT_EQ(stored("bulletlevel1l1"), "1");
    const int startedBefore = BoidGamePlaySceneInfo::realtime_playwave_count;

    testsupport::stepFrames(1);  // the first frame finds the arena clear
    EXPECT_TRUE(BoidGameManager::playSceneInfo->waveCleared);
    EXPECT_EQ(stored(kScore), "0");
    EXPECT_EQ(stored("bullettypeindex1"), "1");
    EXPECT_EQ(currentWave(), 0);
    EXPECT_EQ(bannerText(), "");

    // Whatever the ship gains during the pause is saved on the next clear frame.
    ship->m_score = 42;
    ship->m_maxBulletType = 2;
    ship->m_typeLevels[1] = 4;
    ship->m_missileLevel = 3;
    testsupport::stepFrames(1);
    EXPECT_EQ(stored(kScore), "42");
    EXPECT_EQ(stored("bullettypeindex1"), "2");
    EXPECT_EQ(stored("bulletlevel1l2"), "4");
    EXPECT_EQ(stored("missilelevel"), "3");
    EXPECT_EQ(stored("bullettypeindex2"), "1") << "only the flown ship's keys are saved";
    EXPECT_EQ(stored(kLastWave), "0") << "a clear frame saves the wave in play with its score";

    const int more = framesUntilWave(1, 200);
    ASSERT_GT(more, 0);
    // 1.5 s = 90 frames after the first clear frame (one frame of rounding either way).
    EXPECT_GE(1 + more, 90);
    EXPECT_LE(1 + more, 92);
    EXPECT_EQ(bannerText(), "Wave 1");
    EXPECT_EQ(BoidGameManager::m_sceneInfoLayer->getShownWave(), 0);
    EXPECT_EQ(stored(kLastWave), "0");
    EXPECT_EQ(BoidGamePlaySceneInfo::realtime_playwave_count, startedBefore + 1);
    EXPECT_GT(BoidGameManager::m_pEnemyManager->m_flockCount, 0);

    // With enemies in the arena nothing more is saved.
    ship->m_score = 99;
    testsupport::stepFrames(5);
    EXPECT_FALSE(BoidGameManager::playSceneInfo->checkNextWaveStart());
    EXPECT_EQ(stored(kScore), "42");

    // The banner stays 1.5 s from the wave start.
    int shown = 5;
    while (!bannerText().empty() && shown < 200) {
        testsupport::stepFrames(1);
        ++shown;
    }
    EXPECT_GE(shown, 89);
    EXPECT_LE(shown, 91);
    EXPECT_EQ(currentWave(), 1);

    // Clearing the wave starts the next one and saves the wave just completed.
    markWholeFlockDead();
    ASSERT_GT(framesUntilWave(2, 600), 0);
    EXPECT_EQ(stored(kLastWave), "1");
    EXPECT_EQ(stored(kScore), "99");
    EXPECT_EQ(bannerText(), "Wave 2");
    EXPECT_EQ(BoidGamePlaySceneInfo::realtime_playwave_count, startedBefore + 2);
}

TEST_F(WaveChain, ResumedGameStartsTheWaveInWhichTheLastOneEnded) {
    store(kLastWave, "6");
    store(kScore, "500");
    g_resumeWaveIndex = 6;
    g_prev_topScore = 500;
    startGame();
    EXPECT_EQ(currentWave(), 6);
    EXPECT_EQ(BoidGameManager::m_pPlayer->m_score, 500);

    ASSERT_GT(framesUntilWave(7, 200), 0);
    EXPECT_EQ(bannerText(), "Wave 7");
    EXPECT_EQ(stored(kLastWave), "6");
    EXPECT_EQ(stored(kScore), "500");
}

TEST_F(WaveChain, StartingWaveIndexIsHeldToTheRangeOfWaveIndices) {
    // The resume scene passes on whatever the store holds; a damaged value must not start a game
    // with a negative wave or one whose endless bonus would flood the arena.
    const struct {
        int resumeWave, startWave;
    } cases[] = {{-4, 0}, {6, 6}, {BoidGamePlaySceneInfo::kMaxWaveIndex, BoidGamePlaySceneInfo::kMaxWaveIndex},
                 {2000000, BoidGamePlaySceneInfo::kMaxWaveIndex}, {2147483647, BoidGamePlaySceneInfo::kMaxWaveIndex}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resumeWave);
        SetUp();
        g_resumeWaveIndex = c.resumeWave;
        startGame();
        EXPECT_EQ(currentWave(), c.startWave);
        TearDown();
    }
}

TEST_F(WaveChain, AWaveWhoseEnemiesCannotBeCreatedIsNeitherClearedNorSaved) {
    // A flock sheet without frames: every flock enemy fails to create, and the first wave asks
    // for nothing else. The empty arena must not pass for a cleared wave.
    const std::string dir = testsupport::makeTempDir("zelvane-noframes-");
    std::filesystem::create_directories(dir + "/VQSpriteSheet");
    std::ofstream(dir + "/VQSpriteSheet/normalship.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>frames</key><dict/><key>metadata</key><dict><key>textureFileName</key>"
           "<string>normalship.pvr.ccz</string></dict></dict></plist>\n";
    std::vector<std::string> paths = eng::FileUtils::instance().getSearchPaths();
    paths.insert(paths.begin(), dir + "/");
    eng::FileUtils::instance().setSearchPaths(paths);

    startGame();
    ASSERT_NE(BoidGameManager::m_pEnemyManager, nullptr);
    ASSERT_GT(framesUntilWave(1, 200), 0);
    EXPECT_EQ(BoidGameManager::m_pEnemyManager->m_flockCount, 0);
    EXPECT_EQ(stored(kLastWave), "0");
    const int started = BoidGamePlaySceneInfo::realtime_playwave_count;

    // Whatever the ship holds now would be saved by a clear frame.
    BoidGameManager::m_pPlayer->m_score = 4242;
    BoidGameManager::m_pPlayer->m_maxBulletType = 3;
    testsupport::stepFrames(600);
    EXPECT_EQ(currentWave(), 1) << "the next wave never starts";
    EXPECT_EQ(BoidGamePlaySceneInfo::realtime_playwave_count, started);
    EXPECT_FALSE(BoidGameManager::playSceneInfo->checkNextWaveStart());
    EXPECT_EQ(stored(kLastWave), "0");
    EXPECT_EQ(stored(kScore), "0");
    EXPECT_EQ(stored("bullettypeindex1"), "1");
    EXPECT_TRUE(testsupport::logContains("Wave 1: none of its enemies could be created"));
}
