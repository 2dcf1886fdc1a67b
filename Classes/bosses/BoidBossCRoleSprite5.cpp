// BoidBossCRoleSprite5: a wing of the winged boss. Each frame it follows the command the boss
// wrote into m_wingState (attached, detached attack, barrage, idle during the boss's manoeuvres),
// reports the end of its attack through wingSpr_state, and fades with the boss's shadow dash.
#include "BoidBossCRoleSprite5.h"

#include <cmath>

#include "BattleTally.h"
#include "BoidBossCRoleSprite4.h"
#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"
#include "BossAnimation.h"
#include "WingedContact.h"
#include "WingedFlight.h"
#include "WingedGuns.h"

namespace {

constexpr const char* kLeftFrame = "wingfli_l01.png";
constexpr const char* kRightFrame = "wingfli_r01.png";
// The shadow frames are named the other way round: w2 is the left wing's, w1 the right's.
constexpr const char* kLeftShadowFormat = "boss_e06_w2_o%02d.png";
constexpr const char* kRightShadowFormat = "boss_e06_w1_o%02d.png";
constexpr int kShadowFrames = 5;
// Five frames at 0.25 s make 1.25 s, the length of the boss's back step, so wing and body vanish
// together.
constexpr float kShadowInDelay = 0.25f;
constexpr float kShadowOutDelay = 0.11f;

constexpr float kScale = 0.55f;
// Hit points grow with the level: level 3 gives 50 * 3 + 380 = 530.
constexpr int kHPPerLevel = 50;
constexpr int kHPBase = 380;
constexpr int kScore = 50;
// Sprite rotation is heading plus this offset, so a heading of 90 is drawn at -90. Code that reads
// the rotation has to subtract it again.
constexpr float kRotationOffset = -180.0f;
constexpr float kMaxSpeed = 6.5f;
constexpr float kMaxForce = 3.5f;
constexpr float kHPBarScale = 0.5f;

// Collide boxes: sizes, and the offsets along the forward axis of the end boxes.
constexpr float kSmallBox = 15.0f;
constexpr float kMiddleBox = 20.0f;
constexpr float kEndOffset = 16.5f;
constexpr float kTipSide = 0.25f;
constexpr float kMiddleSide = 8.0f;
constexpr float kRootSide = 9.0f;

constexpr float kAttackTime = 7.0f;
constexpr float kMissilePeriod = 1.0f;
constexpr float kLinePeriod = 1.0f;
constexpr float kIdleShotPeriod = 0.8f;
constexpr float kBarrageInterval = 0.125f;
constexpr float kBarrageFirstDelay = 0.05f;
constexpr float kBarrageTime = 3.0f;
// In radians, close to 15 and 30 degrees from the aim.
constexpr double kBarrageInner = 0.26166666666666666;
constexpr double kBarrageOuter = 0.5233333333333333;

constexpr int kLinePattern = 9;
constexpr int kBarragePattern = 10;
constexpr int kMissileType = 1;
// Aim kinds 1..4 lead by 4, 8, 12 and 24 move vectors.
constexpr int kAimKinds = 4;

constexpr float kBackMargin = 20.0f;

constexpr int kBonusDrops = 2;

constexpr double kRadPerDeg = 3.14159265358979323846 / 180.0;

// Requires the player's sprite as well as the player, so callers need a single null test.
BoidPlayerSprite* livePlayer() {
    BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    return (player && player->m_sprite) ? player : nullptr;
}

using WingedContact::squareAt;

}  // namespace

BoidBossCRoleSprite5* BoidBossCRoleSprite5::create(int type, int level) {
    // The new wing starts with one reference: on success autorelease passes it to the pool, so an
    // owner must retain the wing to keep it; on failure it is released here.
    auto* wing = new BoidBossCRoleSprite5();
    if (wing->initWithTypeLevel(type, level)) {
        wing->autorelease();
        return wing;
    }
    wing->release();
    return nullptr;
}

