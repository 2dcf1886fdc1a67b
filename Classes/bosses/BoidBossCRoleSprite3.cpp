// BoidBossCRoleSprite3: creation of the laser-wall boss with its born turrets, the entry flight,
// the three behaviour states (chase, wall tactics, wall launch), the beam that becomes a laser
// wall in the special-unit manager, the side tests against the walls, and its death.
#include "BoidBossCRoleSprite3.h"

#include <cmath>
#include <cstdlib>

#include "BattleTally.h"
#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"
#include "BossArena.h"
#include "BossTurretCarrier.h"
#include "KXBossManager.h"
#include "KXSpecUnitManager.h"
#include "KXTurretSprite.h"
#include "LaserWallHits.h"
#include "UnitGeometry.h"

namespace {

constexpr const char* kBodyFrame = "boss_e05_5_o1.png";
constexpr float kScale = 0.8f;
// The body is never damaged; the maximum only fills the role's field.
constexpr int kHitPoints = 60;
constexpr float kStopDistance = 360.0f;
constexpr float kMaxSpeed = 1.2f;
constexpr float kMaxSpeedSq = 1.44f;

// Carried turrets: born type 5 with a born value each, placed along the forward (a) and right (b)
// axes before the body's scale. The sixth is carried from level 3 only.
struct TurretMount {
    int tag;
    int variant;
    float a;
    float b;
};
// Tags must run 1, 2, 3 and on in array order: updateTurretPos fills m_turretPoints by array
// index, while updateTurret reads the entry tag - 1.
constexpr TurretMount kTurrets[BoidBossCRoleSprite3::kTurretSlots] = {
    {1, 11, 69, 0}, {2, 1, 14, -23}, {3, 1, 14, 23}, {4, 37, -43, -23}, {5, 37, -43, 23}, {6, 8, -81, 0},
};
constexpr int kSixthTurretLevel = 3;
constexpr int kTurretType = 5;
constexpr int kTurretLevel = 1;
// With this few turret sprites left, the survivors switch to the born value of few turrets.
constexpr std::size_t kFewTurrets = 2;
constexpr int kFewTurretsVariant = 3;

constexpr const char* kEntrySound = "Music/fasmove_02.mp3";

constexpr float kBrakeWeight = 3.5f;
// Three turrets lost start the wall tactics.
constexpr int kLostTurretsForTactics = 2;
// Seconds that must pass before a wall launch. The count runs through the chase too, so a boss
// that enters the wall tactics late may go straight to a launch.
constexpr float kWallPeriod = 22.2f;
constexpr float kLaunchSpread = 150.0f;
constexpr float kLaunchSpeedFactor = 1.5f;
constexpr float kLaunchArrivalRadius = 30.0f;
constexpr float kMoveStopRadius = 50.0f;
constexpr float kSideMoveSpeedFactor = 1.2f;
constexpr float kReAimPeriod = 1.25f;
constexpr float kCrossDistance = 350.0f;
constexpr float kAwayDistance = 380.0f;
constexpr float kDestSpread = 50.0f;

constexpr float kTurnPeriod = 0.05f;
constexpr float kTurnStep = 11.2f;
constexpr int kFacingTolerance = 5;

constexpr float kGunAhead = 123.0f;
constexpr const char* kBeamFrame = "laser_wall_o117.png";
constexpr int kZBeam = 1;
constexpr float kBeamTurn = 90.0f;
constexpr float kBeamStretch = 1.5f;
constexpr float kBeamStretchTime = 0.2f;
// The wall is centred this share of the unstretched beam's length ahead of the gun.
constexpr float kWallCentreShare = 0.75f;
constexpr const char* kBeamSound = "Music/laswal1505_01.wav";

constexpr float kSeparationWeight = 2.0f;
// Two bodies nearer than this (squared) push nothing: they are the same point.
constexpr float kSeparationMinSq = 0.1f;

constexpr int kBonusDrops = 2;

// A whole-number offset in (-spread, spread): (2r - 1) * spread, truncated.
float wholeOffset(float spread) {
    // The cast truncates towards zero: for a spread of 50, both 49.5 and -49.5 lose their half and
    // give 49 and -49.
    return float(int(bossSignedRandom() * spread));
}

}  // namespace

