// Reads the game's registry (the BoidGameManager statics and the front-end scenes' instances);
// every pointer may be absent while a scene is built or torn down, and each reader checks.
#include "GameProbe.h"

#include <cmath>
#include <optional>

#include "BoidGameManager.h"
#include "BoidGameMessage.h"
#include "BoidGamePlaySceneInfo.h"
#include "BoidPlayerSprite.h"
#include "GGameMenuScene.h"
#include "GGameNewStartScene.h"
#include "HudLayer.h"
#include "KXBombManager.h"
#include "KXBombSprite.h"
#include "KXBonusItemManager.h"
#include "KXEnemyBulletManager.h"
#include "KXBossBulletManager.h"
#include "KXEnemyManager.h"
#include "KXEnemyMissileManager.h"
#include "KXEnemyMissileManager2.h"
#include "KXSpecUnitManager.h"
#include "PlayerTargets.h"
#include "KXGameMap.h"
#include "KXLaserWall.h"
#include "PopupGameOverLayer.h"
#include "PopupNewStartLayer.h"
#include "PopupPauseSceneLayer.h"
#include "engine/Engine.h"

namespace host {

namespace {

// Appends to 'out' without clearing it, so several batches can be gathered into one list; a null
// batch adds nothing. Child positions are in the batch's own space, so the batch does the
// conversion. Only direct children are looked at.
void visibleChildrenOnScreen(const eng::Node* batch, std::vector<eng::Vec2>& out) {
    if (!batch) return;
    for (const eng::Node* child : batch->getChildren())
        if (child->isVisible()) out.push_back(batch->convertToWorldSpace(child->getPosition()));
}

// Where a unit's sprite lies on screen.
eng::Vec2 spriteOnScreen(const eng::Sprite* sprite) {
    // A sprite's position is relative to its parent, so the parent converts it. Without a parent
    // the raw position is returned. The sprite itself must not be null.
    const eng::Node* parent = sprite->getParent();
    return parent ? parent->convertToWorldSpace(sprite->getPosition()) : sprite->getPosition();
}

// The item of a menu nearest to the horizontal centre of the window, skipping one item.
eng::MenuItem* centreItem(const eng::Node* menu, const eng::Node* skip, std::optional<int> skipTag) {
    if (!menu) return nullptr;
    const float cx = eng::Director::instance().getWinSize().width * 0.5f;
    eng::MenuItem* best = nullptr;
    // Larger than any real distance, so the first candidate is always taken by the first half of
    // the test below.
    float bestDx = 1e9f;
    for (eng::Node* child : menu->getChildren()) {
        auto* item = dynamic_cast<eng::MenuItem*>(child);
        // Whether an item is visible or enabled plays no part in the choice; pressable() answers
        // that separately.
        if (!item || item == skip || (skipTag && item->getTag() == *skipTag)) continue;
        // The item's x is in menu space while cx is half the window width, so the two compare
        // properly only for a menu whose origin lies at the window's left edge, unscaled.
        const float dx = std::fabs(item->getPositionX() - cx);
        // Among items equally near the centre, the lower one (New Start sits below Resume).
        if (dx < bestDx - 1.0f || (std::fabs(dx - bestDx) <= 1.0f && best && item->getPositionY() < best->getPositionY())) {
            // Distances within 1 unit count as equal. With cx = 400, an item at (400.5, 300) is
            // taken first with a distance of 0.5; one at (400, 200) has distance 0, which is not
            // smaller by more than 1, but it lies lower and so replaces the first.
            best = item;
            bestDx = dx;
        }
    }
    return best;
}

}  // namespace

// Other readers here use mHudLayer without a check of their own once this returns true, so the HUD
// test has to stay part of the condition.
bool GameProbe::gameRunning() {
    eng::Scene* scene = BoidGameManager::m_Scene;
    return scene && scene->isRunning() && eng::Director::instance().getRunningScene() == scene &&
           BoidGameManager::mHudLayer;
}

// Weaker than gameRunning(): it needs neither a running scene nor a HUD, so nothing may be
// dereferenced on the strength of it.
bool GameProbe::gameSceneShown() {
    eng::Scene* scene = BoidGameManager::m_Scene;
    return scene && eng::Director::instance().getRunningScene() == scene;
}

eng::JoystickControl* GameProbe::moveStick() {
    return gameRunning() ? BoidGameManager::mHudLayer->getMoveJoystick() : nullptr;
}
eng::JoystickControl* GameProbe::aimStick() {
    return gameRunning() ? BoidGameManager::mHudLayer->getAimJoystick() : nullptr;
}
eng::MenuItem* GameProbe::pauseButton() {
    return gameRunning() ? BoidGameManager::mHudLayer->getPauseItem() : nullptr;
}
// gameRunning() does not cover the message object, so it is tested separately here and in
// switchButton().
eng::MenuItem* GameProbe::skillButton() {
    return gameRunning() && BoidGameManager::m_pGameMessage ? BoidGameManager::m_pGameMessage->getSkillButton()
                                                            : nullptr;
}
eng::MenuItem* GameProbe::switchButton() {
    return gameRunning() && BoidGameManager::m_pGameMessage ? BoidGameManager::m_pGameMessage->getSwitchButton()
                                                            : nullptr;
}

eng::MenuItem* GameProbe::gameOverReturnButton() {
    if (!gameRunning()) return nullptr;
    // The popup is found by its type among the HUD's children. One without a button menu is passed
    // over, and the first that has a menu decides the result, even when that result is null.
    for (eng::Node* child : BoidGameManager::mHudLayer->getChildren()) {
        auto* popup = dynamic_cast<PopupGameOverLayer*>(child);
        if (!popup || !popup->getButtonMenu()) continue;
        return dynamic_cast<eng::MenuItem*>(popup->getButtonMenu()->getChildByTag(PopupGameOverLayer::kTagReturn));
    }
    return nullptr;
}

eng::MenuItem* GameProbe::pausePopupButton(int tag) {
    if (!gameRunning()) return nullptr;
    auto* popup = dynamic_cast<PopupPauseSceneLayer*>(BoidGameManager::mHudLayer->getChildByTag(HudLayer::kTagPausePopup));
    if (!popup || !popup->getButtonMenu()) return nullptr;
    // 'tag' names a button inside the popup's menu, not the popup. A tag that is not there gives
    // null, which dynamic_cast passes through.
    return dynamic_cast<eng::MenuItem*>(popup->getButtonMenu()->getChildByTag(tag));
}

bool GameProbe::shipOnScreen(eng::Vec2& out) {
    BoidPlayerSprite* ship = gameRunning() ? BoidGameManager::m_pPlayer : nullptr;
    // On false 'out' is left untouched, so callers must look at the result before using the
    // position.
    if (!ship || !ship->m_sprite || !ship->m_sprite->getParent()) return false;
    out = ship->m_sprite->getParent()->convertToWorldSpace(ship->m_sprite->getPosition());
    return true;
}

bool GameProbe::figures(GameFigures& out) {
    // Only the scene has to exist, not to be running, so figures can be read without a HUD too.
    // Whatever is absent leaves its field at the GameFigures default.
    if (!BoidGameManager::m_Scene) return false;
    GameFigures f;
    if (BoidGameManager::playSceneInfo) f.wave = BoidGameManager::playSceneInfo->currentWaveIndex;
    if (BoidPlayerSprite* ship = BoidGameManager::m_pPlayer) {
        f.score = ship->m_score;
        f.lives = ship->m_lives;
        f.hp = ship->m_HP;
        // A missing or hidden sprite counts as down too, not just the dead flag. Without a ship
        // object the default stays.
        f.shipDown = ship->m_isDead || !ship->m_sprite || !ship->m_sprite->isVisible();
    }
    // Game over is inferred from the popup's return button, which is found only while
    // gameRunning() holds.
    f.gameOver = gameOverReturnButton() != nullptr;
    out = f;
    return true;
}

bool GameProbe::surroundings(GameSurroundings& out) {
    // Tested before anything is cleared: on false the lists still hold what an earlier call put
    // there.
    if (!shipOnScreen(out.ship)) return false;
    // The helpers below only append, so a reused 'out' must be emptied first or old positions
    // would pile up.
    out.enemies.clear();
    out.bosses.clear();
    out.bullets.clear();
    out.missiles.clear();
    out.items.clear();
    if (KXEnemyManager* m = BoidGameManager::m_pEnemyManager) visibleChildrenOnScreen(m->m_shipBatch, out.enemies);
    // The callbacks return false to let the walk go on to the next unit; the tallies in
    // liveCounts() depend on the same convention.
    forEachVisibleElite([&](EliteEnemySprite* e) {
        out.enemies.push_back(spriteOnScreen(e->m_sprite));
        return false;
    });
    forEachVisibleSpecElite([&](KXSpecEliteSprite* e) {
        out.enemies.push_back(spriteOnScreen(e->m_sprite));
        return false;
    });
    forEachVisibleTurret([&](KXTurretSprite* t) {
        out.enemies.push_back(spriteOnScreen(t->m_sprite));
        return false;
    });
    // A first boss goes into both lists: 'bosses' singles it out, 'enemies' holds it along with
    // everything else.
    forEachVisibleFirstBoss([&](BoidBossCRoleSprite* b) {
        out.bosses.push_back(spriteOnScreen(b->m_sprite));
        out.enemies.push_back(spriteOnScreen(b->m_sprite));
        return false;
    });
    forEachVisibleBossWaveBoss([&](BoidBossCRoleSprite* b) {
        if (!b->m_sprite->isVisible()) return false;
        out.bosses.push_back(spriteOnScreen(b->m_sprite));
        // While a boss has living turrets, they stand in 'enemies' in place of its hull. A boss
        // with three gives one entry in 'bosses' and three in 'enemies'; when the last is gone,
        // the hull itself is listed in 'enemies'.
        bool carriesTurrets = false;
        forEachLivingBossTurret(b, [&](KXTurretSprite* t, const BossTurretBoxes&) {
            carriesTurrets = true;
            out.enemies.push_back(spriteOnScreen(t->m_sprite));
            return false;
        });
        if (!carriesTurrets) out.enemies.push_back(spriteOnScreen(b->m_sprite));
        // Wings are added on top of the hull or turrets, each by its own visibility, and never to
        // 'bosses'.
        if (auto* winged = dynamic_cast<BoidBossCRoleSprite4*>(b)) {
            for (BoidBossCRoleSprite5* wing : {winged->m_leftWing, winged->m_rightWing})
                if (wing && wing->m_sprite && wing->m_sprite->isVisible()) out.enemies.push_back(spriteOnScreen(wing->m_sprite));
        }
        return false;
    });
    if (KXEnemyBulletManager* m = BoidGameManager::m_enemyBulletManager)
        visibleChildrenOnScreen(m->m_bulletBatch, out.bullets);
    if (KXBossBulletManager* m = BoidGameManager::m_bossBulletManager)
        visibleChildrenOnScreen(m->m_bulletBatch, out.bullets);
    // Missiles home or fly fast: the bot gives them a wider berth than bullets.
    if (KXEnemyMissileManager* m = BoidGameManager::enemyMissilemanager)
        visibleChildrenOnScreen(m->m_missileBatch, out.missiles);
    if (KXEnemyMissileManager2* m = BoidGameManager::enemyMissileManager2)
        visibleChildrenOnScreen(m->m_missileBatch, out.missiles);
    if (KXBonusItemManager* m = BoidGameManager::m_bonusItemManager) visibleChildrenOnScreen(m->m_itemBatch, out.items);
    // A laser wall hurts on every box it touches: the bot keeps clear of each box as of a bullet.
    if (KXSpecUnitManager* m = BoidGameManager::m_specUnitManager) {
        // Units are looked up by tags 0 to m_tagCount - 1. A tag with no child gives null, which
        // the cast passes on and the test below skips.
        for (int t = 0; t < m->m_tagCount; ++t) {
            const auto* wall = dynamic_cast<const KXLaserWall*>(m->getChildByTag(t));
            if (!wall || !wall->isVisible() || !wall->m_blocksBullets) continue;
            // The boxes are in the manager's space, so the manager converts them. Each gives only
            // its midpoint: a box spanning x 100 to 140 and y 20 to 60 becomes the point (120,
            // 40).
            for (const eng::Rect& box : wall->m_collideBoxes)
                out.bullets.push_back(m->convertToWorldSpace(eng::Vec2(box.getMidX(), box.getMidY())));
        }
    }
    // Flock mines count as bullets to dodge; the ship's own bombs (owner 0) do not.
    if (KXBombManager* m = BoidGameManager::m_bombManager) {
        for (eng::Node* child : m->getChildren()) {
            auto* bomb = dynamic_cast<KXBombSprite*>(child);
            // The parent is checked as well because the conversion below goes through it.
            if (!bomb || bomb->m_owner == 0 || !bomb->m_sprite || !bomb->m_sprite->isVisible() ||
                !bomb->m_sprite->getParent())
                continue;
            out.bullets.push_back(bomb->m_sprite->getParent()->convertToWorldSpace(bomb->m_sprite->getPosition()));
        }
    }
    return true;
}

namespace {
long visibleChildCount(const eng::Node* batch) {
    if (!batch) return 0;
    long n = 0;
    for (const eng::Node* child : batch->getChildren()) n += child->isVisible() ? 1 : 0;
    return n;
}
}  // namespace

GameProbe::KindCounts GameProbe::liveCounts() {
    // Value-initialised, so every kind starts at zero and stays there when its manager is absent.
    // Unlike surroundings(), no ship is needed.
    KindCounts n{};
    if (!BoidGameManager::m_Scene) return n;
    if (KXEnemyManager* m = BoidGameManager::m_pEnemyManager) n[BattleTally::kFlock] = visibleChildCount(m->m_shipBatch);
    forEachVisibleElite([&](EliteEnemySprite* e) {
        // Newborns come through the same walk as elites and are told apart only by tag:
        // kNewbornTagBase and above is a newborn.
        n[e->getTag() >= EliteEnemyManager::kNewbornTagBase ? BattleTally::kNewborn : BattleTally::kElite] += 1;
        return false;
    });
    forEachVisibleSpecElite([&](KXSpecEliteSprite*) {
        n[BattleTally::kFormation] += 1;
        return false;
    });
    forEachVisibleTurret([&](KXTurretSprite*) {
        n[BattleTally::kTurret] += 1;
        return false;
    });
    if (KXBossBulletManager* m = BoidGameManager::m_bossBulletManager)
        n[BattleTally::kBossBullet] = visibleChildCount(m->m_bulletBatch);
    forEachVisibleFirstBoss([&](BoidBossCRoleSprite*) {
        n[BattleTally::kBoss] += 1;
        return false;
    });
    forEachVisibleBossWaveBoss([&](BoidBossCRoleSprite* b) {
        // One per boss with a visible sprite; its turrets and wings add nothing here, unlike in
        // surroundings().
        if (b->m_sprite->isVisible()) n[BattleTally::kBoss] += 1;
        return false;
    });
    if (KXEnemyBulletManager* m = BoidGameManager::m_enemyBulletManager)
        n[BattleTally::kEnemyBullet] = visibleChildCount(m->m_bulletBatch);
    // Two managers share this one slot, so both add to it; an assignment in the second would lose
    // the first one's count.
    if (KXEnemyMissileManager* m = BoidGameManager::enemyMissilemanager)
        n[BattleTally::kEnemyMissile] += visibleChildCount(m->m_missileBatch);
    if (KXEnemyMissileManager2* m = BoidGameManager::enemyMissileManager2)
        n[BattleTally::kEnemyMissile] += visibleChildCount(m->m_missileBatch);
    if (KXSpecUnitManager* m = BoidGameManager::m_specUnitManager) {
        for (int t = 0; t < m->m_tagCount; ++t) {
            const eng::Node* wall = m->getChildByTag(t);
            // Unlike surroundings(), this does not ask for m_blocksBullets, so a visible wall
            // counts even while it is not blocking.
            if (wall && wall->isVisible()) n[BattleTally::kLaserWall] += 1;
        }
    }
    return n;
}

bool GameProbe::arenaCentreOnScreen(eng::Vec2& out) {
    BoidPlayerSprite* ship = gameRunning() ? BoidGameManager::m_pPlayer : nullptr;
    if (!ship || !ship->m_sprite || !ship->m_sprite->getParent()) return false;
    // The ship sprite's parent space is arena space.
    const eng::Vec2 centre((KXGameMap::map_min_x + KXGameMap::map_max_x) * 0.5f,
                           (KXGameMap::map_min_y + KXGameMap::map_max_y) * 0.5f);
    // The centre is the mean of the map limits, so limits of 0 and 1000 give 500. Converting
    // through the ship's parent carries any scrolling or scaling of the arena into the result.
    out = ship->m_sprite->getParent()->convertToWorldSpace(centre);
    return true;
}

eng::MenuItem* GameProbe::menuNewStartButton() {
    GGameMenuScene* menu = GGameMenuScene::getInstance();
    if (!menu || !menu->isRunning()) return nullptr;
    // Resume is left out by its tag, so it cannot be picked even when it is the item nearest the
    // centre.
    return centreItem(menu->getMainMenu(), nullptr, GGameMenuScene::kTagResumeButton);
}

eng::MenuItem* GameProbe::newStartConfirmButton() {
    GGameMenuScene* menu = GGameMenuScene::getInstance();
    if (!menu || !menu->isRunning()) return nullptr;
    // Null until the confirmation popup is a child of the menu scene, so this can be asked
    // repeatedly while waiting for it.
    auto* popup = dynamic_cast<PopupNewStartLayer*>(menu->getChildByTag(GGameMenuScene::kTagNewStartPopup));
    if (!popup || !popup->getButtonMenu()) return nullptr;
    return dynamic_cast<eng::MenuItem*>(popup->getButtonMenu()->getChildByTag(PopupNewStartLayer::kTagYes));
}

eng::MenuItem* GameProbe::startSceneStartButton() {
    GGameNewStartScene* scene = GGameNewStartScene::sInstance;
    // The unlock button is required because its parent is the way to the shared menu.
    if (!scene || !scene->isRunning() || !scene->getUnlockButton()) return nullptr;
    // Start shares its menu with Back and the unlock button; it is the one at the centre.
    return centreItem(scene->getUnlockButton()->getParent(), scene->getUnlockButton(), std::nullopt);
}

void GameProbe::setNewGameGlobals(int ship) {
    // What the start scene hands a new game: the ship, wave 1, no score.
    g_sType = ship;
    // The index counts from 0, so 0 is wave 1.
    g_resumeWaveIndex = 0;
    g_prev_topScore = 0;
}

void GameProbe::runNewGame(int ship, int startWaveIndex) {
    setNewGameGlobals(ship);
    // Must follow setNewGameGlobals(), which resets the index to 0. An index of 4 starts at wave
    // 5. The globals are all set before scene() is called, so they are in place for whatever it
    // builds.
    g_resumeWaveIndex = startWaveIndex;
    if (eng::Scene* scene = BoidGameManager::scene()) {
        eng::Director& d = eng::Director::instance();
        // There is nothing to replace when no scene is running yet, so the first one has to be
        // started instead. If scene() gave null, neither happens, but the globals stay changed.
        if (d.getRunningScene()) d.replaceScene(scene);
        else d.runWithScene(scene);
    }
}

eng::Vec2 GameProbe::screenPositionOf(const eng::MenuItem* item) {
    // The default Vec2 returned here looks like any other position, so callers should make sure of
    // the item first.
    if (!item || !item->getParent()) return eng::Vec2();
    return item->getParent()->convertToWorldSpace(item->getPosition());
}

bool GameProbe::pressable(const eng::MenuItem* item) {
    if (!item || !item->isEnabled() || !item->isRunning()) return false;
    // An item keeps its own visible flag when a layer above it is hidden, so every ancestor up to
    // the root is checked.
    for (const eng::Node* n = item; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

}  // namespace host
