// The enemy groups the player's weapons test, in their fixed order. Only the groups whose
// managers exist in the running game are walked; an absent manager contributes nothing.
#pragma once

#include "BoidBossCRoleSprite.h"
#include "BoidBossCRoleSprite4.h"
#include "BoidBossCRoleSprite5.h"
#include "BoidBossManager.h"
#include "BoidGameManager.h"
#include "EliteEnemyManager.h"
#include "EliteEnemySprite.h"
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
