// Damage, death and explosion of the fixed role family.
#include "CRoleSprite.h"

#include "RoleExplosion.h"

namespace {
// Lowers the hit points of a visible role and, once they reach zero, hides it, stops its actions
// and timers and starts the explosion, whose end calls the concrete role's destroy.
constexpr const char* kDeathSound = "Music/explosion06.mp3";
}

void CRoleSprite::hurt(int damage) {
    // A hidden sprite also marks a role already dying, so further hits cannot cost it a second
    // life.
    if (!m_sprite || !m_sprite->isVisible()) return;
    m_HP -= damage;
    if (m_HP > 0) return;
    m_sprite->setVisible(false);
    m_sprite->stopAllActions();
    unscheduleAllSelectors();
    m_lives -= 1;
    eng::AudioEngine::instance().playEffect(kDeathSound);
    explosion();
}

void CRoleSprite::explosion() {
    const eng::Vec2 at = m_sprite ? m_sprite->getPosition() : eng::Vec2();
    m_explosionSprite = playRoleExplosion(this, at, [this](eng::Node* n) { destroy(n); }, this);
}

void CRoleSprite::setDelFunc(eng::Node* /*node*/) {
    if (m_sprite) m_sprite->setVisible(false);
    m_isDead = true;
}
