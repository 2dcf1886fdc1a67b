// KXTurretSprite: one turret. Creation takes the type's attributes from one of two tables
// (managed wave turrets, born boss turrets); the turret then tracks a led aim point, fires its
// type's weapon on its own schedules, touches the ship, and dies with an explosion and a drop.
#include "KXTurretSprite.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "BattleTally.h"
#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"
#include "BoidWithSprite.h"
#include "DirectionArrowSprite.h"
#include "KXBonusItemManager.h"
#include "KXBossBulletManager.h"
#include "KXEnemyMissileManager.h"
#include "KXGameMap.h"
#include "ParticleEffectManager.h"
#include "UnitGeometry.h"

namespace {

// One look-and-strength row per turret kind. Hit points are hpPerLevel * level + hpBase, so the
// first managed row gives 4 * 2 + 5 = 13 at level 2. The anchor is the point of the picture that
// sits on the turret's position and that the gun turns about.
struct TurretType {
    const char* frame;
    float anchorX, anchorY;
    int hpPerLevel, hpBase;
    int score;
};

// Managed turrets, indexed by type - 1; all at scale 0.32 on a platform.
constexpr TurretType kManagedTypes[3] = {
    {"turret03_2_o1.png", 0.5f, 0.42f, 4, 5, 3},
    {"turret02_1_o1.png", 0.5f, 0.5f, 4, 7, 3},
    {"turret05_o2.png", 0.5f, 0.26f, 4, 8, 4},
};
// Only the first entry reaches a shot fired by this class: type 2 launches missiles and type 3
// passes the laser type itself.
constexpr int kManagedBulletTypes[3] = {6, 1, 1};
// Values for level 1; each further turret level adds one, so type 3 at level 2 holds 4.
constexpr int kManagedBulletLevels[3] = {1, 2, 3};

// A born turret has no platform, so its row adds its own scale in place of the shared one.
// leadFactor holds only until the first update, where updateLeadFactor replaces it for the types
// that aim.
struct BornType {
    TurretType look;
    float scale;
    float shootInterval;
    int bulletType;
    int bulletLevel;
    int leadFactor;
};

// Born turrets, indexed by type - 1. Type 4 is the turret boss's neck: no weapon.
constexpr BornType kBornTypes[5] = {
    {{"turret03_2_o1.png", 0.5f, 0.42f, 30, 240, 25}, 0.3f, 3.0f, 6, 1, 2},
    {{"turret02_1_o1.png", 0.5f, 0.5f, 30, 255, 25}, 0.3f, 2.0f, 1, 2, 3},
    {{"turret05_o2.png", 0.5f, 0.25f, 35, 270, 30}, 0.3f, 2.0f, 5, 3, 5},
    {{"boss_e04_neck2_o1.png", 0.5f, 0.5f, 150, 750, 25}, 0.5f, 2.0f, 1, 3, 5},
    {{"turret06_2_o1.png", 0.5f, 0.4f, 30, 225, 25}, 0.45f, 3.0f, 7, 1, 2},
};
// A level-1 laser-wall turret is weaker than the table's base.
constexpr int kBornType5Level1Base = 195;
constexpr int kBornNeckMissiles = 4;

constexpr float kManagedScale = 0.32f;
// The platform is a little smaller than the gun; the difference is taken in double precision.
constexpr float kPlatformScale = static_cast<float>(double(kManagedScale) - 0.05);
constexpr float kLaserPlatformLift = 1.0f;
constexpr int kPlatformZ = -2;
constexpr float kSpawnScale = 0.5f;
// The six spawn frames last 0.45 s in all, so the animation loops several times within this span.
constexpr float kSpawnTime = 2.0f;
constexpr float kSpawnFrameDelay = 0.075f;
constexpr int kSpawnFrames = 6;
// Corner regions: 100 to 300 units inside a side edge and the top or bottom edge.
constexpr float kCornerSpread = 200.0f;
constexpr float kCornerInset = 100.0f;
// Time between the killing hit and the dead mark, during which the hidden turret stays in the
// tree.
constexpr float kDyingTime = 1.0f;

// Weapons.
constexpr int kBurstExtraManaged = 5;
// Added to the level to give the shots of a burst: a born type 1 turret of level 1 fires 10, a
// managed one 6.
constexpr int kBurstExtraBorn = 9;
// The step runs more often than shots are due; the spacing test in burstStep sets the real rate.
constexpr float kBurstPeriod = 0.01f;
constexpr float kBurstThreshold = 3.0f;
constexpr float kBurstSpacing = 0.04f;
constexpr float kShortBurstPeriod = 0.02f;
constexpr float kShortBurstThreshold = 0.75f;
constexpr float kShortBurstSpacing = 0.09f;
constexpr float kShortBurstReach = 430.0f;
constexpr float kMissileReach = 398.0f;
constexpr float kManagedMissilePeriod = 2.5f;
constexpr float kBornMissilePeriod = 2.0f;
constexpr float kManagedLaserPeriod = 3.5f;
constexpr int kLaserBulletType = 5;
// Lead of the laser-wall turrets when the ship heads nearly along the line to them.
constexpr float kType5LeadCone = 20.0f;
// The variant must be above this value, so the narrow-cone rule starts at 21.
constexpr int kType5LeadVariantFrom = 20;

// Hit-point bar of born turrets.
constexpr float kBarScale = 0.5f;
constexpr int kBarFrameZ = 10;
constexpr int kBarFrameTag = 100;
constexpr int kBarFillZ = 11;
constexpr int kBarFillTag = 101;
constexpr float kBarMaxHPWhenZero = 1000.0f;

// Direction arrow.
constexpr float kArrowMinDistance = 350.0f;
constexpr float kArrowRadius = 150.0f;

// Collision rectangles along the facing.
constexpr float kRadPerDeg = 0.017453292f;

const char* const kSpawnFrame = "spawnanim04_o01.png";
const char* const kSpawnFrameFormat = "spawnanim04_o%02d.png";
const char* const kPlatformFrame = "turret_platform_o2.png";
const char* const kArrowFrame = "arraw_o621.png";
const char* const kBarFillImage = "VQSpriteSheet/hp_boss1o.png";
const char* const kBarFrameImage = "VQSpriteSheet/hp_boss2o.png";
const char* const kDeathSound = "Music/explosion06.mp3";
const char* const kLaserSound = "Music/lasbullet07.mp3";
const char* const kBurstFile = "particleEffect_Old/star03_explore.plist";
const char* const kBurstTexture = "particleEffect_Old/poly4_edge_white_o1.png";

// r mod n: a fresh non-negative draw reduced to [0, n).
int randMod(int n) { return static_cast<int>(lrand48() % n); }

// Builds an animation from frames numbered 1 to count. The format must take exactly one integer,
// and a finished name must stay under 48 characters or snprintf cuts it short.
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

struct ArenaEdges {
    float left, right, bottom, top;
};

// The walkable rectangle of the running game, or the class-wide copies without a map object.
ArenaEdges arenaEdges() {
    // The map object wins over the class-wide limits, since its walkable area is that of the
    // running game.
    if (const KXGameMap* map = BoidGameManager::mGameMap) {
        return {float(map->getWalkableLeft()), float(map->getWalkableRight()), float(map->getWalkableBottom()),
                float(map->getWalkableTop())};
    }
    return {float(KXGameMap::map_min_x), float(KXGameMap::map_max_x), float(KXGameMap::map_min_y),
            float(KXGameMap::map_max_y)};
}

// Here "live" means that the player object and its sprite exist. m_isDead is not looked at, so
// turrets keep aiming at a ship that is marked dead while its sprite remains.
const BoidPlayerSprite* livePlayer() {
    const BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    return player && player->m_sprite ? player : nullptr;
}

}  // namespace

