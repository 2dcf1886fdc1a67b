// BoidBossCRoleSprite: creation of a first-kind boss by body type, its glows, parts and HP bar,
// the spawn, the frame step, contact damage, death with its explosion and drops, escorts and the
// off-screen arrow. Steering and weapons live in their own files of the same class.
#include "BoidBossCRoleSprite.h"

#include <cmath>
#include <cstdlib>

#include "BattleTally.h"
#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"
#include "BossAnimation.h"
#include "BossArena.h"
#include "DirectionArrowSprite.h"
#include "EliteEnemyManager.h"
#include "KXBonusItemManager.h"
#include "KXGameMap.h"
#include "UnitGeometry.h"

namespace {

// Hit points come out as hpPerLevel * level + hpBase. At level 1, the level used during creation,
// that gives 510 for type 1, 495 for type 2 and 555 for type 3. missileInterval is in seconds and
// becomes the repeat time of shootMissile.
struct BodyType {
    const char* frame;
    int hpPerLevel;
    int hpBase;
    int score;
    int missileInterval;
};

// Indexed by body type - 1. Every type fires missile type 1, one per launch point, and salvos of
// missile type 2 every 2 s with level + 3 missiles.
constexpr BodyType kBodyTypes[3] = {
    {"boss_120x160_e01_5o1.png", 50, 460, 55, 3},
    {"boss_197x68_eo02_3.png", 45, 460, 50, 2},
    {"boss_125x270_e03_o61.png", 55, 500, 60, 2},
};
constexpr int kMissileType = 1;
constexpr int kMissileCount = 1;
constexpr int kSalvoMissileType = 2;
constexpr int kSalvoInterval = 2;
constexpr int kSalvoExtraMissiles = 3;

constexpr float kScale = 0.75f;
constexpr float kScaleType3 = 0.8f;
constexpr float kStopDistance = 260.0f;
// The start point keeps this far inside the walkable edges on average.
constexpr float kSpawnInset = 300.0f;

// Glow offsets (forward a, right b) by body type; type 2's outer glows add the glow width w.
struct GlowOffset {
    float a, b;
};
// The index is the glow number, and other code depends on it: launch points read glows 0, 1, 3 and
// 4, and escorts appear at glow 6. Here 0/3, 1/4 and 2/5 are left and right mirror pairs, so
// changing one entry calls for changing its partner.
constexpr GlowOffset kGlowOffsetsType1[7] = {{30, -20}, {-36, -15}, {0, -23}, {30, 20}, {-36, 15}, {0, 23}, {-6, 0}};
// Glows 1/4 and 2/5 are mirror pairs as in type 1, but 0 and 3 both sit on the centre line, at 70
// and 40 forward.
constexpr GlowOffset kGlowOffsetsType3[7] = {{70, 0}, {-50, -28}, {-80, -16}, {40, 0}, {-50, 28}, {-80, 16}, {-5, 0}};
constexpr float kType2GlowSpacing = 25.0f;
constexpr const char* kGlowFrame = "boss_e01_bg30x.png";
constexpr const char* kBigGlowFrame = "boss_e01_bg60x.png";
constexpr int kZGlow = 1;

constexpr const char* kHPBarFillFile = "VQSpriteSheet/hp_boss1o.png";
constexpr const char* kHPBarFrameFile = "VQSpriteSheet/hp_boss2o.png";
constexpr int kZHPBarFrame = 10;
// This orders the fill among the children of the bar frame, not against the body or the glows,
// because the fill is added to the frame.
constexpr int kZHPBarFill = 11;
// A zero maximum would divide by zero; the bar then reads it as this.
constexpr float kHPBarZeroMax = 1000.0f;

constexpr float kTurretFrameDelay = 0.08f;
constexpr float kTailFrameDelay = 0.1f;

constexpr const char* kSpawnFrame = "spawnanim03_o01.png";
constexpr const char* kSpawnFormat = "spawnanim03_o%02d.png";
constexpr int kSpawnFrames = 7;
constexpr float kSpawnFrameDelay = 0.075f;
constexpr float kSpawnTime = 2.5f;

constexpr const char* kDeathSound = "Music/explosion06.mp3";
constexpr const char* kBurstFile = "particleEffect_Old/star03_explore.plist";
constexpr const char* kBurstTexture = "particleEffect_Old/comet_yellow_o1.png";
constexpr int kZExplosion = 2;
constexpr float kBurstDuration = 0.16f;
constexpr float kBurstSpeed = 360.0f;
constexpr float kDyingTime = 1.0f;
constexpr int kBonusDrops = 2;
constexpr float kDropSpread = 16.0f;

constexpr float kNewbornPeriod = 5.0f;

constexpr const char* kArrowFrame = "arraw_o62.png";
constexpr float kArrowScaleLess = 0.1f;
constexpr int kZArrow = 0;
constexpr float kArrowMinDistance = 350.0f;
constexpr float kArrowRadius = 150.0f;

constexpr double kRadPerDeg = 3.14159265358979323846 / 180.0;

using BossAnimation::frames;

// One escort elite of the type at the point, through the elite manager.
void releaseNewborn(int type, const eng::Vec2& at) {
    if (EliteEnemyManager* elites = BoidGameManager::m_eliteManager) elites->createNewBornFromMomship(1, type, at);
}

}  // namespace