bool BoidBossCRoleSprite5::initWithTypeLevel(int type, int level) {
    if (!CRoleSprite::init()) return false;
    // The type has to be set before restFrame picks the picture, and again before the collide
    // boxes are placed, since both depend on the side.
    m_type = type;
    m_waveLevel = level;
    m_level = level;
    m_isDead = false;
    m_rotationOffset = kRotationOffset;
    m_headingAngle = 0.0f;
    m_scale = kScale;
    m_bulletSpeedDivisor = 1.0f;
    m_bulletVariant = 1.0f;

    const char* frame = restFrame();
    if (!createBodySprite(frame)) return false;
    m_maxHP = kHPPerLevel * level + kHPBase;
    m_HP = m_maxHP;
    m_score = kScore;
    m_sprite->setScale(m_scale);

    // A wing starts attached: in cruise state and already counted as back.
    m_wingState = BoidBossCRoleSprite4::kStateCruise;
    m_isBack = true;
    m_attackTimer = 0.0f;
    m_circleTimer = 0.0f;
    m_missileTimer = 0.0f;
    m_lineTimer = 0.0f;
    m_openWingTimer = 0.0f;
    m_idleShotTimer = 0.0f;
    m_hasTarget = false;
    m_contactCount = 0;

    m_velocity = eng::Vec2();
    m_acceleration = eng::Vec2();
    m_maxSpeed = kMaxSpeed;
    m_maxSpeedSq = kMaxSpeed * kMaxSpeed;
    setMaxForce_bbcs(kMaxForce);

    initHPBar();
    if (m_hpBarFrame) {
        m_hpBarFrame->setScale(kHPBarScale);
        m_hpBarFrame->setVisible(true);
    }
    // Gives the boxes valid places before the first update, for anything that tests hits or takes
    // a muzzle position earlier.
    updateCollideBoxRectList();
    scheduleUpdate();
    schedule(&BoidBossCRoleSprite5::updateHPBar);
    return true;
}

// Any type other than kRightWing is treated as the left wing, here and in the other side-dependent
// steps.
const char* BoidBossCRoleSprite5::restFrame() const { return m_type == kRightWing ? kRightFrame : kLeftFrame; }

void BoidBossCRoleSprite5::update(float dt) {
    // A dead or leaving wing does nothing more: no contact, no shots, no movement.
    if (m_isDead || m_wingState == BoidBossCRoleSprite4::kStateLeaving) return;
    // The stored position is taken from the sprite first, since the boss's actions may have moved
    // the sprite since the last frame. The boxes below also follow the sprite.
    m_spawnPos = m_sprite->getPosition();
    updateCollideBoxRectList();
    // During the shadow dash the wing neither deals nor takes contact damage.
    if (m_wingState != BoidBossCRoleSprite4::kStateShadow) detectCollideWithPlayer();

    switch (m_wingState) {
        case BoidBossCRoleSprite4::kStateDetached:
            // Cleared while detached; moveStraightToTarget sets it again once the wing has
            // returned.
            m_isBack = false;
            // Steering comes first, then the heading, then the move, and the border check last so
            // that it sees the new position.
            m_circleTimer += dt;
            seekAndCircle();
            m_missileTimer += dt;
            if (m_missileTimer > kMissilePeriod) {
                shootMissile01();
                m_missileTimer = 0.0f;
            }
            shotBullet01(dt);
            updateHeadingAngle(true);
            updatePosWithVelAcc();
            handleBorder();
            // Counts only while detached; after 7 s both this wing's state and the shared one
            // change to recall.
            m_attackTimer += dt;
            if (m_attackTimer > kAttackTime) {
                // The boss reads this as the end of the detached attack and recalls its wings.
                m_wingState = BoidBossCRoleSprite4::kStateRecall;
                wingSpr_state = BoidBossCRoleSprite4::kStateRecall;
            }
            break;
        // Lasts a single frame: one last move, then cruise. Clearing velocity and acceleration
        // stops the attack's momentum from carrying over, and the zeroed timer gives the next
        // attack its full 7 s.
        case BoidBossCRoleSprite4::kStateRecall:
            updateHeadingAngle(true);
            updatePosWithVelAcc();
            m_wingState = BoidBossCRoleSprite4::kStateCruise;
            m_attackTimer = 0.0f;
            m_velocity = eng::Vec2();
            m_acceleration = eng::Vec2();
            m_maxSpeed = kMaxSpeed;
            break;
        case BoidBossCRoleSprite4::kStateOpenWings: shotBullet02(); break;
        // The boss is busy with a manoeuvre of its own, so the wing holds its fire and does not
        // steer.
        case BoidBossCRoleSprite4::kStateSprint:
        case BoidBossCRoleSprite4::kStateCurve:
        case BoidBossCRoleSprite4::kStateShadow: break;
        default: shotBullet03(dt); break;
    }
}

void BoidBossCRoleSprite5::updateHeadingAngleWithHost(float angle) {
    m_sprite->setRotation(angle + m_rotationOffset);
    m_headingAngle = angle;
}

void BoidBossCRoleSprite5::moveStraightToTarget(const eng::Vec2& target, float a, float w) {
    // Steers with a weight one higher than given until within a + 20 of the target, then reports
    // arrival through m_isBack. With a = 30 the wing counts as back at a distance of 50.
    if (m_sprite->getPosition().distance(target) > a + kBackMargin) {
        seekAndStop(target, a, w + 1.0f);
    } else {
        m_isBack = true;
    }
}

