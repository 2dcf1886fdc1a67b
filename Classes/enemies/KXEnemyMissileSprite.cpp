// KXEnemyMissileSprite: the first kind of enemy missile. Its type picks picture, trail and flight:
// homing under the steering body (types 0, 1), a parallel row on a move action (type 2) or straight
// under the steering body (the rest). Each frame it tests the player, then the laser walls.
#include "KXEnemyMissileSprite.h"

#include <cmath>

#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"
#include "KXCParticleTrail.h"
#include "KXGameMap.h"
#include "LaserWallHits.h"
#include "UnitGeometry.h"

namespace {

// Share of m_maxSpeed that a missile starts with: with the limit of 4.5 the launch velocity is
// 3.375.
constexpr float kLaunchSpeedFactor = 0.75f;
constexpr float kDegToRad = 0.017453292f;
constexpr std::uint32_t kGlSrcAlpha = 770;
constexpr std::uint32_t kGlOneMinusSrcAlpha = 771;
const eng::Color4F kTrailColour(0.98f, 0.7f, 0.58f, 1.0f);

struct MissileLook {
    const char* frame;
    float scale;
    int trailParticles;
};

// setAttr reads the frame and scale from here and setTrailParticle the particle count, so the two
// agree as long as both pass the same type. A type outside 0 to 4 gets the picture and scale of
// types 0 and 1, but 8 trail particles instead of 6.
MissileLook lookOf(int type) {
    switch (type) {
        case 0:
        case 1: return {"missile7_o01.png", 0.25f, 6};
        case 2:
        case 3: return {"missile41_o1.png", 0.2f, 8};
        case 4: return {"missile8_o01.png", 0.2f, 8};
        default: return {"missile7_o01.png", 0.25f, 8};
    }
}

bool isHomingType(int type) { return type == 0 || type == 1; }

// The walkable rectangle: corner at the walkable left and bottom, as large as the arena picture.
eng::Rect walkableRect() {
    if (const KXGameMap* map = BoidGameManager::mGameMap) {
        eng::Size size(float(map->getWalkableRight() - map->getWalkableLeft()),
                       float(map->getWalkableTop() - map->getWalkableBottom()));
        // A map picture replaces the size worked out from the walkable edges; a picture 2000 wide
        // at map scale 1.5 gives a rectangle 3000 wide. The corner stays at the walkable left and
        // bottom either way.
        if (const eng::Sprite* picture = map->getMapSprite()) {
            const eng::Size content = picture->getContentSize();
            size = eng::Size(content.width * map->getMapScale(), content.height * map->getMapScale());
        }
        return eng::Rect(float(map->getWalkableLeft()), float(map->getWalkableBottom()), size.width, size.height);
    }
    // With no map set, the static bounds of KXGameMap stand in, so a launch still gets a
    // rectangle.
    return eng::Rect(float(KXGameMap::map_min_x), float(KXGameMap::map_min_y),
                     float(KXGameMap::map_max_x - KXGameMap::map_min_x),
                     float(KXGameMap::map_max_y - KXGameMap::map_min_y));
}

}  // namespace

KXEnemyMissileSprite* KXEnemyMissileSprite::create(int owner, int missileType, int count, int index, float x,
                                                   float y, const eng::Vec2& direction) {
    auto* missile = new KXEnemyMissileSprite();
    if (missile->initWithLaunch(owner, missileType, count, index, x, y, direction)) {
        missile->autorelease();
        return missile;
    }
    missile->release();
    return nullptr;
}