// A new object starts with one reference. Success hands it to the autorelease pool, so a caller
// that keeps the boss must add it to a parent or retain it. A failed init gives the reference back
// and returns null.
BoidBossCRoleSprite* BoidBossCRoleSprite::create(int type) {
    auto* boss = new BoidBossCRoleSprite();
    if (boss->initWithType(type)) {
        boss->autorelease();
        return boss;
    }
    boss->release();
    return nullptr;
}

// The order of the steps matters. setAttr makes the body and may change m_scale, so scaling comes
// after it. The glows must exist before updateWeaponLaunchPoint reads their positions, and
// m_rotationOffset must be set before bodyPoint is first used.
bool BoidBossCRoleSprite::initWithType(int type) {
    if (type < 1 || type > 3 || !CRoleSprite::init()) return false;
    m_type = type;
    m_isDead = false;
    m_level = 1;
    // Kept for later: clearSpawnAnimate turns m_random1 into the first delays of the missile and
    // salvo timers.
    m_random1 = bossRandom();
    m_random2 = bossRandom();
    m_salvoIndex = 0;
    m_rotationOffset = 0.0f;
    m_headingAngle = 0.0f;
    // Only a zero is replaced here; a value already placed in either member before init is kept.
    if (m_bulletSpeedDivisor == 0.0f) m_bulletSpeedDivisor = 1.0f;
    if (m_bulletVariant == 0.0f) m_bulletVariant = 1.0f;
    m_scale = kScale;
    m_directionArrow = nullptr;
    m_turretPart = nullptr;
    m_tailPart = nullptr;

    setAttr();
    // setAttr has no result of its own, so a missing body frame shows up as a null sprite.
    // Everything below uses the sprite without a check.
    if (!m_sprite) return false;

    m_sprite->setScale(m_scale);
    initSteeringParam(0);
    m_wanderTimer = 0.0f;

    // A missing spawn frame is not an error: the boss then waits out the same spawn time with
    // nothing shown. The extra retain keeps the sprite usable after clearSpawnAnimate takes it off
    // the layer.
    m_spawnSprite = eng::Sprite::createWithSpriteFrameName(kSpawnFrame);
    if (m_spawnSprite) {
        m_spawnSprite->retain();
        m_spawnSprite->setPosition(m_sprite->getPosition());
        addChild(m_spawnSprite);
    }
    // While this is set update does nothing, and the hidden body makes hurt ignore damage.
    // spawnAnimate starts the countdown that ends this state; init does not call it.
    m_isSpawning = true;
    m_sprite->setVisible(false);

    setSubPartPosition();
    initHPBar();
    setTurretPart();
    setTailPart();
    updateWeaponLaunchPoint();
    initShotParam();
    m_newbornTimer = 0.0f;
    initWanderParam();

    scheduleUpdate();
    // The bar has its own selector because update returns early during the spawn.
    schedule(&BoidBossCRoleSprite::updateHPBar);
    return true;
}

