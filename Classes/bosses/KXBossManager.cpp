// KXBossManager: the later bosses of each wave. Their counts come from the wave record (with a
// chance turret boss on late waves), each takes the lowest free slot tag, is announced by eight
// direction notes sweeping along its line of entry and flies in from outside the arena. Dead
// bosses are removed by slot; the music follows whether the wave holds a winged boss.
#include "KXBossManager.h"

#include <cmath>
#include <cstdlib>

#include "BoidBossCRoleSprite.h"
#include "BoidBossCRoleSprite2.h"
#include "BoidBossCRoleSprite3.h"
#include "BoidBossCRoleSprite4.h"
#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"
#include "BoidGamePlaySceneWave.h"
#include "BoidPlayerSprite.h"
#include "BossArena.h"
#include "BossSlots.h"
#include "UnitGeometry.h"

namespace {

constexpr int kBatchCapacity = 29;
constexpr const char* kNoteSheet = "VQSpriteSheet/elites.plist";
constexpr const char* kNoteTexture = "VQSpriteSheet/elites.pvr.ccz";
constexpr const char* kBodySheet = "VQSpriteSheet/bship.plist";
constexpr const char* kBodyTexture = "VQSpriteSheet/bship.pvr.ccz";

// The next wave's bosses come this long after the arena is found clear.
constexpr float kWaveStartDelay = 2.0f;
// Arrows point at the living bosses while at most this many bodies are left.
constexpr std::size_t kArrowMaxBodies = 10;

// Chance boss: on record indexes divisible by kChanceStep, lrand48() % divisor == kChanceHit.
constexpr int kChanceStep = 5;
constexpr int kChanceHit = 1;
constexpr int kChanceLateFrom = 200;
constexpr int kChanceLateDivisor = 3;
constexpr int kChanceFrom = 131;
constexpr int kChanceDivisor = 4;

// Record indexes above these give levels 3 and 2.
constexpr int kLevel3After = 50;
constexpr int kLevel2After = 30;

constexpr const char* kWingedBossMusic = "Music/shadowfly150501_2.mp3";
constexpr const char* kBattleMusic = "Music/kxjbg.mp3";

// Bosses enter from a point this far (one window width) outside a side or the top, at a
// coordinate along that edge drawn below kStartSpread.
constexpr float kStartSpread = 1380.0f;
constexpr int kStartSides = 3;

constexpr const char* kNoteFrame = "bgdirnote_5_o1.png";
constexpr int kNoteCount = 8;
constexpr int kZNote = -10;
// Queued notes overlap by this much of their height.
constexpr float kNoteOverlap = 0.2f;
constexpr float kNoteSweepTime = 0.5f;
constexpr float kNoteHoldTime = 1.5f;

}  // namespace

KXBossManager* KXBossManager::create() {
    return eng::createAndInit<KXBossManager>();
}

bool KXBossManager::init() {
    if (!eng::Layer::init()) return false;
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kNoteSheet);
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kBodySheet);
    if (!createBatches()) return false;
    m_tagCount = 0;
    m_bossTotal = 0;
    m_isBossMusic = false;
    schedule(&KXBossManager::updateWithWave);
    return true;
}

bool KXBossManager::createBatches() {
    m_noteBatch = eng::SpriteBatchNode::create(kNoteTexture, kBatchCapacity);
    m_bodyBatch = eng::SpriteBatchNode::create(kBodyTexture, kBatchCapacity);
    if (!m_noteBatch || !m_bodyBatch) {
        m_noteBatch = nullptr;
        m_bodyBatch = nullptr;
        return false;
    }
    addChild(m_noteBatch);
    addChild(m_bodyBatch);
    return true;
}

void KXBossManager::update(float /*dt*/) {}

BoidBossCRoleSprite* KXBossManager::bossAtSlot(int tag) const {
    return BossSlots::bossAt(*this, tag);
}

int KXBossManager::chanceBossDivisor(int recordIndex) {
    if (recordIndex >= kChanceLateFrom) return kChanceLateDivisor;
    if (recordIndex >= kChanceFrom) return kChanceDivisor;
    return 0;
}

int KXBossManager::bossLevelForIndex(int recordIndex) {
    if (recordIndex > kLevel3After) return 3;
    if (recordIndex > kLevel2After) return 2;
    return 1;
}

void KXBossManager::updateWithWave(float /*dt*/) {
    if (!m_bodyBatch) return;
    BossSlots::sweep(*this, *m_bodyBatch, m_tagCount, kArrowMaxBodies);

    BoidGamePlaySceneInfo* info = BoidGameManager::playSceneInfo;
    if (m_bodyBatch->getChildrenCount() == 0 && info && info->checkNextWaveStart()) {
        // Fresh batches: the notes of the last wave go with the old ones.
        removeAllChildrenWithCleanup(true);
        if (!createBatches()) return;
        m_tagCount = 0;
        // Re-arming while pending keeps the first countdown.
        scheduleOnce(&KXBossManager::createNewEnemysWithWave, kWaveStartDelay);
    }
}