// On success the autorelease pool takes over the creation reference, so the caller must add the
// turret to a parent or retain it. On failure the release runs the destructor, which copes with a
// half-built turret because it tests each part for null.
KXTurretSprite* KXTurretSprite::create(int type, int level, int variant) {
    auto* turret = new KXTurretSprite();
    if (turret->initWithType(type, level, variant)) {
        turret->autorelease();
        return turret;
    }
    turret->release();
    return nullptr;
}

// Same ownership as create, but the turret is ready at once: no spawn animation, and its weapon is
// scheduled before this returns.
KXTurretSprite* KXTurretSprite::createByBorn(int type, int level, int variant, const eng::Vec2& point) {
    auto* turret = new KXTurretSprite();
    if (turret->initByBorn(type, level, variant, point)) {
        turret->autorelease();
        return turret;
    }
    turret->release();
    return nullptr;
}

KXTurretSprite::~KXTurretSprite() {
    // The gun sprite lives in its owner's batch and the spawn sprite under the manager; each
    // part is held here until the turret goes, so no pointer outlives its node.
    if (m_sprite) m_sprite->release();
    if (m_spawnSprite) m_spawnSprite->release();
    if (m_platform) m_platform->release();
    if (m_hpBarFrame) m_hpBarFrame->release();
    if (m_hpBarFill) m_hpBarFill->release();
    if (m_directionArrow) m_directionArrow->release();
}

