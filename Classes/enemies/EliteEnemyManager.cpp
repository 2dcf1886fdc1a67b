// EliteEnemyManager: the wave's elites under tags 0 to m_tagCount - 1 and the bosses' newborns
// under 10000 + t, each group in its own batch; removal of the dead ones every frame, and the
// wave chain's elites 5.5 s after a clear frame.
#include "EliteEnemyManager.h"

#include <cstdlib>

#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"
#include "BoidGamePlaySceneWave.h"
#include "EliteEnemySprite.h"
#include "TagPool.h"

namespace {

constexpr int kBatchCapacity = 29;
constexpr float kWaveStartDelay = 5.5f;
// Direction arrows appear once this few wave elites are left.
constexpr std::size_t kArrowMaxElites = 6;
// Wave indices up to these give levels 1 and 2; later waves level 3.
constexpr int kLevel1LastWave = 40;
constexpr int kLevel2LastWave = 95;
// Waves past this index get extra elites of one random type.
constexpr int kEndlessBonusFrom = 120;
constexpr int kEndlessBonusStep = 80;

// Most newborns alive at once for the wave in play; more requests are dropped.
int newbornLimit(int wave) {
    if (wave <= 30) return 20;
    if (wave <= 50) return 26;
    if (wave <= 80) return 32;
    return wave / 20 + 30;
}

}  // namespace

EliteEnemyManager* EliteEnemyManager::create() { return eng::createAndInit<EliteEnemyManager>(); }

bool EliteEnemyManager::init() {
    if (!eng::Layer::init()) return false;
    m_tagCount = 0;
    m_eliteTotal = 3;
    m_newbornTagCount = 0;
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile("VQSpriteSheet/elites.plist");
    m_eliteBatch = eng::SpriteBatchNode::create("VQSpriteSheet/elites.pvr.ccz", kBatchCapacity);
    m_newbornBatch = eng::SpriteBatchNode::create("VQSpriteSheet/elites.pvr.ccz", kBatchCapacity);
    if (!m_eliteBatch || !m_newbornBatch) return false;
    addChild(m_eliteBatch);
    addChild(m_newbornBatch);
    schedule(&EliteEnemyManager::updateWithWave);
    return true;
}

EliteEnemySprite* EliteEnemyManager::eliteAt(int tag) const {
    return dynamic_cast<EliteEnemySprite*>(getChildByTag(tag));
}

void EliteEnemyManager::updateWithWave(float dt) {
    for (int t = 0; t < m_tagCount; ++t) {
        EliteEnemySprite* elite = eliteAt(t);
        if (!elite) continue;
        if (elite->m_isDead) {
            m_eliteBatch->removeChildByTag(t, true);
            removeChildByTag(t, true);
        } else {
            elite->showDirectionNote(m_eliteBatch->getChildrenCount() <= kArrowMaxElites);
        }
    }
    BoidGamePlaySceneInfo* info = BoidGameManager::playSceneInfo;
    if (m_eliteBatch->getChildrenCount() == 0 && info && info->checkNextWaveStart()) {
        m_tagCount = 0;
        // Re-arming while pending keeps the first countdown.
        scheduleOnce(&EliteEnemyManager::createNewEnemysWithWave, kWaveStartDelay);
    }
    newBornUpdate(dt);
}

void EliteEnemyManager::createNewEnemysWithWave(float /*dt*/) {
    BoidGamePlaySceneInfo* info = BoidGameManager::playSceneInfo;
    if (!info) return;
    // The flock manager has already advanced the number to the wave now starting.
    const int index = info->currentWaveIndex > 0 ? info->currentWaveIndex - 1 : info->currentWaveIndex;
    const BoidGamePlaySceneWave* wave = info->getWaveAtIndex(index);
    if (!wave) return;
    const int level = index <= kLevel1LastWave ? 1 : (index <= kLevel2LastWave ? 2 : 3);
    int counts[5] = {wave->eliteType1Count, wave->eliteType2Count, wave->eliteType3Count, wave->eliteType4Count,
                     wave->eliteType5Count};
    if (index > kEndlessBonusFrom) counts[lrand48() % 5] += index / kEndlessBonusStep;
    m_eliteTotal = counts[0] + counts[1] + counts[2] + counts[3] + counts[4];
    if (m_tagCount >= m_eliteTotal) return;
    for (int type = 1; type <= 5; ++type) {
        for (int made = 0; made < counts[type - 1]; ++made) addEnemyWithAnimate(type, level);
    }
}

EliteEnemySprite* EliteEnemyManager::addEnemyWithAnimate(int type, int level) {
    EliteEnemySprite* elite = EliteEnemySprite::create(type, level);
    if (!elite) return nullptr;
    const int tag = lowestFreeTag(m_eliteBatch, m_tagCount);
    m_eliteBatch->addChild(elite->m_sprite, 1, tag);
    addChild(elite, 1, tag);
    elite->startSpawnAnimation();
    return elite;
}

void EliteEnemyManager::createNewBornFromMomship(int count, int type, const eng::Vec2& point) {
    for (int i = 0; i < count; ++i) addBornEnemys(type, point);
}

EliteEnemySprite* EliteEnemyManager::addBornEnemys(int type, const eng::Vec2& point) {
    const BoidGamePlaySceneInfo* info = BoidGameManager::playSceneInfo;
    const int wave = info ? info->currentWaveIndex : 0;
    if (static_cast<int>(m_newbornBatch->getChildrenCount()) > newbornLimit(wave)) return nullptr;
    EliteEnemySprite* born = EliteEnemySprite::createByBorn(type, point);
    if (!born) return nullptr;
    int t = 0;
    while (t < m_newbornTagCount && m_newbornBatch->getChildByTag(kNewbornTagBase + t)) ++t;
    if (t == m_newbornTagCount) ++m_newbornTagCount;
    m_newbornBatch->addChild(born->m_sprite, 1, kNewbornTagBase + t);
    addChild(born, 1, kNewbornTagBase + t);
    return born;
}

void EliteEnemyManager::newBornUpdate(float /*dt*/) {
    for (int t = 0; t < m_newbornTagCount; ++t) {
        const EliteEnemySprite* born = eliteAt(kNewbornTagBase + t);
        if (!born || !born->m_isDead) continue;
        m_newbornBatch->removeChildByTag(kNewbornTagBase + t, true);
        removeChildByTag(kNewbornTagBase + t, true);
    }
}
