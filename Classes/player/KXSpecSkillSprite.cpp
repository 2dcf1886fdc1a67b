// The special skill's blast: its animation, its one-time damage to every enemy under its picture
// and the clearing of enemy bullets beneath it.
#include "KXSpecSkillSprite.h"

#include <cstdio>

#include "BattleTally.h"
#include "KXBossBulletManager.h"
#include "VQGameOptions.h"
#include "KXBossBulletSprite.h"
#include "KXEnemyBulletManager.h"
#include "KXEnemyBulletSprite.h"
#include "KXEnemyMissileManager.h"
#include "KXEnemyMissileManager2.h"
#include "KXEnemyMissileSprite.h"
#include "KXEnemyMissileSprite2.h"
#include "PlayerTargets.h"

namespace {
constexpr const char* kSheet = "VQSpriteSheet/specski.plist";
constexpr const char* kAnimation = "specExplosion1";
constexpr const char* kFrame = "specskill02_o06.png";
constexpr float kFrameDelay = 0.04f;
constexpr int kFrames = 6;
}  // namespace

void KXSpecSkillSprite::shareSpecExplodeAnimate() {
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);
    eng::Animation* anim = eng::Animation::create();
    char name[40];
    for (int i = 1; i <= kFrames; ++i) {
        std::snprintf(name, sizeof(name), "specskill02_o%02d.png", i);
        anim->addSpriteFrameWithName(name);
    }
    anim->setDelayPerUnit(kFrameDelay);
    eng::AnimationCache::instance().addAnimation(anim, kAnimation);
}

KXSpecSkillSprite* KXSpecSkillSprite::create(int owner, int kind, int spare1, int spare2, float x, float y,
                                             const eng::Vec2& direction) {
    auto* blast = new KXSpecSkillSprite();
    if (!blast->initWithKind(owner, kind, spare1, spare2, x, y, direction)) {
        delete blast;
        return nullptr;
    }
    blast->autorelease();
    return blast;
}

bool KXSpecSkillSprite::initWithKind(int owner, int kind, int /*spare1*/, int /*spare2*/, float x, float y,
                                     const eng::Vec2& /*direction*/) {
    if (!CUnitSprite::init()) return false;
    m_owner = owner;
    m_blastKind = kind;
    m_scale = 1.0f;
    m_toRemove = false;
    m_damage = kDamage;
    setFrameName(kFrame);
    // The sprite joins the creator's layer (beside the ship sprite), not the blast's own.
    m_sprite = eng::Sprite::createWithSpriteFrameName(m_frameName);
    if (!m_sprite) return false;
    const eng::Size frame = m_sprite->getContentSize();
    m_collideWidth = int(frame.width * m_scale);
    m_collideHeight = int(frame.height * m_scale);
    m_sprite->setPosition(x, y);
    if (m_blastKind != 1) scheduleUpdate();
    return true;
}

void KXSpecSkillSprite::explodeAnimation(const eng::Vec2& /*point*/) {
    eng::FiniteTimeAction* play = nullptr;
    if (eng::Animation* anim = eng::AnimationCache::instance().getAnimation(kAnimation)) {
        play = eng::Animate::create(anim);
    } else {
        play = eng::DelayTime::create(kFrames * kFrameDelay);
    }
    m_sprite->runAction(eng::Sequence::create(play, eng::CallFuncN::create(this, &KXSpecSkillSprite::destroy)));
    VQGameOptions::styleFlash(m_sprite, play->getDuration());
    checkBlastHits();
}

void KXSpecSkillSprite::destroy(eng::Node* /*node*/) {
    m_toRemove = true;
    m_sprite->setVisible(false);
    m_sprite->removeFromParentAndCleanup(true);
    unscheduleAllSelectors();
}

