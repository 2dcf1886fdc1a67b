// KXEnemyMissileSprite2: the second kind of enemy missile. The sprite moves by actions only (the
// steering body is never integrated). A hit on the player bursts into particles for a second;
// a laser wall, the end of the course or the life timer make the missile spent at once.
#include "KXEnemyMissileSprite2.h"

#include <cmath>

#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"
#include "KXCParticleTrail2.h"
#include "LaserWallHits.h"
#include "UnitGeometry.h"

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr int kTrailParticles = 12;
// No launcher asks for a type without a speed of its own; such a missile runs at type 1's pace.
constexpr float kFallbackCruiseSpeed = 460.0f;

constexpr const char* kBurstFile = "particleEffect_Old/star03_explore.plist";
constexpr const char* kBurstTexture = "particleEffect_Old/poly_exploo03.png";
constexpr int kBurstZ = 2;
// Together these factors add the burst's colour to what is already drawn, weighted by the alpha
// there, instead of covering it.
constexpr std::uint32_t kGlSrcAlpha = 770;
constexpr std::uint32_t kGlDstAlpha = 772;

struct MissileLook {
    const char* frame;
    float scale;
    // In units per second: moveAction02 divides the run distance by it to get a duration, so it
    // must not be zero.
    float cruiseSpeed;
    const char* trailTexture;
};

MissileLook lookOf(int type) {
    switch (type) {
        case 1: return {"missile8_o01.png", 0.3f, 460.0f, "particleEffect_Old/rect_tail_10px_o03.png"};
        case 2: return {"missile9_o01.png", 0.25f, 560.0f, "particleEffect_Old/rect_tail_10px_o02.png"};
        default: return {"missile7_o01.png", 0.25f, kFallbackCruiseSpeed, "particleEffect_Old/rect_tail_10px_o02.png"};
    }
}

}  // namespace

KXEnemyMissileSprite2* KXEnemyMissileSprite2::create(int owner, int missileType, float x, float y,
                                                     const eng::Vec2& direction) {
    auto* missile = new KXEnemyMissileSprite2();
    if (missile->initWithLaunch(owner, missileType, x, y, direction)) {
        missile->autorelease();
        return missile;
    }
    missile->release();
    return nullptr;
}

bool KXEnemyMissileSprite2::initWithLaunch(int /*owner*/, int missileType, float x, float y,
                                           const eng::Vec2& direction) {
    if (!BoidUnitWithSprite::init()) return false;
    m_missileType = missileType;
    m_launchDir = direction;
    m_rotationOffset = 0.0f;
    m_headingAngle = 0.0f;
    m_scale = 0.5f;
    m_isSpent = false;
    // Sets the frame name needed by the next line and the cruise speed needed by the second move,
    // so it comes before both.
    setAttr(missileType);

    m_sprite = eng::Sprite::createWithSpriteFrameName(m_frameName);
    if (!m_sprite) return false;
    // Keeps the sprite alive for this object after the manager has taken it out of the batch,
    // which happens before the missile itself is removed.
    m_sprite->retain();
    m_sprite->setScale(m_scale);
    const eng::Size frame = m_sprite->getContentSize();
    m_collideWidth = static_cast<int>(frame.width * m_scale);
    m_collideHeight = static_cast<int>(frame.height * m_scale);
    m_trailDistance = static_cast<float>(m_collideHeight / 2 + 2);
    m_lifeTime = 0.0f;
    m_sprite->setPosition(x, y);

    m_headingAngle = getAngleByVector(direction);
    // The sprite faces the launch direction for the whole flight, including the recoil, when it
    // moves backwards; no later step turns it.
    m_sprite->setRotation(m_headingAngle + m_rotationOffset);
    setTrailParticle();
    setMoveTrackByVector(direction);
    scheduleUpdate();
    return true;
}

KXEnemyMissileSprite2::~KXEnemyMissileSprite2() {
    if (m_sprite) m_sprite->release();
}

void KXEnemyMissileSprite2::setAttr(int missileType) {
    const MissileLook look = lookOf(missileType);
    setFrameName(look.frame);
    m_scale = look.scale;
    m_cruiseSpeed = look.cruiseSpeed;
    m_damage = 2;
}

void KXEnemyMissileSprite2::setTrailParticle() {
    m_trail = KXCParticleTrail2::createWithTotalParticles(kTrailParticles, m_launchDir,
                                                          lookOf(m_missileType).trailTexture);
    if (!m_trail) return;
    m_trail->setPosition(m_sprite->getPosition());
    // The trail may leave this layer by itself, which is why removeTrail checks its parent before
    // removing it.
    m_trail->setAutoRemoveOnFinish(true);
    addChild(m_trail.get());
}

// The argument is passed on but not used: the moves read m_launchDir, so calling this with another
// direction does not change the course.
void KXEnemyMissileSprite2::setMoveTrackByVector(const eng::Vec2& direction) { shootAction(direction); }

void KXEnemyMissileSprite2::shootAction(const eng::Vec2& /*direction*/) { moveAction01(); }

void KXEnemyMissileSprite2::moveAction01() {
    const eng::Vec2 d = normalize(m_launchDir);
    // Drawn in two statements so that the first number always goes to x; inside one constructor
    // call the order of the draws would be unspecified. For a draw of 0.75 the shift is half of
    // kRecoilJitter, for 0.5 it is zero.
    const float r1 = boidRandom();
    const float r2 = boidRandom();
    const eng::Vec2 jitter(kRecoilJitter * (2.0f * r1 - 1.0f), kRecoilJitter * (2.0f * r2 - 1.0f));
    const eng::Vec2 target = m_sprite->getPosition() - d * kRecoilDistance + jitter;
    // The second move starts from the callback, once the recoil has ended.
    m_sprite->runAction(eng::Sequence::create(eng::MoveTo::create(kRecoilTime, target),
                                              eng::CallFuncN::create(this, &KXEnemyMissileSprite2::moveAction02)));
}

