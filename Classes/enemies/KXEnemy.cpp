// KXEnemy: one flock enemy. Creation picks its type attributes and a random start point; the
// manager starts its spawn animation and steers it; the enemy itself handles contact with the
// ship, its heading, the type-2 patrol with mines, its weapon, death and the drop rule.
#include "KXEnemy.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BattleTally.h"
#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"
#include "BoidPlayerSprite.h"
#include "KXBombManager.h"
#include "KXBonusItemManager.h"
#include "KXEnemyBulletManager.h"
#include "KXGameMap.h"
#include "ParticleEffectManager.h"
#include "UnitGeometry.h"

namespace {

// The starting values of a type. baseSpeed feeds setSpeedMax, and bulletLevel is the level 1
// value, to which setTypeAttributes adds one per further level.
struct FlockType {
    const char* frame;
    int hitPoints;
    float baseSpeed;
    int bulletType;
    int bulletLevel;
};

// Indexed by type - 1.
constexpr FlockType kTypes[5] = {
    {"plane_no01.png", 3, 2.2f, 1, 1},
    {"plane_no02.png", 3, 3.0f, 2, 1},
    {"plane_no042.png", 5, 3.5f, 3, 2},
    {"plane_no052.png", 5, 2.2f, 2, 3},
    {"plane_no08.png", 5, 2.0f, 5, 2},
};

constexpr float kScale = 0.5f;
constexpr int kScore = 1;
constexpr float kSpawnInset = 50.0f;
constexpr float kSpawnTime = 2.0f;
constexpr float kSpawnFrameDelay = 0.08f;
// Six frames of 0.08 s loop every 0.48 s, so the animation repeats about four times before
// kSpawnTime ends.
constexpr int kSpawnFrames = 6;
constexpr float kSpinFrameDelay = 0.1f;
constexpr int kSpinFrames = 8;
constexpr float kDyingTime = 1.0f;
constexpr float kType4Interval = 1.5f;
constexpr float kShadowPeriod = 0.2f;
// Slightly longer than kShadowPeriod, so a new shadow appears before the last one has faded and
// the trail has no gaps.
constexpr float kShadowFade = 0.25f;
constexpr float kHeadingMinSpeedSq = 1.0f;
// Type-2 patrol.
constexpr float kPatrolMoveTime = 3.0f;  // divided by the level
constexpr float kPatrolStopTime = 1.5f;
constexpr float kPatrolSeekWeight = 1.25f;
// Used twice in each patrol target, once fixed and once times a random draw, which spreads the
// targets over a band along the edge.
constexpr float kPatrolEdgeInset = 150.0f;
// Wide enough that an enemy steering towards its target at about 3 units per frame does not step
// over it.
constexpr float kPatrolArrival = 35.0f;
// Direction arrow.
constexpr float kArrowMinDistance = 350.0f;
constexpr float kArrowRadius = 150.0f;

const char* const kExplosionSound = "Music/emexplos1505_02.mp3";
const char* const kBurstFile = "particleEffect_Old/star03_explore.plist";
const char* const kBurstTexture = "particleEffect_Old/circle_red_bubble.png";

// r mod n: a fresh non-negative draw reduced to [0, n).
int randMod(int n) { return static_cast<int>(lrand48() % n); }

// Filled by position in arenaEdges, so the order left, right, bottom, top must match both return
// statements there.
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

// Needs a player whose m_sprite is set; callers test the player pointer before calling.
eng::Vec2 playerPosition(const BoidPlayerSprite* player) { return player->m_sprite->getPosition(); }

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

}  // namespace

// The enemy comes back autoreleased, still hidden and without a running animation. Null means a
// type outside 1 to 5, a failed base init or a missing frame.
KXEnemy* KXEnemy::create(int type) {
    auto* enemy = new KXEnemy();
    if (enemy->initWithType(type)) {
        enemy->autorelease();
        return enemy;
    }
    enemy->release();
    return nullptr;
}

