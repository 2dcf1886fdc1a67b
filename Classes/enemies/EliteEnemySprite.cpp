// EliteEnemySprite: one elite. Creation picks the type's attributes (wave table or newborn table)
// and a start point; each frame the elite touches, turns, moves by its type's behaviour and keeps
// apart from the others; its weapon runs on schedules; a kill explodes, drops and scores.
#include "EliteEnemySprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"
#include "BoidPlayerSprite.h"
#include "BoidWithSprite.h"
#include "DirectionArrowSprite.h"
#include "EliteEnemyManager.h"
#include "KXBonusItemManager.h"
#include "KXEnemyBulletManager.h"
#include "KXEnemyMissileManager.h"
#include "KXGameMap.h"
#include "ParticleEffectManager.h"
#include "UnitGeometry.h"

namespace {

// Wave elites scale with the level: type 3 at level 2 gets 5 * 2 + 11 = 21 hit points. Newborns
// take newbornHP and kNewbornScore instead, so hpPerLevel, hpBase and score do not reach them.
struct EliteType {
    const char* frame;
    int hpPerLevel;  // wave hit points: hpPerLevel * level + hpBase
    int hpBase;
    int score;
    int newbornHP;
};

// Indexed by type - 1.
constexpr EliteType kTypes[5] = {
    {"plane_eo062.png", 3, 5, 2, 5},  {"plane_eo031.png", 3, 5, 2, 5},  {"plane_eo071.png", 5, 11, 3, 5},
    {"plane_eo084.png", 4, 5, 3, 10}, {"plane_eo091.png", 4, 6, 2, 10},
};

constexpr float kScale = 0.5f;
constexpr float kMaxSpeed = 2.0f;
constexpr float kSpeedLimitSq = 4.0f;
constexpr float kCircleMaxSpeed = 3.5f;  // type 2
constexpr float kAvoidMaxSpeed = 3.0f;   // type 5, wave elites only
constexpr int kNewbornScore = 1;
constexpr float kSpawnInset = 200.0f;
constexpr float kSpawnTime = 2.0f;
constexpr float kSpawnFrameDelay = 0.1f;
// Eight frames of 0.1 s make a 0.8 s loop, which runs two and a half times within the 2 s of
// kSpawnTime.
constexpr int kSpawnFrames = 8;
constexpr float kDyingTime = 1.0f;
constexpr float kHeadingMinSpeedSq = 1.0f;

// Movement.
constexpr float kSeekRange = 200.0f;
constexpr float kSeekBrakeWeight = 3.5f;
// A speed of about 0.32 per frame; moveSeek stops a braking elite outright below it.
constexpr float kSeekStopSq = 0.1f;
constexpr float kCircleOuter = 250.0f;
constexpr float kCircleInner = 150.0f;
constexpr float kCircleFleeWeight = 2.0f;
constexpr float kCircleSideWeight = 2.0f;
constexpr float kCircleInwardWeight = 0.25f;
constexpr float kAvoidRange = 230.0f;
constexpr float kAvoidSeekSpeed = 2.0f;
constexpr float kAvoidFleeWeight = 7.5f;
constexpr float kAvoidLimit = 6.5f;
constexpr float kSeparationRadius = 20.0f;
constexpr float kEliteSeparationWeight = 1.6f;
constexpr float kNewbornSeparationWeight = 2.6f;

// Weapon.
constexpr float kFireRange = 600.0f;
constexpr float kMissileRange = 500.0f;
constexpr float kType1SeqInterval = 0.05f;
constexpr float kSlowSeqInterval = 1.0f;  // type 2's sequence and type 5's volley
constexpr float kEmitInterval = 0.025f;
constexpr float kEmitDelayFactor = 1.25f;
constexpr float kEmitPause = 2.0f;
constexpr float kEmitGap = 0.05f;
// Timer marks of shootInSeq: one volley between 1.0 and 1.1, the next past 1.2. kSeqStep is as
// wide as the first window, so adding it carries the timer out of that window.
constexpr float kSeqFirst = 1.0f;
constexpr double kSeqSecondBefore = 1.1;
constexpr float kSeqStep = 0.1f;
constexpr float kSeqRestart = 1.2f;
constexpr int kBulletOwner = 1;
constexpr int kMissileOwner = 1;

// Direction arrow.
constexpr float kArrowMinDistance = 350.0f;
constexpr float kArrowRadius = 150.0f;
constexpr double kArrowScaleLess = 0.1;

const char* const kSpawnFrame = "spawnanim02_o01.png";
// Frame numbers start at 1 and take two digits, so kSpawnFrame is the first frame of the same
// animation and the two names must stay in step.
const char* const kSpawnFrameFormat = "spawnanim02_o%02d.png";
const char* const kArrowFrame = "arraw_o621.png";
const char* const kExplosionSound = "Music/explos_1411170933_2.mp3";
const char* const kBurstFile = "particleEffect_Old/star03_explore.plist";
const char* const kBurstTexture = "particleEffect_Old/poly4_edge_white_o1.png";

// r mod n: a fresh non-negative draw reduced to [0, n).
int randMod(int n) { return static_cast<int>(lrand48() % n); }

eng::Vec2 unit(const eng::Vec2& v) { return BoidWithSprite::normalize(v); }

// The field order matters, since arenaEdges fills it by position. Top is the larger y:
// pickSpawnPosition subtracts the inset from it and adds the inset to bottom.
struct ArenaEdges {
    float left, right, bottom, top;
};

// The walkable rectangle of the running game, or the class-wide copies without a map object.
ArenaEdges arenaEdges() {
    if (const KXGameMap* map = BoidGameManager::mGameMap) {
        return {float(map->getWalkableLeft()), float(map->getWalkableRight()), float(map->getWalkableBottom()),
                float(map->getWalkableTop())};
    }
    return {float(KXGameMap::map_min_x), float(KXGameMap::map_max_x), float(KXGameMap::map_min_y),
            float(KXGameMap::map_max_y)};
}

// Checks that the player object and its sprite exist, not m_isDead, so elites keep aiming at a
// dead player whose sprite is still there.
const BoidPlayerSprite* livePlayer() {
    const BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    return player && player->m_sprite ? player : nullptr;
}

// The format must hold exactly one integer conversion. It is filled with 1 to count, and a name
// longer than 47 characters would be cut.
eng::Animation* framesAnimation(const char* format, int count, float delay) {
    eng::Animation* animation = eng::Animation::create();
    char name[48];
    for (int i = 1; i <= count; ++i) {
        std::snprintf(name, sizeof name, format, i);
        animation->addSpriteFrameWithName(name);
    }
    animation->setDelayPerUnit(delay);
    return animation;
}

void dropItem(int type, const eng::Vec2& at) {
    if (KXBonusItemManager* items = BoidGameManager::m_bonusItemManager) items->createItem(type, 1, at.x, at.y);
}

int currentWave() {
    const BoidGamePlaySceneInfo* info = BoidGameManager::playSceneInfo;
    return info ? info->currentWaveIndex : 0;
}

// Separation of the steering body: the average of unit vectors away from each neighbour
// (0.1 < d^2 < radius^2) divided by the distance, times the weight.
template <class Each>
eng::Vec2 separation(const eng::Vec2& at, float radius, float weight, Each each) {
    // One neighbour 10 away with weight 1.6 gives 1/10 * 1.6 = 0.16 directly away from it. The
    // lower bound of 0.1 leaves out coincident neighbours, whose direction is meaningless and
    // whose 1/dist would explode.
    eng::Vec2 sum;
    int n = 0;
    each([&](const eng::Vec2& other) {
        const eng::Vec2 d = at - other;
        const float d2 = d.x * d.x + d.y * d.y;
        if (!(d2 > 0.1f && d2 < radius * radius)) return;
        const float dist = std::sqrt(d2);
        sum += unit(d) * (1.0f / dist);
        ++n;
    });
    // With no neighbour in the ring n stays 0 and the result is the zero vector, so the division
    // is skipped.
    if (n > 0) sum = sum * (1.0f / float(n));
    return sum * weight;
}

}  // namespace

