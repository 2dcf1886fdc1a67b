// One bomb or mine: its throw, its flash and explosion animations, and the touch and blast tests
// against the enemies (player's bomb) or the ship (enemy mine).
#include "KXBombSprite.h"

#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"
#include "BoidWithSprite.h"
#include "PlayerTargets.h"

namespace {
// Drives a bomb from launch or laying to removal. Each frame, update runs the touch or fuse test
// and then the blast test, while animation callbacks carry the bomb on to destroy. A visible
// m_sprite means the bomb has not gone off yet; m_isExploding opens the blast test and
// m_blastTimer keeps it to a short window. m_effectSprite shows the flash or explosion, and the
// blast hurts nothing without it. A thrown bomb that meets nothing ends through setDelFunc. Both
// endings raise m_toRemove, after which update does nothing more.
constexpr const char* kExplosionAnimation = "BombExplosion1";
constexpr const char* kFlashAnimation = "BombFlash1";
constexpr const char* kExplosionFrame = "bombback01_expo01.png";
constexpr const char* kFlashFrame = "bomb05_f01_o01.png";
constexpr float kThrowFirstTime = 0.25f;
constexpr float kThrowSecondTime = 0.5f;
constexpr int kFlashRepeats = 3;
constexpr int kExplosionRepeats = 2;
constexpr float kFallbackExplosionTime = 6 * 0.04f;

struct BombAttributes {
    const char* frame;
    int damage;
};
// Types other than 1 and 2 take the default picture and damage 1. The damage applies to each
// successful test, touch and blast alike, not once per bomb.
BombAttributes attributesOf(int bombType) {
    switch (bombType) {
        case 1: return {"bombback03_o01.png", 3};
        case 2: return {"bombback05_o5_01.png", 1};
        default: return {"bomb1_o01.png", 1};
    }
}

// The animation, or a plain wait of its length when it is not cached.
eng::FiniteTimeAction* animationOrWait(const char* name) {
    // The wait keeps a sequence moving when its animation is missing, so the closing callback
    // still runs and the bomb still reaches destroy. With neither animation cached, a mine spends
    // 3 x 0.24 = 0.72 s flashing and 2 x 0.24 = 0.48 s exploding.
    if (eng::Animation* anim = eng::AnimationCache::instance().getAnimation(name)) return eng::Animate::create(anim);
    return eng::DelayTime::create(kFallbackExplosionTime);
}
}  // namespace

// Returns null when the setup fails, after deleting the half-built bomb. A returned bomb is
// autoreleased, so it must be added to a parent to stay alive.
KXBombSprite* KXBombSprite::create(int owner, int bombType, int count, int index, float x, float y, int shotKind,
                                   int level, int shotFlag, const eng::Vec2& direction) {
    auto* b = new KXBombSprite();
    if (!b->initWithShot(owner, bombType, count, index, x, y, shotKind, level, shotFlag, direction)) {
        delete b;
        return nullptr;
    }
    b->autorelease();
    return b;
}

bool KXBombSprite::initWithShot(int owner, int bombType, int /*count*/, int /*index*/, float x, float y,
                                int shotKind, int level, int shotFlag, const eng::Vec2& direction) {
    if (!CUnitSprite::init()) return false;
    m_owner = owner;
    m_bombType = bombType;
    m_shotKind = shotKind < 1 ? 1 : shotKind;
    m_weaponLevel = level < 1 ? 1 : level;
    m_shotFlag = shotFlag < 1 ? 1 : shotFlag;
    m_scale = kScale;
    m_flashTimer = 0.0f;
    m_blastTimer = 0.0f;
    m_isExploding = false;
    m_toRemove = false;
    // Has to come before the sprite is made, because it chooses the frame name used there.
    setAttr(bombType);

    m_sprite = eng::Sprite::createWithSpriteFrameName(m_frameName);
    if (!m_sprite) return false;
    const eng::Size frame = m_sprite->getContentSize();
    // The casts drop the fraction: a frame 25 wide at scale 0.5 gives 12.5, stored as 12.
    m_collideWidth = int(frame.width * m_scale);
    m_collideHeight = int(frame.height * m_scale);
    m_sprite->setScale(m_scale);
    m_sprite->setPosition(x, y);
    // Needs m_sprite in place, because the throw runs as an action on it.
    setActionByType(direction);
    scheduleUpdate();
    return true;
}