// Type and level are set before setTypeAttributes, which reads both, and the sprite it makes is
// needed by all the later steps. The spawn sprite is optional and is attached in
// startSpawnAnimation.
bool KXEnemy::initWithType(int type) {
    if (type < 1 || type > 5 || !BoidRoleSprite::init()) return false;
    m_type = type;
    m_isDead = false;
    m_shadowTimer = 0.0f;
    m_stopTimer = 0.0f;
    m_level = 1;
    if (m_bulletSpeed == 0.0f) m_bulletSpeed = 1.0f;
    // startWeapon divides by m_fireRate, so it must not be 0. A value set earlier is kept.
    if (m_fireRate == 0.0f) m_fireRate = 1.0f;
    // Shifts the first shot by a random time, so that enemies appearing together do not fire
    // together.
    m_fireDelay = boidRandom();
    m_rotationOffset = 0.0f;
    m_headingAngle = 0.0f;
    m_mineDropped = 0.0f;
    m_frameName[0] = '\0';

    setTypeAttributes();
    if (!m_sprite) return false;
    pickSpawnPosition();

    const FlockType& t = kTypes[m_type - 1];
    // The second value is a quarter of the top speed, for example 0.75 for type 2 with its 3.0.
    setSpeedMax(t.baseSpeed, 0.25f * t.baseSpeed, 1.0f, 0.25f);

    m_scale = kScale;
    const eng::Size frame = m_sprite->getContentSize();
    // The content size is unscaled, so the scale is multiplied in and the fraction dropped: 75 *
    // 0.5 becomes 37.
    m_collideWidth = static_cast<int>(frame.width * m_scale);
    m_collideHeight = static_cast<int>(frame.height * m_scale);
    m_sprite->setScale(m_scale);

    m_spawnSprite = eng::Sprite::createWithSpriteFrameName("spawnanim05_o01.png");
    if (m_spawnSprite) {
        m_spawnSprite->retain();
        m_spawnSprite->setScale(m_scale);
    }
    setSpawning(true);
    scheduleUpdate();
    return true;
}

KXEnemy::~KXEnemy() {
    // The ship sprite lives in the manager's batch, the others under this layer; each is kept
    // here until the enemy goes, so a pointer never outlives its node.
    if (m_sprite) m_sprite->release();
    if (m_spawnSprite) m_spawnSprite->release();
    if (m_directionArrow) m_directionArrow->release();
}

// Reports failure by leaving m_sprite null, which initWithType tests. The frame name is kept
// because updateShadow builds its copies from it.
void KXEnemy::setTypeAttributes() {
    const FlockType& t = kTypes[m_type - 1];
    m_sprite = eng::Sprite::createWithSpriteFrameName(t.frame);
    if (!m_sprite) return;
    m_sprite->retain();
    setFrameName(t.frame);
    m_maxHP = t.hitPoints;
    m_HP = t.hitPoints;
    m_score = kScore;
    m_bulletType = t.bulletType;
    m_bulletLevel = t.bulletLevel + (m_level - 1);
    // Type 5 spins through its frames instead of turning, which is why update gives it no heading.
    // hurt stops the loop.
    if (m_type == 5) {
        m_sprite->runAction(eng::RepeatForever::create(
            eng::Animate::create(framesAnimation("plane_no08_o%d.png", kSpinFrames, kSpinFrameDelay))));
    }
}

void KXEnemy::pickSpawnPosition() {
    const ArenaEdges a = arenaEdges();
    const float u1 = boidRandom();
    const float u2 = boidRandom();
    const float u3 = boidRandom();
    const float u4 = boidRandom();
    const eng::Vec2 p(u1 * (a.left + kSpawnInset) + u2 * (a.right - kSpawnInset),
                      u3 * (a.top - kSpawnInset) + u4 * (a.bottom + kSpawnInset));
    m_sprite->setPosition(p);
    m_spawnPos = p;
}

// m_isActive gates updateBoid, while visibility gates contact and damage. Switching both together
// keeps a spawning enemy still and unhurt.
void KXEnemy::setSpawning(bool on) {
    m_isSpawning = on;
    m_sprite->setVisible(!on);
    m_isActive = !on;
}