BoidBossCRoleSprite::~BoidBossCRoleSprite() {
    // The body lives in the manager's batch and the spawn sprite and arrow come and go from this
    // layer; each is held here so a pointer never outlives its node.
    if (m_sprite) m_sprite->release();
    if (m_spawnSprite) m_spawnSprite->release();
    if (m_directionArrow) m_directionArrow->release();
}

// Each coordinate is the sum of two edges weighted by separate draws, not a blend between them.
// With left -1000 and right 1000 the inset edges are -700 and 700; draws of 0.5 and 0.25 give x =
// -350 + 175 = -175. The inset signs for y take top as the larger value.
void BoidBossCRoleSprite::setAttr() {
    const BossEdges e = bossArenaEdges();
    const float r1 = bossRandom();
    const float r2 = bossRandom();
    const float r3 = bossRandom();
    const float r4 = bossRandom();
    const eng::Vec2 start(r1 * (e.left + kSpawnInset) + r2 * (e.right - kSpawnInset),
                          r3 * (e.top - kSpawnInset) + r4 * (e.bottom + kSpawnInset));

    const BodyType& t = kBodyTypes[m_type - 1];
    if (!createBodySprite(t.frame)) return;
    // The level is still 1 here: the manager sets the wave's level only after creation.
    m_maxHP = t.hpPerLevel * m_level + t.hpBase;
    m_HP = m_maxHP;
    m_score = t.score;
    m_missileType = kMissileType;
    m_missileInterval = t.missileInterval;
    m_missileCount = kMissileCount;
    m_salvoMissileType = kSalvoMissileType;
    m_salvoInterval = kSalvoInterval;
    // With the level at 1 this gives 4 missiles.
    m_salvoMissileCount = m_level + kSalvoExtraMissiles;
    m_stopDistance = kStopDistance;
    // This replaces the scale that initWithType set before the call, and initWithType applies it
    // to the sprite afterwards.
    if (m_type == 3) m_scale = kScaleType3;
    m_spawnPos = start;
    m_sprite->setPosition(start);
}

// Turns an offset in the body's own axes into a position. For a body at (100, 100) and the offset
// (30, -20), rotation 0 gives (80, 130) and rotation 90 gives (130, 120), so forward is up at 0
// and turns clockwise. The offsets are not multiplied by m_scale. The result is used for children
// of this layer although the body has another parent, so both must share one coordinate space.
eng::Vec2 BoidBossCRoleSprite::bodyPoint(float a, float b) const {
    const double r = double(m_sprite->getRotation() - m_rotationOffset) * kRadPerDeg;
    const float s = float(std::sin(r));
    const float c = float(std::cos(r));
    const eng::Vec2 p = m_sprite->getPosition();
    // Forward axis (sin r, cos r), right axis (cos r, -sin r).
    return eng::Vec2(p.x + a * s + b * c, p.y + a * c - b * s);
}

void BoidBossCRoleSprite::setSubPartPosition() {
    for (int i = 0; i < kGlowCount; ++i) {
        // Glow 6 of type 3 is the large one, and makeNewBorn releases its first escort there.
        const char* frame = (i == 6 && m_type == 3) ? kBigGlowFrame : kGlowFrame;
        m_glowParts[i] = eng::Sprite::createWithSpriteFrameName(frame);
    }
    updateSubPartPosition();
    for (int i = 0; i < kGlowCount; ++i) {
        // The tags are what detectCollideWithPlayer searches by; a glow without its tag would
        // cause no contact damage. A glow whose frame was missing stays null and is skipped.
        if (m_glowParts[i]) addChild(m_glowParts[i], kZGlow, kGlowTags[i]);
    }
}