void KXEnemyMissileSprite2::moveAction02(eng::Node* /*node*/) {
    const eng::Vec2 d = normalize(m_launchDir);
    // Both moves are relative, so they start wherever the recoil ended: the jitter shifts the
    // whole course sideways or lengthwise without changing its direction.
    m_sprite->runAction(eng::Sequence::create(eng::MoveBy::create(kStartTime, d * kStartDistance),
                                              eng::MoveBy::create(kRunDistance / m_cruiseSpeed, d * kRunDistance),
                                              eng::CallFuncN::create(this, &KXEnemyMissileSprite2::setDelFunc)));
}

eng::Rect KXEnemyMissileSprite2::getCollideBox() const {
    return unitCollideSquare(m_sprite->getPosition(), m_collideWidth);
}

void KXEnemyMissileSprite2::removeTrail() {
    if (m_trail && m_trail->getParent() == this) removeChild(m_trail.get(), true);
    // Emptying the handle makes update skip the trail and lets this be called again without
    // effect.
    m_trail.reset();
}

void KXEnemyMissileSprite2::setDelFunc(eng::Node* /*node*/) {
    removeTrail();
    m_sprite->setVisible(false);
    m_isSpent = true;
}

void KXEnemyMissileSprite2::setDelayDestroy(float /*dt*/) {
    // The burst removes itself when it finishes, so it may already have left this layer, and it is
    // empty if its file failed to load.
    if (m_burst && m_burst->getParent() == this) removeChild(m_burst.get(), true);
    m_burst.reset();
    m_sprite->setVisible(false);
    m_isSpent = true;
}

void KXEnemyMissileSprite2::explosion() {
    removeTrail();
    explosion_collide();
    // Scheduled even when no burst could be created, because on this path the timer is what marks
    // the missile spent.
    scheduleOnce(&KXEnemyMissileSprite2::setDelayDestroy, kBurstTime);
}

void KXEnemyMissileSprite2::explosion_collide() {
    eng::ParticleSystemQuad* burst = eng::ParticleSystemQuad::create(kBurstFile);
    if (!burst) return;
    // The settings override the file, in this order.
    burst->setBlendFunc(eng::BlendFunc{kGlSrcAlpha, kGlDstAlpha});
    burst->setTotalParticles(12);
    burst->setAngleVar(360.0f);
    burst->setLife(0.0f);
    // Lives spread around zero up to about 0.7 seconds. With 0.1 seconds of emission the last
    // particle is gone after about 0.8, before the one-second delay ends.
    burst->setLifeVar(0.6959f);
    burst->setDuration(0.1f);
    burst->setStartSize(8.0f);
    burst->setEndSize(12.0f);
    burst->setSpeed(90.0f);
    burst->setEndColor(eng::Color4F(0.98f, 0.96f, 0.92f, 0.98f));
    burst->setEndColorVar(eng::Color4F(0.0f, 0.0f, 0.0f, 0.0f));
    // If the picture cannot be loaded, the burst keeps the texture set by its file.
    if (eng::Texture2D* tex = eng::TextureCache::instance().addImage(kBurstTexture)) burst->setTexture(tex);
    burst->setPosition(m_sprite->getPosition());
    burst->setPositionType(eng::ParticleSystemQuad::PositionType::Relative);
    burst->setAutoRemoveOnFinish(true);
    m_burst = burst;
    addChild(burst, kBurstZ);
}

bool KXEnemyMissileSprite2::detectCollide() {
    const eng::Rect box = getCollideBox();
    if (BoidPlayerSprite* player = BoidGameManager::m_pPlayer) {
        if (box.intersectsRect(player->getCollideBox())) {
            explosion();
            // Hidden but not yet spent: the manager removes a missile only when both hold, so this
            // layer and its burst stay until setDelayDestroy runs.
            m_sprite->setVisible(false);
            // The shield absorbs the missile without damage; the burst still plays.
            if (!player->m_hasShield) player->hurt(m_damage);
            return true;
        }
    }
    // Reached only when the player was not hit. A wall starts no burst, so the missile is hidden
    // and spent in the same step and the manager's next pass can remove it.
    if (laserWallStops(box)) {
        m_sprite->setVisible(false);
        m_isSpent = true;
        return true;
    }
    return false;
}

void KXEnemyMissileSprite2::update(float dt) {
    // This also covers the burst second, during which the missile can neither hit again nor age.
    if (!m_sprite->isVisible()) return;
    // A stopped missile's trail may be gone: the step ends before it is touched.
    if (detectCollide()) return;
    if (m_trail) {
        const float a = m_sprite->getRotation() - m_rotationOffset;
        // At rotation 90 and a trail distance of 8 the emitter sits 8 units to the left of the
        // sprite, behind a missile flying right.
        const double rad = double(a * kDegToRad);
        const eng::Vec2 p = m_sprite->getPosition();
        m_trail->setAngle(a);
        m_trail->setPosition(static_cast<float>(p.x - m_trailDistance * std::sin(rad)),
                             static_cast<float>(p.y - m_trailDistance * std::cos(rad)));
    }
    // The recoil counts towards this time too; the flight ends at the timer or at the end of the
    // course, whichever comes first.
    m_lifeTime += dt;
    if (m_lifeTime >= kLifeTime) setDelFunc(this);
}