// Needs m_scale set beforehand, because both the sprite and the collision size use it. The extra
// retain keeps m_sprite valid even after the batch has dropped the gun.
bool KXTurretSprite::makeSprite(const char* frame, const eng::Vec2& anchor) {
    m_sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!m_sprite) return false;
    m_sprite->retain();
    setFrameName(frame);
    m_sprite->setAnchorPoint(anchor);
    m_sprite->setScale(m_scale);
    const eng::Size size = m_sprite->getContentSize();
    // The size is cut to whole units: a picture 101 wide at scale 0.32 collides as 32, not 32.32.
    m_collideWidth = static_cast<int>(size.width * m_scale);
    m_collideHeight = static_cast<int>(size.height * m_scale);
    return true;
}

// Builds a managed turret that is hidden and harmless until its spawn animation ends. The type is
// tested first because it indexes the tables below; anything outside 1 to 3 fails before the base
// class is set up.
bool KXTurretSprite::initWithType(int type, int level, int variant) {
    if (type < 1 || type > 3 || !CRoleSprite::init()) return false;
    m_type = type;
    m_isDead = false;
    // Level 0 counts as level 1, which also keeps the bullet level from falling below its table
    // value.
    m_level = level == 0 ? 1 : level;
    m_variant = variant;
    m_bulletSpeed = 1.0f;
    m_fireDelay = boidRandom();
    m_rotationOffset = 0.0f;
    m_isBorn = false;

    m_platform = eng::Sprite::createWithSpriteFrameName(kPlatformFrame);
    if (m_platform) m_platform->retain();

    const TurretType& t = kManagedTypes[m_type - 1];
    m_maxHP = t.hpPerLevel * m_level + t.hpBase;
    m_score = t.score;
    m_bulletType = kManagedBulletTypes[m_type - 1];
    m_bulletLevel = kManagedBulletLevels[m_type - 1] + (m_level - 1);
    m_missileType = 1;
    m_missileInterval = 2;
    m_missileCount = 1;
    m_HP = m_maxHP;

    // A corner region: which side and how far in come from two draws in [-1, 1).
    const ArenaEdges a = arenaEdges();
    // The sign of a draw picks the side and its size the depth. With rx = 0.5 the turret stands
    // 100 + 100 = 200 units inside the right edge; with rx = -0.5 it stands 200 inside the left
    // edge.
    const float rx = 2.0f * boidRandom() - 1.0f;
    const float ry = 2.0f * boidRandom() - 1.0f;
    const float x = rx >= 0.0f ? a.right - kCornerSpread * rx - kCornerInset : a.left - kCornerSpread * rx + kCornerInset;
    const float y = ry >= 0.0f ? a.top - kCornerSpread * ry - kCornerInset : a.bottom - kCornerSpread * ry + kCornerInset;
    m_spawnPos = eng::Vec2(x, y);

    m_scale = kManagedScale;
    // Must come before the platform is placed and before setSpawning: the first reads
    // m_collideHeight, the second uses m_sprite without a null test.
    if (!makeSprite(t.frame, eng::Vec2(t.anchorX, t.anchorY))) return false;
    m_sprite->setPosition(m_spawnPos);
    if (m_platform) {
        m_platform->setScale(kPlatformScale);
        // The platform sits a tenth of the gun's height lower, in whole units: a height of 57
        // gives 5. For type 3 the negative value raises it by 1 instead.
        const float below = m_type == 3 ? -kLaserPlatformLift : float(m_collideHeight / 10);
        // The platform is a child of the turret node while the gun hangs in the batch. This class
        // never moves the node itself, so both can use the same coordinates.
        m_platform->setPosition(eng::Vec2(x, y - below));
        addChild(m_platform, kPlatformZ);
    }

    m_spawnSprite = eng::Sprite::createWithSpriteFrameName(kSpawnFrame);
    if (m_spawnSprite) {
        m_spawnSprite->retain();
        m_spawnSprite->setScale(kSpawnScale);
    }
    // Hides the gun and platform; since hurt ignores a hidden gun, the turret also takes no damage
    // until spawnAnimationEnd.
    setSpawning(true);

    m_seqTimer = 0.0f;
    m_seqLastShot = 0.0f;
    m_seqIndex = 1.0f;
    // The shot index starts at 1 and runs up to and including this count, so level 1 gives six
    // shots.
    m_seqCount = float(m_level + kBurstExtraManaged);
    scheduleUpdate();
    return true;
}

