// BoidBossCRoleSprite4, manoeuvres and guns: circling, the sprint, the curved sweep, the shadow
// dash, the open-wing barrage, and the timed shots and missiles with their counts by hit points.
// Unit vectors here use the engine's normalisation, which turns a zero vector into (1, 0).
#include <cmath>

#include "BoidBossCRoleSprite4.h"
#include "BoidBossCRoleSprite5.h"
#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"
#include "BossAnimation.h"
#include "BossArena.h"
#include "WingedFlight.h"
#include "WingedGuns.h"

namespace {

// Sprint.
constexpr float kSprintInset = 20.0f;
constexpr float kSprintSeekWeight = 3.5f;
// The sprint has a wind-up and a dash: 80 in 0.5 s, then 70 in 0.55 s (about 127 per second), then
// 690 in 0.75 s (920 per second).
constexpr float kSprintStep1 = 80.0f;
constexpr float kSprintTime1 = 0.5f;
constexpr float kSprintLead = 25.0f;
constexpr float kSprintStep2 = 70.0f;
constexpr float kSprintTime2 = 0.55f;
constexpr float kSprintStep3 = 690.0f;
constexpr float kSprintTime3 = 0.75f;

// Curved sweep.
constexpr float kCurveSpeed = 600.0f;
// Outer and inner are distances from the window centre: outer for the first and last of the
// sweep's four points, inner for the two between them. The speed of 600 applies to the straight
// approach only, as the curve itself has a fixed time.
constexpr float kCurveOuter = 600.0f;
constexpr float kCurveInner = 550.0f;
constexpr float kCurveOuterJitter = 40.0f;
constexpr float kCurveInnerJitter = 10.0f;
constexpr float kCurveTime = 4.6f;

// Shadow dash.
constexpr const char* kShadowFormat = "boss_e06_m1_2_o%02d.png";
constexpr const char* kBodyFrame = "boss_e06_m1_2_01.png";
constexpr int kShadowFrames = 6;
constexpr float kShadowInDelay = 0.11f;
constexpr float kShadowOutDelay = 0.15f;
constexpr float kShadowBackStep = 100.0f;
constexpr float kShadowBackTime = 1.25f;
constexpr float kShadowRadius = 560.0f;
constexpr float kShadowJitter = 35.0f;
constexpr float kShadowSpeed = 390.0f;
constexpr float kShadowWait = 4.0f;

// Open wings.
constexpr float kOpenBodyStep = 70.0f;
constexpr float kOpenTime = 0.5f;
constexpr float kOpenWait = 0.1f;
// The wings move about 101 while the body moves 70 in the same half second, so they draw ahead of
// it as well as apart.
constexpr float kOpenWingStep = 100.82904f;
constexpr double kOpenWingTurn = 30.0 * 3.14159265358979323846 / 180.0;
constexpr float kOpenWingRotation = 35.0f;
constexpr const char* kOpenSound = "Music/openw150501.mp3";
constexpr const char* kBarrageSound = "Music/seqshot150501_2.mp3";
constexpr float kBarrageInterval = 0.125f;
constexpr float kBarrageFirstDelay = 0.05f;
constexpr float kBarrageTime = 2.6f;
// With both wings dead the barrage is cut from 2.6 s to 1.5 s.
constexpr float kBarrageTimeNoWings = 1.5f;
// In radians, close to 15 degrees.
constexpr double kBarrageSpread = 0.26166666666666666;

// Guns; aim kinds 1..5 lead by 4, 8, 12, 24 and 32 move vectors.
constexpr int kAimKinds = 5;
constexpr int kFanPattern = 8;
constexpr int kLinePattern = 9;
constexpr int kBarragePattern = 10;
constexpr int kWideFanPattern = 11;
constexpr float kLinePeriod = 1.0f;
constexpr float kWideFanPeriod = 1.0f;
constexpr float kFanPeriod = 1.25f;
constexpr float kCurveMissilePeriod = 0.15f;
constexpr const char* kMissileSound = "Music/missileseq1501_02.wav";
constexpr const char* kCurveMissileSound = "Music/missileseq1501_01.wav";

eng::Vec2 windowCentre() {
    const eng::Size w = eng::Director::instance().getWinSize();
    return eng::Vec2(w.width * 0.5f, w.height * 0.5f);
}

float windowWidth() { return eng::Director::instance().getWinSize().width; }

// Positive angles turn anticlockwise with y pointing up: (1, 0) turned by 90 degrees gives (0, 1).
eng::Vec2 rotated(const eng::Vec2& v, double radians) {
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return eng::Vec2(float(v.x * c - v.y * s), float(v.x * s + v.y * c));
}

eng::Vec2 unit(float x, float y) { return eng::Vec2(x, y).getNormalized(); }

}  // namespace

