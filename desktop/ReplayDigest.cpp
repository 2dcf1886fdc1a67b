// The digest walks the same registry the game's own hit tests walk, in their fixed orders, and
// hashes exact float bits: any drift, however small, shows at the next checkpoint.
#include "ReplayDigest.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"
#include "BoidPlayerSprite.h"
#include "KXBombManager.h"
#include "KXBombSprite.h"
#include "KXBonusItemManager.h"
#include "KXBossBulletManager.h"
#include "KXEnemyBulletManager.h"
#include "KXEnemyMissileManager.h"
#include "KXEnemyMissileManager2.h"
#include "KXMissileManager.h"
#include "KXPlayerBulletManager.h"
#include "KXSpecUnitManager.h"
#include "PlayerTargets.h"
#include "engine/Engine.h"

namespace host {

namespace {

// FNV-1a, 64 bits: enough to tell states apart, cheap enough to run every 60 steps.
struct Fnv {
    // A hash that is fed nothing keeps this starting value, so two captures inside a game with no
    // enemies still get equal enemy hashes. Outside a game the digest fields stay 0 instead.
    std::uint64_t h = 14695981039346656037ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            // The byte goes in before the multiplication, which makes the result depend on order:
            // the same positions walked in another order give another hash. The product wraps
            // modulo 2^64, as unsigned arithmetic allows.
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    void number(std::uint32_t v) { bytes(&v, sizeof v); }
    void point(const eng::Vec2& p) {
        // The bits are copied, not the value converted, so 0.0 and -0.0 hash differently although
        // they compare equal.
        std::uint32_t x = 0, y = 0;
        std::memcpy(&x, &p.x, sizeof x);
        std::memcpy(&y, &p.y, sizeof y);
        number(x);
        number(y);
    }
};

// A node's position is relative to its parent, so the parent does the conversion; a node without a
// parent is taken as it stands. The node itself must not be null.
eng::Vec2 worldPosition(const eng::Node* node) {
    const eng::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// Every visible child of a batch: bullets, missiles and items live as a batch's children.
void hashChildren(const eng::Node* batch, std::uint32_t kind, Fnv& hash, std::uint32_t& count) {
    if (!batch) return;
    for (const eng::Node* child : batch->getChildren()) {
        // A hidden child enters neither the hash nor the count, so the two always describe the
        // same set.
        if (!child->isVisible()) continue;
        // The kind goes in ahead of the position, so two sorts of bullet at the same spot do not
        // hash alike.
        hash.number(kind);
        hash.point(worldPosition(child));
        ++count;
    }
}

// The generator's 48-bit state, read by swapping it out and straight back in.
std::uint64_t randomState() {
    // The values here do not matter: they sit in the generator only until the second seed48 call
    // puts the old state back.
    unsigned short probe[3] = {0, 0, 0};
    const unsigned short* old = seed48(probe);
    // seed48 returns a pointer to its own static buffer, which the next call overwrites, so the
    // three words must be copied first.
    unsigned short saved[3] = {old[0], old[1], old[2]};
    seed48(saved);
    // The first word is the lowest: {1, 2, 0} becomes 1 + 2 * 65536 = 131073.
    return static_cast<std::uint64_t>(saved[0]) | static_cast<std::uint64_t>(saved[1]) << 16 |
           static_cast<std::uint64_t>(saved[2]) << 32;
}

}  // namespace

ReplayDigest ReplayDigest::capture() {
    ReplayDigest d;
    // Taken before the early return, because the random state is compared even when no game is
    // running.
    d.randomHash = randomState();
    if (!BoidGameManager::m_Scene) return d;
    d.inGame = true;
    if (BoidGameManager::playSceneInfo) d.wave = BoidGameManager::playSceneInfo->currentWaveIndex;
    if (BoidPlayerSprite* ship = BoidGameManager::m_pPlayer) {
        d.score = ship->m_score;
        d.lives = ship->m_lives;
        d.hp = ship->m_HP;
        if (ship->m_sprite) {
            d.shipX = ship->m_sprite->getPositionX();
            d.shipY = ship->m_sprite->getPositionY();
        }
    }

    Fnv enemies;
    // Every enemy walk below goes through here, so hash and count advance together. The sprite is
    // dereferenced and must exist.
    const auto unit = [&](std::uint32_t kind, const eng::Node* sprite) {
        enemies.number(kind);
        enemies.point(worldPosition(sprite));
        ++d.enemies;
    };
    // The kinds 1 to 7 and the order of these walks are part of the hash. Changing either makes
    // existing recordings differ at their checkpoints though the game plays the same.
    forEachVisibleFlockEnemy([&](KXEnemy* e) { unit(1, e->m_sprite); return false; });
    forEachVisibleElite([&](EliteEnemySprite* e) { unit(2, e->m_sprite); return false; });
    forEachVisibleFirstBoss([&](BoidBossCRoleSprite* b) { unit(3, b->m_sprite); return false; });
    forEachVisibleSpecElite([&](KXSpecEliteSprite* e) { unit(4, e->m_sprite); return false; });
    forEachVisibleTurret([&](KXTurretSprite* t) { unit(5, t->m_sprite); return false; });
    forEachVisibleBossWaveBoss([&](BoidBossCRoleSprite* b) { unit(6, b->m_sprite); return false; });
    if (KXSpecUnitManager* m = BoidGameManager::m_specUnitManager) {
        // Tags run from 0 to m_tagCount - 1, and a tag whose child is gone is passed over.
        for (int t = 0; t < m->m_tagCount; ++t) {
            const eng::Node* wall = m->getChildByTag(t);
            if (wall && wall->isVisible()) unit(7, wall);
        }
    }
    d.enemyHash = enemies.h;

    // A separate hash lets the desync message tell bullets from enemies, and lets the kinds start
    // at 1 again.
    Fnv bullets;
    if (auto* m = BoidGameManager::m_playerBulletManager) hashChildren(m->m_bulletBatch, 1, bullets, d.bullets);
    if (auto* m = BoidGameManager::m_playerMissileManager) hashChildren(m->m_missileBatch, 2, bullets, d.bullets);
    if (auto* m = BoidGameManager::m_enemyBulletManager) hashChildren(m->m_bulletBatch, 3, bullets, d.bullets);
    if (auto* m = BoidGameManager::m_bossBulletManager) hashChildren(m->m_bulletBatch, 4, bullets, d.bullets);
    if (auto* m = BoidGameManager::enemyMissilemanager) hashChildren(m->m_missileBatch, 5, bullets, d.bullets);
    if (auto* m = BoidGameManager::enemyMissileManager2) hashChildren(m->m_missileBatch, 6, bullets, d.bullets);
    if (auto* m = BoidGameManager::m_bonusItemManager) hashChildren(m->m_itemBatch, 7, bullets, d.bullets);
    if (KXBombManager* m = BoidGameManager::m_bombManager) {
        for (const eng::Node* child : m->getChildren()) {
            const auto* bomb = dynamic_cast<const KXBombSprite*>(child);
            // Visibility is asked of the bomb's inner sprite, not of the bomb node.
            if (!bomb || !bomb->m_sprite || !bomb->m_sprite->isVisible()) continue;
            // The owner is added to 8, so owner 0 gives kind 8 and owner 1 gives 9, clear of the
            // batch kinds 1 to 7.
            bullets.number(8 + static_cast<std::uint32_t>(bomb->m_owner));
            bullets.point(worldPosition(bomb->m_sprite));
            ++d.bullets;
        }
    }
    d.bulletHash = bullets.h;
    return d;
}

// Equal digests give an empty string. Scores 500 and 400 with lives 3 and 2 give "score 500
// recorded, 400 replayed; lives 3 recorded, 2 replayed".
std::string ReplayDigest::difference(const ReplayDigest& r, const ReplayDigest& p) {
    std::string out;
    char buf[160];
    const auto add = [&](const char* text) {
        if (!out.empty()) out += "; ";
        out += text;
    };
    const auto figure = [&](const char* name, long long a, long long b) {
        if (a == b) return;
        std::snprintf(buf, sizeof buf, "%s %lld recorded, %lld replayed", name, a, b);
        add(buf);
    };
    if (r.inGame != p.inGame) add(r.inGame ? "the recording was in a game, the replay is not" : "the replay is in a game, the recording was not");
    figure("wave", r.wave, p.wave);
    figure("score", r.score, p.score);
    figure("lives", r.lives, p.lives);
    figure("HP", r.hp, p.hp);
    // The comparison is exact but the text shows three decimals, so a tiny drift can print the
    // same numbers on both sides.
    if (r.shipX != p.shipX || r.shipY != p.shipY) {
        std::snprintf(buf, sizeof buf, "ship at (%.3f, %.3f) recorded, (%.3f, %.3f) replayed", r.shipX, r.shipY,
                      p.shipX, p.shipY);
        add(buf);
    }
    figure("live enemies", r.enemies, p.enemies);
    // Positions are mentioned only when the counts agree; a different count is already reported
    // and changes the hash anyway.
    if (r.enemies == p.enemies && r.enemyHash != p.enemyHash) add("enemy positions differ");
    figure("bullets", r.bullets, p.bullets);
    if (r.bullets == p.bullets && r.bulletHash != p.bulletHash) add("bullet positions differ");
    if (r.randomHash != p.randomHash) add("random numbers differ");
    return out;
}

}  // namespace host