void BoidBossCRoleSprite::updateSubPartPosition() {
    if (!m_sprite) return;
    for (int i = 0; i < kGlowCount; ++i) {
        eng::Sprite* glow = m_glowParts[i];
        if (!glow) continue;
        switch (m_type) {
            case 1: glow->setPosition(bodyPoint(kGlowOffsetsType1[i].a, kGlowOffsetsType1[i].b)); break;
            case 2: {
                // The width comes from glow 0 and serves both outer glows. Without glow 0 it is 0,
                // and the outer glows fall onto the inner ones.
                const float w = m_glowParts[0] ? m_glowParts[0]->getContentSize().width : 0.0f;
                // Along the right axis: -25, -(25 + w), 0, 25, 25 + w, 0, 0 for parts 0..6.
                constexpr float kSide[7] = {-1, -1, 0, 1, 1, 0, 0};
                // A 1 marks the glows pushed out by one more glow width. With w = 30, glow 1 lands
                // at -(25 + 30) = -55 and glow 4 at 55.
                constexpr float kOuter[7] = {0, 1, 0, 0, 1, 0, 0};
                glow->setPosition(bodyPoint(0.0f, kSide[i] * (kType2GlowSpacing + kOuter[i] * w)));
                break;
            }
            case 3: glow->setPosition(bodyPoint(kGlowOffsetsType3[i].a, kGlowOffsetsType3[i].b)); break;
            default: break;
        }
    }
}

// Reads the glow positions as they stand, so it has to run after updateSubPartPosition; the other
// way round, shots would leave from where the glows were a frame earlier. A missing glow is
// replaced by the body's centre.
void BoidBossCRoleSprite::updateWeaponLaunchPoint() {
    if (!m_sprite) return;
    const eng::Vec2 p = m_sprite->getPosition();
    auto glowAt = [&](int i) { return m_glowParts[i] ? m_glowParts[i]->getPosition() : p; };
    switch (m_type) {
        case 1:
            m_launchPoints[0] = glowAt(1);
            m_launchPoints[1] = glowAt(4);
            m_launchPoints[2] = bodyPoint(19.0f, 0.0f);
            m_launchPoints[3] = glowAt(0);
            m_launchPoints[4] = glowAt(3);
            break;
        case 2:
            m_launchPoints[0] = glowAt(1);
            m_launchPoints[1] = glowAt(4);
            m_launchPoints[2] = glowAt(0);
            m_launchPoints[3] = glowAt(3);
            m_launchPoints[4] = p;
            break;
        case 3:
            m_launchPoints[0] = glowAt(1);
            m_launchPoints[1] = glowAt(4);
            m_launchPoints[2] = bodyPoint(-30.0f, 0.0f);
            m_launchPoints[3] = bodyPoint(-50.0f, -32.0f);
            m_launchPoints[4] = bodyPoint(-50.0f, 32.0f);
            break;
        default:
            m_launchPoints[0] = p;
            m_launchPoints[1] = p;
            break;
    }
}

// The bar is all or nothing: if either picture fails to load, both pointers go back to null and
// the boss plays on without a bar. The frame is a child of this layer, not of the body, so it
// stays level when the body turns.
void BoidBossCRoleSprite::initHPBar() {
    m_hpBarFill = eng::Sprite::create(kHPBarFillFile);
    m_hpBarFrame = eng::Sprite::create(kHPBarFrameFile);
    if (!m_hpBarFill || !m_hpBarFrame) {
        m_hpBarFill = nullptr;
        m_hpBarFrame = nullptr;
        return;
    }
    const eng::Vec2 p = m_sprite->getPosition();
    m_hpBarFrame->setPosition(p.x, p.y - m_sprite->getContentSize().height * 0.5f);
    m_hpBarSize = m_hpBarFrame->getContentSize();
    // The fill is later cut with the frame's texture origin and size, so the two pictures need the
    // same layout.
    m_hpBarOrigin = m_hpBarFrame->getTextureRect().origin;
    addChild(m_hpBarFrame, kZHPBarFrame, kTagHPBarFrame);
    // Anchoring the fill at its lower left corner keeps the left end fixed, so the bar shrinks
    // from the right.
    m_hpBarFill->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    m_hpBarFrame->addChild(m_hpBarFill, kZHPBarFill, kTagHPBarFill);
    // Hidden until clearSpawnAnimate reveals it together with the body.
    m_hpBarFrame->setVisible(false);
}