BoidBossCRoleSprite3* BoidBossCRoleSprite3::create(int kind, int level) {
    auto* boss = new BoidBossCRoleSprite3();
    if (boss->initWithKind(kind, level)) {
        boss->autorelease();
        return boss;
    }
    boss->release();
    return nullptr;
}

// Prepares everything up to the entry flight. The body sprite must exist before the scale and the
// turret points are set, and the batch before setTurret puts sprites in it. A false return makes
// create release the half-built boss.
bool BoidBossCRoleSprite3::initWithKind(int kind, int level) {
    if (!CRoleSprite::init()) return false;
    m_waveLevel = level;
    m_type = kind;
    m_isDead = false;
    m_rotationOffset = 0.0f;
    m_headingAngle = 0.0f;
    // Zero stands for "not set" in both fields and becomes 1; a value already there is kept.
    if (m_bulletSpeedDivisor == 0.0f) m_bulletSpeedDivisor = 1.0f;
    if (m_bulletVariant == 0.0f) m_bulletVariant = 1.0f;
    m_scale = kScale;

    if (!createBodySprite(kBodyFrame)) return false;
    m_maxHP = kHitPoints;
    m_HP = kHitPoints;
    m_stopDistance = kStopDistance;

    m_behaviorState = kStateApproach;
    m_wallTimer = 0.0f;
    m_turnTimer = 0.0f;
    m_moveTimer = 0.0f;
    m_arrived = false;
    const eng::Size win = eng::Director::instance().getWinSize();
    // The arena middle is only a starting value: with m_hasLaunchPoint false, calcLaunchLaserPos
    // replaces it before the first launch move.
    m_launchPoint = eng::Vec2(win.width * 0.5f, win.height * 0.5f);
    m_hasLaunchPoint = false;
    m_hasAwayPoint = false;
    m_hasCrossPoint = false;
    m_awayPoint = eng::Vec2();
    m_crossPoint = eng::Vec2();

    m_sprite->setScale(m_scale);
    initSteeringParam(0);
    m_maxSpeed = kMaxSpeed;
    m_maxSpeedSq = kMaxSpeedSq;
    m_isSpawning = true;
    m_sprite->setVisible(true);

    m_turretBatch =
        eng::SpriteBatchNode::create(BossTurretCarrier::kTurretTexture, BossTurretCarrier::kTurretBatchCapacity);
    if (!m_turretBatch) return false;
    addChild(m_turretBatch);
    setTurret(level);
    setTurretPos();
    updateTurretPos();
    initWanderParam();
    scheduleUpdate();
    return true;
}

// Without a player or his sprite the result is the origin, so callers need no null test but then
// aim at (0, 0).
eng::Vec2 BoidBossCRoleSprite3::playerPosition() const {
    const BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    return player && player->m_sprite ? player->m_sprite->getPosition() : eng::Vec2();
}

// ---- turrets

void BoidBossCRoleSprite3::setTurret(int level) {
    for (const TurretMount& m : kTurrets) {
        // The test is for exactly level 3. At other levels the sixth slot stays empty and
        // updateHurt counts it as lost from the start, so there two destroyed turrets, not three,
        // are enough to begin the wall tactics.
        if (m.tag == kLastTurretTag && level != kSixthTurretLevel) continue;
        BossTurretCarrier::mountTurret(*this, *m_turretBatch, m.tag, kTurretType, kTurretLevel, m.variant);
    }
}

// Puts the points on the body's centre as a start value; updateTurretPos then spreads them over
// the mounts.
void BoidBossCRoleSprite3::setTurretPos() {
    for (eng::Vec2& p : m_turretPoints) p = m_sprite->getPosition();
}

// Only computes the points, from the body's present place and heading. updateTurret hands them to
// the turrets, so the two are called as a pair, this one first.
void BoidBossCRoleSprite3::updateTurretPos() {
    for (int i = 0; i < kTurretSlots; ++i) {
        m_turretPoints[i] = bodyPoint(kTurrets[i].a * m_scale, kTurrets[i].b * m_scale);
    }
}

void BoidBossCRoleSprite3::updateTurret() {
    for (int tag = kFirstTurretTag; tag <= kLastTurretTag; ++tag) {
        KXTurretSprite* turret = turretAt(tag);
        if (!turret) continue;
        const eng::Vec2& p = m_turretPoints[tag - 1];
        turret->updatePosition(p.x, p.y);
    }
}