void KXSpecSkillSprite::checkBlastHits() {
    const eng::Rect area = m_sprite->getBoundingBox();
    // 1. The flock.
    forEachVisibleFlockEnemy([&](KXEnemy* e) {
        if (e->getCollideBox().intersectsRect(area)) e->hurt(m_damage);
        return false;
    });
    // 2. The elites and newborns.
    forEachVisibleElite([&](EliteEnemySprite* e) {
        if (e->getCollideBox().intersectsRect(area)) e->hurt(m_damage);
        return false;
    });
    // 3. First-kind bosses: once per boss, when one of its glows is under the blast.
    forEachVisibleFirstBoss([&](BoidBossCRoleSprite* b) {
        if (b->m_sprite->getBoundingBox().intersectsRect(area) && firstBossPartHit(b, area)) b->hurt(m_damage);
        return false;
    });
    // 4. The boss-wave bosses' turrets under the blast; the turret boss's neck takes the damage
    // once for each of its two rectangles under it. The winged boss and each wing take half.
    forEachVisibleBossWaveBoss([&](BoidBossCRoleSprite* boss) {
        if (boss->m_type == KXBossManager::kKindWingedBoss) {
            constexpr int kWingedBlastDamage = 12;
            forEachWingedBossHit(boss, area, area, [&](auto* target, const eng::Rect&) {
                target->hurt(kWingedBlastDamage);
                return false;
            });
            return false;
        }
        if (!boss->m_sprite->getBoundingBox().intersectsRect(area)) return false;
        forEachLivingBossTurret(boss, [&](KXTurretSprite* t, const BossTurretBoxes& boxes) {
            for (int i = 0; i < boxes.count; ++i) {
                if (boxes.rect[i].intersectsRect(area)) t->hurt(m_damage);
            }
            return false;
        });
        return false;
    });
    // 5. The special formations.
    forEachVisibleSpecElite([&](KXSpecEliteSprite* e) {
        if (e->getCollideBox().intersectsRect(area)) e->hurt(m_damage);
        return false;
    });
    // 6. Enemy bullets beneath the blast are cleared; their manager removes them.
    if (KXEnemyBulletManager* bullets = BoidGameManager::m_enemyBulletManager) {
        for (int t = 0; t < bullets->m_tagCount; ++t) {
            auto* b = dynamic_cast<KXEnemyBulletSprite*>(bullets->getChildByTag(t));
            if (!b || !b->m_sprite || !b->m_sprite->isVisible()) continue;
            if (!b->getCollideBox().intersectsRect(area)) continue;
            b->m_sprite->setVisible(false);
            BattleTally::countKill(BattleTally::kEnemyBullet);
        }
    }
    // 7. Boss bullets beneath the blast are destroyed; their manager removes them.
    if (KXBossBulletManager* bossBullets = BoidGameManager::m_bossBulletManager) {
        for (int t = 0; t < bossBullets->m_tagCount; ++t) {
            auto* b = dynamic_cast<KXBossBulletSprite*>(bossBullets->getChildByTag(t));
            if (!b || !b->m_sprite->isVisible() || !b->getCollideBox().intersectsRect(area)) continue;
            b->m_sprite->setVisible(false);
            BattleTally::countKill(BattleTally::kBossBullet);
        }
    }
    // 8. Enemy missiles beneath the blast are destroyed; their manager removes them.
    if (KXEnemyMissileManager* missiles = BoidGameManager::enemyMissilemanager) {
        for (int t = 0; t < missiles->m_tagCount; ++t) {
            auto* m = dynamic_cast<KXEnemyMissileSprite*>(missiles->getChildByTag(t));
            if (!m || !m->m_sprite->isVisible() || !m->getCollideBox().intersectsRect(area)) continue;
            m->m_sprite->setVisible(false);
            BattleTally::countKill(BattleTally::kEnemyMissile);
        }
    }
    // 9. The wave's turrets.
    forEachVisibleTurret([&](KXTurretSprite* t) {
        if (t->getCollideBox().intersectsRect(area)) t->hurt(m_damage);
        return false;
    });
    // 10. Second-kind missiles are hidden and marked spent, also while their burst plays; only
    // one still in flight counts as destroyed by the blast.
    if (KXEnemyMissileManager2* missiles = BoidGameManager::enemyMissileManager2) {
        for (int t = 0; t < missiles->m_tagCount; ++t) {
            auto* m = dynamic_cast<KXEnemyMissileSprite2*>(missiles->getChildByTag(t));
            if (!m || (!m->m_sprite->isVisible() && m->m_isSpent)) continue;
            if (!m->getCollideBox().intersectsRect(area)) continue;
            if (m->m_sprite->isVisible()) BattleTally::countKill(BattleTally::kEnemyMissile);
            m->m_sprite->setVisible(false);
            m->m_isSpent = true;
        }
    }
}

void KXSpecSkillSprite::update(float /*dt*/) {
    if (!m_toRemove) checkBlastHits();
}
