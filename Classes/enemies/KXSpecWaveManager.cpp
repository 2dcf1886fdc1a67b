// KXSpecWaveManager: the formation schedule of a wave, the launch of each formation a full
// window width outside the arena level with the player, its arrow markers, and the tagging and
// removal of the formation ships (sprite in the shared batch, ship under the manager).
#include "KXSpecWaveManager.h"

#include <cmath>
#include <cstdlib>

#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"
#include "BoidGamePlaySceneWave.h"
#include "BoidPlayerSprite.h"
#include "KXGameMap.h"
#include "KXSpecEliteSprite.h"
#include "UnitGeometry.h"

namespace {

constexpr int kBatchCapacity = 29;
constexpr int kShipZ = 1;
constexpr int kNoteZ = -10;
constexpr int kStartCap = 3;
// Tags a formation may take in a wave: 30 per first-kind block, 10 per second-kind file.
constexpr float kCapPerFormationA = 30.0f;
// Counts toward the tag cap only; a file really has 5 ships, so it uses at most half of this
// allowance.
constexpr float kCapPerFormationB = 10.0f;
constexpr int kShipsPerFormationA = 30;
constexpr int kShipsPerFormationB = 5;
// No launch in the first 3 s of schedule time, and at least 5 s between launches.
constexpr float kFirstLaunchAfter = 3.0f;
// Both limits must be passed. On a fresh timer m_lastLaunch is 0, so the first formation leaves
// once the timer exceeds 5 s.
constexpr float kLaunchInterval = 5.0f;
constexpr float kRandScale = 4.656613e-10f;  // 2^-31
constexpr const char* kNoteFrame = "bgdirnote_5_o1.png";
constexpr float kNoteSweepTime = 0.5f;
constexpr float kNoteWait = 1.5f;

}  // namespace

KXSpecWaveManager* KXSpecWaveManager::create() { return eng::createAndInit<KXSpecWaveManager>(); }

bool KXSpecWaveManager::init() {
    if (!eng::Layer::init()) return false;
    m_tagCount = 0;
    m_eliteCap = kStartCap;
    m_launchedA = 0;
    m_launchedB = 0;
    m_countA = 0;
    m_countB = 0;
    m_formationTimer = 0.0f;
    m_lastLaunch = 0.0f;
    m_scheduleActive = false;
    // The frames have to be loaded before ships and markers are made by frame name. Both become
    // children of the batch below, which draws its children from one texture.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile("VQSpriteSheet/elites.plist");
    m_specBatch = eng::SpriteBatchNode::create("VQSpriteSheet/elites.pvr.ccz", kBatchCapacity);
    if (!m_specBatch) return false;
    addChild(m_specBatch);
    schedule(&KXSpecWaveManager::updateWithWave);
    return true;
}

KXSpecEliteSprite* KXSpecWaveManager::shipAt(int tag) const {
    return dynamic_cast<KXSpecEliteSprite*>(getChildByTag(tag));
}

void KXSpecWaveManager::updateWithWave(float dt) {
    for (int tag = 0; tag < m_tagCount; ++tag) {
        KXSpecEliteSprite* ship = shipAt(tag);
        if (!ship || !ship->m_isDead) continue;
        // Sprite and ship share a tag and must go together. Removing the sprite is what frees the
        // tag, as getFreeTag looks in the batch. This pass comes before the launches, so tags
        // freed here can be reused in the same frame.
        m_specBatch->removeChildByTag(tag, true);
        removeChild(ship, true);
    }

    if (m_scheduleActive) {
        m_formationTimer += dt;
        if (m_tagCount >= m_eliteCap) {
            m_scheduleActive = false;
        } else if (m_formationTimer > kFirstLaunchAfter && m_formationTimer - m_lastLaunch > kLaunchInterval) {
            if (m_launchedA < m_countA) {
                addEnemyWithWave(dt, 1);
                // Counts the attempt: addEnemyWithWave returns early when there is no player, and
                // that formation is not tried again.
                m_launchedA += 1;
            } else if (m_launchedB < m_countB) {
                addEnemyWithWave(dt, 2);
                m_launchedB += 1;
            } else {
                // Nothing is left to launch. With the timer at 0, the assignment after this chain
                // clears m_lastLaunch as well, so the next schedule starts from zero.
                m_formationTimer = 0.0f;
                m_launchedA = 0;
                m_launchedB = 0;
                m_scheduleActive = false;
            }
            m_lastLaunch = m_formationTimer;
        }
    }

    BoidGamePlaySceneInfo* info = BoidGameManager::playSceneInfo;
    if (info && info->checkNextWaveStart()) {
        m_tagCount = 0;
        createNewEnemysWithWave(dt);
    }
}

void KXSpecWaveManager::createNewEnemysWithWave(float /*dt*/) {
    BoidGamePlaySceneInfo* info = BoidGameManager::playSceneInfo;
    const BoidGamePlaySceneWave* wave = info ? info->getWaveAtIndex(info->currentWaveIndex) : nullptr;
    if (!wave) return;
    m_countA = wave->specWaveCountA;
    m_countB = wave->specWaveCountB;
    m_launchedA = 0;
    m_launchedB = 0;
    // Two blocks and one file give 2 * 30 + 10 = 70 tags. updateWithWave ends the schedule once
    // m_tagCount reaches this number.
    m_eliteCap = static_cast<int>(kCapPerFormationA * float(m_countA) + kCapPerFormationB * float(m_countB));
    m_scheduleActive = true;
}

