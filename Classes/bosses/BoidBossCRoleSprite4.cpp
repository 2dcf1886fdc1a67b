// BoidBossCRoleSprite4: creation of the winged boss with its two wings, the entry flight, the
// frame step that runs the manoeuvre wingSpr_state names, the decision table, contact, death and
// leaving. Its manoeuvres and guns are in BoidBossCRoleSprite4Manoeuvres.cpp.
#include "BoidBossCRoleSprite4.h"

#include <cmath>

#include "BattleTally.h"
#include "BoidBossCRoleSprite5.h"
#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"
#include "BossArena.h"
#include "WingedContact.h"

// One variable for the whole program, not one per boss: the decisions, update and the leaving code
// all steer by it, and initBehaviorParam puts it back to cruise for each new boss.
int wingSpr_state = BoidBossCRoleSprite4::kStateCruise;
// Compared with kQuitDeaths in detectPlayerDeadNum and set back to 0 by initBehaviorParam, so
// deaths before this boss was made do not count towards its leaving.
int BoidBossCRoleSprite4::player_dead_num = 0;

namespace {

constexpr const char* kBodyFrame = "boss_e06_m1_2_01.png";
constexpr float kScale = 0.55f;
// Full HP is 60 per level on top of 480: level 1 gives 540, level 3 gives 660.
constexpr int kHPPerLevel = 60;
constexpr int kHPBase = 480;
constexpr int kScore = 60;
// Heading is rotation minus this offset, so a sprite rotation of -180 means heading 0 and a
// rotation of 0 means heading 180.
constexpr float kRotationOffset = -180.0f;
constexpr float kMaxSpeed = 5.0f;
constexpr float kMaxForce = 2.5f;
constexpr float kHPBarScale = 0.75f;

// Collide boxes: 26 x 26 squares placed along the body's axes.
constexpr float kBoxSide = 26.0f;
// The box distances are used as they stand, without kScale, unlike the wing distances below. The
// two rear centres lie 26.1 apart, just over one box side.
constexpr float kBoxBack = 17.4f;
constexpr float kBoxSide01 = 13.05f;
constexpr float kBoxFront = 13.7721f;

// Wings ride at A = body + 15.83 s F, k = 35.5 s to either side.
constexpr float kWingForward = 15.83f;
// At scale 0.55 the wings sit about 8.71 ahead of the body and 19.53 to either side.
constexpr float kWingSide = 35.5f;
constexpr int kZLeftWing = 1;
constexpr int kZRightWing = 2;

// Entry flight and leaving.
constexpr const char* kFlySound = "Music/fasmove_02.mp3";

// Cruise cycle: the decision at 3 s, the wings' attack from 6 s.
constexpr float kDecisionTime = 3.0f;
// Must stay above kDecisionTime, because the decision is taken only in the part of the cycle
// before this time.
constexpr float kCruiseTime = 6.0f;
constexpr float kMissilePeriod = 0.95f;
constexpr float kRecallRadius = 20.0f;
constexpr float kRecallWeight = 5.5f;
constexpr const char* kCloseSound = "Music/closw150501.mp3";

constexpr const char* kDeathSound = "Music/explosion06.mp3";
constexpr float kDyingTime = 1.0f;
constexpr int kBonusDrops = 2;
constexpr int kWingDeathDamage = 1000;

// Leaving: a short run then a long one, through the player's direction.
constexpr float kQuitDistance1 = 200.0f;
// The two runs differ in speed as well as length: 200 in 0.8 s is 250 per second, 1280 in 2.56 s
// is 500 per second.
constexpr float kQuitTime1 = 0.8f;
constexpr float kQuitDistance2 = 1280.0f;
constexpr float kQuitTime2 = 2.56f;
constexpr int kQuitDeaths = 2;

constexpr double kRadPerDeg = 3.14159265358979323846 / 180.0;

using WingedContact::squareAt;

}  // namespace

BoidBossCRoleSprite4* BoidBossCRoleSprite4::create(int kind, int level) {
    auto* boss = new BoidBossCRoleSprite4();
    if (boss->initWithKindLevel(kind, level)) {
        boss->autorelease();
        return boss;
    }
    boss->release();
    return nullptr;
}