void KXBombSprite::setAttr(int bombType) {
    const BombAttributes a = attributesOf(bombType);
    setFrameName(a.frame);
    m_damage = a.damage;
}

void KXBombSprite::setActionByType(const eng::Vec2& direction) {
    // Other types get no movement and stay where they were laid.
    if (m_bombType == 1) setMoveTrackByVector(direction);
}

void KXBombSprite::setMoveTrackByVector(const eng::Vec2& direction) { launchByReverseMove(direction); }

void KXBombSprite::launchByReverseMove(const eng::Vec2& direction) {
    const float w = eng::Director::instance().getWinSize().width;
    const eng::Vec2 u = BoidWithSprite::normalize(-direction);
    // The throw is fast, then slow, and covers three quarters of the screen width in 0.75 s. On a
    // width of 480 it moves 240 in the first 0.25 s and 120 in the next 0.5 s, opposite to the
    // given direction.
    m_sprite->runAction(eng::Sequence::create(eng::MoveBy::create(kThrowFirstTime, u * (w * 0.5f)),
                                              eng::MoveBy::create(kThrowSecondTime, u * (w * 0.25f)),
                                              eng::CallFuncN::create(this, &KXBombSprite::setDelFunc)));
}

eng::Rect KXBombSprite::getExplodeCollideBox() const {
    const eng::Vec2 p = m_sprite->getPosition();
    return eng::Rect(p.x - kBlastHalf, p.y - kBlastHalf, kBlastHalf * 2.0f, kBlastHalf * 2.0f);
}

// Ends a throw that has run its full length, with no explosion.
void KXBombSprite::setDelFunc(eng::Node* node) {
    m_sprite->setVisible(false);
    destroy(node);
}

// Only marks the bomb, leaving its removal to the manager. Clearing the pointer lets a second call
// pass without effect, which matters because the end of the throw and the end of an explosion both
// lead here.
void KXBombSprite::destroy(eng::Node* /*node*/) {
    m_toRemove = true;
    if (m_effectSprite) {
        removeChild(m_effectSprite, true);
        m_effectSprite = nullptr;
    }
}

// Starts the blast as well as the picture, since updateExplodeCollide waits for m_isExploding. A
// bomb already flashing or exploding is left alone. If the effect sprite can't be made, the
// sequence runs on the bomb itself so that destroy is still called.
void KXBombSprite::explodeAnimation(const eng::Vec2& /*point*/) {
    if (m_isExploding) return;
    m_effectSprite = eng::Sprite::createWithSpriteFrameName(kExplosionFrame);
    eng::Node* runner = this;
    if (m_effectSprite) {
        m_effectSprite->setPosition(m_sprite->getPosition());
        addChild(m_effectSprite);
        runner = m_effectSprite;
    }
    runner->runAction(eng::Sequence::create(animationOrWait(kExplosionAnimation),
                                            eng::CallFuncN::create(this, &KXBombSprite::destroy)));
    m_isExploding = true;
}

// Raises m_isExploding at once, so the blast window opens with the flash and not with the
// explosion that destroyFlash starts later.
void KXBombSprite::flashAnimation(const eng::Vec2& /*point*/) {
    if (m_isExploding) return;
    m_effectSprite = eng::Sprite::createWithSpriteFrameName(kFlashFrame);
    eng::Node* runner = this;
    if (m_effectSprite) {
        m_effectSprite->setScale(m_scale);
        m_effectSprite->setPosition(m_sprite->getPosition());
        addChild(m_effectSprite);
        runner = m_effectSprite;
    }
    m_isExploding = true;
    runner->runAction(eng::Sequence::create(eng::Repeat::create(animationOrWait(kFlashAnimation), kFlashRepeats),
                                            eng::CallFuncN::create(this, &KXBombSprite::destroyFlash)));
}