void KXEnemy::startSpawnAnimation() {
    if (m_spawnSprite) {
        m_spawnSprite->setPosition(m_sprite->getPosition());
        // The parent check lets the call be repeated without adding the sprite twice.
        if (!m_spawnSprite->getParent()) addChild(m_spawnSprite);
        m_spawnSprite->runAction(eng::RepeatForever::create(
            eng::Animate::create(framesAnimation("spawnanim05_o%02d.png", kSpawnFrames, kSpawnFrameDelay))));
    }
    // Does not depend on the spawn sprite, so an enemy without one still appears and gets its
    // weapon.
    scheduleOnce(&KXEnemy::spawnAnimationEnd, kSpawnTime);
}

void KXEnemy::spawnAnimationEnd(float /*dt*/) {
    if (m_spawnSprite) {
        m_spawnSprite->stopAllActions();
        // The reference taken in initWithType keeps the sprite alive after this, until the
        // destructor releases it.
        m_spawnSprite->removeFromParentAndCleanup(true);
    }
    setSpawning(false);
    startWeapon();
}

// Types 2, 3 and 5 get no firing schedule. Type 2 leaves mines during its patrol stops instead.
void KXEnemy::startWeapon() {
    if (m_type == 1) {
        schedule(&KXEnemy::shoot, 1.0f / m_fireRate, eng::kRepeatForever, m_fireDelay);
    } else if (m_type == 4) {
        // Gives 3 at level 1 and 5 at level 3, replacing the value from setTypeAttributes.
        m_bulletLevel = m_level + 2;
        schedule(&KXEnemy::shoot, kType4Interval, eng::kRepeatForever, m_fireDelay);
    }
}

void KXEnemy::shoot(float /*dt*/) {
    BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    KXEnemyBulletManager* bullets = BoidGameManager::m_enemyBulletManager;
    // There is no range limit here, unlike the elites: a shot is fired at whatever distance the
    // player is.
    if (!player || !bullets) return;
    // Lead the target by its last movement step, more at higher levels.
    float lead = 3.0f;
    if (m_level == 1) lead = 5.0f;
    else if (m_level == 2) lead = 10.0f;
    else if (m_level == 3) lead = 16.0f;
    const eng::Vec2 from = m_sprite->getPosition();
    // A player moving by (4, 0) per step is led by 20 units at level 1 and 64 at level 3. Levels
    // above 3 use a lead of 3.
    const eng::Vec2 aimPoint = playerPosition(player) + player->m_moveStep * lead;
    const eng::Vec2 direction = normalize(aimPoint - from);
    bullets->createBulletByVector(1, m_bulletType, m_bulletLevel, from.x, from.y, static_cast<int>(m_bulletSpeed),
                                  static_cast<int>(m_fireRate), 1, direction);
}

// Handles contact and looks; the movement is done by updateBoid and the patrol. Contact costs one
// hit point per frame on each side, or on the enemy alone when the player is shielded.
void KXEnemy::update(float dt) {
    if (!m_sprite->isVisible()) return;
    if (BoidPlayerSprite* player = BoidGameManager::m_pPlayer) {
        const bool touching = player->getCollideBox().intersectsRect(getCollideBox());
        if (touching && player->m_hasShield) {
            hurt(1);
        } else if (touching && !player->m_isDead && !m_isDead) {
            hurt(1);
            player->hurt(1);
        }
    }
    // Type 4 faces its flight direction and types 1 and 3 face the player. Type 2 is turned by
    // moveStraightLoop, so here it only leaves its trail.
    switch (m_type) {
        case 2: updateShadow(dt); break;
        case 4: updateHeadingAngle(false); break;
        case 5: break;
        default: updateHeadingAngle(true); break;
    }
}

void KXEnemy::updateHeadingAngle(bool facePlayer) {
    if (facePlayer) {
        const BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
        // Without a player the sprite keeps its last rotation.
        if (!player) return;
        const eng::Vec2 p = playerPosition(player);
        // The other branch changes the angle only above a speed of 1, so a nearly still enemy does
        // not twitch; the old angle is applied again.
        m_headingAngle = getAngle(p.x, p.y);
    } else if (m_velocity.lengthSquared() > kHeadingMinSpeedSq) {
        m_headingAngle = getAngleByVector(m_velocity);
    }
    applyHeading();
}

