// BossTurretCarrier: the turret handling and the stop-distance chase shared by the two
// turret-carrying bosses of the boss-wave manager.
#include "BossTurretCarrier.h"

#include "BoidBossCRoleSprite.h"
#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"
#include "KXTurretSprite.h"
#include "UnitGeometry.h"

namespace BossTurretCarrier {

namespace {
// Facing turns by this much a frame towards the velocity's bearing, which must be beyond it.
constexpr float kTurnStep = 0.4f;
}  // namespace

// The cast turns both an empty tag and a child of another type into nullptr, so callers need just
// one test.
KXTurretSprite* turretAt(const eng::Node& carrier, int tag) {
    return dynamic_cast<KXTurretSprite*>(carrier.getChildByTag(tag));
}

bool hasLivingTurret(const eng::Node& carrier, int tag) {
    const KXTurretSprite* turret = turretAt(carrier, tag);
    return turret && !turret->m_isDead;
}

void mountTurret(BoidBossCRoleSprite& carrier, eng::SpriteBatchNode& batch, int tag, int type, int level,
                 int variant) {
    // The carrier must already have its body sprite, because its position is read here without a
    // check.
    KXTurretSprite* turret = KXTurretSprite::createByBorn(type, level, variant, carrier.m_sprite->getPosition());
    if (!turret || !turret->m_sprite) return;
    batch.addChild(turret->m_sprite, kZTurret, tag);
    carrier.addChild(turret, kZTurret, tag);
}

void removeDeadTurrets(eng::Node& carrier, eng::SpriteBatchNode& batch, int first, int last) {
    for (int tag = first; tag <= last; ++tag) {
        KXTurretSprite* turret = turretAt(carrier, tag);
        if (!turret || !turret->m_isDead) continue;
        // Both nodes carry the same tag, so one number clears the pair; the turret pointer must
        // not be used after this.
        batch.removeChildByTag(tag, true);
        carrier.removeChildByTag(tag, true);
    }
}

void chaseToStopDistance(BoidBossCRoleSprite& carrier, float brakeWeight) {
    const BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    if (!player || !player->m_sprite) return;
    const eng::Vec2 target = player->m_sprite->getPosition();
    // Range and direction are measured from m_spawnPos, not from the sprite. Exactly at the stop
    // distance the braking branch runs.
    if (carrier.m_spawnPos.distance(target) > carrier.m_stopDistance) {
        carrier.m_velocity = BoidBossCRoleSprite::normalize(target - carrier.m_spawnPos) * carrier.m_maxSpeed;
    } else {
        carrier.steeringToStopFromTarget(target, brakeWeight);
    }
}

// With a bearing of 30, a heading of 10 becomes 10.4, while a heading of 50 becomes 30 at once. A
// heading of 29.8 steps to 30.2 and falls back to 30 on the next call.
float smoothedHeading(float heading, const eng::Vec2& velocity) {
    if (!(velocity.lengthSquared() > 1.0f)) return heading;
    const float a = unitHeadingOfVector(velocity.x, velocity.y);
    if (a > kTurnStep) return heading < a ? heading + kTurnStep : a;
    if (a < -kTurnStep) return heading > a ? heading - kTurnStep : a;
    return heading;
}

}  // namespace BossTurretCarrier