// ---- circling

void BoidBossCRoleSprite4::seekAndCircle() {
    // The boss keeps orbiting the way it already turns.
    WingedFlight::seekAndCircle(*this, m_circleTimer, WingedFlight::Orbit::FollowMotion);
}

void BoidBossCRoleSprite4::seekAndStop(const eng::Vec2& target, float r, float w) {
    WingedFlight::seekAndStop(*this, target, r, w);
}

// Adds to the acceleration instead of setting it, so it combines with other steering from the same
// step; the position does not change until updatePosWithVelAcc runs.
void BoidBossCRoleSprite4::seek(const eng::Vec2& target, float slowDistance, float weight) {
    m_acceleration += steer_bbcs(target, true, slowDistance) * weight;
}

void BoidBossCRoleSprite4::moveCircle(const eng::Vec2& target, float r, float w) {
    WingedFlight::moveCircle(*this, target, r, w, WingedFlight::Orbit::FollowMotion);
}

// ---- sprint

void BoidBossCRoleSprite4::seekAndSprint() {
    // Works as a repeated step: while the player is out of reach each call steers once and
    // returns, and the call that finds him in reach hands the body over to a chain of actions.
    wingSpr_state = kStateSprint;
    eng::Vec2 player;
    if (!playerPosition(player)) return;
    // Reach is half the window's width less 20, so a window 800 wide gives 380. Beyond that the
    // dash is not started.
    const float reach = windowWidth() * 0.5f - kSprintInset;
    const float distance = m_sprite->getPosition().distance(player);
    if (distance > reach) {
        seek(player, distance, kSprintSeekWeight);
        updateHeadingAngle(true);
        handleBorder();
        updatePosWithVelAcc();
        return;
    }
    // Marks the action chain as running; seekAndSprint_end clears it. From here on the actions
    // move the sprite, not the steering.
    m_isSprinting = true;
    // The first leg copies the direction of the player's last move, whatever its length. A zero
    // move normalises to (1, 0), so against a player who stands still the body slides 80 to the
    // right.
    m_sprite->runAction(
        eng::Sequence::create(eng::MoveBy::create(kSprintTime1, playerMoveStep().getNormalized() * kSprintStep1),
                              eng::CallFunc::create(this, &BoidBossCRoleSprite4::seekAndSprint_2)));
}

void BoidBossCRoleSprite4::seekAndSprint_2() {
    eng::Vec2 player;
    // Without a player the aim is the body's own position, which normalises to (1, 0): the dash
    // goes right and the chain still reaches its end step, where the flag and state are reset.
    if (!playerPosition(player)) player = m_sprite->getPosition();
    // The aim is 25 of the player's last moves ahead: a move of (2, 0) shifts it 50 to the right.
    const eng::Vec2 aim = player + playerMoveStep() * kSprintLead;
    const eng::Vec2 u = (aim - m_sprite->getPosition()).getNormalized();
    // MoveBy does not turn the sprite, so it is pointed along the dash once, before the legs
    // start. Both legs share this direction, so later moves of the player do not bend the dash.
    m_sprite->setRotation(getAngleByVector(u) + m_rotationOffset);
    m_sprite->runAction(eng::Sequence::create(eng::MoveBy::create(kSprintTime2, u * kSprintStep2),
                                              eng::MoveBy::create(kSprintTime3, u * kSprintStep3),
                                              eng::CallFunc::create(this, &BoidBossCRoleSprite4::seekAndSprint_end)));
}

