// KXBossBulletManager: boss and turret bullets under the lowest free slot tag, the removal of the
// spent ones, the clean sweep when the next wave starts, and the direction notes: eight dashes
// that flash for 0.26 s along the line of a coming shot.
#include "KXBossBulletManager.h"

#include <cmath>
#include <cstdio>

#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"
#include "KXBossBulletSprite.h"
#include "TagPool.h"
#include "UnitGeometry.h"

namespace {
constexpr const char* kSheet = "VQSpriteSheet/ebullet.plist";
constexpr const char* kTexture = "VQSpriteSheet/ebullet.pvr.ccz";
constexpr int kBatchCapacity = 29;

constexpr const char* kNoteFrame = "bullet_line1_1o1.png";
constexpr const char* kNoteFrameFormat = "bullet_line1_%do1.png";
constexpr int kNoteFrames = 2;
// A note lives for the hold plus the flashes: 0.1 + 2 plays * 2 frames * 0.04 = 0.26 seconds.
constexpr float kNoteFrameDelay = 0.04f;
constexpr int kNotePlays = 2;
constexpr float kNoteHold = 0.1f;
// The dashes overlap by this much, so the line reads as one.
constexpr float kNoteOverlap = 4.0f;
constexpr float kNoteRotation = 90.0f;
}  // namespace

KXBossBulletManager* KXBossBulletManager::create() { return eng::createAndInit<KXBossBulletManager>(); }

bool KXBossBulletManager::init() {
    if (!eng::Layer::init()) return false;
    m_tagCount = 0;
    // The frames must be in the cache before a note or bullet asks for its picture by name.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);
    if (!createBatches()) return false;
    scheduleUpdate();
    return true;
}

// Leaves either both batches set and attached or both pointers null, which is what the null tests
// in the other methods rely on. It overwrites the pointers without removing old batches, so update
// clears the children before calling it again.
bool KXBossBulletManager::createBatches() {
    m_noteBatch = eng::SpriteBatchNode::create(kTexture, kBatchCapacity);
    m_bulletBatch = eng::SpriteBatchNode::create(kTexture, kBatchCapacity);
    if (!m_noteBatch || !m_bulletBatch) {
        m_noteBatch = m_bulletBatch = nullptr;
        return false;
    }
    addChild(m_noteBatch);
    addChild(m_bulletBatch);
    return true;
}

void KXBossBulletManager::createBulletByVector(int kind, int pattern, int count, float x, float y,
                                               const eng::Vec2& direction) {
    createBulletByVector(kind, pattern, count, x, y, 1, 1, 1, direction);
}

void KXBossBulletManager::createBulletByVector(int kind, int pattern, int count, float x, float y, int divisor,
                                               int variant, int moveMode, const eng::Vec2& direction) {
    // Indexes start at 1 because the bullet's row, fan and ring formulas use index - 1. A count of
    // zero or less creates nothing.
    for (int i = 1; i <= count; ++i) addBullet(kind, pattern, count, i, x, y, divisor, variant, moveMode, direction);
}

// This overload is told apart by its ten arguments, with noteOffset standing before x. Each bullet
// gets its own line of dashes at the same place, so a volley of 3 lays down 24 notes; the bullet
// is created in the same call and does not wait for them.
void KXBossBulletManager::createBulletByVector(int kind, int pattern, int count, float noteOffset, float x, float y,
                                               int divisor, int variant, int moveMode, const eng::Vec2& direction) {
    for (int i = 1; i <= count; ++i) {
        makeSpecWaveDiretionNote(x, y, direction.x, direction.y, noteOffset);
        addBullet(kind, pattern, count, i, x, y, divisor, variant, moveMode, direction);
    }
}

void KXBossBulletManager::addBullet(int kind, int pattern, int count, int index, float x, float y, int divisor,
                                    int variant, int moveMode, const eng::Vec2& direction) {
    if (!m_bulletBatch) return;
    KXBossBulletSprite* bullet =
        KXBossBulletSprite::create(kind, pattern, count, index, x, y, divisor, variant, moveMode, direction);
    // A pattern outside the table gives no bullet, and returning before the tag is fetched leaves
    // the slots untouched.
    if (!bullet) return;
    const int tag = getFreeTag();
    // The sprite and its bullet must share the tag: update finds a spent sprite by slot and
    // removes the bullet by the same number.
    m_bulletBatch->addChild(bullet->m_sprite, 1, tag);
    addChild(bullet, 1, tag);
}

int KXBossBulletManager::getFreeTag() { return lowestFreeTag(m_bulletBatch, m_tagCount); }

