// The laser wall: its boxes along the wall (short while the glow stretches, full length after),
// the glow's stretch, contact damage to the player and its 18-second life.
#include "KXLaserWall.h"

#include <cmath>

#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"
#include "KXLaserWallUnit.h"

namespace {
constexpr double kRadPerDeg = 3.14159265358979323846 / 180.0;
constexpr float kRotationOffset = 90.0f;
constexpr float kStretchX = 22.0f;
constexpr float kStretchY = 4.0f;
constexpr float kStretchTime = 1.0f;
constexpr int kDamage = 1;
constexpr float kBoxStep = 30.0f;
// Slots of the two halves of the box list: the forward half (k >= 0) comes first.
constexpr int kForwardBoxes = 17;
// The short wall of the first second has three real boxes on each side.
constexpr int kShortBoxesPerSide = 3;
}  // namespace

KXLaserWall* KXLaserWall::create(int kind, int variant, float x, float y, const eng::Vec2& direction) {
    auto* wall = new KXLaserWall();
    if (!wall->initWithVector(kind, variant, x, y, direction)) {
        delete wall;
        return nullptr;
    }
    wall->autorelease();
    return wall;
}

KXLaserWall::~KXLaserWall() {
    if (m_glow) m_glow->release();
}

bool KXLaserWall::initWithVector(int kind, int variant, float x, float y, const eng::Vec2& direction) {
    if (!BoidUnitWithSprite::init()) return false;
    m_kind = kind;
    m_variant = variant;
    m_blocksBullets = variant;
    m_age = 0.0f;
    m_rotationOffset = kRotationOffset;
    m_centreX = x;
    m_centreY = y;
    m_direction = direction;
    m_across = eng::Vec2(-direction.y, direction.x);
    m_scaleX = kStretchX;
    m_scaleY = kStretchY;
    // A wall without its glow still stands and blocks; it is only not drawn.
    m_glow = KXLaserWallUnit::create();
    if (m_glow) m_glow->retain();
    m_damage = kDamage;
    initCollideBoxRectList();
    scheduleUpdate();
    return true;
}

eng::Rect KXLaserWall::collideBoxAt(float k) const {
    // Along the wall is across the line of fire: (cos b, -sin b) for the fire's bearing b.
    const double b = double(getAngleByVector(m_direction)) * kRadPerDeg;
    const float cx = float(m_centreX + k * std::cos(b));
    const float cy = float(m_centreY - k * std::sin(b));
    const float half = kBoxSide * 0.5f;
    return eng::Rect(cx - half, cy - half, kBoxSide, kBoxSide);
}

void KXLaserWall::initCollideBoxRectList() {
    const eng::Rect filler = collideBoxAt(kBoxStep);
    m_collideBoxes.fill(filler);
    for (int i = 0; i < kShortBoxesPerSide; ++i) {
        m_collideBoxes[i] = collideBoxAt(kBoxStep * float(i));
        m_collideBoxes[kForwardBoxes + i] = collideBoxAt(-kBoxStep * float(i + 1));
    }
}

void KXLaserWall::createCollideBoxRectList() {
    for (int i = 0; i < kForwardBoxes; ++i) m_collideBoxes[i] = collideBoxAt(kBoxStep * float(i));
    for (int i = kForwardBoxes; i < kBoxCount; ++i)
        m_collideBoxes[i] = collideBoxAt(-kBoxStep * float(i - kForwardBoxes + 1));
}

void KXLaserWall::addLaserWallScaleAction() {
    m_bearing = getAngleByVector(m_across);
    eng::FiniteTimeAction* stretch = nullptr;
    eng::Node* runner = this;
    if (m_glow) {
        m_glow->setRotation(m_bearing + kRotationOffset);
        m_glow->setPosition(m_centreX, m_centreY);
        if (!m_glow->getParent()) addChild(m_glow);
        stretch = eng::ScaleBy::create(kStretchTime, m_scaleX, m_scaleY);
        runner = m_glow;
    } else {
        stretch = eng::DelayTime::create(kStretchTime);
    }
    runner->runAction(eng::Sequence::create(stretch, eng::CallFuncN::create(this, &KXLaserWall::laserWallMoveEnd)));
}

void KXLaserWall::laserWallMoveEnd(eng::Node* /*node*/) { createCollideBoxRectList(); }

void KXLaserWall::update(float dt) {
    if (!isVisible()) return;
    if (BoidPlayerSprite* player = BoidGameManager::m_pPlayer) {
        const eng::Rect body = player->getCollideBox();
        // Every box the ship overlaps costs a hit point, repeated boxes included.
        for (const eng::Rect& box : m_collideBoxes) {
            if (box.intersectsRect(body) && !player->m_hasShield) player->hurt(m_damage);
        }
    }
    m_age += dt;
    if (m_age > kLifeTime) setVisible(false);
}
