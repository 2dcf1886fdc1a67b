// BoidBossCRoleSprite2: creation of the turret boss with its eight born turrets and animated parts,
// the entry flight with the arena shake, the slow chase with smoothed facing, tail rings, missile
// salvos and escorts, and the death that follows the loss of its last turret.
#include "BoidBossCRoleSprite2.h"

#include <cmath>
#include <cstdlib>

#include "BattleTally.h"
#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"
#include "BossAnimation.h"
#include "BossTurretCarrier.h"
#include "EliteEnemyManager.h"
#include "KXBossBulletManager.h"
#include "KXTurretSprite.h"
#include "UnitGeometry.h"

namespace {

constexpr const char* kBodyFrame = "boss_e04_o6.png";
constexpr float kScale = 0.8f;
// The body is never damaged; these only fill the role's fields.
constexpr int kHitPoints = 60;
constexpr float kStopDistance = 360.0f;
constexpr float kMaxSpeed = 1.2f;
constexpr float kMaxSpeedSq = 1.44f;
constexpr int kSalvoMissileType = 2;
constexpr int kSalvoMissileCount = 4;
constexpr int kSalvoInterval = 3;

constexpr const char* kTurretPartFrame = "boss_e04_part1_o01.png";
constexpr const char* kTurretPartFormat = "boss_e04_part1_o%02d.png";
constexpr float kTurretPartY = 200.0f;
constexpr float kTurretPartDelay = 0.08f;
constexpr const char* kTailPartFrame = "boss_e04_61_tail_o01.png";
constexpr const char* kTailPartFormat = "boss_e04_61_tail_o%02d.png";
constexpr float kTailPartY = 3.0f;
constexpr float kTailPartDelay = 0.1f;
constexpr int kPartFrames = 5;

// The carried turrets: child tag, born turret type, and the place on the body along the forward
// (a) and right (b) axes, before the body's scale.
struct TurretMount {
    int tag;
    int type;
    float a;
    float b;
};
constexpr TurretMount kTurrets[8] = {
    {1, 3, 120, 0},  {2, 3, -150, 0},   {3, 1, 85, 0},    {4, 1, -105, 0},
    {5, 1, -196, 0}, {6, 2, -124, -38}, {7, 2, -124, 38}, {8, 4, 16, 0},
};
constexpr int kTurretLevel = 1;
constexpr int kTurretVariant = 1;

// Entry flight: speed in units a second, overshoot and slowing share of the distance, shake.
constexpr float kWeaponsAfter = 2.5f;

constexpr float kBrakeWeight = 3.5f;
constexpr float kRingInterval = 2.0f;
constexpr int kRingPattern = 3;
constexpr int kRingBase = 3;
constexpr int kRingBaseNoLasers = 8;

constexpr float kEscortPeriod = 5.0f;
constexpr float kRearDistance = 50.0f;
constexpr float kEscortSide = 25.0f;

constexpr int kBonusDrops = 3;
constexpr const char* kRearBurstFile = "particleEffect_Old/star03_explore.plist";
constexpr const char* kRearBurstTexture = "particleEffect_Old/circle_red_bubble.png";
constexpr float kRearBurstLifeVar = 0.6459f;
constexpr float kRearBurstDuration = 0.1f;
constexpr int kZRearBurst = 2;

// A part on the body at (half its content width, y) playing its frames 1..5 for ever.
eng::Sprite* addAnimatedPart(eng::Sprite* body, const char* frame, float y, const char* format, float delay) {
    return BossAnimation::addBodyPart(body, frame, y, BossAnimation::frames(format, 1, kPartFrames, delay));
}

}  // namespace

BoidBossCRoleSprite2* BoidBossCRoleSprite2::create(int type) {
    auto* boss = new BoidBossCRoleSprite2();
    if (boss->initWithType(type)) {
        boss->autorelease();
        return boss;
    }
    boss->release();
    return nullptr;
}