// The order matters: setAttr reads m_waveLevel and makes the body sprite, and placing the wings
// and the boxes reads that sprite together with m_rotationOffset and m_scale.
bool BoidBossCRoleSprite4::initWithKindLevel(int kind, int level) {
    if (!CRoleSprite::init()) return false;
    m_waveLevel = level;
    m_level = level;
    m_rotationOffset = kRotationOffset;
    m_headingAngle = 0.0f;
    m_type = kind;
    m_isDead = false;
    m_scale = kScale;
    m_directionArrow = nullptr;
    m_bulletSpeedDivisor = 1.0f;
    m_bulletVariant = 1.0f;
    setAttr();
    // setAttr returns nothing, so a null m_sprite is the only sign of failure here; everything
    // below dereferences it.
    if (!m_sprite) return false;
    initBehaviorParam();
    m_sprite->setScale(m_scale);
    m_velocity = eng::Vec2();
    m_acceleration = eng::Vec2();
    m_maxSpeed = kMaxSpeed;
    m_maxSpeedSq = kMaxSpeed * kMaxSpeed;
    setMaxForce_bbcs(kMaxForce);
    // Holds update in its short entry branch until spawnMoveEnd clears it.
    m_isSpawning = true;
    initHPBar();
    if (m_hpBarFrame) {
        m_hpBarFrame->setScale(kHPBarScale);
        m_hpBarFrame->setVisible(true);
    }
    // The wings are scheduled first, so each frame they update before the boss.
    initialWingSprite();
    updateCollideBoxRectList();
    scheduleUpdate();
    schedule(&BoidBossCRoleSprite::updateHPBar);
    return true;
}

void BoidBossCRoleSprite4::setAttr() {
    if (!createBodySprite(kBodyFrame)) return;
    m_maxHP = kHPPerLevel * m_waveLevel + kHPBase;
    m_HP = m_maxHP;
    m_score = kScore;
    // Right of the arena until the entry flight places it.
    const BossEdges e = bossArenaEdges();
    const float w = eng::Director::instance().getWinSize().width;
    // One full window width beyond the right edge, at mid height: with edges 0 and 320 for bottom
    // and top, y is 160.
    m_spawnPos = eng::Vec2(e.right + w, (e.bottom + e.top) * 0.5f);
    m_sprite->setPosition(m_spawnPos);
}

// Besides this boss's own timers and flags it resets the two shared values, so making a second
// boss while one is alive would also send the first back to cruise.
void BoidBossCRoleSprite4::initBehaviorParam() {
    player_dead_num = 0;
    wingSpr_state = kStateCruise;
    m_isQuitting = false;
    m_stateDecided = false;
    m_circleTimer = 0.0f;
    m_isOpeningWings = false;
    m_isSprinting = false;
    m_isCurving = false;
    m_isShadowing = false;
    m_contactCount = 0;
    m_phaseTimer = 0.0f;
    m_fanTimer = 0.0f;
    m_lineTimer = 0.0f;
    m_openWingTimer = 0.0f;
    m_openWingAim = eng::Vec2();
    m_spreadTimer = 0.0f;
    m_curveMissileTimer = 0.0f;
    m_missileTimer = 0.0f;
}

// Each wing is added as two children, the wing object and its sprite; only the sprite carries the
// z order and tag. A wing that could not be created stays null and the boss goes on without it.
void BoidBossCRoleSprite4::initialWingSprite() {
    m_leftWing = BoidBossCRoleSprite5::create(BoidBossCRoleSprite5::kLeftWing, 1);
    m_rightWing = BoidBossCRoleSprite5::create(BoidBossCRoleSprite5::kRightWing, 1);
    if (m_leftWing) {
        addChild(m_leftWing);
        addChild(m_leftWing->m_sprite, kZLeftWing, kTagLeftWing);
    }
    if (m_rightWing) {
        addChild(m_rightWing);
        addChild(m_rightWing->m_sprite, kZRightWing, kTagRightWing);
    }
    updateWingSprite_angle();
    updateWingSprite_pos();
}