bool KXEnemyMissileSprite::initWithLaunch(int /*owner*/, int missileType, int count, int index, float x, float y,
                                          const eng::Vec2& direction) {
    if (!BoidUnitWithSprite::init()) return false;
    m_missileType = missileType;
    m_groupCount = count;
    m_groupIndex = index;
    m_launchDir = direction;
    m_rotationOffset = 0.0f;
    m_scale = 0.5f;
    // Has to come before the sprite is created, because it sets m_frameName. It also replaces the
    // 0.5 scale just assigned, which the collision size below depends on.
    setAttr(missileType);

    m_sprite = eng::Sprite::createWithSpriteFrameName(m_frameName);
    if (!m_sprite) return false;
    // The missile keeps its own reference, since the sprite is a child of the manager's batch and
    // the manager removes it from there before it removes the missile. The destructor gives this
    // reference back.
    m_sprite->retain();
    m_sprite->setScale(m_scale);
    const eng::Size frame = m_sprite->getContentSize();
    // The cast drops the fraction: a frame 50 wide at scale 0.25 gives 12, not 12.5. The trail
    // distance loses a fraction too, so a height of 13 gives 13 / 2 + 2 = 8.
    m_collideWidth = static_cast<int>(frame.width * m_scale);
    m_collideHeight = static_cast<int>(frame.height * m_scale);
    m_trailDistance = static_cast<float>(m_collideHeight / 2 + 2);
    m_lifeTime = 0.0f;
    m_sprite->setPosition(x, y);

    // Needs the sprite at its launch point, because the steering body copies that position, and
    // must precede the next line, which reads m_maxSpeed.
    initPassByParam();
    m_velocity = normalize(direction) * (m_maxSpeed * kLaunchSpeedFactor);
    setTrailParticle();
    if (const BoidPlayerSprite* player = BoidGameManager::m_pPlayer) {
        const eng::Vec2 p = player->m_sprite->getPosition();
        // The first heading comes from the player's position, not from direction; with no player
        // the sprite keeps its default rotation.
        m_sprite->setRotation(getAngle(p.x, p.y) + m_rotationOffset);
    }
    // Taken once per launch, so a missile in flight keeps these bounds even if the map changes.
    m_mapRect = walkableRect();

    // Type 2 is moved by an action on the sprite, so it gets a step of its own that leaves the
    // steering body alone. Each missile schedules just one of the two steps.
    if (m_missileType == 2) {
        shootMissileParallel(count, index, x, y, direction);
        schedule(&KXEnemyMissileSprite::shottParallelUpdate);
    } else {
        scheduleUpdate();
    }
    return true;
}

KXEnemyMissileSprite::~KXEnemyMissileSprite() {
    if (m_sprite) m_sprite->release();
}

void KXEnemyMissileSprite::setAttr(int missileType) {
    const MissileLook look = lookOf(missileType);
    setFrameName(look.frame);
    m_scale = look.scale;
    m_damage = 2;
}

void KXEnemyMissileSprite::initPassByParam() {
    // Set for every type, but only passBySeekPosition reads it here, and update calls that for
    // types 0 and 1 alone.
    m_isHoming = true;
    setPos(m_sprite->getPosition());
    setSpeedMax(kMaxSpeed, kMaxForce);
    setEdgeBehavior(-1);
}

void KXEnemyMissileSprite::setTrailParticle() {
    m_trail = KXCParticleTrail::createWithTotalParticles2(lookOf(m_missileType).trailParticles);
    // A missile without a trail still flies and hits; placeTrail makes the same test.
    if (!m_trail) return;
    m_trail->setEmitterMode(eng::ParticleSystemQuad::Mode::Radius);
    m_trail->setStartColor(kTrailColour);
    m_trail->setBlendFunc(eng::BlendFunc{kGlSrcAlpha, kGlOneMinusSrcAlpha});
    // The trail belongs to this layer and the sprite to the batch, so copying the position
    // unchanged relies on both parents sharing one origin.
    m_trail->setPosition(m_sprite->getPosition());
    m_trail->setPositionType(eng::ParticleSystemQuad::PositionType::Relative);
    addChild(m_trail);
}

// For count 3 the offsets of indexes 1, 2 and 3 are -4, 0 and 4. Flying straight up, c is 0 and s
// is 1, so index 1 stands 4 units left of x and index 3 stands 4 units right.
void KXEnemyMissileSprite::shootMissileParallel(int count, int index, float x, float y,
                                                const eng::Vec2& direction) {
    // Only the angle of direction is used, so its length does not change the speed. A zero vector
    // gives angle 0, a flight along positive x.
    const double theta = std::atan2(double(direction.y), double(direction.x));
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    // Offset to the right of the line of flight, so the row is centred on the shooter.
    const float o = kParallelSpacing * float(index - 1) - 0.5f * kParallelSpacing * float(count - 1);
    m_sprite->setPosition(static_cast<float>(x + o * s), static_cast<float>(y - o * c));
    // 1700 units in 5 seconds, a steady 340 units per second.
    const eng::Vec2 run(static_cast<float>(kParallelDistance * c), static_cast<float>(kParallelDistance * s));
    m_sprite->runAction(eng::Sequence::create(eng::MoveBy::create(kParallelTime, run),
                                              eng::CallFuncN::create(this, &KXEnemyMissileSprite::setDelFunc)));
}