void BoidBossCRoleSprite4::seekAndSprint_end() {
    // The actions moved the sprite alone. The stored position must catch up before cruising
    // resumes, or the steering would continue from where the sprint began.
    settleAtBody();
    m_phaseTimer = 0.0f;
    wingSpr_state = kStateCruise;
    m_stateDecided = false;
    // True at a third of the hit points or less, tested by multiplying so that no remainder is
    // lost: of 900, 300 passes and 301 does not. The left wing must also exist and be dead.
    if (3L * m_HP <= m_maxHP && m_leftWing && m_leftWing->m_isDead) wingSpr_state = kStateOpenWings;
    m_isSprinting = false;
}

// ---- curved sweep

int BoidBossCRoleSprite4::curveDirections(const eng::Vec2& offset, eng::Vec2 out[4]) {
    // The directions are written unnormalised for legibility. In each row the last is the exact
    // opposite of the first, and both lie on a diagonal. With the player off both axes, the middle
    // two point into the quarter opposite his.
    struct Row {
        float u[4][2];
    };
    // Rows by the player's offset from the window centre; see curveDirections in the header.
    static constexpr Row kRows[8] = {
        {{{1, -1}, {0.9f, 0.1f}, {0.3f, 0.7f}, {-1, 1}}},      // dx dy >= 0, dx < 0, |dx| > |dy|
        {{{-1, 1}, {0.1f, 0.9f}, {0.7f, 0.3f}, {1, -1}}},      // dx dy >= 0, dx < 0, |dx| <= |dy|
        {{{1, -1}, {-0.1f, -0.9f}, {-0.7f, -0.3f}, {-1, 1}}},  // dx dy >= 0, dx >= 0, |dx| <= |dy|
        {{{-1, 1}, {-0.9f, -0.1f}, {-0.3f, -0.7f}, {1, -1}}},  // dx dy >= 0, dx >= 0, |dx| > |dy|
        {{{-1, -1}, {0.1f, -0.9f}, {0.7f, -0.3f}, {1, 1}}},    // dx dy < 0, dx < 0, |dx| <= |dy|
        {{{1, 1}, {0.9f, -0.1f}, {0.3f, -0.7f}, {-1, -1}}},    // dx dy < 0, dx < 0, |dx| > |dy|
        {{{-1, -1}, {-0.9f, 0.1f}, {-0.3f, 0.7f}, {1, 1}}},    // dx dy < 0, dx >= 0, |dx| > |dy|
        {{{1, 1}, {-0.1f, 0.9f}, {-0.7f, 0.3f}, {-1, -1}}},    // dx dy < 0, dx >= 0, |dx| <= |dy|
    };
    const float dx = offset.x;
    const float dy = offset.y;
    // Equal lengths count as not wide, so an offset on a diagonal takes the |dx| <= |dy| row.
    const bool wide = std::fabs(dx) > std::fabs(dy);
    int row;
    // The sign of the product tells the quarters apart: zero or more means lower left or upper
    // right. An offset of (-100, -40) gives 4000 with dx negative and wide, so row 0; a player
    // exactly at the centre gets row 2.
    if (dx * dy >= 0.0f) {
        if (dx < 0.0f) {
            row = wide ? 0 : 1;
            eng::logDebug("quadrant 3");
        } else {
            eng::logDebug("quadrant 1");
            row = wide ? 3 : 2;
            eng::log(wide ? "quadrant 1 x>y" : "quadrant 1 x<y");
        }
    } else if (dx < 0.0f) {
        row = wide ? 5 : 4;
    } else {
        row = wide ? 6 : 7;
    }
    // Normalising makes the caller's distances exact: (1, -1) becomes about (0.707, -0.707), which
    // at 600 lies some 424 right of the centre and 424 below it.
    for (int i = 0; i < 4; ++i) out[i] = unit(kRows[row].u[i][0], kRows[row].u[i][1]);
    return row;
}