float BoidBossCRoleSprite4::headingFromBody() const { return m_sprite->getRotation() - m_rotationOffset; }

void BoidBossCRoleSprite4::updateWingSprite_pos() {
    // A = body + 15.83 s F; the left wing at A - k R, the right at A + k R.
    const float k = kWingSide * kScale;
    if (m_leftWing) m_leftWing->m_sprite->setPosition(bodyPoint(kWingForward * kScale, -k));
    if (m_rightWing) m_rightWing->m_sprite->setPosition(bodyPoint(kWingForward * kScale, k));
}

void BoidBossCRoleSprite4::updateWingSprite_angle() {
    const float heading = headingFromBody();
    forEachWing([&](BoidBossCRoleSprite5* wing) { wing->updateHeadingAngleWithHost(heading); });
}

void BoidBossCRoleSprite4::setWingsState(int state) {
    forEachWing([&](BoidBossCRoleSprite5* wing) { wing->m_wingState = state; });
}

// A wing that was never created counts as dead, so the boss cannot wait on it.
bool BoidBossCRoleSprite4::wingsDead() const {
    return (!m_leftWing || m_leftWing->m_isDead) && (!m_rightWing || m_rightWing->m_isDead);
}

// Ends the waiting in both recalls: a missing or dead wing counts as returned, otherwise a cycle
// with one lost wing would never finish.
bool BoidBossCRoleSprite4::wingDoneOrBack(const BoidBossCRoleSprite5* wing) const {
    return !wing || wing->m_isDead || wing->m_isBack;
}

// On false, out is left untouched, so callers must test the result before they use the position.
bool BoidBossCRoleSprite4::playerPosition(eng::Vec2& out) const {
    const BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    if (!player || !player->m_sprite) return false;
    out = player->m_sprite->getPosition();
    return true;
}

eng::Vec2 BoidBossCRoleSprite4::playerMoveStep() const {
    const BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    return player ? player->m_moveStep : eng::Vec2();
}

// Takes the sprite's present place as m_spawnPos and clears velocity and acceleration, so no
// earlier motion carries on from there.
void BoidBossCRoleSprite4::settleAtBody() {
    m_spawnPos = m_sprite->getPosition();
    m_velocity = eng::Vec2();
    m_acceleration = eng::Vec2();
}

void BoidBossCRoleSprite4::spawnAnimate(float sx, float sy, float dx, float dy, float px, float py) {
    // The laser-wall boss's entry, with the fly-in sound.
    m_sprite->runAction(eng::Sequence::create(shakingEntryFlight(sx, sy, dx, dy, px, py),
                                              eng::CallFunc::create(this, &BoidBossCRoleSprite4::spawnMoveEnd)));
    eng::AudioEngine::instance().playEffect(kFlySound);
}

void BoidBossCRoleSprite4::spawnMoveEnd() {
    m_spawnPos = m_sprite->getPosition();
    m_isSpawning = false;
}