void KXBombSprite::destroyFlash(eng::Node* node) {
    // Without an effect sprite the flash sequence ran on the bomb, which then arrives here as
    // node.
    eng::Node* runner = m_effectSprite ? static_cast<eng::Node*>(m_effectSprite) : node;
    // The flash was drawn at m_scale; the explosion reuses the same sprite at full size, as in
    // explodeAnimation.
    if (m_effectSprite) m_effectSprite->setScale(1.0f);
    runner->runAction(
        eng::Sequence::create(eng::Repeat::create(animationOrWait(kExplosionAnimation), kExplosionRepeats),
                              eng::CallFuncN::create(this, &KXBombSprite::destroy)));
}

// The blast test comes last so that a bomb set off in this frame also blasts in this frame.
void KXBombSprite::update(float dt) {
    if (m_toRemove) return;
    if (m_owner != 0) {
        updateFlashbyDetect(dt);
        updateCollideWithPlayer(dt);
    } else {
        updateCollideWithEnemy(dt);
    }
    updateExplodeCollide(dt);
}

void KXBombSprite::updateFlashbyDetect(float dt) {
    // A mine flashes once: after its blast has hit the ship the exploding flag is down again, and
    // the flash already running must not be started a second time over it.
    if (m_bombType != 2 || m_isExploding || m_effectSprite) return;
    m_flashTimer += dt;
    if (m_flashTimer > kMineFuse) {
        flashAnimation(m_sprite->getPosition());
        // Hiding the mine also switches off updateCollideWithPlayer, so a flashing mine can hurt
        // the ship only through its blast.
        m_sprite->setVisible(false);
    }
}

void KXBombSprite::updateCollideWithPlayer(float /*dt*/) {
    BoidPlayerSprite* ship = BoidGameManager::m_pPlayer;
    if (!ship || !m_sprite->isVisible()) return;
    if (!m_sprite->getBoundingBox().intersectsRect(ship->getCollideBox())) return;
    m_sprite->setVisible(false);
    // A shield stops the damage but not the explosion, so the mine is used up either way. The
    // blast test later in this frame can hurt an unshielded ship again: 1 + 1 = 2 for a type 2
    // mine.
    if (!ship->m_hasShield) ship->hurt(m_damage);
    explodeAnimation(m_sprite->getPosition());
}

void KXBombSprite::updateCollideWithEnemy(float /*dt*/) {
    // The first touch hides the sprite, so touch damage is dealt in one frame only. The box is
    // taken beforehand and the callbacks don't check visibility again, so enemies later in the
    // order are still hit in that frame.
    if (!m_sprite->isVisible()) return;
    const eng::Rect box = m_sprite->getBoundingBox();
    bool touched = false;
    // Every enemy touched in this frame takes the damage; the first touch sets the bomb off.
    // Group 1, the flock; the later groups follow as their managers join the game.
    const auto touch = [&](auto* e) {
        if (!e->getCollideBox().intersectsRect(box)) return false;
        if (!touched) {
            touched = true;
            m_sprite->setVisible(false);
            explodeAnimation(m_sprite->getPosition());
        }
        e->hurt(m_damage);
        return false;
    };
    forEachVisibleFlockEnemy(touch);
    forEachVisibleElite(touch);
    // Group 3: first-kind bosses, each by its first glow touched.
    forEachVisibleFirstBoss([&](BoidBossCRoleSprite* b) {
        // Meeting the boss's body box is not enough: a part must be met too. The boss takes the
        // damage once, however many parts overlap.
        if (!b->m_sprite->getBoundingBox().intersectsRect(box) || !firstBossPartHit(b, box)) return false;
        if (!touched) {
            touched = true;
            m_sprite->setVisible(false);
            explodeAnimation(m_sprite->getPosition());
        }
        b->hurt(m_damage);
        return false;
    });
    // Group 4: every turret of the boss-wave bosses the bomb touches; the winged boss and its
    // wings by their collide rectangles.
    forEachVisibleBossWaveBoss([&](BoidBossCRoleSprite* boss) {
        if (boss->m_type == KXBossManager::kKindWingedBoss) {
            forEachWingedBossHit(boss, box, box, [&](auto* target, const eng::Rect&) {
                if (!touched) {
                    touched = true;
                    m_sprite->setVisible(false);
                    explodeAnimation(m_sprite->getPosition());
                }
                target->hurt(m_damage);
                return false;
            });
            return false;
        }
        if (!boss->m_sprite->getBoundingBox().intersectsRect(box)) return false;
        forEachLivingBossTurret(boss, [&](KXTurretSprite* t, const BossTurretBoxes& boxes) {
            // A negative index means that none of the turret's rectangles meets the bomb.
            // Returning false after a hit moves on to the next turret, so a type 1 bomb over two
            // turrets deals 3 to each.
            if (boxes.firstMeeting(box) < 0) return false;
            if (!touched) {
                touched = true;
                m_sprite->setVisible(false);
                explodeAnimation(m_sprite->getPosition());
            }
            t->hurt(m_damage);
            return false;
        });
        return false;
    });
    // Group 5: the special formations.
    forEachVisibleSpecElite(touch);
    // Group 6: the wave's turrets; the first turret touched ends the test.
    forEachVisibleTurret([&](KXTurretSprite* t) {
        if (!t->getCollideBox().intersectsRect(box)) return false;
        touch(t);
        // touch itself returns false, so the true that ends the loop has to come from here.
        return true;
    });
}