void BoidBossCRoleSprite::updateHPBar(float /*dt*/) {
    if (!m_hpBarFrame || !m_sprite) return;
    const eng::Vec2 p = m_sprite->getPosition();
    // The bounding box covers the scaled and turned body, so the bar stays at its lower edge at
    // any rotation.
    m_hpBarFrame->setPosition(p.x, p.y - m_sprite->getBoundingBox().size.height * 0.5f);
    const float maxHP = m_maxHP == 0 ? kHPBarZeroMax : float(m_maxHP);
    // The width is the share of hit points left: with a 200 wide frame and 255 of 510 points the
    // fill is 100 wide. When hurt brings the points to zero or below, it removes this selector in
    // the same call, before a negative width could be set.
    m_hpBarFill->setTextureRect(eng::Rect(m_hpBarOrigin.x, m_hpBarOrigin.y,
                                          m_hpBarSize.width * float(m_HP) / maxHP, m_hpBarSize.height));
}

// Type 2 has no turret, so the pointer stays null and users have to check it.
void BoidBossCRoleSprite::setTurretPart() {
    if (m_type == 1) {
        m_turretPart = BossAnimation::addBodyPart(m_sprite, "boss_e01_part3_o01.png", 102.0f,
                                                  frames("boss_e01_part3_o%02d.png", 2, 9, kTurretFrameDelay));
    } else if (m_type == 3) {
        m_turretPart = BossAnimation::addBodyPart(m_sprite, "boss_e03_part1_o01.png", 92.0f,
                                                  frames("boss_e03_part1_o%02d.png", 1, 5, kTurretFrameDelay));
    }
}

void BoidBossCRoleSprite::setTailPart() {
    if (m_type != 3) return;
    m_tailPart = BossAnimation::addBodyPart(m_sprite, "boss_e03_61_tail02.png", 17.0f,
                                            frames("boss_e03_61_tail%02d.png", 2, 6, kTailFrameDelay));
}

void BoidBossCRoleSprite::initShotParam() {
    for (int s = 0; s < 2; ++s) {
        m_seqTimer[s] = 0.0f;
        m_seqLastShot[s] = 0.0f;
        m_seqIndex[s] = 1;
        m_seqCount[s] = 6;
    }
}

void BoidBossCRoleSprite::spawnAnimate() {
    if (m_spawnSprite) {
        // The body may have been moved since init, so the position is copied again.
        m_spawnSprite->setPosition(m_sprite->getPosition());
        m_spawnSprite->setScale(m_scale);
        // One pass takes 7 * 0.075 = 0.525 s and repeats until clearSpawnAnimate stops it, a
        // little under five passes in 2.5 s.
        m_spawnSprite->runAction(eng::RepeatForever::create(
            eng::Animate::create(frames(kSpawnFormat, 1, kSpawnFrames, kSpawnFrameDelay))));
    }
    // Scheduled outside the check above, so the boss appears on time even without a spawn sprite.
    scheduleOnce(&BoidBossCRoleSprite::clearSpawnAnimate, kSpawnTime);
}