void BoidBossCRoleSprite4::remoteCurveMove() {
    wingSpr_state = kStateCurve;
    eng::Vec2 player;
    // Leaves m_isCurving clear, so no action is pending and a later call can begin the sweep
    // afresh.
    if (!playerPosition(player)) return;
    const eng::Vec2 c = windowCentre();
    eng::Vec2 u[4];
    curveDirections(player - c, u);
    // One pair of random numbers shifts all four points, so they move together and keep the shape
    // of the curve; the last point takes the pair with its axes swapped.
    const float r1 = bossSignedRandom();
    const float r2 = bossSignedRandom();
    const eng::Vec2 q0 = c + u[0] * kCurveOuter + eng::Vec2(kCurveOuterJitter * r1, kCurveOuterJitter * r2);
    const eng::Vec2 q1 = c + u[1] * kCurveInner + eng::Vec2(kCurveInnerJitter * r1, kCurveInnerJitter * r2);
    const eng::Vec2 q2 = c + u[2] * kCurveInner + eng::Vec2(kCurveInnerJitter * r1, kCurveInnerJitter * r2);
    const eng::Vec2 q3 = c + u[3] * kCurveOuter + eng::Vec2(kCurveOuterJitter * r2, kCurveOuterJitter * r1);
    // The time follows from the distance, which keeps the approach at 600 per second: 900 away
    // takes 1.5 s.
    const float toStart = m_sprite->getPosition().distance(q0) / kCurveSpeed;
    m_sprite->runAction(eng::Sequence::create(eng::MoveTo::create(toStart, q0),
                                              eng::BezierTo::create(kCurveTime, eng::BezierConfig{q1, q2, q3}),
                                              eng::CallFunc::create(this, &BoidBossCRoleSprite4::remoteCurveMove_end)));
    m_isCurving = true;
}

// Ends the sweep as seekAndSprint_end ends the sprint, but with a weak boss and a dead left wing
// the next state is drawn by lot.
void BoidBossCRoleSprite4::remoteCurveMove_end() {
    settleAtBody();
    m_phaseTimer = 0.0f;
    wingSpr_state = kStateCruise;
    m_stateDecided = false;
    if (3L * m_HP <= m_maxHP && m_leftWing && m_leftWing->m_isDead) {
        // lrand48 is never negative, so r is 0, 1 or 2: open wings, shadow dash, or the cruise
        // state set above.
        const long r = lrand48() % 3;
        if (r == 0) wingSpr_state = kStateOpenWings;
        else if (r == 1) wingSpr_state = kStateShadow;
    }
    m_isCurving = false;
}

// ---- shadow dash

void BoidBossCRoleSprite4::shadowMove() {
    wingSpr_state = kStateShadow;
    eng::Vec2 player;
    if (!playerPosition(player)) player = m_sprite->getPosition();
    // Points from the player to the body, so the boss turns away from him and backs off along its
    // new heading. Without a player the difference is zero and the step goes right.
    const eng::Vec2 u = (m_sprite->getPosition() - player).getNormalized();
    m_sprite->setRotation(getAngleByVector(u) + m_rotationOffset);
    // A Spawn lasts as long as its longest action, so shadowMove_2 cannot run before the 1.25 s
    // back step is complete.
    m_sprite->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::Animate::create(BossAnimation::frames(kShadowFormat, 1, kShadowFrames, kShadowInDelay)),
                           eng::MoveBy::create(kShadowBackTime, u * kShadowBackStep)),
        eng::CallFunc::create(this, &BoidBossCRoleSprite4::shadowMove_2)));
    m_isShadowing = true;
    forEachWing([](BoidBossCRoleSprite5* wing) { wing->wShadowIn(); });
}