void BoidBossCRoleSprite5::updateHPBar(float /*dt*/) {
    if (!m_hpBarFrame) return;
    const eng::Vec2 p = m_sprite->getPosition();
    // Above the wing, not below it as on the other bosses.
    m_hpBarFrame->setPosition(p.x, p.y + m_sprite->getBoundingBox().size.height * 0.5f);
    // A maximum of zero would divide by zero, so 1000 stands in for it.
    const float maxHP = m_maxHP == 0 ? 1000.0f : float(m_maxHP);
    // Shortens the visible part of the fill's texture in proportion: 265 of 530 hit points shows
    // half its width.
    m_hpBarFill->setTextureRect(eng::Rect(m_hpBarOrigin.x, m_hpBarOrigin.y,
                                          m_hpBarSize.width * float(m_HP) / maxHP, m_hpBarSize.height));
}

void BoidBossCRoleSprite5::updateCollideBoxRectList() {
    // Removing the offset gives the heading, measured clockwise from straight up: 0 makes f (0, 1)
    // and right (1, 0); 90 makes f (1, 0) and right (0, -1).
    const double r = double(m_sprite->getRotation() - m_rotationOffset) * kRadPerDeg;
    const eng::Vec2 f(float(std::sin(r)), float(std::cos(r)));
    const eng::Vec2 right(float(std::cos(r)), float(-std::sin(r)));
    const eng::Vec2 p = m_sprite->getPosition();
    const eng::Vec2 a = p - f * kEndOffset;
    const eng::Vec2 b = p + f * kEndOffset;
    // The right wing mirrors the left across the forward axis.
    const float side = m_type == kRightWing ? -1.0f : 1.0f;
    m_collideBoxes[0] = squareAt(a + right * (side * kTipSide), kSmallBox);
    m_collideBoxes[1] = squareAt(p, kMiddleBox);
    m_collideBoxes[2] = squareAt(p + right * (side * kMiddleSide), kSmallBox);
    // For a left wing at (100, 100) with heading 0 this box is centred on (91, 116.5), for a right
    // wing on (109, 116.5). Boxes 1 and 3 are also the barrage's muzzles, so moving them moves the
    // shots.
    m_collideBoxes[3] = squareAt(b - right * (side * kRootSide), kSmallBox);
}

void BoidBossCRoleSprite5::detectCollideWithPlayer() {
    // Damage only on every fifth overlapping box-frame.
    if (BoidPlayerSprite* player = WingedContact::contactDue(*this, m_collideBoxes, kBoxCount, m_contactCount)) {
        // Contact costs both sides one point, and the wing's own loss goes through hurt, so
        // ramming can destroy it with full score and drops.
        hurt(1);
        player->hurt(1);
    }
}

// Each wing keeps its own orbit sense, so the two circle the player in opposite senses.
void BoidBossCRoleSprite5::seekAndCircle() {
    WingedFlight::seekAndCircle(*this, m_circleTimer, orbitSense());
}

void BoidBossCRoleSprite5::seekAndStop(const eng::Vec2& target, float r, float w) {
    WingedFlight::seekAndStop(*this, target, r, w);
}

void BoidBossCRoleSprite5::moveCircle(const eng::Vec2& target, float r, float w) {
    WingedFlight::moveCircle(*this, target, r, w, orbitSense());
}

WingedFlight::Orbit BoidBossCRoleSprite5::orbitSense() const {
    return m_type == kRightWing ? WingedFlight::Orbit::Clockwise : WingedFlight::Orbit::Anticlockwise;
}

eng::Vec2 BoidBossCRoleSprite5::getToPlayerVector(int kind, const eng::Vec2& from) const {
    return WingedGuns::toLedPlayer(from, WingedGuns::leadOfKind(kind, kAimKinds));
}

void BoidBossCRoleSprite5::shootMissile01() {
    const eng::Vec2 p = m_sprite->getPosition();
    // Kind 3 aims 12 of the player's last moves ahead, as do the line bullets of shotBullet011.
    WingedGuns::launchMissile(kMissileType, p, getToPlayerVector(3, p));
}

void BoidBossCRoleSprite5::shotBullet01(float dt) {
    if (WingedGuns::shotDue(m_lineTimer, dt, kLinePeriod)) shotBullet011();
}

void BoidBossCRoleSprite5::shotBullet011() {
    const eng::Vec2 p = m_sprite->getPosition();
    WingedGuns::fireBullets(kLinePattern, 1, p, getToPlayerVector(3, p));
}

// The attached shot: the same single line bullet as the detached one, on its own timer.
void BoidBossCRoleSprite5::shotBullet03(float dt) {
    if (WingedGuns::shotDue(m_idleShotTimer, dt, kIdleShotPeriod)) shotBullet011();
}