void KXEnemy::applyHeading() { m_sprite->setRotation(m_headingAngle + m_rotationOffset); }

// Drops a fading copy of the ship after more than 0.2 s. The copy belongs to this layer and
// removes itself after the fade, so no pointer to it is kept.
void KXEnemy::updateShadow(float dt) {
    m_shadowTimer += dt;
    if (m_shadowTimer <= kShadowPeriod) return;
    m_shadowTimer = 0.0f;
    eng::Sprite* shadow = eng::Sprite::createWithSpriteFrameName(m_frameName);
    if (!shadow) return;
    shadow->setScale(m_scale);
    shadow->setPosition(m_sprite->getPosition());
    shadow->setRotation(m_rotationOffset + m_headingAngle);
    // Drawn below the layer's other children. The shadow stays where it was dropped while the ship
    // moves on.
    addChild(shadow, -1);
    shadow->runAction(eng::Sequence::create(eng::FadeOut::create(kShadowFade), eng::RemoveSelf::create()));
}

eng::Rect KXEnemy::getCollideBox() const { return unitCollideSquare(m_sprite->getPosition(), m_collideWidth); }

// One step per frame, not scaled by dt, so velocities are units per frame. The border test comes
// after the move and before the sprite is placed, so a bounced enemy is shown on the edge and not
// beyond it.
void KXEnemy::updateBoid(float /*dt*/) {
    if (!m_isActive || !m_sprite->isVisible()) return;
    m_lastPosition = m_position;
    m_velocity += m_acceleration;
    if (m_velocity.lengthSquared() > m_maxSpeedSq) m_velocity = normalize(m_velocity) * m_maxSpeed;
    m_position += m_velocity;
    // The steering forces are gathered anew for each step; keeping them would add old pushes
    // again.
    m_acceleration = eng::Vec2();
    handleBorder();
    m_sprite->setPosition(m_position);
}

void KXEnemy::handleBorder() {
    // With another edge behaviour the enemy may leave the area.
    if (m_edgeBehavior != 1) return;
    const ArenaEdges a = arenaEdges();
    // With left at 0, a position of -3 and a speed of -2 become 0 and +2, with no loss of speed.
    // The axes are handled apart, so a corner can reverse both.
    if (m_position.x < a.left) {
        m_position.x = a.left;
        m_velocity.x = -m_velocity.x;
    } else if (m_position.x > a.right) {
        m_position.x = a.right;
        m_velocity.x = -m_velocity.x;
    }
    if (m_position.y < a.bottom) {
        m_position.y = a.bottom;
        m_velocity.y = -m_velocity.y;
    } else if (m_position.y > a.top) {
        m_position.y = a.top;
        m_velocity.y = -m_velocity.y;
    }
}

// A cycle of moving, standing and resuming. At level 1 it moves for 3 s and stands until 4.5 s; at
// level 3 it moves for 1 s and stands until 2.5 s. The stop does not shorten with the level.
void KXEnemy::stopMoveToContinus(float dt) {
    m_stopTimer += dt;
    const float moveTime = kPatrolMoveTime / float(m_level);
    if (m_stopTimer > moveTime && m_stopTimer < moveTime + kPatrolStopTime) {
        if (m_velocity.x != 0.0f && m_velocity.y != 0.0f) m_savedVelocity = m_velocity;
        m_velocity = eng::Vec2();
        applyHeading();
        // A float used as a flag. This branch runs on each frame of the stop, and the flag limits
        // it to one mine until the cycle restarts.
        if (m_mineDropped == 0.0f) {
            const eng::Vec2 at = m_sprite->getPosition();
            if (KXBombManager* bombs = BoidGameManager::m_bombManager) {
                bombs->createBulletByVector(1, 2, 1, at.x, at.y, 0, 0, 0, m_savedVelocity);
            }
            m_mineDropped = 1.0f;
        }
    } else if (m_stopTimer >= moveTime + kPatrolStopTime) {
        // If the saved velocity is zero, moveStraightLoop picks a new random direction on the next
        // moving frame.
        m_velocity = m_savedVelocity;
        m_stopTimer = 0.0f;
        m_mineDropped = 0.0f;
    } else {
        // Has to come before seek, because it may choose the target that seek steers to.
        moveStraightLoop();
        seek(m_patrolTarget, kPatrolSeekWeight);
    }
}