void KXBossManager::createNewEnemysWithWave(float /*dt*/) {
    BoidGamePlaySceneInfo* info = BoidGameManager::playSceneInfo;
    if (!info) return;
    const int wave = info->currentWaveIndex;
    const int index = wave > 0 ? wave - 1 : wave;
    const BoidGamePlaySceneWave* record = info->getWaveAtIndex(index);
    if (!record) return;

    // The chance boss adds to this wave only; the record keeps its count.
    int turretBosses = record->kxBossType1Count;
    const int divisor = chanceBossDivisor(index);
    if (divisor > 0 && index % kChanceStep == 0 && lrand48() % divisor == kChanceHit) ++turretBosses;

    m_bossTotal = turretBosses + record->kxBossType2Count + record->kxBossType3Count;
    if (m_tagCount < m_bossTotal) {
        const int level = bossLevelForIndex(index);
        for (int i = 0; i < m_bossTotal; ++i) {
            int kind = kKindWingedBoss;
            if (i < turretBosses)
                kind = kKindTurretBoss;
            else if (i < turretBosses + record->kxBossType2Count)
                kind = kKindLaserWallBoss;
            addEnemyWithAnimate(kind, level);
        }
    }

    // The music switches only when the wave's winged-boss count turns non-zero or back to zero.
    if (!m_isBossMusic && record->kxBossType3Count > 0) {
        eng::AudioEngine::instance().playBackgroundMusic(kWingedBossMusic, true);
        m_isBossMusic = true;
    } else if (m_isBossMusic && record->kxBossType3Count <= 0) {
        eng::AudioEngine::instance().playBackgroundMusic(kBattleMusic, true);
        m_isBossMusic = false;
    }
}

void KXBossManager::addEnemyWithAnimate(int kind, int level) {
    switch (kind) {
        case kKindTurretBoss:
            enterBoss(BoidBossCRoleSprite2::create(kKindTurretBoss));
            break;
        case kKindLaserWallBoss:
            enterBoss(BoidBossCRoleSprite3::create(kKindLaserWallBoss, level));
            break;
        case kKindWingedBoss:
            enterBoss(BoidBossCRoleSprite4::create(kKindWingedBoss, level));
            break;
        default:
            break;
    }
}

template <class Boss>
void KXBossManager::enterBoss(Boss* boss) {
    if (!boss || !boss->m_sprite || !m_bodyBatch) return;
    BossSlots::addToFreeSlot(*this, *m_bodyBatch, m_tagCount, *boss);

    const BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    const eng::Vec2 p = player && player->m_sprite ? player->m_sprite->getPosition() : eng::Vec2();
    const eng::Vec2 s = makeRandomStartPoint();
    const eng::Vec2 v = p - s;
    makeSpecWaveDiretionNote(s.x, s.y, v.x, v.y);
    boss->spawnAnimate(s.x, s.y, v.x, v.y, p.x, p.y);
}

eng::Vec2 KXBossManager::makeRandomStartPoint() {
    const int side = int(float(kStartSides) * bossRandom());
    const float b = float(int(kStartSpread * bossRandom()));
    const float w = eng::Director::instance().getWinSize().width;
    const BossEdges e = bossArenaEdges();
    switch (side) {
        case 0:
            return eng::Vec2(float(int(e.left - w)), b);
        case 1:
            return eng::Vec2(float(int(e.right + w)), b);
        default:
            return eng::Vec2(b, float(int(e.top + w)));
    }
}

void KXBossManager::makeSpecWaveDiretionNote(float x, float y, float dx, float dy) {
    for (int i = 1; i <= kNoteCount; ++i) createEachDirNote(kNoteCount, i, x, y, dx, dy);
}

eng::Sprite* KXBossManager::createEachDirNote(int count, int index, float x, float y, float dx, float dy) {
    if (!m_noteBatch) return nullptr;
    eng::Sprite* note = eng::Sprite::createWithSpriteFrameName(kNoteFrame);
    if (!note) return nullptr;
    note->setScale(1.0f);
    m_noteLength = note->getContentSize().width;
    m_noteHeight = note->getContentSize().height;
    note->setRotation(getAngleByVector(eng::Vec2(dx, dy)));
    note->runAction(dirSpriteAction(note, count, index, x, y, dx, dy));
    m_noteBatch->addChild(note, kZNote);
    return note;
}

eng::FiniteTimeAction* KXBossManager::dirSpriteAction(eng::Sprite* note, int /*count*/, int index, float x, float y,
                                                      float dx, float dy) {
    const double theta = std::atan2(double(dy), double(dx));
    const eng::Vec2 u(float(std::cos(theta)), float(std::sin(theta)));
    const float h = m_noteHeight;
    // Queued one behind the other, behind the start point.
    note->setPosition(eng::Vec2(x, y) - u * (float(index + 1) * (h - kNoteOverlap)));
    const BossEdges e = bossArenaEdges();
    const float sweep = 2.0f * ((e.right - e.left) + h * 0.5f);
    return eng::Sequence::create(eng::MoveBy::create(kNoteSweepTime, u * sweep), eng::DelayTime::create(kNoteHoldTime),
                                 eng::CallFuncN::create(this, &KXBossManager::setDirNoteDelFunc));
}

float KXBossManager::getAngleByVector(const eng::Vec2& v) const {
    return unitHeadingOfVector(v.x, v.y);
}

void KXBossManager::setDirNoteDelFunc(eng::Node* note) {
    if (!note) return;
    note->setVisible(false);
    if (m_noteBatch && note->getParent() == m_noteBatch) m_noteBatch->removeChild(note, true);
}