KXTurretSprite* BoidBossCRoleSprite3::turretAt(int tag) const { return BossTurretCarrier::turretAt(*this, tag); }

bool BoidBossCRoleSprite3::hasLivingTurret(int tag) const { return BossTurretCarrier::hasLivingTurret(*this, tag); }

void BoidBossCRoleSprite3::updateTurretBatchNodeList() {
    BossTurretCarrier::removeDeadTurrets(*this, *m_turretBatch, kFirstTurretTag, kLastTurretTag);
    // Dead turrets have been removed above, so the count covers what remains. From then on the
    // assignment below repeats every frame with the same value.
    if (m_turretBatch->getChildrenCount() > kFewTurrets) return;
    for (int tag = kFirstTurretTag; tag <= kLastTurretTag; ++tag) {
        if (hasLivingTurret(tag)) turretAt(tag)->m_variant = kFewTurretsVariant;
    }
}

// ---- entry

void BoidBossCRoleSprite3::spawnAnimate(float sx, float sy, float dx, float dy, float px, float py) {
    m_sprite->runAction(eng::Sequence::create(shakingEntryFlight(sx, sy, dx, dy, px, py),
                                              eng::CallFuncN::create(this, &BoidBossCRoleSprite3::spawnMoveEnd)));
    eng::AudioEngine::instance().playEffect(kEntrySound);
}

// Steering moves m_spawnPos, not the sprite, so it has to take over the sprite's final place here;
// otherwise the first steered frame would start from an old position.
void BoidBossCRoleSprite3::spawnMoveEnd(eng::Node* /*node*/) {
    m_isSpawning = false;
    m_spawnPos = m_sprite->getPosition();
}

// ---- frame

void BoidBossCRoleSprite3::update(float dt) {
    // During the flight the running action moves the body. Only the turrets are carried along;
    // steering, the death test and the wall timer wait.
    if (m_isSpawning) {
        updateTurretPos();
        updateTurret();
        return;
    }
    updateTurretBatchNodeList();
    handleBorder();
    updateTurretPos();
    updateTurret();
    updatePosWithVelAcc();
    // Must come before behaviorAction, which reads the m_deadTurretCount refreshed here to choose
    // its state.
    updateHurt(0);
    // A boss that has just died neither manoeuvres nor fires again.
    if (!m_sprite->isVisible()) return;
    behaviorAction(dt);
    // The separation radius is the body's height as drawn: a picture 300 high at scale 0.8 would
    // give 240.
    const float a = m_sprite->getContentSize().height * m_sprite->getScaleY();
    separateFromOther(a, kSeparationWeight);
    separateFromOtherKXBoss(a, kSeparationWeight);
}

void BoidBossCRoleSprite3::updateHurt(int /*unused*/) {
    m_deadTurretCount = 0;
    for (int tag = kFirstTurretTag; tag <= kLastTurretTag; ++tag) {
        if (!hasLivingTurret(tag)) ++m_deadTurretCount;
    }
    // Missing turrets and dead ones count alike. beginDeath hides the body, so the visibility test
    // keeps the explosion, the kill and the drops from happening again in later frames.
    if (m_deadTurretCount < kTurretSlots || !m_sprite->isVisible()) return;
    // No HP bar and no turret or tail part: the body stops and the death sound plays.
    beginDeath();
    explosion();
    // The body scores nothing (its turrets scored), but the boss counts as a kill of the player.
    BattleTally::countKill(BattleTally::kBoss);
    for (int i = 0; i < kBonusDrops; ++i) createBonusItem();
}

void BoidBossCRoleSprite3::explosion() {
    // The first kind's explosion with the later bosses' burst; the boss is dead 1 s later.
    explosionWith(kLaterBurstDuration, kLaterBurstSpeed);
}

// ---- behaviour