void BoidBossCRoleSprite::clearSpawnAnimate(float /*dt*/) {
    if (m_spawnSprite) {
        // Removal drops the parent's reference; the one taken in init keeps the sprite alive for
        // the next line and until the destructor.
        m_spawnSprite->removeFromParentAndCleanup(true);
        m_spawnSprite->stopAllActions();
    }
    // From here update steers the boss, and the visible body can be hurt.
    m_isSpawning = false;
    m_sprite->setVisible(true);
    if (m_hpBarFrame) m_hpBarFrame->setVisible(true);

    // Weapons: the random first delays stagger the bosses of one wave.
    schedule(&BoidBossCRoleSprite::shootMissile, float(m_missileInterval), eng::kRepeatForever, 2.0f * m_random1);
    // The salvo waits half as long as the missile timer at first. With m_random1 = 0.4, a type 1
    // boss has its first salvo due after 0.4 s and its first missile after 0.8 s, then repeats
    // every 2 s and 3 s.
    schedule(&BoidBossCRoleSprite::shootDelayMissile, float(m_salvoInterval), eng::kRepeatForever, m_random1);
    makeBulletShoot();
}

// Contact is tested first, against the glows as last placed. Steering then settles the movement,
// handleBorder runs before the position is changed, and the glows and then the launch points
// follow the moved body. Each of these last steps reads what the one before it wrote.
void BoidBossCRoleSprite::update(float dt) {
    if (m_isSpawning) return;
    detectCollideWithPlayer();
    updateSeparateBehavior(dt);
    switch (m_type) {
        case 1: updateAction2(dt); break;
        case 2:
            updateWithStopDistance(dt);
            updateHeadingAngle(true);
            break;
        case 3:
            wander_bbcs(dt, 0.5f);
            updateHeadingAngle(false);
            makeNewBorn(dt);
            break;
        default: break;
    }
    handleBorder();
    updatePosWithVelAcc();
    updateSubPartPosition();
    updateWeaponLaunchPoint();
}

void BoidBossCRoleSprite::shoot(float /*dt*/) {}

// At most one glow counts per call, so touching several at once still costs each side 1 point per
// frame. A shielded player neither takes nor deals contact damage.
void BoidBossCRoleSprite::detectCollideWithPlayer() {
    BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    if (!player || player->m_hasShield) return;
    const eng::Rect playerBox = player->getCollideBox();
    // The body's box only gates the test; damage needs a glow.
    if (!playerBox.intersectsRect(m_sprite->getBoundingBox())) return;
    for (int tag = kFirstGlowTag; tag <= kLastGlowTag; ++tag) {
        eng::Node* glow = getChildByTag(tag);
        if (!glow || !glow->getBoundingBox().intersectsRect(playerBox)) continue;
        if (player->m_isDead || m_isDead) continue;
        // The boss is hurt first, so a contact that kills it pays out the score and drops before
        // the player loses the point.
        hurt(1);
        player->hurt(1);
        return;
    }
}

void BoidBossCRoleSprite::hurt(int damage) {
    // The body is hidden during the spawn and again from beginDeath on. This check therefore also
    // keeps a second hit on a dying boss from paying the score, kill and drops twice.
    if (!m_sprite || !m_sprite->isVisible()) return;
    m_HP -= damage;
    if (m_HP > 0) return;
    // This must come before explosion: it removes the selectors, and explosion then schedules
    // setDelayDestroy. In the reverse order that timer would be lost and m_isDead would not be
    // set.
    beginDeath();
    explosion();
    BattleTally::countKill(BattleTally::kBoss);
    if (BoidPlayerSprite* player = BoidGameManager::m_pPlayer) player->addScore(m_score);
    for (int i = 0; i < kBonusDrops; ++i) createBonusItem();
}

bool BoidBossCRoleSprite::createBodySprite(const char* frame) {
    m_sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!m_sprite) return false;
    // Held here: the body lives in the manager's batch, which may drop it first.
    m_sprite->retain();
    setFrameName(frame);
    return true;
}

// The body is only hidden, not removed, because the burst and the drops still read its position.
// Anything meant to run after death has to be scheduled after this call.
void BoidBossCRoleSprite::stopBody() {
    m_sprite->setVisible(false);
    if (m_hpBarFrame) m_hpBarFrame->setVisible(false);
    m_sprite->stopAllActions();
    unscheduleAllSelectors();
}