namespace {
// Guards the visibility steps of the dash, so that a missing or dead wing is not shown again when
// the boss reappears.
bool wingAlive(const BoidBossCRoleSprite5* wing) { return wing && !wing->m_isDead && wing->m_HP > 0; }
}  // namespace

void BoidBossCRoleSprite4::shadowMove_2() {
    const float r1 = bossSignedRandom();
    const float r2 = bossSignedRandom();
    // A point on a circle of radius 560 round the window centre, plus a small shift from the same
    // numbers. For r1 = 0.6 and r2 = 0.8 the offset is (336, 448) + (21, 28) = (357, 476).
    const eng::Vec2 target =
        windowCentre() + unit(r1, r2) * kShadowRadius + eng::Vec2(kShadowJitter * r1, kShadowJitter * r2);
    m_sprite->setVisible(false);
    if (m_hpBarFrame) m_hpBarFrame->setVisible(false);
    forEachWing([](BoidBossCRoleSprite5* wing) {
        // A hidden wing also ignores damage, because its takeDamage tests the sprite's visibility.
        if (wingAlive(wing)) wing->m_sprite->setVisible(false);
    });
    // The hidden flight runs at 390 per second, so 780 takes 2 s; the 4 s wait comes on top, and
    // the boss stays unseen for both.
    const float travel = m_sprite->getPosition().distance(target) / kShadowSpeed;
    m_sprite->runAction(eng::Sequence::create(eng::MoveTo::create(travel, target), eng::DelayTime::create(kShadowWait),
                                              eng::CallFunc::create(this, &BoidBossCRoleSprite4::shadowMove_3)));
}

void BoidBossCRoleSprite4::shadowMove_3() {
    // Must come before the animation, which would otherwise play on a hidden sprite.
    m_sprite->setVisible(true);
    if (m_hpBarFrame) m_hpBarFrame->setVisible(true);
    forEachWing([](BoidBossCRoleSprite5* wing) {
        if (wingAlive(wing)) wing->m_sprite->setVisible(true);
    });
    // Asks for the frames from 6 down to 1, the reverse of the fade in shadowMove, and passes the
    // normal body frame to finish on.
    m_sprite->runAction(
        eng::Sequence::create(eng::Animate::create(BossAnimation::frames(kShadowFormat, kShadowFrames, 1, kShadowOutDelay, kBodyFrame)),
                              eng::CallFunc::create(this, &BoidBossCRoleSprite4::shadowMove_4)));
    forEachWing([](BoidBossCRoleSprite5* wing) { wing->wShadowOut(); });
}

void BoidBossCRoleSprite4::shadowMove_4() {
    settleAtBody();
    m_phaseTimer = 0.0f;
    const long h3 = 3L * m_HP;
    // Picks the follow-up by thirds of the hit points. Of 900: up to 300 opens the wings, 301 to
    // 600 starts the curved sweep, and more returns to cruising with the next state undecided.
    if (h3 <= m_maxHP) {
        wingSpr_state = kStateOpenWings;
        m_stateDecided = true;
    } else if (h3 <= 2L * m_maxHP) {
        wingSpr_state = kStateCurve;
        m_stateDecided = true;
    } else {
        wingSpr_state = kStateCruise;
        m_stateDecided = false;
    }
    m_isShadowing = false;
    m_sprite->setVisible(true);
    forEachWing([](BoidBossCRoleSprite5* wing) {
        if (wingAlive(wing)) wing->m_sprite->setVisible(true);
    });
}

// ---- open-wing barrage