// Entry and leaving come first and return early, so neither advances m_phaseTimer nor starts a
// manoeuvre. Contact still counts during entry but is not tested while leaving.
void BoidBossCRoleSprite4::update(float dt) {
    if (m_isSpawning) {
        updateWingSprite_angle();
        updateWingSprite_pos();
        updateCollideBoxRectList();
        detectCollideWithPlayer();
        return;
    }
    if (wingSpr_state == kStateLeaving) {
        setWingsState(kStateLeaving);
        updateWingSprite_angle();
        updateWingSprite_pos();
        return;
    }
    detectPlayerDeadNum();
    // Leaving starts here; the next frames only carry the wings along.
    if (wingSpr_state == kStateLeaving) return;
    m_phaseTimer += dt;

    if (wingSpr_state == kStateOpenWings) {
        eng::Vec2 player;
        const bool hasPlayer = playerPosition(player);
        forEachWing([&](BoidBossCRoleSprite5* wing) {
            // Leaves the lambda for this wing only. m_hasTarget makes the aim a single snapshot,
            // so a wing already sent does not follow the player's later moves.
            if (wing->m_hasTarget) return;
            if (hasPlayer) wing->m_openWingAim = player - m_sprite->getPosition();
            wing->m_wingState = kStateOpenWings;
            wing->m_hasTarget = true;
        });
        // Without a player this start is put off to a later frame, though the wings have already
        // been given their state.
        if (!m_isOpeningWings && hasPlayer) openWingToTarget(player);
        updateHeadingAngle(true);
        handleBorder();
        updateCollideBoxRectList();
        detectCollideWithPlayer();
        // Returns before the shared wing placement at the end, which would pull the opened wings
        // back to the body's sides.
        return;
    }

    if (wingSpr_state == kStateClosing) {
        const eng::Vec2 body = m_sprite->getPosition();
        forEachWing([&](BoidBossCRoleSprite5* wing) { wing->moveStraightToTarget(body, kRecallRadius, kRecallWeight); });
        if (wingDoneOrBack(m_leftWing) && wingDoneOrBack(m_rightWing)) {
            // With the timer at 0 and the state back at cruise, the switch below runs the first
            // cruise frame at once. makeNextState leaves m_stateDecided true, so the decision at 3
            // s is skipped in this cycle.
            m_phaseTimer = 0.0f;
            m_stateDecided = false;
            wingSpr_state = kStateCruise;
            // Only the decision's flag survives: the cycle after a barrage always cruises.
            makeNextState();
            eng::AudioEngine::instance().playEffect(kCloseSound);
            wingSpr_state = kStateCruise;
        }
    }

    // Only sprint and curve break out to the shared steps after the switch; shadow and the default
    // case do their own wing and box updates and return.
    switch (wingSpr_state) {
        case kStateSprint:
            setWingsState(kStateSprint);
            // The manoeuvre moves the sprite itself, so m_spawnPos is copied from it each frame;
            // the same is done for curve and shadow.
            m_spawnPos = m_sprite->getPosition();
            if (!m_isSprinting) seekAndSprint();
            break;
        case kStateCurve:
            setWingsState(kStateCurve);
            m_spawnPos = m_sprite->getPosition();
            if (!m_isCurving) remoteCurveMove();
            shotmissile02(dt);
            updateHeadingAngle(true);
            handleBorder();
            break;
        case kStateShadow:
            setWingsState(kStateShadow);
            m_spawnPos = m_sprite->getPosition();
            if (!m_isShadowing) shadowMove();
            handleBorder();
            updateWingSprite_angle();
            updateWingSprite_pos();
            updateCollideBoxRectList();
            // Hidden in its shadow: no contact.
            return;
        // Takes every state without a case of its own: cruise, recall and a closing that still
        // waits for a wing.
        default: {
            m_circleTimer += dt;
            seekAndCircle();
            m_missileTimer += dt;
            if (m_missileTimer > kMissilePeriod) {
                shootMissile01();
                m_missileTimer = 0.0f;
            }
            updateHeadingAngle(true);
            handleBorder();
            updatePosWithVelAcc();
            // Before 6 s the wings ride on the body and are placed each frame; after it this case
            // no longer places them, so they can fly on their own.
            if (m_phaseTimer < kCruiseTime) {
                shotBullet04(dt);
                shotBullet02(dt);
                updateWingSprite_angle();
                updateWingSprite_pos();
                // m_stateDecided keeps this to one draw per cycle, since the time test stays true
                // on every frame from 3 s to 6 s. A changed state takes effect in the next frame's
                // switch.
                if (m_phaseTimer >= kDecisionTime && !m_stateDecided) {
                    makeNextState();
                    eng::logDebug("Boss 4 w_state: %d", wingSpr_state);
                }
                updateCollideBoxRectList();
                detectCollideWithPlayer();
                return;
            }
            setFlyAttitude(true);
            setWingsState(kStateDetached);
            // With both wings dead the recall below completes in this same frame, because
            // wingDoneOrBack is true for each.
            if (wingsDead()) wingSpr_state = kStateRecall;
            if (wingSpr_state == kStateRecall) {
                const eng::Vec2 body = m_sprite->getPosition();
                forEachWing(
                    [&](BoidBossCRoleSprite5* wing) { wing->moveStraightToTarget(body, kRecallRadius, kRecallWeight); });
                if (wingDoneOrBack(m_leftWing) && wingDoneOrBack(m_rightWing)) {
                    m_phaseTimer = 0.0f;
                    setFlyAttitude(false);
                    wingSpr_state = kStateCruise;
                    // Allows the decision again in the next cruise.
                    m_stateDecided = false;
                    eng::AudioEngine::instance().playEffect(kCloseSound);
                    static constexpr int kDrawn[4] = {kStateOpenWings, kStateSprint, kStateCurve, kStateShadow};
                    // An even draw among four manoeuvres, whatever the HP: r = 2 gives curve. It
                    // replaces the cruise state set just above, so a finished recall leads
                    // straight into a manoeuvre.
                    const int r = int(lrand48() % 4);
                    eng::logDebug("rand : %d", r);
                    wingSpr_state = kDrawn[r];
                    return;
                }
            } else {
                shotBullet01(dt);
                shotBullet02(dt);
            }
            updateCollideBoxRectList();
            detectCollideWithPlayer();
            return;
        }
    }

    // Wings first follow the body's new heading and place; the boxes must be rebuilt before the
    // contact test or it would use last frame's position.
    updateWingSprite_angle();
    updateWingSprite_pos();
    updateCollideBoxRectList();
    detectCollideWithPlayer();
}