// Builds a boss's turret at the given point. It accepts types 1 to 5 and skips the spawning phase,
// so it can be hit and can collide from its first update.
bool KXTurretSprite::initByBorn(int type, int level, int variant, const eng::Vec2& point) {
    if (type < 1 || type > 5 || !CRoleSprite::init()) return false;
    m_type = type;
    m_isDead = false;
    m_level = level;
    m_variant = variant;
    m_leadFactor = 1;
    m_rotationOffset = 0.0f;
    m_isBorn = true;

    const BornType& b = kBornTypes[m_type - 1];
    // At level 1 a type 5 turret gets 30 + 195 = 225 hit points; at level 2 the table base applies
    // and it gets 60 + 225 = 285.
    const int hpBase = (m_type == 5 && m_level <= 1) ? kBornType5Level1Base : b.look.hpBase;
    m_maxHP = b.look.hpPerLevel * m_level + hpBase;
    m_score = b.look.score;
    m_shootInterval = b.shootInterval;
    m_bulletType = b.bulletType;
    m_bulletLevel = b.bulletLevel + (m_level - 1);
    m_missileType = 1;
    m_missileInterval = 2;
    m_missileCount = m_type == 4 ? kBornNeckMissiles : 1;
    m_leadFactor = b.leadFactor;
    m_scale = b.scale;
    m_HP = m_maxHP;

    if (!makeSprite(b.look.frame, eng::Vec2(b.look.anchorX, b.look.anchorY))) return false;
    m_spawnPos = point + point;
    m_sprite->setPosition(m_spawnPos);
    m_isSpawning = false;
    m_sprite->setVisible(true);
    initHPBar();

    m_seqTimer = 0.0f;
    m_seqLastShot = 0.0f;
    m_seqIndex = 1.0f;
    // Type 5 fires single shots, so its burst counter only serves to time the pause between them.
    m_seqCount = m_type == 5 ? 1.0f : float(m_level + kBurstExtraBorn);

    scheduleUpdate();
    // Comes last because the schedules depend on the type, the interval and the burst counters set
    // above.
    startWeapon();
    return true;
}