// Returns an autoreleased elite that the caller has to add or retain. A failed init is released at
// once, and the destructor copes with the sprites that were not made yet.
EliteEnemySprite* EliteEnemySprite::create(int type, int level) {
    auto* elite = new EliteEnemySprite();
    if (elite->initWithType(type, level)) {
        elite->autorelease();
        return elite;
    }
    elite->release();
    return nullptr;
}

EliteEnemySprite* EliteEnemySprite::createByBorn(int type, const eng::Vec2& point) {
    auto* elite = new EliteEnemySprite();
    if (elite->initByBorn(type, point)) {
        elite->autorelease();
        return elite;
    }
    elite->release();
    return nullptr;
}

EliteEnemySprite::~EliteEnemySprite() {
    // The ship sprite lives in the manager's batch, the others under this layer; each is kept
    // here until the elite goes, so a pointer never outlives its node.
    if (m_sprite) m_sprite->release();
    // This also balances the retain of a newborn's spawn sprite, which is never added to a parent.
    if (m_spawnSprite) m_spawnSprite->release();
    if (m_directionArrow) m_directionArrow->release();
}

// Must run before the type's own values are set, because it puts the speed limits back to the
// defaults and clears the frame name that makeSprite fills. Hit points, score and kill kind are
// left to the init methods.
void EliteEnemySprite::resetState(int type, int level) {
    m_type = type;
    m_isDead = false;
    m_level = level < 1 ? 1 : level;
    m_seqTimer = 0.0f;
    m_seqLastShot = 0.0f;
    m_seqIndex = 1;
    // A random delay per elite keeps ships that appear together from firing in step; makeShoot
    // scales it for the burst and missile schedules.
    m_fireDelay = boidRandom();
    m_rotationOffset = 0.0f;
    m_headingAngle = 0.0f;
    m_frameName[0] = '\0';
    m_acceleration = eng::Vec2();
    m_maxSpeed = kMaxSpeed;
    m_speedLimitSq = kSpeedLimitSq;
    m_bulletSpeed = 1.0f;
}