void BoidBossCRoleSprite4::openWingToTarget(const eng::Vec2& target) {
    // Taken once, before the retreat, and kept as a vector: the whole barrage fires in this
    // direction even if the player moves on.
    m_openWingAim = target - m_sprite->getPosition();
    const eng::Vec2 u = (m_sprite->getPosition() - target).getNormalized();
    // The body needs 0.6 s with the pause, the wings 0.5 s, so they have finished spreading when
    // the shooting starts.
    m_sprite->runAction(eng::Sequence::create(
        eng::MoveBy::create(kOpenTime, u * kOpenBodyStep), eng::DelayTime::create(kOpenWait),
        eng::CallFunc::create(this, &BoidBossCRoleSprite4::openWingMainShipMoveEnd)));
    // The wings fan out 30 degrees either side of the retreat and turn outwards.
    if (m_rightWing) {
        // With the target straight below, u is (0, 1) and the turn gives (-0.5, 0.87): the right
        // wing moves about 50 left and 87 up, and the left wing mirrors it.
        m_rightWing->m_sprite->runAction(
            eng::Spawn::create(eng::MoveBy::create(kOpenTime, rotated(u, kOpenWingTurn) * kOpenWingStep),
                               eng::RotateBy::create(kOpenTime, kOpenWingRotation)));
    }
    if (m_leftWing) {
        m_leftWing->m_sprite->runAction(
            eng::Spawn::create(eng::MoveBy::create(kOpenTime, rotated(u, -kOpenWingTurn) * kOpenWingStep),
                               eng::RotateBy::create(kOpenTime, -kOpenWingRotation)));
    }
    eng::AudioEngine::instance().playEffect(kOpenSound);
    m_isOpeningWings = true;
}

void BoidBossCRoleSprite4::openWingMainShipMoveEnd() {
    // Brings the stored position to the retreated body before the first volley.
    settleAtBody();
    openWingShoot();
}

void BoidBossCRoleSprite4::openWingShoot() {
    // The timer is zero only before a barrage has counted any time, so the sound plays at its
    // start and not again if this is called while it runs.
    if (m_openWingTimer == 0.0f) eng::AudioEngine::instance().playEffect(kBarrageSound);
    shotBullet03();
}

void BoidBossCRoleSprite4::shotBullet03() {
    // Repeats without limit; it is shotBullet031 that measures the time and ends it through
    // openWingFinish.
    schedule(&BoidBossCRoleSprite4::shotBullet031, kBarrageInterval, eng::kRepeatForever, kBarrageFirstDelay);
}

void BoidBossCRoleSprite4::shotBullet031(float dt) {
    m_openWingTimer += dt;
    // Chosen again on each tick, so losing the second wing in mid-barrage shortens it: at 2 s the
    // next tick ends it.
    const float limit = wingsDead() ? kBarrageTimeNoWings : kBarrageTime;
    if (m_openWingTimer > limit) {
        openWingFinish();
        // Back to zero so that the next barrage has its full time and its opening sound.
        m_openWingTimer = 0.0f;
        return;
    }
    // Three bullets a tick: one from the body along the aim, and one from each of the first two
    // collide boxes, turned outwards. For an aim straight down (-90 degrees) those two go at about
    // -75 and -105.
    const double a = std::atan2(double(m_openWingAim.y), double(m_openWingAim.x));
    WingedGuns::fireBullets(kBarragePattern, 1, m_sprite->getPosition(), m_openWingAim);
    WingedGuns::fireAlongAngle(kBarragePattern, m_collideBoxes[0].getCenter(), a + kBarrageSpread);
    WingedGuns::fireAlongAngle(kBarragePattern, m_collideBoxes[1].getCenter(), a - kBarrageSpread);
}

void BoidBossCRoleSprite4::shotBullet03_un() { unschedule(&BoidBossCRoleSprite4::shotBullet031); }

void BoidBossCRoleSprite4::openWingFinish() {
    // Stops the wings' barrage together with the boss's, although their own limit is longer. Their
    // state must leave kStateOpenWings, or their update would schedule the barrage again.
    forEachWing([](BoidBossCRoleSprite5* wing) {
        wing->m_wingState = kStateCruise;
        wing->shotBullet02_un();
    });
    shotBullet03_un();
    wingSpr_state = kStateClosing;
    m_isOpeningWings = false;
}

// ---- guns