void BoidBossCRoleSprite3::behaviorAction(float dt) {
    m_wallTimer += dt;
    updateHeadingAngle(false);
    // With three or more slots lost this is set anew each frame, which puts the chase out of
    // reach. It also overwrites a launch in progress, which the timer test below then restores
    // until the wall is fired.
    if (m_deadTurretCount > kLostTurretsForTactics) m_behaviorState = kStateWallTactics;
    if (m_behaviorState == kStateApproach) {
        updateWithStopDistance(dt);
        return;
    }
    if (m_wallTimer > kWallPeriod) {
        m_behaviorState = kStateWallLaunch;
        if (!m_hasLaunchPoint) calcLaunchLaserPos();
        // At a maximum speed of 1.2 this asks for a velocity of 1.8. Arrival sets the velocity to
        // zero, so the smoothed heading, which follows only faster movement, does not work against
        // the turn towards the player.
        if (moveForwardToTarge(m_launchPoint, kLaunchSpeedFactor * m_maxSpeed, kLaunchArrivalRadius)) {
            m_arrived = true;
            turnFaceMakeLaserWall(dt);
            m_arrived = false;
        }
    }
    if (m_behaviorState != kStateWallTactics) return;
    m_moveTimer += dt;
    // On the same side the boss aims at its crossing point every frame. On opposite sides it aims
    // only every 1.25 s and keeps its velocity in between. Each branch clears the other's flag, so
    // a change of side leads to a newly computed destination.
    if (detectOnWallOneSide()) {
        calcOn1SideDestPos();
        on1SideAction();
        m_moveTimer = 0.0f;
        m_hasAwayPoint = false;
    } else {
        if (m_moveTimer > kReAimPeriod) {
            calcNotOn1SideDestPos();
            notOn1SideAction();
            m_moveTimer = 0.0f;
        }
        m_hasCrossPoint = false;
    }
}

void BoidBossCRoleSprite3::updateWithStopDistance(float /*dt*/) {
    BossTurretCarrier::chaseToStopDistance(*this, kBrakeWeight);
}

void BoidBossCRoleSprite3::updateHeadingAngle(bool /*facePlayer*/) {
    m_headingAngle = BossTurretCarrier::smoothedHeading(m_headingAngle, m_velocity);
    m_sprite->setRotation(m_rotationOffset + m_headingAngle);
}

// Picks a point up to 149 units from the arena middle on each axis. The flag holds it for the
// whole approach; without it the target would jump every frame.
void BoidBossCRoleSprite3::calcLaunchLaserPos() {
    const eng::Size win = eng::Director::instance().getWinSize();
    const float x = wholeOffset(kLaunchSpread);
    const float y = wholeOffset(kLaunchSpread);
    m_launchPoint = eng::Vec2(win.width * 0.5f + x, win.height * 0.5f + y);
    m_hasLaunchPoint = true;
}

void BoidBossCRoleSprite3::moveForwardToTarge(const eng::Vec2& target, float speed) {
    moveForwardToTarge(target, speed, kMoveStopRadius);
}

// Sets a straight velocity towards the target and turns the body there at once, without smoothing.
// Within r it stops the boss, leaves the heading alone and returns true. Distances are measured
// from m_spawnPos, the position that steering moves.
bool BoidBossCRoleSprite3::moveForwardToTarge(const eng::Vec2& target, float speed, float r) {
    const eng::Vec2 offset = target - m_spawnPos;
    if (offset.length() <= r) {
        m_velocity = eng::Vec2();
        return true;
    }
    m_velocity = normalize(offset) * speed;
    m_headingAngle = getAngleByVector(offset);
    m_sprite->setRotation(m_headingAngle + m_rotationOffset);
    return false;
}

// Turns in steps of up to 11.2 degrees, one each time more than 0.05 s have gathered, and returns
// true once the heading is less than 5 degrees off. The call that makes the last step still
// returns false; the next one reports success.
bool BoidBossCRoleSprite3::turnFaceToPlayer(float dt) {
    m_turnTimer += dt;
    const eng::Vec2 player = playerPosition();
    const float b = getAngle(player.x, player.y);
    if (std::abs(int(m_headingAngle - b)) < kFacingTolerance) {
        m_turnTimer = 0.0f;
        return true;
    }
    if (m_turnTimer > kTurnPeriod) {
        // For a bearing of 30, a heading of 0 goes to 11.2, 22.4 and 33.6, which is 3.6 off and
        // accepted. A heading of 50 is already past the bearing and is set to 30 in one step.
        // Negative bearings mirror this.
        if (b > kTurnStep) {
            m_headingAngle = m_headingAngle < b ? m_headingAngle + kTurnStep : b;
        } else if (b < -kTurnStep) {
            m_headingAngle = m_headingAngle > b ? m_headingAngle - kTurnStep : b;
        } else {
            // A bearing near 0 would never be reached by the rules above: step towards it.
            const float step = b - m_headingAngle;
            // For a bearing of 5, a heading of 40 goes to 28.8, 17.6 and 6.4, which is within the
            // tolerance.
            m_headingAngle += std::fabs(step) <= kTurnStep ? step : (step > 0.0f ? kTurnStep : -kTurnStep);
        }
        m_turnTimer = 0.0f;
    }
    m_sprite->setRotation(m_rotationOffset + m_headingAngle);
    return false;
}