// Everything after this in the init methods uses m_sprite unchecked, so a false result has to end
// the init.
bool EliteEnemySprite::makeSprite(const char* frame) {
    m_sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!m_sprite) return false;
    m_sprite->retain();
    setFrameName(frame);
    return true;
}

// getContentSize is the unscaled frame, so the scale is applied here by hand and the result
// truncated: a frame 97 wide gives 48.
void EliteEnemySprite::applyScale() {
    m_scale = kScale;
    const eng::Size frame = m_sprite->getContentSize();
    m_collideWidth = static_cast<int>(frame.width * m_scale);
    m_collideHeight = static_cast<int>(frame.height * m_scale);
    m_sprite->setScale(m_scale);
}

// The sprite has to exist before pickSpawnPosition and applyScale, and the start point before the
// spawn sprite copies it. A missing spawn frame is tolerated: the elite then waits unseen until it
// appears.
bool EliteEnemySprite::initWithType(int type, int level) {
    if (type < 1 || type > 5 || !CRoleSprite::init()) return false;
    resetState(type, level);
    const EliteType& t = kTypes[type - 1];
    if (!makeSprite(t.frame)) return false;
    const int L = m_level;
    m_maxHP = t.hpPerLevel * L + t.hpBase;
    m_score = t.score;
    m_bulletType = type == 2 ? 2 : 1;
    // At level 2 type 3 gets 3 + 1 = 4, type 4 gets 3 + 1 = 4 and the rest 1 + 1 = 2. makeShoot
    // replaces this for all types but 2, which builds on it.
    m_bulletLevel = (type == 3 ? 3 : (type == 4 ? L + 1 : 1)) + (L - 1);
    if (type == 2) m_maxSpeed = kCircleMaxSpeed;
    else if (type == 5) m_maxSpeed = kAvoidMaxSpeed;
    m_missileType = 1;
    m_missileInterval = 4;
    m_missileCount = 1;
    pickSpawnPosition();
    m_HP = m_maxHP;
    applyScale();

    m_spawnSprite = eng::Sprite::createWithSpriteFrameName(kSpawnFrame);
    if (m_spawnSprite) {
        // The extra reference keeps the pointer valid after spawnAnimationEnd takes the sprite off
        // the layer.
        m_spawnSprite->retain();
        m_spawnSprite->setScale(m_scale);
        m_spawnSprite->setPosition(m_sprite->getPosition());
        addChild(m_spawnSprite);
    }
    setSpawning(true);
    scheduleUpdate();
    return true;
}