eng::Vec2 BoidBossCRoleSprite4::getToPlayerVector(int kind, const eng::Vec2& from) const {
    return WingedGuns::toLedPlayer(from, WingedGuns::leadOfKind(kind, kAimKinds));
}

void BoidBossCRoleSprite4::shootMissile01() {
    eng::AudioEngine::instance().playEffect(kMissileSound);
    const eng::Vec2 p = m_sprite->getPosition();
    // Kind 3 leads the player by 12 of his last moves; the curved sweep's missile below uses kind
    // 5, which leads by 32.
    WingedGuns::launchMissile(1, p, getToPlayerVector(3, p));
}

void BoidBossCRoleSprite4::shotmissile02(float dt) {
    if (WingedGuns::shotDue(m_curveMissileTimer, dt, kCurveMissilePeriod)) shotmissile021();
}

void BoidBossCRoleSprite4::shotmissile021() {
    eng::AudioEngine::instance().playEffect(kCurveMissileSound);
    const eng::Vec2 p = m_sprite->getPosition();
    WingedGuns::launchMissile(2, p, getToPlayerVector(5, p));
}

int BoidBossCRoleSprite4::lineShotCount() const {
    const long h3 = 3L * m_HP;
    // With a wing alive the wave's level plays no part. At level 2 and a third of the hit points
    // that gives 1 + 2 = 3 bullets; with both wings dead, 3 + 2 = 5.
    const int base = wingsDead() ? m_waveLevel + 1 : 1;
    return base + (h3 <= m_maxHP ? 2 : h3 <= 2L * m_maxHP ? 1 : 0);
}

int BoidBossCRoleSprite4::wideFanShotCount() const {
    // At level 2: 4 bullets, or 6 once both wings are dead, and one more from two thirds of the
    // hit points down.
    const int base = wingsDead() ? m_waveLevel + 4 : m_waveLevel + 2;
    return base + (3L * m_HP <= 2L * m_maxHP ? 1 : 0);
}

int BoidBossCRoleSprite4::fanShotCount() const {
    // One bullet fewer than the wide fan in each case.
    const int base = wingsDead() ? m_waveLevel + 3 : m_waveLevel + 1;
    return base + (3L * m_HP <= 2L * m_maxHP ? 1 : 0);
}

void BoidBossCRoleSprite4::shotBullet02(float dt) {
    if (WingedGuns::shotDue(m_lineTimer, dt, kLinePeriod)) shotBullet021();
}

void BoidBossCRoleSprite4::shotBullet021() {
    const eng::Vec2 p = m_sprite->getPosition();
    WingedGuns::fireBullets(kLinePattern, lineShotCount(), p, getToPlayerVector(5, p));
}

void BoidBossCRoleSprite4::shotBullet04(float dt) {
    // The wide fan keeps its time in m_fanTimer; the 1.25 s fan of shotBullet01 uses
    // m_spreadTimer. They must stay separate for the two periods to run independently.
    if (WingedGuns::shotDue(m_fanTimer, dt, kWideFanPeriod)) shotBullet041();
}

void BoidBossCRoleSprite4::shotBullet041() {
    const int count = wideFanShotCount();
    // Each fan is aimed from its own box, so the two converge on the led player instead of flying
    // parallel.
    for (int i = 0; i < 2; ++i) {
        const eng::Vec2 from = m_collideBoxes[i].getCenter();
        WingedGuns::fireBullets(kWideFanPattern, count, from, getToPlayerVector(4, from));
    }
}

void BoidBossCRoleSprite4::shotBullet01(float dt) {
    if (WingedGuns::shotDue(m_spreadTimer, dt, kFanPeriod)) shotBullet011();
}

void BoidBossCRoleSprite4::shotBullet011() {
    // Read once, so both boxes fire the same number of bullets.
    const int count = fanShotCount();
    for (int i = 0; i < 2; ++i) {
        const eng::Vec2 from = m_collideBoxes[i].getCenter();
        WingedGuns::fireBullets(kFanPattern, count, from, getToPlayerVector(4, from));
    }
}