void KXBossBulletManager::makeSpecWaveDiretionNote(float x, float y, float dx, float dy, float offset) {
    if (!m_noteBatch) return;
    for (int i = 1; i <= kNotesPerLine; ++i) {
        eng::Sprite* note = createEachDirNote(kNotesPerLine, i, x, y, dx, dy, offset);
        // The tags run from 2001 to 2008 and repeat for every line, so a tag does not identify one
        // note; removal goes by pointer instead.
        if (note) m_noteBatch->addChild(note, kNoteZ, kNoteTagBase + i);
    }
}

eng::Sprite* KXBossBulletManager::createEachDirNote(int count, int index, float x, float y, float dx, float dy,
                                                    float offset) {
    eng::Sprite* note = eng::Sprite::createWithSpriteFrameName(kNoteFrame);
    if (!note) return nullptr;
    note->setScale(1.0f);
    const eng::Size content = note->getContentSize();
    m_noteHeight = content.height;
    // Must be set before dirSpriteAction runs, which spaces the dashes by it. Both size members
    // are overwritten by each new note.
    m_noteLength = content.width - kNoteOverlap;
    note->setRotation(getAngleByVector(eng::Vec2(dx, dy)) + kNoteRotation);
    note->runAction(dirSpriteAction(note, count, index, x, y, dx, dy, offset));
    return note;
}

eng::FiniteTimeAction* KXBossBulletManager::dirSpriteAction(eng::Sprite* note, int /*count*/, int index, float x,
                                                            float y, float dx, float dy, float offset) {
    const double theta = std::atan2(double(dy), double(dx));
    const float w = m_noteLength;
    // Centre of the dash measured from the start point. With a length of 36 and no offset, dash 1
    // sits at 18, dash 2 at 54 and dash 8 at 270; each picture is 4 longer than this step, which
    // gives the overlap.
    const double along = double(float(index) * w - w / 2.0f + offset);
    note->setPosition(static_cast<float>(x + along * std::cos(theta)), static_cast<float>(y + along * std::sin(theta)));

    eng::Animation* flash = eng::Animation::create();
    char name[40];
    for (int i = 1; i <= kNoteFrames; ++i) {
        std::snprintf(name, sizeof(name), kNoteFrameFormat, i);
        flash->addSpriteFrameWithName(name);
    }
    flash->setDelayPerUnit(kNoteFrameDelay);
    // The move by zero serves as a pause on the first picture. The callback comes last in the
    // sequence, since it takes the note out of the batch.
    return eng::Sequence::create(eng::MoveBy::create(kNoteHold, eng::Vec2(0.0f, 0.0f)),
                                 eng::Repeat::create(eng::Animate::create(flash), kNotePlays),
                                 eng::CallFuncN::create(this, &KXBossBulletManager::setDirNoteDelFunc));
}

float KXBossBulletManager::getAngleByVector(const eng::Vec2& v) const { return unitHeadingOfVector(v.x, v.y); }

void KXBossBulletManager::setDirNoteDelFunc(eng::Node* note) {
    if (!note) return;
    note->setVisible(false);
    // The parent test limits removal to notes of the current batch, because update may have
    // replaced the batch.
    if (m_noteBatch && note->getParent() == m_noteBatch) m_noteBatch->removeChild(note, true);
}

void KXBossBulletManager::update(float /*dt*/) {
    if (!m_bulletBatch) return;
    // Walking the slot tags instead of the child list lets entries be removed inside the loop. A
    // hidden sprite is the sign that its bullet is spent.
    for (int tag = 0; tag < m_tagCount; ++tag) {
        eng::Node* sprite = m_bulletBatch->getChildByTag(tag);
        if (sprite && !sprite->isVisible()) {
            // The bullet holds its own reference to the sprite, so the sprite outlives this
            // removal and is released when the bullet is destroyed.
            m_bulletBatch->removeChild(sprite, true);
            removeChildByTag(tag, true);
        }
    }
    BoidGamePlaySceneInfo* info = BoidGameManager::playSceneInfo;
    // The child count keeps the batches from being rebuilt on every frame while the check stays
    // true. Only bullets count here; leftover notes alone do not trigger the sweep.
    if (info && info->checkNextWaveStart() && m_bulletBatch->getChildrenCount() > 0) {
        // The wave is over: its bullets and notes go, and fresh batches take over.
        removeAllChildrenWithCleanup(true);
        // The old batches went with the other children, so both pointers are stale until this call
        // replaces or nulls them. m_tagCount keeps its value, and the emptied slots are used again
        // from the lowest.
        createBatches();
    }
}