// Differs from initWithType in taking level 1, fixed hit points and its own kill kind, and in
// leaving type 5 at the default top speed. With no spawn phase to end, it arms the weapon itself.
bool EliteEnemySprite::initByBorn(int type, const eng::Vec2& point) {
    if (type < 1 || type > 5 || !CRoleSprite::init()) return false;
    resetState(type, 1);
    m_killKind = BattleTally::kNewborn;
    const EliteType& t = kTypes[type - 1];
    if (!makeSprite(t.frame)) return false;
    m_maxHP = t.newbornHP;
    m_score = kNewbornScore;
    m_bulletType = type == 2 ? 2 : 1;
    m_bulletLevel = (type == 3 || type == 4) ? 3 : 1;
    if (type == 2) m_maxSpeed = kCircleMaxSpeed;
    m_missileType = 1;
    m_missileInterval = 4;
    m_missileCount = 1;
    m_HP = m_maxHP;
    applyScale();

    // Released around the point, a quarter to a half of the ship's size off it, flying outwards.
    const eng::Size box = m_sprite->getBoundingBox().size;
    // At least 1, because randMod divides by it. For a box 60 wide spanX is 15 and ox runs from 15
    // to 29, so both offsets are positive. The box is read after applyScale and is therefore the
    // scaled one.
    const int spanX = std::max(1, static_cast<int>(std::floor(box.width / 4.0f)));
    const int spanY = std::max(1, static_cast<int>(std::floor(box.height / 4.0f)));
    const float ox = float(randMod(spanX)) + box.width / 4.0f;
    const float oy = float(randMod(spanY)) + box.height / 4.0f;
    m_spawnPos = point + eng::Vec2(ox, oy);
    m_sprite->setPosition(m_spawnPos);
    const float u1 = boidRandom();
    const float u2 = boidRandom();
    // The factors 2u - 1 let either component change sign: a draw of 0.75 gives 0.5, one of 0.25
    // gives -0.5. The launch speed is 7 for type 2 and 4 for the others; the first moving update
    // replaces the velocity or cuts it to m_maxSpeed.
    m_velocity = unit(eng::Vec2(ox * (2.0f * u1 - 1.0f), oy * (2.0f * u2 - 1.0f))) * (2.0f * m_maxSpeed);

    // Made for symmetry with wave elites, but a newborn never plays it.
    m_spawnSprite = eng::Sprite::createWithSpriteFrameName(kSpawnFrame);
    if (m_spawnSprite) m_spawnSprite->retain();
    setSpawning(false);
    scheduleUpdate();
    makeShoot();
    return true;
}

void EliteEnemySprite::pickSpawnPosition() {
    const ArenaEdges a = arenaEdges();
    const float u1 = boidRandom();
    const float u2 = boidRandom();
    const float u3 = boidRandom();
    const float u4 = boidRandom();
    const eng::Vec2 p(u1 * (a.left + kSpawnInset) + u2 * (a.right - kSpawnInset),
                      u3 * (a.top - kSpawnInset) + u4 * (a.bottom + kSpawnInset));
    m_spawnPos = p;
    m_sprite->setPosition(p);
}

// Visibility doubles as the alive test: update, hurt and the separation walk all skip a hidden
// sprite, so a spawning elite can neither be hit nor push others.
void EliteEnemySprite::setSpawning(bool on) {
    m_isSpawning = on;
    m_sprite->setVisible(!on);
}

// initWithType has already attached the spawn sprite, hence the parent check. The position is
// copied again in case the elite was moved after creation.
void EliteEnemySprite::startSpawnAnimation() {
    if (m_spawnSprite) {
        m_spawnSprite->setPosition(m_sprite->getPosition());
        if (!m_spawnSprite->getParent()) addChild(m_spawnSprite);
        m_spawnSprite->runAction(eng::RepeatForever::create(
            eng::Animate::create(framesAnimation(kSpawnFrameFormat, kSpawnFrames, kSpawnFrameDelay))));
    }
    // Scheduled even when there is no spawn sprite, otherwise the elite would stay hidden and
    // unarmed.
    scheduleOnce(&EliteEnemySprite::spawnAnimationEnd, kSpawnTime);
}

void EliteEnemySprite::spawnAnimationEnd(float /*dt*/) {
    if (m_spawnSprite) {
        m_spawnSprite->stopAllActions();
        m_spawnSprite->removeFromParentAndCleanup(true);
    }
    setSpawning(false);
    makeShoot();
}