// Called each frame at the launch point until the turn is done. Firing then returns the boss to
// the wall tactics, drops the launch point so that the next launch picks another, and restarts the
// 22.2 s.
void BoidBossCRoleSprite3::turnFaceMakeLaserWall(float dt) {
    if (!turnFaceToPlayer(dt)) return;
    launchShootLaserWall();
    m_behaviorState = kStateWallTactics;
    m_hasLaunchPoint = false;
    m_wallTimer = 0.0f;
}

void BoidBossCRoleSprite3::launchShootLaserWall() {
    // The aim is measured from m_spawnPos, so it is first matched to the place where the body is
    // drawn. The gun point follows, once the heading has settled.
    m_spawnPos = m_sprite->getPosition();
    updateHeadLaserGunPos();
    makeLaserWallShoot(m_gunPoint.x, m_gunPoint.y, playerPosition() - m_spawnPos);
}

void BoidBossCRoleSprite3::updateHeadLaserGunPos() {
    // At the body's scale of 0.8 the gun lies 98.4 units ahead of the centre.
    m_gunPoint = bodyPoint(kGunAhead * m_scale, 0.0f);
}

void BoidBossCRoleSprite3::makeLaserWallShoot(float x, float y, const eng::Vec2& d) {
    eng::Sprite* beam = eng::Sprite::createWithSpriteFrameName(kBeamFrame);
    // Without the frame there is no beam and no wall, yet the caller still restarts the wall
    // timer, so the next attempt comes a full period later.
    if (!beam) return;
    // The right edge is fixed on the gun, so stretching lengthens the beam away from the boss
    // instead of in both directions.
    beam->setAnchorPoint(eng::Vec2(1.0f, 0.5f));
    beam->setRotation(getAngleByVector(d) + kBeamTurn);
    beam->setPosition(x, y);
    addChild(beam, kZBeam, kTagBeam);
    // Measured before the stretch. A beam of 200 grows to 300, whose middle lies 150 from the gun,
    // which is 0.75 of 200; the wall thus appears centred on the stretched beam.
    const float length = beam->getContentSize().width * beam->getScaleX();
    const double theta = std::atan2(double(d.y), double(d.x));
    m_wallCentre =
        eng::Vec2(x, y) + eng::Vec2(float(std::cos(theta)), float(std::sin(theta))) * (kWallCentreShare * length);
    eng::AudioEngine::instance().playEffect(kBeamSound);
    beam->runAction(
        eng::Sequence::create(eng::ScaleBy::create(kBeamStretchTime, kBeamStretch, 1.0f),
                              eng::CallFunc::create(this, &BoidBossCRoleSprite3::createLaserWall),
                              eng::CallFunc::create(this, &BoidBossCRoleSprite3::afterShootLaserWallStateUpdate)));
}

void BoidBossCRoleSprite3::createLaserWall() {
    // Worked out again when the stretch ends, 0.2 s after firing: the wall's direction follows
    // where the player is now, while its centre stays where the shot put it.
    const eng::Vec2 direction = playerPosition() - m_spawnPos;
    if (KXSpecUnitManager* units = BoidGameManager::m_specUnitManager)
        units->createUnitByVector(0, 1, m_wallCentre.x, m_wallCentre.y, direction);
    removeChildByTag(kTagBeam, true);
}

void BoidBossCRoleSprite3::afterShootLaserWallStateUpdate() {
    // The stored retreat point belongs to the earlier walls. Clearing the flag lets
    // calcNotOn1SideDestPos choose one for the new wall.
    m_hasAwayPoint = false;
}

// ---- side tests against the blocking walls

