// BoidBossCRoleSprite, weapons: the schedules a first-kind boss starts when its spawn ends, the
// aim with lead, the ring shot, the two one-by-one bullet sequences, the paired missiles and the
// indexed salvo. Bullets go through the boss bullet manager, missiles the enemy missile manager.
#include "BoidBossCRoleSprite.h"
#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"
#include "KXBossBulletManager.h"
#include "KXEnemyMissileManager.h"

namespace {
constexpr int kShotKind = 1;
constexpr int kMoveMode = 1;
constexpr int kRingPattern = 3;
constexpr int kSequencePattern = 6;
constexpr float kRingPeriod = 2.0f;
constexpr float kSequenceTick = 0.01f;
// A sequence rests this long between bursts, and spaces its bullets by the gap.
constexpr float kSequencePause = 3.0f;
constexpr float kSequenceGap = 0.04f;
constexpr float kSalvoStep = 0.1f;
constexpr float kMissileRange = 600.0f;

// Start delays are random multiples of these, so the bosses of one wave do not fire together.
constexpr float kRingDelayScale = 2.0f;
constexpr float kSequenceDelayScale = 1.5f;

bool playerPosition(eng::Vec2& out) {
    const BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    if (!player || !player->m_sprite) return false;
    out = player->m_sprite->getPosition();
    return true;
}

// 'count' boss bullets of the pattern from 'at' along or around 'dir'.
void fireBullets(const BoidBossCRoleSprite& boss, int pattern, int count, const eng::Vec2& at, const eng::Vec2& dir) {
    KXBossBulletManager* bullets = BoidGameManager::m_bossBulletManager;
    if (!bullets) return;
    bullets->createBulletByVector(kShotKind, pattern, count, at.x, at.y, int(boss.m_bulletSpeedDivisor),
                                  int(boss.m_bulletVariant), kMoveMode, dir);
}

// 'count' enemy missiles of the type from 'at' along 'dir'.
void fireMissiles(int type, int count, const eng::Vec2& at, const eng::Vec2& dir) {
    if (KXEnemyMissileManager* missiles = BoidGameManager::enemyMissilemanager)
        missiles->createMissileByVector(kShotKind, type, count, at.x, at.y, dir);
}

// Missile number 'index' of a salvo of 'count'.
void fireSalvoMissile(int type, int count, int index, const eng::Vec2& at, const eng::Vec2& dir) {
    if (KXEnemyMissileManager* missiles = BoidGameManager::enemyMissilemanager)
        missiles->createMissileWithIndex(kShotKind, type, count, index, at.x, at.y, dir);
}
}  // namespace

void BoidBossCRoleSprite::makeBulletShoot() {
    const float ringDelay = kRingDelayScale * m_random2;
    const float sequenceDelay = kSequenceDelayScale * m_random2;
    switch (m_type) {
        case 1:
            schedule(&BoidBossCRoleSprite::makeTurretPartShoot360, kRingPeriod, eng::kRepeatForever, ringDelay);
            break;
        case 2:
            m_seqCount[0] = 2 * m_level + 7;
            m_seqCount[1] = 2 * m_level + 7;
            schedule(&BoidBossCRoleSprite::shoot1By1InSeq, kSequenceTick, eng::kRepeatForever, sequenceDelay);
            schedule(&BoidBossCRoleSprite::shoot1By1InSeq_part2, kSequenceTick, eng::kRepeatForever, sequenceDelay);
            break;
        case 3:
            schedule(&BoidBossCRoleSprite::makeTurretPartShoot360, kRingPeriod, eng::kRepeatForever, ringDelay);
            schedule(&BoidBossCRoleSprite::shoot1By1InSeq, kSequenceTick, eng::kRepeatForever, sequenceDelay);
            schedule(&BoidBossCRoleSprite::shoot1By1InSeq_part2, kSequenceTick, eng::kRepeatForever,
                     sequenceDelay * (m_random2 + 1.0f));
            break;
        default: break;
    }
}

