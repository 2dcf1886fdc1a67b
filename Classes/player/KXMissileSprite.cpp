// One homing missile: launch along the aim, target search in the fixed group order, seeking,
// the trail behind its nose, hits on every enemy it overlaps, and the 6-second life.
#include "KXMissileSprite.h"

#include <cmath>

#include "KXCParticleTrail.h"
#include "LaserWallHits.h"
#include "PlayerTargets.h"
#include "UnitGeometry.h"

namespace {
constexpr float kMaxSpeed = 5.0f;
constexpr float kMaxForce = 1.0f;
constexpr int kTrailParticles = 10;
constexpr float kLookAheadFrames = 60.0f;
constexpr double kRadPerDeg = 3.14159265358979323846 / 180.0;
constexpr std::uint32_t kGlSrcAlpha = 770;
constexpr std::uint32_t kGlOneMinusSrcAlpha = 771;

const char* frameForType(int missileType) {
    switch (missileType) {
        case 1:
        case 2: return "missile6_o02.png";
        case 3: return "missile5_o1.png";
        default: return "missile6_o1.png";
    }
}
}  // namespace

KXMissileSprite* KXMissileSprite::create(int owner, int missileType, int count, int index, float x, float y,
                                         const eng::Vec2& direction) {
    auto* m = new KXMissileSprite();
    if (!m->initWithLaunch(owner, missileType, count, index, x, y, direction)) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

bool KXMissileSprite::initWithLaunch(int owner, int missileType, int count, int index, float x, float y,
                                     const eng::Vec2& direction) {
    if (!eng::Layer::init()) return false;
    m_owner = owner;
    m_missileType = missileType;
    m_count = count;
    m_index = index;
    m_launchDir = direction;
    m_rotationOffset = 0.0f;
    setAttr(missileType);

    m_sprite = eng::Sprite::createWithSpriteFrameName(m_frameName);
    if (!m_sprite) return false;
    const eng::Size frame = m_sprite->getContentSize();
    m_collideWidth = int(frame.width * m_scale);
    m_collideHeight = int(frame.height * m_scale);
    m_sprite->setScale(m_scale);
    m_trailDistance = float(m_collideHeight / 2 + 2);
    m_lifeTime = 0.0f;
    m_sprite->setPosition(x, y);

    initPassByParam();
    m_velocity = m_launchDir * kMaxSpeed;
    setTrailParticle();
    m_sprite->setRotation(getAngleByVector(m_velocity) + m_rotationOffset);
    scheduleUpdate();
    return true;
}

void KXMissileSprite::setAttr(int missileType) {
    setFrameName(frameForType(missileType));
    m_scale = kScale;
    m_damage = 3;
}

void KXMissileSprite::initPassByParam() {
    m_isActive = true;
    setPos(m_sprite->getPosition());
    setSpeedMax(kMaxSpeed, kMaxForce);
    setWanderingRadius(16.0f, 40.0f, 0.2f);
    setEdgeBehavior(-1);
}

void KXMissileSprite::setTrailParticle() {
    m_trail = KXCParticleTrail::createWithTotalParticles2(kTrailParticles);
    if (!m_trail) return;
    m_trail->setEmitterMode(eng::ParticleSystemQuad::Mode::Radius);
    m_trail->setStartColor(eng::Color4F(0.98f, 0.96f, 0.2f, 1.0f));
    m_trail->setBlendFunc(eng::BlendFunc{kGlSrcAlpha, kGlOneMinusSrcAlpha});
    m_trail->setPosition(m_sprite->getPosition());
    m_trail->setPositionType(eng::ParticleSystemQuad::PositionType::Relative);
    addChild(m_trail);
}

eng::Rect KXMissileSprite::detectRangeBox() const {
    const eng::Vec2 p = m_sprite->getPosition();
    return eng::Rect(p.x - kDetectHalf, p.y - kDetectHalf, kDetectHalf * 2.0f, kDetectHalf * 2.0f);
}

eng::Rect KXMissileSprite::getCollideBox() const { return unitCollideSquare(m_sprite->getPosition(), m_collideWidth); }

eng::Vec2 KXMissileSprite::detectTargetPos(float /*dt*/) {
    if (!m_sprite->isVisible()) return eng::Vec2();
    const eng::Rect range = detectRangeBox();
    eng::Vec2 target;
    // Group 1, the flock; the later groups follow in order as their managers join the game.
    const bool found = forEachVisibleFlockEnemy([&](KXEnemy* e) {
        if (!e->m_sprite->getBoundingBox().intersectsRect(range)) return false;
        target = e->m_sprite->getPosition();
        return true;
    });
    if (found) return target;
    // Groups 2, 5 and 6 by their collision box.
    const auto inRange = [&](auto* e) {
        if (!e->getCollideBox().intersectsRect(range)) return false;
        target = e->m_sprite->getPosition();
        return true;
    };
    // Group 2, the elites and newborns.
    if (forEachVisibleElite(inRange)) return target;
    // Group 3: a first-kind boss in range gives its first glow in range.
    if (forEachVisibleFirstBoss([&](BoidBossCRoleSprite* b) {
            if (!b->m_sprite->getBoundingBox().intersectsRect(range)) return false;
            eng::Node* part = firstBossPartHit(b, range);
            if (!part) return false;
            target = part->getPosition();
            return true;
        })) {
        return target;
    }
    // Group 4: the turrets of the boss-wave bosses whose body is in range; the neck turret is
    // aimed at by the centre of the first of its rectangles in range.
    if (forEachVisibleBossWaveBoss([&](BoidBossCRoleSprite* boss) {
            if (boss->m_type == KXBossManager::kKindWingedBoss) {
                return forEachWingedBossHit(boss, range, range, [&](auto*, const eng::Rect& r) {
                    target = eng::Vec2(r.getMidX(), r.getMidY());
                    return true;
                });
            }
            if (!boss->m_sprite->getBoundingBox().intersectsRect(range)) return false;
            return forEachLivingBossTurret(boss, [&](KXTurretSprite* t, const BossTurretBoxes& boxes) {
                const int i = boxes.firstMeeting(range);
                if (i < 0) return false;
                target = boxes.count > 1 ? eng::Vec2(boxes.rect[i].getMidX(), boxes.rect[i].getMidY())
                                         : t->m_sprite->getPosition();
                return true;
            });
        })) {
        return target;
    }
    // Group 5, the special formations.
    if (forEachVisibleSpecElite(inRange)) return target;
    // Group 6, the wave's turrets.
    if (forEachVisibleTurret(inRange)) return target;
    return m_sprite->getPosition() + m_velocity * kLookAheadFrames;
}

void KXMissileSprite::passBySeekPosition(const eng::Vec2& target) {
    if (!m_isActive) return;
    seek(target, 1.0f);
    m_sprite->setRotation(getAngleByVector(target - m_sprite->getPosition()) + m_rotationOffset);
}

void KXMissileSprite::checkCollide(float /*dt*/) {
    const eng::Rect box = getCollideBox();
    // Every enemy the missile overlaps in this frame is hit; the first hit hides the missile.
    const auto hit = [&](auto* e) {
        if (!e->getCollideBox().intersectsRect(box)) return false;
        m_sprite->setVisible(false);
        e->hurt(m_damage);
        return false;
    };
    forEachVisibleFlockEnemy(hit);
    forEachVisibleElite(hit);
    // Group 3: each first-kind boss touched takes the damage once, by its first glow touched.
    forEachVisibleFirstBoss([&](BoidBossCRoleSprite* b) {
        if (!b->m_sprite->getBoundingBox().intersectsRect(box) || !firstBossPartHit(b, box)) return false;
        m_sprite->setVisible(false);
        b->hurt(m_damage);
        return false;
    });
    // Group 4: the boss-wave bosses' turrets; within one boss only the first turret hit counts.
    const eng::Rect bounds = m_sprite->getBoundingBox();
    forEachVisibleBossWaveBoss([&](BoidBossCRoleSprite* boss) {
        if (boss->m_type == KXBossManager::kKindWingedBoss) {
            forEachWingedBossHit(boss, bounds, box, [&](auto* target, const eng::Rect&) {
                m_sprite->setVisible(false);
                target->hurt(m_damage);
                return false;
            });
            return false;
        }
        if (!boss->m_sprite->getBoundingBox().intersectsRect(bounds)) return false;
        forEachLivingBossTurret(boss, [&](KXTurretSprite* t, const BossTurretBoxes& boxes) {
            if (boxes.firstMeeting(box) < 0) return false;
            m_sprite->setVisible(false);
            t->hurt(m_damage);
            return true;
        });
        return false;
    });
    // Group 5: the special formations.
    forEachVisibleSpecElite(hit);
    // Group 6: the wave's turrets.
    forEachVisibleTurret(hit);
    // Group 7: a blocking laser wall stops the missile without taking damage.
    if (laserWallStops(box)) m_sprite->setVisible(false);
}

void KXMissileSprite::setDelFunc(eng::Node* /*node*/) { m_sprite->setVisible(false); }

void KXMissileSprite::update(float dt) {
    if (!m_sprite->isVisible()) return;
    checkCollide(dt);
    if (m_missileType < 2) passBySeekPosition(detectTargetPos(dt));
    updateBoid(dt);
    if (m_trail) {
        const float r = m_sprite->getRotation() - m_rotationOffset;
        const double rad = double(r) * kRadPerDeg;
        const eng::Vec2 p = m_sprite->getPosition();
        m_trail->setAngle(r);
        m_trail->setPosition(float(p.x - m_trailDistance * std::sin(rad)), float(p.y - m_trailDistance * std::cos(rad)));
    }
    m_lifeTime += dt;
    if (m_lifeTime >= kLifeTime) setDelFunc(this);
}