bool BoidBossCRoleSprite3::detectOnWallOneSide() {
    bool sameSide = true;
    const eng::Vec2 body = m_spawnPos;
    const eng::Vec2 player = playerPosition();
    forEachBlockingLaserWall([&](KXLaserWall* wall, int tag) {
        const eng::Vec2 w(wall->m_centreX, wall->m_centreY);
        const eng::Vec2 n(-wall->m_direction.y, wall->m_direction.x);
        const eng::Vec2 a = body - w;
        const eng::Vec2 b = player - w;
        // Each bracket reduces to the wall's direction times the offset from its centre, so the
        // dividing line runs through the centre at right angles to m_direction. With direction (1,
        // 0) and centre (100, 100), a body at (50, 100) gives -50 and a player at (180, 120) gives
        // 80; the product is negative, so they are on opposite sides. A point exactly on the line
        // gives 0 and also counts as not sharing a side.
        if (!((n.y * a.x - n.x * a.y) * (n.y * b.x - n.x * b.y) > 0.0f)) sameSide = false;
        // Only the wall under tag 0 and the one after it are considered.
        return tag > 0;
    });
    return sameSide;
}

void BoidBossCRoleSprite3::calcOn1SideDestPos() {
    if (m_hasCrossPoint) return;
    forEachBlockingLaserWall([&](KXLaserWall* wall, int /*tag*/) {
        const eng::Vec2 w(wall->m_centreX, wall->m_centreY);
        eng::Vec2 u = normalize(wall->m_direction);
        const eng::Vec2 fromWall = normalize(m_spawnPos - w);
        // Makes u point away from the boss, so the destination lies beyond the wall. For a wall at
        // (400, 300) with direction (1, 0) and the boss at (600, 300), u becomes (-1, 0) and the
        // point is (50, 300) before the random offset.
        if (fromWall.x * u.x + fromWall.y * u.y > 0.0f) u = -u;
        const float ox = wholeOffset(kDestSpread);
        const float oy = wholeOffset(kDestSpread);
        // The border adjustment comes last so that it also covers the random offset.
        m_crossPoint = adjustPointInBorder(w + u * kCrossDistance + eng::Vec2(ox, oy));
        m_hasCrossPoint = true;
        return false;
    });
}

void BoidBossCRoleSprite3::calcNotOn1SideDestPos() {
    if (m_hasAwayPoint) return;
    forEachBlockingLaserWall([&](KXLaserWall* wall, int /*tag*/) {
        const eng::Vec2 w(wall->m_centreX, wall->m_centreY);
        const float ox = wholeOffset(kDestSpread);
        const float oy = wholeOffset(kDestSpread);
        // Retreats on the boss's own side, along the line from the wall's centre through the boss:
        // a wall at (400, 300) and a boss at (400, 400) give (400, 680) before the offset and the
        // border adjustment.
        m_awayPoint = adjustPointInBorder(w + normalize(m_spawnPos - w) * kAwayDistance + eng::Vec2(ox, oy));
        m_hasAwayPoint = true;
        return false;
    });
}

void BoidBossCRoleSprite3::on1SideAction() {
    moveForwardToTarge(m_crossPoint, kSideMoveSpeedFactor * m_maxSpeed);
}

void BoidBossCRoleSprite3::notOn1SideAction() {
    moveForwardToTarge(m_awayPoint, kSideMoveSpeedFactor * m_maxSpeed);
}

// Adds to m_acceleration the average push away from the visible bosses of this manager nearer than
// a. It adds and does not assign, so the push from separateFromOther is kept.
void BoidBossCRoleSprite3::separateFromOtherKXBoss(float a, float weight) {
    const KXBossManager* bosses = BoidGameManager::m_kxBossManager;
    if (!bosses) return;
    eng::Vec2 sum;
    int count = 0;
    const eng::Vec2 me = m_sprite->getPosition();
    for (int tag = 0; tag < bosses->m_tagCount; ++tag) {
        const BoidBossCRoleSprite* other = bosses->bossAtSlot(tag);
        if (!other || other == this || !other->m_sprite || !other->m_sprite->isVisible()) continue;
        const eng::Vec2 there = other->m_sprite->getPosition();
        const float q = getDistanceSquared(me, there);
        if (!(q > kSeparationMinSq && q < a * a)) continue;
        // The push weakens with distance. Neighbours 50 and 100 away on the same side give 0.02
        // and 0.01, an average of 0.015, and with weight 2 a push of 0.03.
        sum += normalize(me - there) / std::sqrt(q);
        ++count;
    }
    // With no neighbour in range the sum stays zero, and the test avoids dividing by zero.
    if (count > 0) sum = sum / float(count);
    if (weight != 1.0f) sum *= weight;
    m_acceleration += sum;
}