bool BoidBossCRoleSprite2::initWithType(int type) {
    if (!CRoleSprite::init()) return false;
    m_type = type;
    m_isDead = false;
    m_level = 1;
    // No random numbers: the weapons start together when the entry is over.
    m_random1 = 0.0f;
    m_random2 = 0.0f;
    m_salvoIndex = 0;
    m_rotationOffset = 0.0f;
    m_headingAngle = 0.0f;
    if (m_bulletSpeedDivisor == 0.0f) m_bulletSpeedDivisor = 1.0f;
    if (m_bulletVariant == 0.0f) m_bulletVariant = 1.0f;
    m_scale = kScale;

    if (!createBodySprite(kBodyFrame)) return false;
    m_maxHP = kHitPoints;
    m_HP = kHitPoints;
    m_stopDistance = kStopDistance;
    m_salvoMissileType = kSalvoMissileType;
    m_salvoInterval = kSalvoInterval;
    m_salvoMissileCount = kSalvoMissileCount;
    m_sprite->setScale(m_scale);

    initSteeringParam(0);
    m_maxSpeed = kMaxSpeed;
    m_maxSpeedSq = kMaxSpeedSq;
    m_wanderTimer = 0.0f;
    // Entering until the flight ends; the body stays visible throughout.
    m_isSpawning = true;

    m_turretBatch =
        eng::SpriteBatchNode::create(BossTurretCarrier::kTurretTexture, BossTurretCarrier::kTurretBatchCapacity);
    if (!m_turretBatch) return false;
    addChild(m_turretBatch);

    setTurretPart();
    setTailPart();
    updateWeaponLaunchPoint();
    initShotParam();
    m_newbornTimer = 0.0f;
    m_escortTimer = 0.0f;
    initWanderParam();
    setTurret();
    scheduleUpdate();
    return true;
}

void BoidBossCRoleSprite2::setTurretPart() {
    m_turretPart = addAnimatedPart(m_sprite, kTurretPartFrame, kTurretPartY, kTurretPartFormat, kTurretPartDelay);
}

void BoidBossCRoleSprite2::setTailPart() {
    m_tailPart = addAnimatedPart(m_sprite, kTailPartFrame, kTailPartY, kTailPartFormat, kTailPartDelay);
}

void BoidBossCRoleSprite2::setTurret() {
    for (const TurretMount& m : kTurrets)
        BossTurretCarrier::mountTurret(*this, *m_turretBatch, m.tag, m.type, kTurretLevel, kTurretVariant);
    updateTurretPos();
}

KXTurretSprite* BoidBossCRoleSprite2::turretAt(int tag) const { return BossTurretCarrier::turretAt(*this, tag); }

bool BoidBossCRoleSprite2::hasLivingTurret(int tag) const { return BossTurretCarrier::hasLivingTurret(*this, tag); }

void BoidBossCRoleSprite2::updateTurretPos() {
    for (const TurretMount& m : kTurrets) {
        KXTurretSprite* turret = turretAt(m.tag);
        if (!turret) continue;
        const eng::Vec2 p = bodyPoint(m.a * m_scale, m.b * m_scale);
        turret->updatePosition(p.x, p.y);
        if (m.tag == kNeckTurretTag && turret->m_sprite) turret->m_sprite->setRotation(m_headingAngle);
    }
}

void BoidBossCRoleSprite2::updateTurretBatchNodeList() {
    BossTurretCarrier::removeDeadTurrets(*this, *m_turretBatch, kFirstTurretTag, kLastTurretTag);
}

void BoidBossCRoleSprite2::updateWeaponLaunchPoint() {
    m_rearPoint = bodyPoint(-kRearDistance, 0.0f);
}

void BoidBossCRoleSprite2::spawnAnimate(float sx, float sy, float dx, float dy, float px, float py) {
    m_sprite->runAction(eng::Sequence::create(shakingEntryFlight(sx, sy, dx, dy, px, py),
                                              eng::CallFuncN::create(this, &BoidBossCRoleSprite2::spawnMoveEnd)));
    updateTurretPos();
    scheduleOnce(&BoidBossCRoleSprite2::clearSpawnAnimate, kWeaponsAfter);
}

void BoidBossCRoleSprite2::spawnMoveEnd(eng::Node* /*node*/) {
    m_isSpawning = false;
    m_spawnPos = m_sprite->getPosition();
}

void BoidBossCRoleSprite2::clearSpawnAnimate(float /*dt*/) {
    m_sprite->setVisible(true);
    schedule(&BoidBossCRoleSprite::shootDelayMissile, float(m_salvoInterval));
    // makeBulletShoot of this boss: rings every 2 s with no first delay.
    schedule(&BoidBossCRoleSprite2::makeTurretPartShoot360, kRingInterval);
}