void KXTurretSprite::initHPBar() {
    m_hpBarFill = eng::Sprite::create(kBarFillImage);
    m_hpBarFrame = eng::Sprite::create(kBarFrameImage);
    // The bar is all or nothing. Neither sprite has been retained yet, so clearing both pointers
    // keeps the destructor from releasing something the turret does not own.
    if (!m_hpBarFill || !m_hpBarFrame) {
        m_hpBarFill = nullptr;
        m_hpBarFrame = nullptr;
        return;
    }
    m_hpBarFill->retain();
    m_hpBarFrame->retain();
    m_hpBarFrame->setScale(kBarScale);
    addChild(m_hpBarFrame, kBarFrameZ, kBarFrameTag);
    m_hpBarFill->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    // As a child of the frame, the fill takes over its scale, position and visibility, so the
    // other methods only move and hide the frame.
    m_hpBarFrame->addChild(m_hpBarFill, kBarFillZ, kBarFillTag);
    m_hpBarOrigin = m_hpBarFrame->getTextureRect().origin;
    // The unscaled size is wanted here, because the fill's rectangle is measured before the
    // frame's scale is applied.
    m_hpBarSize = m_hpBarFrame->getContentSize();
    m_hpBarFrame->setVisible(true);
    updateHPBar();
}

void KXTurretSprite::updateHPBar() {
    if (!m_hpBarFrame || !m_hpBarFill) return;
    const eng::Vec2 at = m_sprite->getPosition();
    // Keeps the bar at the lower edge of the gun, and follows a turret that its owner has moved
    // since the last frame.
    m_hpBarFrame->setPosition(eng::Vec2(at.x, at.y - m_sprite->getBoundingBox().size.height * 0.5f));
    const float maxHP = m_maxHP == 0 ? kBarMaxHPWhenZero : float(m_maxHP);
    // The fill shrinks from the right, as its anchor is at the left: 135 of 270 hit points show
    // half the width. Callers run this only while the gun is visible, when m_HP is still above
    // zero.
    const float width = float(m_HP) / maxHP * m_hpBarSize.width;
    m_hpBarFill->setTextureRect(eng::Rect(m_hpBarOrigin.x, m_hpBarOrigin.y, width, m_hpBarSize.height));
}

// Switches between the spawning and the working state. Visibility is part of the rule, not just
// looks, because hurt and the bar update both test it.
void KXTurretSprite::setSpawning(bool on) {
    m_isSpawning = on;
    m_sprite->setVisible(!on);
    if (m_platform) m_platform->setVisible(!on);
    if (m_hpBarFrame) m_hpBarFrame->setVisible(!on);
}

// The manager calls this after placing the spawn sprite in the tree.
void KXTurretSprite::startSpawnAnimation() {
    if (m_spawnSprite) {
        m_spawnSprite->setPosition(m_sprite->getPosition());
        m_spawnSprite->runAction(eng::RepeatForever::create(
            eng::Animate::create(framesAnimation(kSpawnFrameFormat, kSpawnFrames, kSpawnFrameDelay))));
    }
    // Set even when there is no spawn sprite; otherwise the turret would stay hidden for good and
    // its wave could not be cleared.
    scheduleOnce(&KXTurretSprite::spawnAnimationEnd, kSpawnTime);
}

void KXTurretSprite::spawnAnimationEnd(float /*dt*/) {
    if (m_spawnSprite) {
        m_spawnSprite->stopAllActions();
        // This drops only the parent's reference; the turret's own one keeps the pointer valid
        // until the destructor.
        m_spawnSprite->removeFromParentAndCleanup(true);
    }
    setSpawning(false);
    startWeapon();
}

// Called once per turret, when it becomes active. Type 4 falls to the default branch and schedules
// nothing.
void KXTurretSprite::startWeapon() {
    // Every schedule repeats without end; the random delay keeps turrets out of step.
    switch (m_type) {
        case 1: schedule(&KXTurretSprite::shootInSeq, kBurstPeriod, eng::kRepeatForever, 1.5f * m_fireDelay); break;
        case 2:
            schedule(&KXTurretSprite::shootMissile, m_isBorn ? kBornMissilePeriod : kManagedMissilePeriod,
                     eng::kRepeatForever, 2.0f * m_fireDelay);
            break;
        case 3:
            if (m_isBorn) {
                // Without a given delay the born type 3 turret simply fires at its table interval
                // of 2 s, against 3.5 s for a managed one.
                schedule(&KXTurretSprite::shoot, m_shootInterval);
            } else {
                schedule(&KXTurretSprite::shoot, kManagedLaserPeriod, eng::kRepeatForever, 2.0f * m_fireDelay);
            }
            break;
        case 5:
            schedule(&KXTurretSprite::shootInShortSeq, kShortBurstPeriod, eng::kRepeatForever, 1.5f * m_fireDelay);
            break;
        default: break;
    }
}