// Meant to run once in an elite's life, after it becomes visible. It settles the final bullet type
// and level, then starts the repeating schedules, which hurt cancels on death.
void EliteEnemySprite::makeShoot() {
    const int L = m_level;
    switch (m_type) {
        case 1:
            m_bulletType = 1;
            m_bulletLevel = std::min(L, 2);
            schedule(&EliteEnemySprite::shootInSeq, kType1SeqInterval, eng::kRepeatForever, m_fireDelay);
            break;
        case 2:
            // Adds to the level from init instead of replacing it: a level 3 elite arrives with 3
            // and leaves with 5. A second call would raise it again.
            m_bulletLevel += L - 1;
            schedule(&EliteEnemySprite::shootInSeq, kSlowSeqInterval, eng::kRepeatForever, m_fireDelay);
            break;
        case 3: {
            m_bulletType = 21;
            m_bulletLevel = 1;
            // Each level adds a tenth to the rate: 1 s at level 1, about 0.83 s at level 3.
            const double interval = 1.0 / (1.0 + 0.1 * (L - 1));
            schedule(&EliteEnemySprite::shootInSeq, float(interval), eng::kRepeatForever, m_fireDelay);
            break;
        }
        case 4:
            m_bulletType = 4;
            // Also the number of shots in a burst of shootEmitInSeq: 9 at level 1, 12 at level 2
            // and 15 at level 3.
            m_bulletLevel = 3 * L + 6;
            schedule(&EliteEnemySprite::shootEmitInSeq, kEmitInterval, eng::kRepeatForever,
                     kEmitDelayFactor * m_fireDelay);
            break;
        case 5:
            m_bulletLevel = std::min(L, 2);
            schedule(&EliteEnemySprite::shoot, kSlowSeqInterval, eng::kRepeatForever, m_fireDelay);
            break;
        default: break;
    }
    if (m_type == 2 || m_type == 3) {
        schedule(&EliteEnemySprite::shootMissile, float(m_missileInterval), eng::kRepeatForever, 2.0f * m_fireDelay);
    }
}

// Infinity stands for "no player", so the range tests of the weapon steps fail without a check of
// their own.
float EliteEnemySprite::distanceToPlayer() const {
    const BoidPlayerSprite* player = livePlayer();
    if (!player) return INFINITY;
    return m_sprite->getPosition().distance(player->m_sprite->getPosition());
}

eng::Vec2 EliteEnemySprite::aimDirection() const {
    const BoidPlayerSprite* player = livePlayer();
    if (!player) return eng::Vec2();
    // Lead the target by its last movement step, more at higher levels.
    float lead = 5.0f;
    if (m_level == 1) lead = 8.0f;
    else if (m_level == 2) lead = 16.0f;
    else if (m_level == 3) lead = 32.0f;
    // A player moving by (3, 0) per step is led by 48 units at level 2. Levels above 3 fall back
    // to a lead of 5.
    const eng::Vec2 aimPoint = player->m_sprite->getPosition() + player->m_moveStep * lead;
    return unit(aimPoint - m_sprite->getPosition());
}

// Does not test the range; shoot and shootInSeq do that first.
void EliteEnemySprite::fireVolley() {
    KXEnemyBulletManager* bullets = BoidGameManager::m_enemyBulletManager;
    if (!bullets) return;
    const eng::Vec2 from = m_sprite->getPosition();
    bullets->createBulletByVector(kBulletOwner, m_bulletType, m_bulletLevel, from.x, from.y,
                                  static_cast<int>(m_bulletSpeed), 0, 1, aimDirection());
}

void EliteEnemySprite::shoot(float /*dt*/) {
    if (distanceToPlayer() > kFireRange) return;
    fireVolley();
}

// On a 1 s schedule a call that brings the timer to 1.02 fires and leaves 1.12; the next brings it
// to 2.12, fires and resets. The timer also runs out of range, so a player who comes back after a
// while can be shot at on the next call.
void EliteEnemySprite::shootInSeq(float dt) {
    m_seqTimer += dt;
    if (distanceToPlayer() > kFireRange) return;
    if (m_seqTimer > kSeqFirst && double(m_seqTimer) < kSeqSecondBefore) {
        fireVolley();
        // Without this step a short schedule could fire again inside the same window. With steps
        // of 0.05, a shot at 1.05 leaves 1.15, and the second follows on the first call past 1.2.
        m_seqTimer += kSeqStep;
    } else if (m_seqTimer > kSeqRestart) {
        fireVolley();
        m_seqTimer = 0.0f;
    }
}