void BoidBossCRoleSprite5::shotBullet02() {
    // Asking again while it runs keeps the running schedule.
    schedule(&BoidBossCRoleSprite5::shotBullet021, kBarrageInterval, eng::kRepeatForever, kBarrageFirstDelay);
}

void BoidBossCRoleSprite5::shotBullet021(float dt) {
    m_openWingTimer += dt;
    // The wing's own barrage ends after 3 s, whether or not the boss's still runs.
    if (m_openWingTimer > kBarrageTime) {
        shotBullet02_un();
        return;
    }
    // For an aim straight down (-90 degrees) the left wing fires at about -75 and -60, the right
    // wing at about -105 and -120.
    const double a = std::atan2(double(m_openWingAim.y), double(m_openWingAim.x));
    // The left wing fans out anticlockwise of the aim, the right wing clockwise.
    const double side = m_type == kRightWing ? -1.0 : 1.0;
    WingedGuns::fireAlongAngle(kBarragePattern, m_collideBoxes[1].getCenter(), a + side * kBarrageInner);
    WingedGuns::fireAlongAngle(kBarragePattern, m_collideBoxes[3].getCenter(), a + side * kBarrageOuter);
}

void BoidBossCRoleSprite5::shotBullet02_un() {
    unschedule(&BoidBossCRoleSprite5::shotBullet021);
    // Without this, update would still see kStateOpenWings on the next frame and schedule the
    // barrage again.
    m_wingState = BoidBossCRoleSprite4::kStateCruise;
    m_hasTarget = false;
    // Zeroed so that the next barrage runs its full time, even when the boss cut this one short.
    m_openWingTimer = 0.0f;
}

void BoidBossCRoleSprite5::wShadowIn() {
    if (m_isDead) return;
    // The bar goes at once, while the sprite stays visible until its fade has played and
    // wShadowIn2 runs.
    if (m_hpBarFrame) m_hpBarFrame->setVisible(false);
    const char* format = m_type == kRightWing ? kRightShadowFormat : kLeftShadowFormat;
    m_sprite->runAction(eng::Sequence::create(
        eng::Animate::create(BossAnimation::frames(format, 1, kShadowFrames, kShadowInDelay)),
        eng::CallFunc::create(this, &BoidBossCRoleSprite5::wShadowIn2)));
}

// From here on takeDamage ignores hits, until the sprite is shown again.
void BoidBossCRoleSprite5::wShadowIn2() { m_sprite->setVisible(false); }

void BoidBossCRoleSprite5::wShadowOut() {
    if (m_isDead) return;
    if (m_hpBarFrame) m_hpBarFrame->setVisible(true);
    const char* format = m_type == kRightWing ? kRightShadowFormat : kLeftShadowFormat;
    // Plays the fade backwards and passes the side's normal frame to finish on. The boss makes the
    // sprite visible before calling this, so the animation can be seen.
    m_sprite->runAction(eng::Sequence::create(
        eng::Animate::create(BossAnimation::frames(format, kShadowFrames, 1, kShadowOutDelay, restFrame())),
        eng::CallFunc::create(this, &BoidBossCRoleSprite5::wShadowOutEnd)));
}

void BoidBossCRoleSprite5::wShadowOutEnd() { m_sprite->setVisible(true); }

// Shared by both ways of being hurt; true means that this hit brought the hit points to zero or
// below, which tells the caller to give the rewards. With 3 left, a hit of 5 leaves -2 and returns
// true.
bool BoidBossCRoleSprite5::takeDamage(int damage) {
    if (!m_sprite->isVisible()) return false;
    m_HP -= damage;
    if (m_HP > 0) return false;
    beginDeath();
    // The qualified name calls the base class's explosion directly, whatever a derived class may
    // override.
    BoidBossCRoleSprite::explosion();
    return true;
}

void BoidBossCRoleSprite5::hurt(int damage) {
    // A hit that is ignored or survived ends here, so tally, score and drops belong to the fatal
    // hit.
    if (!takeDamage(damage)) return;
    // A wing has a score and drops of its own: it counts as a destroyed boss.
    BattleTally::countKill(BattleTally::kBoss);
    if (BoidPlayerSprite* player = livePlayer()) player->addScore(m_score);
    for (int i = 0; i < kBonusDrops; ++i) createBonusItem();
}

void BoidBossCRoleSprite5::hurtByParents(int damage) {
    // Gives the wing's score but no kill count and no bonus items, unlike hurt.
    if (!takeDamage(damage)) return;
    // Dies with its boss, which the tally has counted already.
    if (BoidPlayerSprite* player = livePlayer()) player->addScore(m_score);
}

void BoidBossCRoleSprite5::quitBattleEnd() {
    stopBody();
    // Stops update from doing anything further. Leaving this way gives no score, tally or drops.
    m_isDead = true;
}