void BoidBossCRoleSprite::beginDeath() {
    stopBody();
    m_lives -= 1;
    // The turret and tail run their own actions, which stopping the body's actions does not end.
    if (m_turretPart) m_turretPart->stopAllActions();
    if (m_tailPart) m_tailPart->stopAllActions();
    eng::AudioEngine::instance().playEffect(kDeathSound);
}

void BoidBossCRoleSprite::explosion() { explosionWith(kBurstDuration, kBurstSpeed); }

void BoidBossCRoleSprite::explosionWith(float duration, float speed) {
    addExplosionBurst(duration, speed);
    // Scheduled whether or not the burst could be created, so a missing particle file does not
    // keep the boss from being marked dead. With the default 0.16 s of emission and a particle
    // life of at most 0.6959 s, the burst is over after about 0.86 s, within the 1 s wait.
    scheduleOnce(&BoidBossCRoleSprite::setDelayDestroy, kDyingTime);
}

void BoidBossCRoleSprite::addExplosionBurst(float duration, float speed) {
    if (eng::ParticleSystemQuad* burst = eng::ParticleSystemQuad::create(kBurstFile)) {
        burst->setLife(0.0f);
        burst->setLifeVar(0.6959f);
        burst->setDuration(duration);
        burst->setStartSize(10.0f);
        burst->setEndSize(28.0f);
        burst->setSpeed(speed);
        // Source alpha with destination alpha.
        burst->setBlendFunc(eng::BlendFunc{770, 772});
        burst->setEndColor(eng::Color4F(0.98f, 0.96f, 0.92f, 0.98f));
        burst->setEndColorVar(eng::Color4F(0.0f, 0.0f, 0.0f, 0.0f));
        // If the picture cannot be loaded, the burst keeps the texture it got from its own file.
        if (eng::Texture2D* tex = eng::TextureCache::instance().addImage(kBurstTexture)) burst->setTexture(tex);
        burst->setPosition(m_sprite->getPosition());
        burst->setPositionType(eng::ParticleSystemQuad::PositionType::Relative);
        addChild(burst, kZExplosion, kTagExplosion);
    }
}

void BoidBossCRoleSprite::createBonusItem() {
    static constexpr int kItems[4] = {0, 21, 22, 23};
    // lrand48 gives no negative numbers, so the index stays in 0..3 and each item has a chance of
    // one in four.
    const int item = kItems[lrand48() % 4];
    const eng::Vec2 p = m_sprite->getPosition();
    // The two offsets are drawn anew on each call, which spreads the drops of one death.
    const float x = p.x + kDropSpread * bossSignedRandom();
    const float y = p.y + kDropSpread * bossSignedRandom();
    if (KXBonusItemManager* items = BoidGameManager::m_bonusItemManager) items->createItem(item, 1, x, y);
}

void BoidBossCRoleSprite::makeNewBorn(float dt) {
    m_newbornTimer += dt;
    if (m_newbornTimer <= kNewbornPeriod) return;
    // The timer restarts from zero and the excess is dropped: with steps of 0.3 s it fires at 5.1
    // s, and the next wait is again a full period.
    m_newbornTimer = 0.0f;
    const eng::Vec2 centre = m_glowParts[6] ? m_glowParts[6]->getPosition() : m_sprite->getPosition();
    // The escort at the large glow is of type 1 to 3, while the two at the body's centre are of
    // type 1 to 5.
    releaseNewborn(int(lrand48() % 3) + 1, centre);
    releaseNewborn(int(lrand48() % 5) + 1, m_sprite->getPosition());
    releaseNewborn(int(lrand48() % 5) + 1, m_sprite->getPosition());
}