void KXEnemy::moveStraightLoop() {
    const ArenaEdges a = arenaEdges();
    const float s = m_maxSpeed;
    const eng::Vec2 at = m_sprite->getPosition();
    const float x = at.x;
    const float y = at.y;
    if (m_velocity.x == 0.0f && m_velocity.y == 0.0f) {
        // A standing enemy has no leg to continue, so one of four directions is drawn. The target
        // lies on the same line: with right at 2000 and a draw of 0.5 it is at x = 2000 - 150 - 75
        // = 1775.
        switch (randMod(4)) {
            case 0:
                m_velocity = eng::Vec2(s, 0.0f);
                m_patrolTarget = eng::Vec2(a.right - kPatrolEdgeInset - kPatrolEdgeInset * boidRandom(), y);
                break;
            case 1:
                m_velocity = eng::Vec2(-s, 0.0f);
                m_patrolTarget = eng::Vec2(a.left + kPatrolEdgeInset + kPatrolEdgeInset * boidRandom(), y);
                break;
            case 2:
                m_velocity = eng::Vec2(0.0f, s);
                m_patrolTarget = eng::Vec2(x, a.top - kPatrolEdgeInset - kPatrolEdgeInset * boidRandom());
                break;
            default:
                m_velocity = eng::Vec2(0.0f, -s);
                m_patrolTarget = eng::Vec2(x, a.bottom + kPatrolEdgeInset + kPatrolEdgeInset * boidRandom());
                break;
        }
    }
    if (at.distance(m_patrolTarget) < kPatrolArrival) {
        const float heading = getAngleByVector(m_velocity);
        // Headings near 90, 270 or -90 count as horizontal. The margin of 20 degrees is there
        // because seek can bend a leg off its axis.
        const bool wasHorizontal = (heading > 70.0f && heading < 110.0f) || (heading > 250.0f && heading <= 270.0f) ||
                                   (heading >= -90.0f && heading < -70.0f);
        // Legs alternate between the axes, each heading for the side with more room.
        if (a.top - y >= y - a.bottom) {
            m_velocity = eng::Vec2(0.0f, s);
            m_patrolTarget = eng::Vec2(x, a.top - kPatrolEdgeInset - kPatrolEdgeInset * boidRandom());
        } else {
            m_velocity = eng::Vec2(0.0f, -s);
            m_patrolTarget = eng::Vec2(x, a.bottom + kPatrolEdgeInset + kPatrolEdgeInset * boidRandom());
        }
        // The vertical leg has been set above and stands if the last leg was horizontal. After a
        // vertical leg it is overwritten here: at x = 400 between 0 and 2000 there is more room on
        // the right, so the enemy goes there.
        if (!wasHorizontal) {
            if (x - a.left >= a.right - x) {
                m_velocity = eng::Vec2(-s, 0.0f);
                m_patrolTarget = eng::Vec2(a.left + kPatrolEdgeInset + kPatrolEdgeInset * boidRandom(), y);
            } else {
                m_velocity = eng::Vec2(s, 0.0f);
                m_patrolTarget = eng::Vec2(a.right - kPatrolEdgeInset - kPatrolEdgeInset * boidRandom(), y);
            }
        }
    }
    // Set on each moving frame, since update does not turn type 2. applyHeading reuses the angle
    // during the stop, when the velocity is zero.
    m_headingAngle = getAngleByVector(m_velocity);
    applyHeading();
}

