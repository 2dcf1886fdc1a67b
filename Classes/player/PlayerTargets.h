// The enemy groups the player's weapons test, in their fixed order. Only the groups whose
// managers exist in the running game are walked; an absent manager contributes nothing.
#pragma once

#include "BoidBossCRoleSprite.h"
#include "BoidBossCRoleSprite2.h"
#include "BoidBossCRoleSprite3.h"
#include "BoidBossCRoleSprite4.h"
#include "BoidBossCRoleSprite5.h"
#include "BoidBossManager.h"
#include "BoidGameManager.h"
#include "EliteEnemyManager.h"
#include "EliteEnemySprite.h"
#include "KXBossManager.h"
#include "KXEnemy.h"
#include "KXEnemyManager.h"
#include "KXSpecEliteSprite.h"
#include "KXSpecWaveManager.h"
#include "KXTurretManager.h"
#include "KXTurretSprite.h"

// Calls fn(enemy) for every flock enemy whose sprite is visible, in list order, until fn
// returns true. Returns whether fn stopped the walk.
template <class F>
bool forEachVisibleFlockEnemy(F fn) {
    KXEnemyManager* mgr = BoidGameManager::m_pEnemyManager;
    if (!mgr) return false;
    for (KXEnemy* e = mgr->m_flockHead; e; e = static_cast<KXEnemy*>(e->m_next)) {
        if (!e->m_sprite || !e->m_sprite->isVisible()) continue;
        if (fn(e)) return true;
    }
    return false;
}

// Calls fn(elite) for every elite whose sprite is visible: the wave's elites under tags 0 to
// m_tagCount - 1, then the newborns under 10000 to 10000 + m_newbornTagCount - 1, until fn
// returns true. Returns whether fn stopped the walk.
template <class F>
bool forEachVisibleElite(F fn) {
    EliteEnemyManager* mgr = BoidGameManager::m_eliteManager;
    if (!mgr) return false;
    const auto walk = [&](int first, int count) {
        for (int t = 0; t < count; ++t) {
            EliteEnemySprite* e = mgr->eliteAt(first + t);
            if (!e || !e->m_sprite || !e->m_sprite->isVisible()) continue;
            if (fn(e)) return true;
        }
        return false;
    };
    return walk(0, mgr->m_tagCount) || walk(EliteEnemyManager::kNewbornTagBase, mgr->m_newbornTagCount);
}

// Calls fn(boss) for every first-kind boss whose body sprite is visible, in slot order, until fn
// returns true. Returns whether fn stopped the walk.
template <class F>
bool forEachVisibleFirstBoss(F fn) {
    BoidBossManager* mgr = BoidGameManager::m_boidBossManager;
    if (!mgr) return false;
    for (int t = 0; t < mgr->m_tagCount; ++t) {
        BoidBossCRoleSprite* boss = mgr->bossAtSlot(t);
        if (!boss || !boss->m_sprite || !boss->m_sprite->isVisible()) continue;
        if (fn(boss)) return true;
    }
    return false;
}

// Calls fn(ship) for every special-formation ship whose sprite is visible, under tags 0 to the
// manager's m_tagCount - 1, until fn returns true. Returns whether fn stopped the walk.
template <class F>
bool forEachVisibleSpecElite(F fn) {
    KXSpecWaveManager* mgr = BoidGameManager::m_specWaveManager;
    if (!mgr) return false;
    for (int t = 0; t < mgr->m_tagCount; ++t) {
        KXSpecEliteSprite* e = mgr->shipAt(t);
        if (!e || !e->m_sprite || !e->m_sprite->isVisible()) continue;
        if (fn(e)) return true;
    }
    return false;
}

// Calls fn(turret) for every wave turret whose sprite is visible (not spawning, not dying), in
// tag order 0 to m_tagCount - 1, until fn returns true. Returns whether fn stopped the walk.
template <class F>
bool forEachVisibleTurret(F fn) {
    KXTurretManager* mgr = BoidGameManager::m_kxTurretManager;
    if (!mgr) return false;
    for (int t = 0; t < mgr->m_tagCount; ++t) {
        auto* turret = dynamic_cast<KXTurretSprite*>(mgr->getChildByTag(t));
        if (!turret || !turret->m_sprite || !turret->m_sprite->isVisible()) continue;
        if (fn(turret)) return true;
    }
    return false;
}

// The first of a first-kind boss's glow parts (child tags 31 to 37, in tag order) whose
// bounding box meets the area, or nullptr. Only the glows take hits; the body merely gates.
inline eng::Node* firstBossPartHit(const BoidBossCRoleSprite* boss, const eng::Rect& area) {
    for (int tag = BoidBossCRoleSprite::kFirstGlowTag; tag <= BoidBossCRoleSprite::kLastGlowTag; ++tag) {
        eng::Node* part = boss->getChildByTag(tag);
        if (part && part->getBoundingBox().intersectsRect(area)) return part;
    }
    return nullptr;
}