void BoidBossCRoleSprite::showDirectionNote(bool on) {
    // Switching off does not create an arrow that was not there yet.
    if (!on) {
        if (m_directionArrow) m_directionArrow->setVisible(false);
        return;
    }
    // The arrow is a little smaller than the boss: 0.75 - 0.1 = 0.65 for types 1 and 2, and 0.7
    // for type 3.
    if (!attachDirectionArrow(*this, m_directionArrow, kArrowFrame, m_scale - kArrowScaleLess, kZArrow,
                              kTagDirectionArrow))
        return;
    const BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    // A boss that is still spawning or already dying has a hidden body, so its arrow is hidden
    // too.
    if (m_sprite && m_sprite->isVisible() && player && player->m_sprite) {
        updateDirectNote(player->m_sprite->getPosition(), m_sprite->getPosition());
    } else {
        m_directionArrow->setVisible(false);
    }
}

void BoidBossCRoleSprite::updateDirectNote(const eng::Vec2& player, const eng::Vec2& boss) {
    placeDirectionArrow(m_directionArrow, player, boss, kArrowMinDistance, kArrowRadius);
}

// Only the flag is set here; the node stays in place. Until this runs, a boss killed by hurt has
// m_isDead false, and its hidden body is what marks it as out of play.
void BoidBossCRoleSprite::setDelayDestroy(float /*dt*/) { m_isDead = true; }

// Marks the boss dead at once, without the burst, kill count or drops of hurt. It adds the score
// itself.
void BoidBossCRoleSprite::destroy(eng::Node* /*node*/) {
    m_isDead = true;
    if (BoidPlayerSprite* player = BoidGameManager::m_pPlayer) player->addScore(m_score);
}

namespace {
// The shaking entry of the boss-wave bosses.
constexpr float kEntrySpeed = 640.0f;
// The two legs together cover 1.2 times the measured distance. For 640 units, t is 1 s: the first
// leg covers 704 units in 1 s and the second 64 units in 0.2 s, so the boss slows from 704 to 320
// units per second.
constexpr float kEntryRun = 1.1f;
constexpr float kEntrySlow = 0.1f;
constexpr float kEntrySlowTime = 0.2f;
constexpr float kShakeHeight = -10.0f;
constexpr float kShakeJumpsPerSecond = 8.0f;
constexpr float kShakeExtraTime = 0.25f;
}  // namespace

// Places and turns the body at once but only returns the flight; the caller has to run it on the
// body. The point (px, py) supplies just the distance, while (dx, dy) supplies the direction, so
// the flight passes over the point only when the two agree.
eng::FiniteTimeAction* BoidBossCRoleSprite::shakingEntryFlight(float sx, float sy, float dx, float dy, float px,
                                                               float py) {
    m_headingAngle = getAngleByVector(eng::Vec2(dx, dy));
    m_sprite->setRotation(m_headingAngle + m_rotationOffset);
    m_sprite->setPosition(sx, sy);
    m_spawnPos = eng::Vec2(sx, sy);

    const float len = eng::Vec2(sx, sy).distance(eng::Vec2(px, py));
    const float t = len / kEntrySpeed;
    // The direction's length does not matter. A zero vector gives angle 0, a flight towards
    // positive x.
    const double theta = std::atan2(double(dy), double(dx));
    const eng::Vec2 d(float(len * std::cos(theta)), float(len * std::sin(theta)));

    if (KXGameMap* map = BoidGameManager::mGameMap) {
        if (eng::Sprite* picture = map->getMapSprite()) {
            // The jump has no net movement, so the map picture ends where it began. For 640 units
            // it makes 8 jumps in 1.25 s; the cast rounds down, so a distance under 80 units gives
            // no jump.
            picture->runAction(
                eng::JumpBy::create(t + kShakeExtraTime, eng::Vec2(), kShakeHeight, int(t * kShakeJumpsPerSecond)));
        }
    }
    return eng::Sequence::create(eng::MoveBy::create(t, d * kEntryRun),
                                 eng::MoveBy::create(kEntrySlowTime * t, d * kEntrySlow));
}