void KXEnemy::showDirectionNote(bool show) {
    if (!show) {
        if (m_directionArrow) m_directionArrow->setVisible(false);
        return;
    }
    if (!m_directionArrow) {
        m_directionArrow = eng::Sprite::createWithSpriteFrameName("arraw_o52.png");
        if (!m_directionArrow) return;
        // The arrow is made when first shown and then kept, so hiding and showing it again costs
        // no new sprite.
        m_directionArrow->retain();
        m_directionArrow->setScale(m_scale);
    }
    if (!m_directionArrow->getParent()) addChild(m_directionArrow, 0);
    const BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    if (!player) {
        m_directionArrow->setVisible(false);
        return;
    }
    updateDirectNote(playerPosition(player), m_sprite->getPosition());
}

// Uses the same distance and radius as the elites, so arrows of both kinds sit on the same ring.
void KXEnemy::updateDirectNote(const eng::Vec2& playerPos, const eng::Vec2& enemyPos) {
    placeDirectionArrow(m_directionArrow, playerPos, enemyPos, kArrowMinDistance, kArrowRadius);
}

// Hiding the sprite makes the kill happen once, as the test at the top turns later hits away.
// Clearing m_isActive also stops updateBoid.
void KXEnemy::hurt(int damage) {
    if (!m_sprite->isVisible()) return;
    m_HP -= damage;
    if (m_HP > 0) return;
    m_isActive = false;
    m_sprite->setVisible(false);
    m_sprite->stopAllActions();
    // Must precede the scheduling of markDead below, which it would otherwise cancel, leaving the
    // dead enemy in place for good.
    unscheduleAllSelectors();
    eng::AudioEngine::instance().playEffect(kExplosionSound);
    ParticleEffectManager::createEffect(2, 0, this, m_sprite->getPosition(), kBurstFile, kBurstTexture);
    scheduleOnce(&KXEnemy::markDead, kDyingTime);
    BattleTally::countKill(BattleTally::kFlock);
    createBonusItem();
}

void KXEnemy::markDead(float /*dt*/) { m_isDead = true; }

// Scores the kill, then rolls 0 to 11. Items 0 and 21 fall in one kill of twelve each, and rolls
// from 6 up, half of them, drop nothing.
void KXEnemy::createBonusItem() {
    BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    if (player) player->addScore(m_score);
    const eng::Vec2 at = m_sprite->getPosition();
    switch (randMod(12)) {
        case 0: dropItem(0, at); break;
        case 1: dropItem(21, at); break;
        case 2: {
            // Two of the four values pass, so item 22 falls in one kill of 24, and so does item 23
            // below.
            const int factor = randMod(4);
            eng::logDebug("rand_factor: %d", factor);
            if (factor >= 2) dropItem(22, at);
            break;
        }
        case 3:
            if (player) createBonusItemForBulletType(player->m_type, player->m_bulletType);
            break;
        case 4:
            if (player) createBonusItemForMissileBomb(player->m_type);
            break;
        case 5:
            if (randMod(4) >= 2) dropItem(23, at);
            break;
        default: break;
    }
}

void KXEnemy::createBonusItemForBulletType(int shipType, int bulletType) {
    const int item = KXBonusItemManager::nextBulletTypeItem(shipType, bulletType, currentWave());
    // Item 0 is a valid drop, so a negative number stands for none.
    if (item >= 0) dropItem(item, m_sprite->getPosition());
}

void KXEnemy::createBonusItemForMissileBomb(int shipType) {
    // Adds m_score on top of what createBonusItem has given, whether or not an item follows.
    if (BoidPlayerSprite* player = BoidGameManager::m_pPlayer) player->addScore(m_score);
    const int item = KXBonusItemManager::secondaryWeaponItem(shipType, currentWave());
    if (item >= 0) dropItem(item, m_sprite->getPosition());
}

// Removes the enemy without explosion, dying time or kill count, but still scores it. Items 0, 21
// and 22 have a chance of 1 in 20 each.
void KXEnemy::destroy(eng::Node* /*node*/) {
    m_isDead = true;
    if (BoidPlayerSprite* player = BoidGameManager::m_pPlayer) player->addScore(m_score);
    const int roll = randMod(20);
    if (roll == 0) dropItem(0, m_sprite->getPosition());
    else if (roll == 1) dropItem(21, m_sprite->getPosition());
    else if (roll == 2) dropItem(22, m_sprite->getPosition());
}