void KXEnemyMissileSprite::passBySeekPosition(const eng::Vec2& target) {
    // Squares are compared to spare a root: homing stops below 4900, and at exactly 70 units it
    // still goes on. Nothing sets the flag again after launch, so a missile that has passed the
    // player does not turn back.
    if (getDistanceSquared(m_position, target) < kHomingCutOff * kHomingCutOff) m_isHoming = false;
    if (!m_isHoming) return;
    seek(target, 1.0f);
    const BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    if (player && !player->m_isDead) m_sprite->setRotation(getAngle(target.x, target.y) + m_rotationOffset);
}

eng::Rect KXEnemyMissileSprite::getCollideBox() const {
    // The box is built from the truncated width alone; the height plays no part in it.
    return unitCollideSquare(m_sprite->getPosition(), m_collideWidth);
}

void KXEnemyMissileSprite::setDelFunc(eng::Node* /*node*/) { m_sprite->setVisible(false); }

bool KXEnemyMissileSprite::hitPlayer() {
    BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    if (!player || !getCollideBox().intersectsRect(player->getCollideBox())) return false;
    // Hiding the sprite makes the following steps return at once, so one missile hurts the player
    // at most once.
    m_sprite->setVisible(false);
    // The shield absorbs the missile without damage.
    if (!player->m_hasShield) player->hurt(m_damage);
    return true;
}

void KXEnemyMissileSprite::placeTrail() {
    if (!m_trail) return;
    // The emitter sits behind the nose, along the sprite's heading.
    const float a = m_sprite->getRotation() - m_rotationOffset;
    // Rotation 0 puts the emitter straight below the sprite and 90 puts it to the left,
    // m_trailDistance away in both cases.
    const double rad = double(a * kDegToRad);
    const eng::Vec2 p = m_sprite->getPosition();
    m_trail->setAngle(a);
    m_trail->setPosition(static_cast<float>(p.x - m_trailDistance * std::sin(rad)),
                         static_cast<float>(p.y - m_trailDistance * std::cos(rad)));
}

void KXEnemyMissileSprite::update(float dt) {
    if (!m_sprite->isVisible()) return;
    // The player is tested before the walls, so a missile touching both in one step still hurts
    // the player.
    if (hitPlayer()) return;
    if (laserWallStops(getCollideBox())) {
        m_sprite->setVisible(false);
        return;
    }
    // Leaving the arena ends the missile, but this step still finishes.
    if (!m_mapRect.containsPoint(m_sprite->getPosition())) m_sprite->setVisible(false);
    if (isHomingType(m_missileType)) {
        if (const BoidPlayerSprite* player = BoidGameManager::m_pPlayer)
            passBySeekPosition(player->m_sprite->getPosition());
    }
    // Runs after the seek, so this frame's steering counts in this frame's move, and before
    // placeTrail, which needs the sprite's new position.
    updateBoid(dt);
    placeTrail();
    m_lifeTime += dt;
    if (m_lifeTime >= kLifeTime) setDelFunc(this);
}

void KXEnemyMissileSprite::shottParallelUpdate(float /*dt*/) {
    // There is no life timer in this step; if nothing stops the missile sooner, the callback at
    // the end of its move hides it.
    if (!m_sprite->isVisible()) return;
    // A hit hides the missile, but the rest of the step still runs.
    if (!hitPlayer() && laserWallStops(getCollideBox())) m_sprite->setVisible(false);
    placeTrail();
    if (!m_mapRect.containsPoint(m_sprite->getPosition())) m_sprite->setVisible(false);
}