// Fires one indexed shot per pass until m_seqIndex exceeds m_bulletLevel, then pauses. Leaving the
// range restarts the burst at shot 1 but not the timer, so a pause already served is not served
// again.
void EliteEnemySprite::shootEmitInSeq(float dt) {
    m_seqTimer += dt;
    if (distanceToPlayer() > kFireRange) {
        m_seqIndex = 1;
        return;
    }
    // The schedule ticks twice as fast as kEmitGap, so this test spaces the shots. Nine shots take
    // at least 8 * 0.05 = 0.4 s.
    if (!(m_seqTimer > kEmitPause && m_seqTimer - m_seqLastShot >= kEmitGap)) return;
    if (m_seqIndex <= m_bulletLevel) {
        if (KXEnemyBulletManager* bullets = BoidGameManager::m_enemyBulletManager) {
            const eng::Vec2 from = m_sprite->getPosition();
            bullets->createBulletByWithIndex(kBulletOwner, m_bulletType, m_bulletLevel, m_seqIndex, from.x, from.y,
                                             static_cast<int>(m_bulletSpeed), 0, 1, aimDirection());
        }
        m_seqIndex += 1;
        m_seqLastShot = m_seqTimer;
    } else {
        // Reached one gap after the last shot. Clearing the timer starts the next 2 s pause, and
        // m_seqLastShot has to go back with it or the gap test would compare against the old
        // burst.
        m_seqIndex = 1;
        m_seqTimer = 0.0f;
        m_seqLastShot = 0.0f;
    }
}

// Aims at where the player is now, without the lead of aimDirection. A player exactly 500 away is
// out of range.
void EliteEnemySprite::shootMissile(float /*dt*/) {
    const BoidPlayerSprite* player = livePlayer();
    KXEnemyMissileManager* missiles = BoidGameManager::enemyMissilemanager;
    if (!player || !missiles || !(distanceToPlayer() < kMissileRange)) return;
    const eng::Vec2 from = m_sprite->getPosition();
    const eng::Vec2 towards = unit(player->m_sprite->getPosition() - from);
    missiles->createMissileByVector(kMissileOwner, m_missileType, m_missileCount, from.x, from.y, towards);
}

void EliteEnemySprite::update(float /*dt*/) {
    if (m_isSpawning || !m_sprite->isVisible()) return;
    BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    if (!player || !player->m_sprite) return;

    const bool touching = player->getCollideBox().intersectsRect(getCollideBox());
    // Contact counts once per frame. A type 1 wave elite of level 1 has 8 hit points, so it lasts
    // eight frames of touching; the player loses one per frame too unless shielded.
    if (touching && player->m_hasShield) {
        hurt(1);
    } else if (touching && !player->m_isDead && !m_isDead) {
        hurt(1);
        player->hurt(1);
    }
    // The contact above may have killed the elite, which hides its sprite; a dying elite must not
    // turn or move on.
    if (!m_sprite->isVisible()) return;

    const eng::Vec2 target = player->m_sprite->getPosition();
    if (m_type == 2) {
        // At a speed of 1 or less the old heading is kept, since the direction of a tiny velocity
        // jumps about.
        if (m_velocity.lengthSquared() > kHeadingMinSpeedSq) m_headingAngle = getAngleByVector(m_velocity);
        m_sprite->setRotation(m_headingAngle + m_rotationOffset);
    } else {
        m_sprite->setRotation(getAngle(target.x, target.y) + m_rotationOffset);
    }

    if (m_type == 2) moveCircle(target);
    else if (m_type == 5) moveSeekAndAvoid(target);
    else moveSeek(target);
    separateFromOthers();

    // Velocity is added once per frame and not scaled by dt, so speeds are units per frame: 2
    // means 120 units per second at 60 frames. Movers and separation must have run by now to count
    // in this frame.
    m_velocity += m_acceleration;
    if (m_velocity.lengthSquared() > m_speedLimitSq) m_velocity = unit(m_velocity) * m_maxSpeed;
    // Cleared after use, or the pushes of past frames would pile up.
    m_acceleration = eng::Vec2();
    // Elites may leave the walkable area; they always come back for the player.
    m_spawnPos += m_velocity;
    // m_spawnPos is the running position and the sprite only its copy. Moving the sprite alone
    // would be undone by the next update.
    m_sprite->setPosition(m_spawnPos);
}

// Beyond 200 units the velocity is simply replaced. Closer in, a push away from the player slows
// the elite, 3.5 / 100 = 0.035 per frame at distance 100, until it rests.
void EliteEnemySprite::moveSeek(const eng::Vec2& playerPos) {
    const eng::Vec2 at = m_sprite->getPosition();
    const float distance = at.distance(playerPos);
    if (distance > kSeekRange) {
        m_velocity = unit(playerPos - at) * m_maxSpeed;
        return;
    }
    // Brake near the player; on top of it (distance 0) there is no direction to brake along.
    if (distance <= 0.0f || (m_velocity.x == 0.0f && m_velocity.y == 0.0f)) return;
    m_velocity += unit(at - playerPos) * (1.0f / distance) * kSeekBrakeWeight;
    // Measured before the clamp, so one value serves both tests. Zeroing a slow elite keeps the
    // brake from turning into a retreat.
    const float e = m_velocity.lengthSquared();
    if (e > m_speedLimitSq) m_velocity = unit(m_velocity) * m_maxSpeed;
    if (e < kSeekStopSq) m_velocity = eng::Vec2();
}