// m_isQuitting makes the leaving start once, though the death count stays at or above two.
void BoidBossCRoleSprite4::detectPlayerDeadNum() {
    if (player_dead_num >= kQuitDeaths && !m_isQuitting) quitBattle();
}

// At level 1 (540 HP) the bands are up to 180, up to 360, and above, where the state never
// changes. In the low band cruise or sprint turns to open wings, shadow or no change, one chance
// in three each, and shadow always turns to open wings. In the middle band cruise or shadow has an
// even chance of curve.
void BoidBossCRoleSprite4::makeNextState() {
    m_stateDecided = true;
    // Compared in whole numbers: h <= M / 3 is 3h <= M.
    const long h3 = 3L * m_HP;
    const long m = m_maxHP;
    const int s = wingSpr_state;
    if (h3 <= m) {
        if (s == kStateCruise || s == kStateSprint) {
            const long r = lrand48() % 3;
            if (r == 0) wingSpr_state = kStateOpenWings;
            else if (r == 1) wingSpr_state = kStateShadow;
        } else if (s == kStateShadow) {
            wingSpr_state = kStateOpenWings;
        }
    } else if (h3 <= 2 * m) {
        if ((s == kStateCruise || s == kStateShadow) && lrand48() % 2 == 0) wingSpr_state = kStateCurve;
    }
}

void BoidBossCRoleSprite4::setFlyAttitude(bool on) {
    static constexpr const char* kRightFrame = "boss_e06_m1_2_r01.png";
    static constexpr const char* kLeftFrame = "boss_e06_m1_2_l01.png";
    if (!on) {
        m_sprite->setSpriteFrame(kBodyFrame);
        return;
    }
    eng::Vec2 player;
    if (!playerPosition(player)) return;
    const eng::Vec2 v = m_velocity.getNormalized();
    const eng::Vec2 p = (player - m_sprite->getPosition()).getNormalized();
    // Cross product of flight direction and direction to the player. Flying along (0, 1) with the
    // player along (1, 0) gives 1, the right frame; the player straight ahead or behind gives 0,
    // the plain body frame.
    const float side = v.y * p.x - v.x * p.y;
    m_sprite->setSpriteFrame(side > 0.0f ? kRightFrame : side < 0.0f ? kLeftFrame : kBodyFrame);
}