// Calls fn(boss) for every boss of the boss-wave manager whose layer is visible, in child order,
// until fn returns true. Returns whether fn stopped the walk. The boss's m_type is its kind:
// 1 turret boss, 2 laser-wall boss (their turrets are the targets), 3 winged boss.
template <class F>
bool forEachVisibleBossWaveBoss(F fn) {
    KXBossManager* mgr = BoidGameManager::m_kxBossManager;
    if (!mgr) return false;
    for (eng::Node* child : mgr->getChildren()) {
        auto* boss = dynamic_cast<BoidBossCRoleSprite*>(child);
        if (!boss || !boss->isVisible() || !boss->m_sprite) continue;
        if (fn(boss)) return true;
    }
    return false;
}

// The rectangles a weapon tests on a carried turret: the turret boss's neck (tag 8) is long and
// offers the two rectangles along its axis; every other turret offers its collision box.
struct BossTurretBoxes {
    eng::Rect rect[2];
    int count = 0;

    // Index of the first rectangle that meets r, or -1.
    int firstMeeting(const eng::Rect& r) const {
        for (int i = 0; i < count; ++i) {
            if (rect[i].intersectsRect(r)) return i;
        }
        return -1;
    }
};

// For a turret boss (kind 1, tags 1 to 8) or a laser-wall boss (kind 2, tags 1 to 6), calls
// fn(turret, boxes) for every carried turret that is not dead, in tag order, until fn returns
// true. Returns whether fn stopped the walk. Other kinds carry no turrets.
template <class F>
bool forEachLivingBossTurret(BoidBossCRoleSprite* boss, F fn) {
    int lastTag = 0;
    if (boss->m_type == KXBossManager::kKindTurretBoss) {
        lastTag = BoidBossCRoleSprite2::kLastTurretTag;
    } else if (boss->m_type == KXBossManager::kKindLaserWallBoss) {
        lastTag = BoidBossCRoleSprite3::kLastTurretTag;
    }
    for (int tag = 1; tag <= lastTag; ++tag) {
        auto* turret = dynamic_cast<KXTurretSprite*>(boss->getChildByTag(tag));
        if (!turret || turret->m_isDead || !turret->m_sprite) continue;
        BossTurretBoxes boxes;
        if (boss->m_type == KXBossManager::kKindTurretBoss && tag == BoidBossCRoleSprite2::kNeckTurretTag) {
            const auto list = turret->getCollideBoxList();
            boxes.rect[0] = list[0];
            boxes.rect[1] = list[1];
            boxes.count = 2;
        } else {
            boxes.rect[0] = turret->getCollideBox();
            boxes.count = 1;
        }
        if (fn(turret, boxes)) return true;
    }
    return false;
}

// For a winged boss (boss-wave kind 3): when its body is visible and its bounding box meets
// 'gate', calls fn(boss, rect) with the first of its collide rectangles that meets 'area'; then,
// whether or not the body matched, the same for each visible wing whose bounding box meets
// 'gate', with fn(wing, rect). Stops when fn returns true and returns whether it did. fn is
// called with the boss's and the wings' own classes, so each takes damage through its own hurt.
template <class F>
bool forEachWingedBossHit(BoidBossCRoleSprite* boss, const eng::Rect& gate, const eng::Rect& area, F fn) {
    auto* winged = dynamic_cast<BoidBossCRoleSprite4*>(boss);
    if (!winged || !winged->m_sprite) return false;
    auto firstMeeting = [&area](const eng::Rect* rects, int count) -> const eng::Rect* {
        for (int i = 0; i < count; ++i) {
            if (rects[i].intersectsRect(area)) return &rects[i];
        }
        return nullptr;
    };
    if (winged->m_sprite->isVisible() && winged->m_sprite->getBoundingBox().intersectsRect(gate)) {
        if (const eng::Rect* r = firstMeeting(winged->m_collideBoxes, BoidBossCRoleSprite4::kBoxCount)) {
            if (fn(winged, *r)) return true;
        }
    }
    for (BoidBossCRoleSprite5* wing : {winged->m_leftWing, winged->m_rightWing}) {
        if (!wing || !wing->m_sprite || !wing->m_sprite->isVisible()) continue;
        if (!wing->m_sprite->getBoundingBox().intersectsRect(gate)) continue;
        if (const eng::Rect* r = firstMeeting(wing->m_collideBoxes, BoidBossCRoleSprite5::kBoxCount)) {
            if (fn(wing, *r)) return true;
        }
    }
    return false;
}