void EliteEnemySprite::moveCircle(const eng::Vec2& playerPos) {
    const eng::Vec2 at = m_sprite->getPosition();
    const float distance = at.distance(playerPos);
    if (distance > kCircleOuter) {
        m_velocity = unit(playerPos - at) * m_maxSpeed;
    } else if (distance < kCircleInner) {
        if (distance <= 0.0f) return;
        const eng::Vec2 f = unit(at - playerPos) * (1.0f / distance) * kCircleFleeWeight;
        m_acceleration += f;
        m_velocity += f;
        // Compared with the speed itself, not its square, as the orbit was tuned.
        if (m_velocity.lengthSquared() > m_maxSpeed) m_velocity = unit(m_velocity) * m_maxSpeed;
    } else {
        // With the player to the right, t is (1, 0); an elite moving along (0, 1) gives a cross
        // product of 1 and keeps (0, 1) as its side.
        const eng::Vec2 t = unit(playerPos - at);
        const eng::Vec2 v = unit(m_velocity);
        // Keep turning the way the elite already goes round the player.
        const eng::Vec2 side = t.x * v.y - t.y * v.x >= 0.0f ? eng::Vec2(-t.y, t.x) : eng::Vec2(t.y, -t.x);
        // The small inward share keeps the orbit from widening. The squared length is 4 + 0.0625,
        // just above m_speedLimitSq, so update brings the orbit to m_maxSpeed unless separation
        // has shortened it.
        m_velocity = side * kCircleSideWeight + t * kCircleInwardWeight;
        if (m_velocity.lengthSquared() > 16.0f * m_speedLimitSq) m_velocity = unit(m_velocity) * (4.0f * m_maxSpeed);
    }
}

// Approaches at 2 whatever m_maxSpeed is. Inside 230 units the push grows as the player comes
// nearer: at distance 150 it is 7.5 / 150 = 0.05, added to both velocity and acceleration.
void EliteEnemySprite::moveSeekAndAvoid(const eng::Vec2& playerPos) {
    const eng::Vec2 at = m_sprite->getPosition();
    const float distance = at.distance(playerPos);
    if (distance > kAvoidRange) {
        m_velocity = unit(playerPos - at) * kAvoidSeekSpeed;
        return;
    }
    if (distance <= 0.0f) return;
    const eng::Vec2 f = unit(at - playerPos) * (1.0f / distance) * kAvoidFleeWeight;
    m_acceleration += f;
    m_velocity += f;
    if (m_velocity.lengthSquared() > kAvoidLimit) m_velocity = unit(m_velocity) * kAvoidLimit;
}

// walk returns a function that separation calls with its visitor. It captures by copy, because
// first and count are gone once walk returns. Wave elites and newborns are averaged apart, so a
// crowd in one group does not dilute the push from the other.
void EliteEnemySprite::separateFromOthers() {
    const EliteEnemyManager* mgr = BoidGameManager::m_eliteManager;
    if (!mgr) return;
    const eng::Vec2 at = m_sprite->getPosition();
    auto walk = [&](int first, int count) {
        return [=, this](auto&& visit) {
            for (int t = 0; t < count; ++t) {
                const EliteEnemySprite* other = mgr->eliteAt(first + t);
                // The counts bound the tags in use, which may have gaps, hence the null test.
                // Hidden ships are spawning or exploding and take no room.
                if (!other || other == this || !other->m_sprite || !other->m_sprite->isVisible()) continue;
                visit(other->m_sprite->getPosition());
            }
        };
    };
    m_acceleration += separation(at, kSeparationRadius, kEliteSeparationWeight, walk(0, mgr->m_tagCount));
    m_acceleration += separation(at, kSeparationRadius, kNewbornSeparationWeight,
                                 walk(EliteEnemyManager::kNewbornTagBase, mgr->m_newbornTagCount));
}