void KXBombSprite::updateExplodeCollide(float dt) {
    if (!m_isExploding) return;
    const float window = m_owner == 0 ? kPlayerBlastWindow : kEnemyBlastWindow;
    // The timer is never reset, so a bomb gets one window. At 1/60 s per frame a player's bomb
    // tests at 0 and 0.017 but not at 0.033, which makes two blasts. An enemy still in reach after
    // a type 1 touch can thus take 3 + 3 + 3 = 9.
    if (!(m_blastTimer < window)) return;
    if (m_effectSprite && m_effectSprite->isVisible()) {
        const eng::Rect blast = getExplodeCollideBox();
        if (m_owner != 0) {
            BoidPlayerSprite* ship = BoidGameManager::m_pPlayer;
            if (ship && !ship->m_hasShield && ship->getCollideBox().intersectsRect(blast)) {
                m_sprite->setVisible(false);
                ship->hurt(m_damage);
                // Limits the blast to one hit on the ship. At 1/120 s per frame the second test,
                // at 0.008, would still fall inside the 0.01 window.
                m_isExploding = false;
            }
        } else {
            forEachVisibleFlockEnemy([&](KXEnemy* e) {
                // The blast measures flock enemies by their sprite's bounding box, while the touch
                // test uses their collide box.
                if (e->m_sprite->getBoundingBox().intersectsRect(blast)) e->hurt(m_damage);
                return false;
            });
            forEachVisibleElite([&](EliteEnemySprite* e) {
                if (e->getCollideBox().intersectsRect(blast)) e->hurt(m_damage);
                return false;
            });
            // Group 3: a first-kind boss is caught by its body's box.
            forEachVisibleFirstBoss([&](BoidBossCRoleSprite* b) {
                if (b->m_sprite->getBoundingBox().intersectsRect(blast)) b->hurt(m_damage);
                return false;
            });
            // Group 4: the boss-wave bosses' turrets under the blast; the winged boss and its wings.
            forEachVisibleBossWaveBoss([&](BoidBossCRoleSprite* boss) {
                if (boss->m_type == KXBossManager::kKindWingedBoss) {
                    forEachWingedBossHit(boss, blast, blast, [&](auto* target, const eng::Rect&) {
                        target->hurt(m_damage);
                        return false;
                    });
                    return false;
                }
                if (!boss->m_sprite->getBoundingBox().intersectsRect(blast)) return false;
                forEachLivingBossTurret(boss, [&](KXTurretSprite* t, const BossTurretBoxes& boxes) {
                    if (boxes.firstMeeting(blast) >= 0) t->hurt(m_damage);
                    return false;
                });
                return false;
            });
            // Group 5: the special formations.
            forEachVisibleSpecElite([&](KXSpecEliteSprite* e) {
                if (e->getCollideBox().intersectsRect(blast)) e->hurt(m_damage);
                return false;
            });
            forEachVisibleTurret([&](KXTurretSprite* t) {
                if (t->getCollideBox().intersectsRect(blast)) t->hurt(m_damage);
                return false;
            });
        }
    }
    // Added after the test, so the first frame counts from 0 whatever its length. Time also runs
    // while a shield blocks the blast.
    m_blastTimer += dt;
}