void KXTurretSprite::update(float /*dt*/) {
    // A turret that is still appearing must neither touch the ship nor turn.
    if (m_isSpawning) return;
    detectCollideWithPlayer();
    // The neck turns with its boss, which sets its rotation.
    if (m_type != 4 && livePlayer()) {
        // The lead has to be refreshed before getAimPoint, which multiplies the ship's step by it.
        updateLeadFactor();
        const eng::Vec2 aim = getAimPoint();
        m_sprite->setRotation(getAngle(aim.x, aim.y) + m_rotationOffset);
    }
    // The collision above may have just killed the turret; the bar is then hidden and needs no
    // update.
    if (m_sprite->isVisible()) updateHPBar();
}

void KXTurretSprite::detectCollideWithPlayer() {
    BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    if (!player || !player->m_sprite) return;
    const bool touching = player->getCollideBox().intersectsRect(getCollideBox());
    if (!touching) return;
    // Contact is tested on every update, so damage of 1 repeats for as long as the boxes overlap.
    // Without a shield both sides lose a point each time.
    if (player->m_hasShield) {
        // The shield grinds a wave turret down; a boss's turret is armoured against it.
        if (!m_isBorn) hurt(1);
    } else if (!player->m_isDead && !m_isDead) {
        hurt(1);
        player->hurt(1);
    }
}

void KXTurretSprite::updateLeadFactor() {
    const BoidPlayerSprite* player = livePlayer();
    if (!player) return;
    // Compares the direction from the ship to the turret with the direction the ship is moving in.
    // A difference of zero means that it flies straight at the turret.
    const float a1 = getAngleByVector(m_sprite->getPosition() - player->m_sprite->getPosition());
    const float a2 = getAngleByVector(player->m_moveStep);
    const float d = a1 - a2;
    // Heading straight at the turret the ship is easy to hit where it is.
    if (d == 0.0f) {
        m_leadFactor = 0;
        return;
    }
    switch (m_type) {
        case 1: m_leadFactor = 2; break;
        case 2: m_leadFactor = 3; break;
        case 3: m_leadFactor = 6; break;
        case 5:
            // The lead of type 5 grows with the variant: variant 1 gives 1, variant 2 gives 6.
            // From variant 21 on, a ship within 20 degrees of the line to the turret is led by
            // only 1.
            m_leadFactor = (d > -kType5LeadCone && d < kType5LeadCone && m_variant > kType5LeadVariantFrom)
                               ? 1
                               : 5 * m_variant - 4;
            break;
        default: break;
    }
}

eng::Vec2 KXTurretSprite::getAimPoint() const {
    const BoidPlayerSprite* player = livePlayer();
    if (!player) return m_sprite->getPosition();
    // The lead counts movement steps: with a step of (3, 0) and a factor of 2 the aim lies 6 units
    // to the right of the ship.
    return player->m_sprite->getPosition() + player->m_moveStep * float(m_leadFactor);
}

eng::Vec2 KXTurretSprite::getAimDirection() const {
    // With no player the difference is a zero vector, so both firing methods test livePlayer
    // before asking for a direction.
    return BoidWithSprite::normalize(getAimPoint() - m_sprite->getPosition());
}

float KXTurretSprite::distanceToPlayer() const {
    const BoidPlayerSprite* player = livePlayer();
    // Infinity makes every range test fail, so a missing player needs no separate check in
    // shootInShortSeq.
    if (!player) return INFINITY;
    return m_sprite->getPosition().distance(player->m_sprite->getPosition());
}