eng::Vec2 BoidBossCRoleSprite::getToPlayerVector() {
    const BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    if (!player || !player->m_sprite) return eng::Vec2();
    // Lead the player by his last move, more at higher levels.
    float lead = 5.0f;
    if (m_level == 1) lead = 9.0f;
    else if (m_level == 2) lead = 18.0f;
    else if (m_level == 3) lead = 36.0f;
    const eng::Vec2 aim = player->m_sprite->getPosition() + player->m_moveStep * lead;
    return normalize(aim - m_sprite->getPosition());
}

void BoidBossCRoleSprite::makeTurretPartShoot360(float /*dt*/) {
    eng::Vec2 player;
    if (!playerPosition(player)) return;
    const int count = m_type == 1 ? 3 * m_level + 8 : 2 * (m_level + 4);
    fireBullets(*this, kRingPattern, count, m_launchPoints[2], getToPlayerVector());
}

void BoidBossCRoleSprite::shoot1By1InSeq(float dt) {
    eng::Vec2 player;
    if (!playerPosition(player)) return;
    shoot1By1InSeq(dt, m_launchPoints[3], getToPlayerVector());
}

void BoidBossCRoleSprite::shoot1By1InSeq_part2(float dt) {
    eng::Vec2 player;
    if (!playerPosition(player)) return;
    shoot1By1InSeq2(dt, m_launchPoints[4], getToPlayerVector());
}

namespace {
// One step of a one-by-one sequence on its own timer, last-shot time, index and count.
// Returns whether a bullet leaves in this step.
bool sequenceStep(float dt, float& timer, float& lastShot, int& index, int count) {
    timer += dt;
    if (!(timer > kSequencePause) || timer - lastShot < kSequenceGap) return false;
    bool fires = false;
    if (index <= count) {
        fires = true;
        index += 1;
    } else {
        index = 1;
        timer = 0.0f;
    }
    lastShot = timer;
    return fires;
}
}  // namespace

void BoidBossCRoleSprite::shoot1By1InSeq(float dt, const eng::Vec2& start, const eng::Vec2& dir) {
    if (sequenceStep(dt, m_seqTimer[0], m_seqLastShot[0], m_seqIndex[0], m_seqCount[0]))
        fireBullets(*this, kSequencePattern, 1, start, dir);
}

void BoidBossCRoleSprite::shoot1By1InSeq2(float dt, const eng::Vec2& start, const eng::Vec2& dir) {
    if (sequenceStep(dt, m_seqTimer[1], m_seqLastShot[1], m_seqIndex[1], m_seqCount[1]))
        fireBullets(*this, kSequencePattern, 1, start, dir);
}

void BoidBossCRoleSprite::shootMissile(float /*dt*/) {
    eng::Vec2 player;
    if (!playerPosition(player)) return;
    const eng::Vec2 body = m_sprite->getPosition();
    if (!(body.distance(player) < kMissileRange)) return;
    const eng::Vec2 dir = normalize(player - body);
    fireMissiles(m_missileType, m_missileCount, m_launchPoints[0], dir);
    fireMissiles(m_missileType, m_missileCount, m_launchPoints[1], dir);
    if (m_type == 2) {
        fireMissiles(m_missileType, m_missileCount, m_launchPoints[2], dir);
        fireMissiles(m_missileType, m_missileCount, m_launchPoints[3], dir);
    }
}

void BoidBossCRoleSprite::shootDelayMissile(float /*dt*/) {
    // The index is 0 between salvos, so a salvo's missiles leave 0.1 s apart.
    schedule(&BoidBossCRoleSprite::shootMissileWithIndex, float(m_salvoIndex + 1) * kSalvoStep);
}

void BoidBossCRoleSprite::shootMissileWithIndex(float /*dt*/) {
    eng::Vec2 player;
    const eng::Vec2 body = m_sprite->getPosition();
    const eng::Vec2 dir = playerPosition(player) ? normalize(player - body) : eng::Vec2();
    fireSalvoMissile(m_salvoMissileType, m_salvoMissileCount, m_salvoIndex, body, dir);
    m_salvoIndex += 1;
    if (m_salvoIndex >= m_salvoMissileCount) {
        m_salvoIndex = 0;
        unschedule(&BoidBossCRoleSprite::shootMissileWithIndex);
    }
}
