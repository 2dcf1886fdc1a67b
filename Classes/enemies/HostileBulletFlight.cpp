// HostileBulletFlight: the shared hit test of the bullets fired at the player.
#include "HostileBulletFlight.h"

#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"
#include "LaserWallHits.h"

void strikePlayerOrWall(eng::Sprite& bullet, const eng::Rect& box, int damage) {
    if (BoidPlayerSprite* player = BoidGameManager::m_pPlayer) {
        if (box.intersectsRect(player->getCollideBox())) {
            bullet.setVisible(false);
            // The shield still consumes the bullet, without damage.
            if (!player->m_hasShield) player->hurt(damage);
            return;
        }
    }
    if (laserWallStops(box)) bullet.setVisible(false);
}