// Hiding never creates an arrow. Showing one without a player hides it, as there is nothing to
// point from.
void EliteEnemySprite::showDirectionNote(bool show) {
    if (!show) {
        if (m_directionArrow) m_directionArrow->setVisible(false);
        return;
    }
    if (!attachDirectionArrow(*this, m_directionArrow, kArrowFrame, float(double(m_scale) - kArrowScaleLess), 0))
        return;
    const BoidPlayerSprite* player = livePlayer();
    if (!player) {
        m_directionArrow->setVisible(false);
        return;
    }
    updateDirectNote(player->m_sprite->getPosition(), m_sprite->getPosition());
}

void EliteEnemySprite::updateDirectNote(const eng::Vec2& playerPos, const eng::Vec2& elitePos) {
    placeDirectionArrow(m_directionArrow, playerPos, elitePos, kArrowMinDistance, kArrowRadius);
}

eng::Rect EliteEnemySprite::getCollideBox() const {
    if (m_type == 3) {
        // The heavy type is hit over a larger square than its frame.
        const eng::Vec2 p = m_sprite->getPosition();
        // Uses the height, unlike the other types, plus 8 on each side: a scaled height of 60
        // gives a square of 76 centred on the sprite.
        const float side = float(m_collideHeight + 16);
        const float half = side * 0.5f;
        return eng::Rect(p.x - half, p.y - half, side, side);
    }
    return unitCollideSquare(m_sprite->getPosition(), m_collideWidth);
}

// The visible test lets a kill happen once, since the first lethal hit hides the sprite and later
// hits return at the top.
void EliteEnemySprite::hurt(int damage) {
    if (!m_sprite->isVisible()) return;
    m_HP -= damage;
    if (m_HP > 0) return;
    m_sprite->setVisible(false);
    m_sprite->stopAllActions();
    // Has to come before explosion, which schedules markDead; in the other order that call would
    // be cancelled and the manager would never see m_isDead.
    unscheduleAllSelectors();
    eng::AudioEngine::instance().playEffect(kExplosionSound);
    BattleTally::countKill(m_killKind);
    explosion();
    if (BoidPlayerSprite* player = BoidGameManager::m_pPlayer) player->addScore(m_score);
}

void EliteEnemySprite::explosion() {
    ParticleEffectManager::createEffect(2, 0, this, m_sprite->getPosition(), kBurstFile, kBurstTexture);
    createBonusItem();
    // The elite is handed to the particle effect, so it stays for this second before the manager
    // may remove it.
    scheduleOnce(&EliteEnemySprite::markDead, kDyingTime);
}

void EliteEnemySprite::markDead(float /*dt*/) { m_isDead = true; }

// Unlike hurt this gives no explosion, score or drop.
void EliteEnemySprite::destroy(eng::Node* /*node*/) { m_isDead = true; }

void EliteEnemySprite::createBonusItem() {
    BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    // hurt adds m_score again after the explosion, so a type 3 kill brings 6 points; a roll of 4
    // adds a further 3.
    if (player) player->addScore(m_score);
    const eng::Vec2 at = m_sprite->getPosition();
    // Rolls 0 to 5 can drop something, 6 to 9 drop nothing.
    switch (randMod(10)) {
        case 0: dropItem(0, at); break;
        case 1: dropItem(21, at); break;
        case 2: {
            // Three of the eight values pass, so item 22 falls in 3 of 80 kills; item 23 below
            // passes with four of eight, 1 kill in 20.
            const int factor = randMod(8);
            eng::logDebug("rand_factor: %d", factor);
            if (factor >= 5) dropItem(22, at);
            break;
        }
        case 3:
            if (player) createBonusItemForBulletType(player->m_type, player->m_bulletType);
            break;
        case 4:
            if (player) createBonusItemForMissileBomb(player->m_type);
            break;
        case 5:
            if (randMod(8) >= 4) dropItem(23, at);
            break;
        default: break;
    }
}

void EliteEnemySprite::createBonusItemForBulletType(int shipType, int bulletType) {
    // A negative result means there is nothing to drop for this ship, bullet type and wave.
    const int item = KXBonusItemManager::nextBulletTypeItem(shipType, bulletType, currentWave());
    if (item >= 0) dropItem(item, m_sprite->getPosition());
}

void EliteEnemySprite::createBonusItemForMissileBomb(int shipType) {
    if (BoidPlayerSprite* player = BoidGameManager::m_pPlayer) player->addScore(m_score);
    const int item = KXBonusItemManager::secondaryWeaponItem(shipType, currentWave());
    if (item >= 0) dropItem(item, m_sprite->getPosition());
}