// One step of the wait-then-burst cycle shared by types 1 and 5. At level 1 a managed type 1
// turret waits just over 3 s, fires six shots at least 0.04 s apart, then uses one more spacing to
// reset and wait again.
void KXTurretSprite::burstStep(float dt, float threshold, float spacing) {
    m_seqTimer += dt;
    if (m_seqTimer <= threshold) return;
    if (m_seqTimer - m_seqLastShot < spacing) return;
    if (m_seqIndex <= m_seqCount) {
        // The ship may have turned since the last update, so the lead is renewed for each shot of
        // the burst.
        updateLeadFactor();
        fireBossBullet();
        // The shot is counted even if fireBossBullet found no target or manager, so a burst keeps
        // its length in time.
        m_seqIndex += 1.0f;
    } else {
        m_seqIndex = 1.0f;
        m_seqTimer = 0.0f;
    }
    // Also covers the reset, where it becomes 0. If it kept the old time of about 3.2 s, the
    // spacing test would hold back the first shot of the next burst.
    m_seqLastShot = m_seqTimer;
}

void KXTurretSprite::shootInSeq(float dt) { burstStep(dt, kBurstThreshold, kBurstSpacing); }

void KXTurretSprite::shootInShortSeq(float dt) {
    // Out of range the timer stands still rather than restarting, so a ship that returns meets
    // whatever was left of the wait.
    if (!(distanceToPlayer() < kShortBurstReach)) return;
    burstStep(dt, kShortBurstThreshold, kShortBurstSpacing);
}

void KXTurretSprite::fireBossBullet() {
    KXBossBulletManager* bullets = BoidGameManager::m_bossBulletManager;
    if (!bullets || !livePlayer()) return;
    const eng::Vec2 from = m_sprite->getPosition();
    bullets->createBulletByVector(1, m_bulletType, 1, from.x, from.y, static_cast<int>(m_bulletSpeed), 1, 1,
                                  getAimDirection());
}

void KXTurretSprite::shootMissile(float /*dt*/) {
    KXEnemyMissileManager* missiles = BoidGameManager::enemyMissilemanager;
    const BoidPlayerSprite* player = livePlayer();
    if (!missiles || !player) return;
    // A launch out of range is skipped, not saved up; the next try comes a full period later.
    if (!(distanceToPlayer() < kMissileReach)) return;
    const eng::Vec2 from = m_sprite->getPosition();
    // Missiles home by themselves, so they leave straight at the ship, not at the led point.
    const eng::Vec2 direction = BoidWithSprite::normalize(player->m_sprite->getPosition() - from);
    missiles->createMissileByVector(1, m_missileType, m_missileCount, from.x, from.y, direction);
}

// The laser has no range test: it fires at any distance as long as the player and the bullet
// manager exist.
void KXTurretSprite::shoot(float /*dt*/) {
    KXBossBulletManager* bullets = BoidGameManager::m_bossBulletManager;
    if (!bullets || !livePlayer()) return;
    m_bulletType = kLaserBulletType;
    m_bulletLevel = 1;
    updateLeadFactor();
    const eng::Vec2 from = m_sprite->getPosition();
    // The warning line starts at the gun's muzzle, half the turret's length ahead.
    bullets->createBulletByVector(1, kLaserBulletType, 1, float(m_collideHeight / 2), from.x, from.y, 1, 1, 1,
                                  getAimDirection());
    eng::AudioEngine::instance().playEffect(kLaserSound);
}

// An upright box around the gun's position that ignores its rotation. Halves are whole numbers, so
// a width of 41 reaches 20 to the left and 21 to the right.
eng::Rect KXTurretSprite::getCollideBox() const {
    const eng::Vec2 p = m_sprite->getPosition();
    return eng::Rect(p.x - float(m_collideWidth / 2), p.y - float(m_collideHeight / 2), float(m_collideWidth),
                     float(m_collideHeight));
}