void KXSpecWaveManager::addEnemyWithWave(float /*dt*/, int kind) {
    BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    if (!player) return;
    const float w = eng::Director::instance().getWinSize().width;
    const eng::Vec2 p = player->m_sprite->getPosition();
    // Left, right or top, each a third of the time, a window width outside the arena.
    const float r = float(lrand48()) * kRandScale;
    // r can round up to exactly 1 in float, which gives side 3; the default case sends that to the
    // top as well.
    const int side = static_cast<int>(3.0f * r) % 4;
    eng::Vec2 start;
    switch (side) {
        case 0: start = eng::Vec2(float(static_cast<int>(float(KXGameMap::map_min_x) - w)), p.y); break;
        case 1: start = eng::Vec2(float(static_cast<int>(float(KXGameMap::map_max_x) + w)), p.y); break;
        default: start = eng::Vec2(p.x, float(static_cast<int>(float(KXGameMap::map_max_y) + w))); break;
    }
    // Aimed at the player's position at launch and not updated later. It is not normalised, since
    // markers and ships take only its bearing.
    const eng::Vec2 d = p - start;
    makeSpecWaveDiretionNote(start.x, start.y, d.x, d.y);
    if (kind == 1) {
        createSpecWaveByVector(1, kShipsPerFormationA, start.x, start.y, 1, 1, d);
    } else {
        createSpecWaveByVector2(2, kShipsPerFormationB, start.x, start.y, 1, 1, d);
    }
}

void KXSpecWaveManager::makeSpecWaveDiretionNote(float sx, float sy, float dx, float dy) {
    for (int i = 1; i <= kNoteCount; ++i) createEachDirNote(kNoteCount, i, sx, sy, dx, dy);
}

void KXSpecWaveManager::createEachDirNote(int n, int i, float sx, float sy, float dx, float dy) {
    eng::Sprite* marker = eng::Sprite::createWithSpriteFrameName(kNoteFrame);
    if (!marker) return;
    marker->setScale(1.0f);
    // Must be stored before dirSpriteAction, which uses it to space the markers.
    m_noteHeight = marker->getContentSize().height;
    marker->setRotation(unitHeadingOfVector(dx, dy));
    marker->setPosition(sx, sy);
    // Marker tags must stay clear of the ship tags, because getFreeTag and the removal by tag
    // search this same batch. A marker lasts 0.5 + 1.5 = 2 s, less than the launch interval, so
    // its tag is free again by the next launch.
    m_specBatch->addChild(marker, kNoteZ, kNoteTagBase + i);
    eng::MoveBy* sweep = dirSpriteAction(marker, n, i, sx, sy, dx, dy);
    marker->runAction(eng::Sequence::create(sweep, eng::DelayTime::create(kNoteWait),
                                            eng::CallFuncN::create(this, &KXSpecWaveManager::setDirNoteDelFunc)));
}

eng::MoveBy* KXSpecWaveManager::dirSpriteAction(eng::Sprite* marker, int /*n*/, int i, float sx, float sy, float dx,
                                               float dy) {
    const double theta = std::atan2(double(dy), double(dx));
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double h = m_noteHeight;
    // Queued behind the start point one marker height apart, then swept twice across the arena.
    marker->setPosition(float(sx - (i + 1) * h * c), float(sy - (i + 1) * h * s));
    // For an arena 2000 wide and a marker 100 high this is 2 * (2000 + 50) = 4100 units in half a
    // second. The width is used for launches from the top too.
    const double sweep = 2.0 * (double(KXGameMap::map_max_x - KXGameMap::map_min_x) + 0.5 * h);
    return eng::MoveBy::create(kNoteSweepTime, eng::Vec2(float(sweep * c), float(sweep * s)));
}

void KXSpecWaveManager::setDirNoteDelFunc(eng::Node* marker) {
    marker->setVisible(false);
    m_specBatch->removeChild(marker, true);
}

void KXSpecWaveManager::createSpecWaveByVector(int kind, int count, float x, float y, int /*a*/, int /*b*/,
                                               const eng::Vec2& direction) {
    for (int i = 1; i <= count; ++i) {
        KXSpecEliteSprite* ship = KXSpecEliteSprite::create(kind, count, i, x, y, direction);
        // A ship that cannot be made takes no tag and leaves a gap; the others keep their places,
        // which depend on i alone.
        if (!ship) continue;
        const int tag = getFreeTag();
        // The batch draws the sprite while the manager holds the ship. The sprite must be added
        // before the next getFreeTag call, or the same tag would be handed out twice.
        m_specBatch->addChild(ship->m_sprite, kShipZ, tag);
        addChild(ship, kShipZ, tag);
    }
}

void KXSpecWaveManager::createSpecWaveByVector2(int kind, int count, float x, float y, int a, int b,
                                                const eng::Vec2& direction) {
    // The second kind's files are made exactly as the blocks are.
    createSpecWaveByVector(kind, count, x, y, a, b, direction);
}

// Reusing gaps keeps m_tagCount, and so the cap test, from growing with each launch. With tags 0
// to 29 in use it returns 30 and the count becomes 31; if the sprite under 4 is gone, it returns
// 4.
int KXSpecWaveManager::getFreeTag() {
    for (int tag = 0; tag < m_tagCount; ++tag) {
        if (!m_specBatch->getChildByTag(tag)) return tag;
    }
    return m_tagCount++;
}