void BoidBossCRoleSprite2::update(float dt) {
    if (m_isSpawning) {
        updateTurretPos();
        return;
    }
    updateTurretBatchNodeList();
    updateWithStopDistance(dt);
    updateHeadingAngle(false);
    makeNewBorn(dt);
    handleBorder();
    updatePosWithVelAcc();
    updateTurretPos();
    updateWeaponLaunchPoint();
    updateHurt(0);
}

void BoidBossCRoleSprite2::updateWithStopDistance(float /*dt*/) {
    BossTurretCarrier::chaseToStopDistance(*this, kBrakeWeight);
}

float BoidBossCRoleSprite2::smoothedHeading(float heading, const eng::Vec2& velocity) {
    return BossTurretCarrier::smoothedHeading(heading, velocity);
}

void BoidBossCRoleSprite2::updateHeadingAngle(bool /*facePlayer*/) {
    m_headingAngle = smoothedHeading(m_headingAngle, m_velocity);
    m_sprite->setRotation(m_rotationOffset + m_headingAngle);
    if (KXTurretSprite* neck = turretAt(kNeckTurretTag); neck && neck->m_sprite)
        neck->m_sprite->setRotation(m_headingAngle);
}

void BoidBossCRoleSprite2::makeTurretPartShoot360(float /*dt*/) {
    KXBossBulletManager* bullets = BoidGameManager::m_bossBulletManager;
    if (!bullets) return;
    const eng::Vec2 dir = getToPlayerVector();
    const bool lasersGone = !hasLivingTurret(1) && !hasLivingTurret(2);
    const int count = 2 * (m_level + (lasersGone ? kRingBaseNoLasers : kRingBase));
    bullets->createBulletByVector(1, kRingPattern, count, m_rearPoint.x, m_rearPoint.y, int(m_bulletSpeedDivisor),
                                  int(m_bulletVariant), 1, dir);
}

void BoidBossCRoleSprite2::makeNewBorn(float dt) {
    m_escortTimer += dt;
    if (m_escortTimer <= kEscortPeriod) return;
    m_escortTimer = 0.0f;
    EliteEnemyManager* elites = BoidGameManager::m_eliteManager;
    if (!elites) return;
    const eng::Vec2 left = bodyPoint(-kRearDistance, -kEscortSide);
    const eng::Vec2 right = bodyPoint(-kRearDistance, kEscortSide);
    elites->createNewBornFromMomship(1, int(lrand48() % 5) + 1, left);
    elites->createNewBornFromMomship(1, int(lrand48() % 5) + 1, right);
}

void BoidBossCRoleSprite2::updateHurt(int /*unused*/) {
    if (!m_sprite->isVisible()) return;
    for (int tag = kFirstTurretTag; tag <= kLastTurretTag; ++tag) {
        if (hasLivingTurret(tag)) return;
    }
    // No HP bar to hide; the turret and tail parts stop with the body.
    beginDeath();
    explosion();
    // The body scores nothing (its turrets scored), but the boss counts as a kill of the player.
    BattleTally::countKill(BattleTally::kBoss);
    for (int i = 0; i < kBonusDrops; ++i) createBonusItem();
}

void BoidBossCRoleSprite2::explosion() {
    // The first kind's explosion with the later bosses' burst; the boss is dead 1 s later.
    explosionWith(kLaterBurstDuration, kLaterBurstSpeed);
    explosion2(m_rearPoint);
}

void BoidBossCRoleSprite2::explosion2(const eng::Vec2& at) {
    eng::ParticleSystemQuad* burst = eng::ParticleSystemQuad::create(kRearBurstFile);
    if (!burst) return;
    burst->setLife(0.0f);
    burst->setLifeVar(kRearBurstLifeVar);
    burst->setDuration(kRearBurstDuration);
    if (eng::Texture2D* tex = eng::TextureCache::instance().addImage(kRearBurstTexture)) burst->setTexture(tex);
    burst->setPosition(at);
    burst->setPositionType(eng::ParticleSystemQuad::PositionType::Relative);
    addChild(burst, kZRearBurst, kTagRearBurst);
}