// Two upright boxes, each of full width and half height, set a quarter of the height ahead of and
// behind the centre. They follow a turned gun more closely than the single box.
std::array<eng::Rect, 2> KXTurretSprite::getCollideBoxList() const {
    // The picture's own offset is taken out first, leaving the true facing.
    const float theta = (m_sprite->getRotation() - m_rotationOffset) * kRadPerDeg;
    const float q = float(m_collideHeight) * 0.25f;
    const eng::Vec2 p = m_sprite->getPosition();
    // Sine goes to x and cosine to y because 0 degrees points up. With a height of 80, facing up
    // puts the centres 20 above and below; at 90 degrees they lie 20 to either side.
    const eng::Vec2 along(q * std::sin(theta), q * std::cos(theta));
    const float w = float(m_collideWidth);
    const float h = float(m_collideHeight);
    auto rectAt = [&](const eng::Vec2& c) {
        return eng::Rect(c.x - float(m_collideWidth / 2), c.y - h * 0.25f, w, float(m_collideHeight / 2));
    };
    return {rectAt(p + along), rectAt(p - along)};
}

// Moves the gun alone; the hit-point bar catches up in the next update.
void KXTurretSprite::updatePosition(float x, float y) { m_sprite->setPosition(eng::Vec2(x, y)); }

// The manager calls this on every frame. Hiding touches only an arrow that already exists, so none
// is made while many turrets remain.
void KXTurretSprite::showDirectionNote(bool show) {
    if (!show) {
        if (m_directionArrow) m_directionArrow->setVisible(false);
        return;
    }
    if (!attachDirectionArrow(*this, m_directionArrow, kArrowFrame, m_scale, 0)) return;
    const BoidPlayerSprite* player = livePlayer();
    if (!player) {
        m_directionArrow->setVisible(false);
        return;
    }
    updateDirectNote(player->m_sprite->getPosition(), m_sprite->getPosition());
}

void KXTurretSprite::updateDirectNote(const eng::Vec2& playerPos, const eng::Vec2& turretPos) {
    placeDirectionArrow(m_directionArrow, playerPos, turretPos, kArrowMinDistance, kArrowRadius);
}

void KXTurretSprite::hurt(int damage) {
    // A hidden gun is either spawning or already dying. Returning here keeps the death steps below
    // from running twice.
    if (!m_sprite->isVisible()) return;
    m_HP -= damage;
    if (m_HP > 0) return;
    m_sprite->setVisible(false);
    if (m_hpBarFrame) m_hpBarFrame->setVisible(false);
    if (m_platform) m_platform->setVisible(false);
    m_sprite->stopAllActions();
    // Stops the weapon and all other schedules. It must stay ahead of the scheduleOnce below, or
    // it would cancel the dead mark and the turret would never be removed.
    unscheduleAllSelectors();
    eng::AudioEngine::instance().playEffect(kDeathSound);
    ParticleEffectManager::createEffect(2, 0, this, m_sprite->getPosition(), kBurstFile, kBurstTexture);
    BattleTally::countKill(BattleTally::kTurret);
    createBonusItem();
    scheduleOnce(&KXTurretSprite::markDead, kDyingTime);
    if (BoidPlayerSprite* player = BoidGameManager::m_pPlayer) player->addScore(m_score);
}

void KXTurretSprite::markDead(float /*dt*/) { destroy(this); }

// Only sets the flag; KXTurretManager removes a managed turret and its gun on its next step. Until
// then the gun still counts as a child of the batch and holds back the next wave.
void KXTurretSprite::destroy(eng::Node* /*node*/) { m_isDead = true; }

void KXTurretSprite::createBonusItem() {
    if (BoidPlayerSprite* player = BoidGameManager::m_pPlayer) player->addScore(m_score);
    // A boss's turrets leave the drops to the boss.
    if (m_isBorn) return;
    int item = -1;
    // Three of the eight equally likely draws leave an item, one chance in eight for each kind;
    // the other five keep -1 and drop nothing.
    switch (randMod(8)) {
        case 0: item = 21; break;
        case 1: item = 22; break;
        case 2: item = 23; break;
        default: break;
    }
    if (item < 0) return;
    const eng::Vec2 at = m_sprite->getPosition();
    if (KXBonusItemManager* items = BoidGameManager::m_bonusItemManager) items->createItem(item, 1, at.x, at.y);
}