// Heading 0 gives f = (0, 1) and right = (1, 0). For a body at (100, 100) the rear boxes are
// centred at (86.95, 82.6) and (113.05, 82.6), the front one at about (100, 113.77).
void BoidBossCRoleSprite4::updateCollideBoxRectList() {
    const double r = double(m_sprite->getRotation() - m_rotationOffset) * kRadPerDeg;
    const eng::Vec2 f(float(std::sin(r)), float(std::cos(r)));
    const eng::Vec2 right(float(std::cos(r)), float(-std::sin(r)));
    const eng::Vec2 p = m_sprite->getPosition();
    const eng::Vec2 back = p - f * kBoxBack;
    m_collideBoxes[0] = squareAt(back - right * kBoxSide01, kBoxSide);
    m_collideBoxes[1] = squareAt(back + right * kBoxSide01, kBoxSide);
    m_collideBoxes[2] = squareAt(p, kBoxSide);
    m_collideBoxes[3] = squareAt(p + f * kBoxFront, kBoxSide);
}

void BoidBossCRoleSprite4::detectCollideWithPlayer() {
    // Damage only on every fifth overlapping box-frame.
    if (BoidPlayerSprite* player = WingedContact::contactDue(*this, m_collideBoxes, kBoxCount, m_contactCount)) {
        hurt(1);
        player->hurt(1);
    }
}

// Hits on a hidden body are ignored. An HP of exactly 0 already counts as death, and the kill,
// score and drops are given at once, not after the burst.
void BoidBossCRoleSprite4::hurt(int damage) {
    if (!m_sprite->isVisible()) return;
    m_HP -= damage;
    if (m_HP > 0) return;
    stopBody();
    m_lives -= 1;
    // A visible wing dies with the boss; one hidden in its shadow survives until removal.
    forEachWing([](BoidBossCRoleSprite5* wing) {
        if (!wing->m_isDead) wing->hurtByParents(kWingDeathDamage);
    });
    eng::AudioEngine::instance().playEffect(kDeathSound);
    explosion();
    BattleTally::countKill(BattleTally::kBoss);
    if (BoidPlayerSprite* player = BoidGameManager::m_pPlayer) player->addScore(m_score);
    for (int i = 0; i < kBonusDrops; ++i) createBonusItem();
}

void BoidBossCRoleSprite4::explosion() {
    // The later bosses' burst; this boss's own setDelayDestroy follows 1 s later.
    addExplosionBurst(kLaterBurstDuration, kLaterBurstSpeed);
    // m_isDead stays false for this second, so code that tests it still sees the boss as present
    // while the burst plays.
    scheduleOnce(&BoidBossCRoleSprite4::setDelayDestroy, kDyingTime);
}

void BoidBossCRoleSprite4::setDelayDestroy(float /*dt*/) {
    stopBody();
    m_isDead = true;
}

// The direction is fixed here once, so the boss flies through the place where the player was and
// does not turn after him. The two runs cover 1480 in 3.36 s.
void BoidBossCRoleSprite4::quitBattle() {
    wingSpr_state = kStateLeaving;
    setWingsState(kStateLeaving);
    // Must be set along with the state, as detectPlayerDeadNum tests only this flag before it
    // starts a leaving.
    m_isQuitting = true;
    eng::Vec2 player;
    if (!playerPosition(player)) player = m_sprite->getPosition();
    const eng::Vec2 u = (player - m_sprite->getPosition()).getNormalized();
    m_sprite->runAction(eng::Sequence::create(eng::MoveBy::create(kQuitTime1, u * kQuitDistance1),
                                              eng::MoveBy::create(kQuitTime2, u * kQuitDistance2),
                                              eng::CallFunc::create(this, &BoidBossCRoleSprite4::quitBattleEnd)));
    m_spawnPos = m_sprite->getPosition();
    eng::AudioEngine::instance().playEffect(kFlySound);
}

void BoidBossCRoleSprite4::quitBattleEnd() {
    wingSpr_state = kStateLeaving;
    setWingsState(kStateLeaving);
    // Living wings are ended through their own method; dead ones are skipped so they are not ended
    // twice.
    forEachWing([](BoidBossCRoleSprite5* wing) {
        if (!wing->m_isDead) wing->quitBattleEnd();
    });
    // It leaves without explosion, score or drops.
    stopBody();
    // Set directly and not through hurt, which would count a kill and hand out the rewards.
    m_isDead = true;
}
