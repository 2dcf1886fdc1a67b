// WingedGuns: aiming, shot timers and the single-shot calls to the boss bullet manager and the
// second missile manager, shared by the winged boss and its wings.
#include "WingedGuns.h"

#include <cmath>

#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"
#include "KXBossBulletManager.h"
#include "KXEnemyMissileManager2.h"

namespace WingedGuns {

namespace {
constexpr float kLeads[5] = {4.0f, 8.0f, 12.0f, 24.0f, 32.0f};
constexpr float kOtherLead = 5.0f;
constexpr int kBulletKind = 1;
constexpr int kMissileOwner = 1;
}  // namespace

// Kinds count from 1, hence the shifted index. The argument kinds must not exceed the 5 table
// entries; with kinds 3, kind 4 already gets the fallback.
float leadOfKind(int kind, int kinds) { return (kind >= 1 && kind <= kinds) ? kLeads[kind - 1] : kOtherLead; }

eng::Vec2 toLedPlayer(const eng::Vec2& from, float lead) {
    const BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    if (!player || !player->m_sprite) return eng::Vec2(1.0f, 0.0f);
    // The lead is a fixed number of moves whatever the distance. A player at (100, 0) moving (2,
    // 0) with lead 8 is aimed at as if at (116, 0).
    return (player->m_sprite->getPosition() + player->m_moveStep * lead - from).getNormalized();
}

bool shotDue(float& timer, float dt, float period) {
    timer += dt;
    if (!(timer > period)) return false;
    // The excess is dropped, so a long frame yields one shot: with period 1, a timer of 0.9 plus
    // 0.3 restarts at 0, not 0.2.
    timer = 0.0f;
    return true;
}

void fireBullets(int pattern, int count, const eng::Vec2& from, const eng::Vec2& dir) {
    // Without a bullet manager the shot is silently lost.
    if (KXBossBulletManager* bullets = BoidGameManager::m_bossBulletManager)
        bullets->createBulletByVector(kBulletKind, pattern, count, from.x, from.y, dir);
}

void fireAlongAngle(int pattern, const eng::Vec2& from, double radians) {
    // Cosine and sine already form a unit vector; angle 0 points along positive x.
    fireBullets(pattern, 1, from, eng::Vec2(float(std::cos(radians)), float(std::sin(radians))));
}

void launchMissile(int type, const eng::Vec2& from, const eng::Vec2& dir) {
    if (KXEnemyMissileManager2* missiles = BoidGameManager::enemyMissileManager2)
        missiles->createMissileByVector(kMissileOwner, type, from.x, from.y, dir);
}

}  // namespace WingedGuns
