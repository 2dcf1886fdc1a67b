// The player ship: creation, movement inside the arena, aiming and the firing schedule, damage
// with the hit flash, death and respawn, score and extra lives, and the game-over popup.
#include "BoidPlayerSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "BoidBossCRoleSprite4.h"
#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"
#include "BoidGamePlaySceneWave.h"
#include "GameUtility.h"
#include "HudLayer.h"
#include "KXBombManager.h"
#include "KXMissileManager.h"
#include "KXPlayerBulletManager.h"
#include "KXSpecSkillSprite.h"
#include "PopupGameOverLayer.h"
#include "VQGameOptions.h"

namespace {
// Runs one player ship from spawn to game over. initWithType sets up the attributes and the
// sprite, then goes through initAttrWithDie, which is also the respawn path. While the ship lives,
// move shifts it and ahead turns it and switches the timed shoot on or off. hurt takes hit points
// and, when they run out, hides the sprite, takes a life and starts the explosion; destroy then
// clears up and either respawns the ship or opens the popup. The ship's position is that of
// m_sprite, not of this layer, and the sprite's visibility decides whether it can be hit.
constexpr const char* kShipSheet = "VQSpriteSheet/mainship1_2.plist";
constexpr const char* kShieldSheet = "VQSpriteSheet/pshield.plist";
constexpr const char* kFlashFrame = "kxplayerflash03_o01_72.png";
constexpr const char* kFlashAnimation = "playercollideflash";
constexpr const char* kShootSound = "Music/shootjo_1154_39.mp3";
constexpr const char* kHurtSound = "Music/hurt023.mp3";
constexpr const char* kDeathSound = "Music/explo_17_11_14_1029.mp3";
constexpr const char* kGameOverMusic = "Music/gover02.mp3";
constexpr int kDefaultMaxHP = 20;
constexpr int kStartLives = 3;
constexpr float kDefaultScale = 0.4f;
constexpr float kShootInterval = 0.18f;
constexpr int kStartBulletLevel = 3;
constexpr int kStartSkillCount = 2;
constexpr float kIdleFrameDelay = 0.08f;
constexpr float kFlashFrameDelay = 0.1f;
constexpr float kDegPerRad = 57.29578f;
// Compared with the square of each aim component, so a component counts once its size exceeds
// 0.01.
constexpr double kAimDeadSq = 0.0001;

struct ShipAttributes {
    const char* frame;
    const char* idleFrames;  // printf pattern, frames 1..4
    float scale;
    int maxHP;
    int firstBulletType;
    float flashScale;
    float flashDrop;  // the flash sits this far below the sprite's centre
};
constexpr ShipAttributes kShip1{"kxplayer3_9o01_96.png", "kxplayer3_9o%02d_96.png", 0.25f, 26, 1, 2.25f, 6.0f};
constexpr ShipAttributes kShip2{"kxplayer5_3o01_96.png", "kxplayer5_3o%02d_96.png", 0.3f, 31, 11, 2.0f, 5.0f};

// Every type other than 2 gets ship 1's values, so an unknown type still yields a usable ship.
const ShipAttributes& attributesOf(int type) { return type == 2 ? kShip2 : kShip1; }

// Wave ranges that add skill charges and hit points at every (re)spawn.
struct WaveBonus {
    int fromWave;
    int toWave;  // inclusive; INT32_MAX for open-ended
    int skillCount;
    int extraHP;
};
// The ranges do not overlap and both ends are included: wave 100 takes the first row and wave 101
// the second. Waves up to 50 match no row and keep the plain starting values.
constexpr WaveBonus kWaveBonuses[] = {{51, 100, 3, 5}, {101, 160, 4, 10}, {161, INT32_MAX, 5, 15}};

// Without a scene info the wave counts as 0, which matches no bonus row.
int currentWave() { return BoidGameManager::playSceneInfo ? BoidGameManager::playSceneInfo->currentWaveIndex : 0; }

// An idle loop of frames 1..4 of 'pattern', forever.
eng::Action* idleAnimation(const char* pattern) {
    eng::Animation* anim = eng::Animation::create();
    char name[48];
    for (int i = 1; i <= 4; ++i) {
        std::snprintf(name, sizeof(name), pattern, i);
        anim->addSpriteFrameWithName(name);
    }
    // Four frames of 0.08 s make one loop last 0.32 s.
    anim->setDelayPerUnit(kIdleFrameDelay);
    return eng::RepeatForever::create(eng::Animate::create(anim));
}
}  // namespace

BoidPlayerSprite::~BoidPlayerSprite() {
    if (BoidGameManager::m_pPlayer == this) BoidGameManager::m_pPlayer = nullptr;
}

BoidPlayerSprite* BoidPlayerSprite::create(int type) {
    auto* ship = new BoidPlayerSprite();
    if (!ship->initWithType(type)) {
        delete ship;
        return nullptr;
    }
    ship->autorelease();
    return ship;
}

bool BoidPlayerSprite::initWithType(int type) {
    if (!eng::Layer::init()) return false;
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kShipSheet);
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kShieldSheet);

    m_type = type;
    m_maxHP = kDefaultMaxHP;
    m_score = 0;
    m_lives = kStartLives;
    m_addLifeScore = kLifeScoreStep;
    m_secondaryTimer = 0.0f;
    m_moveSpeed = 5.0f;
    m_speedFactor = 1.0f;
    m_scale = kDefaultScale;
    // Has to run before the sprite is made, because it supplies the frame name and the scale used
    // below; it also replaces the default hit points and scale set just above.
    setAttr();

    m_sprite = eng::Sprite::createWithSpriteFrameName(m_frameName);
    if (!m_sprite) return false;
    m_aimAngle = 0.0f;
    m_aimDir = eng::Vec2(0.0f, 1.0f);
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    const eng::Size frame = m_sprite->getContentSize();
    // The collision size is the scaled frame size cut to whole units. setShield divides by m_scale
    // to get back to frame units, so these fields and m_scale must change together.
    m_collideWidth = int(frame.width * m_scale);
    m_collideHeight = int(frame.height * m_scale);
    m_sprite->setScale(m_scale);
    addChild(m_sprite, 1);

    m_bulletType = firstBulletType();
    // Needs the sprite and the collision size to be ready, since it shows and places the sprite
    // and raises the shield around it.
    initAttrWithDie();
    KXSpecSkillSprite::shareSpecExplodeAnimate();

    const ShipAttributes& a = attributesOf(m_type);
    m_collideFlashSprite = eng::Sprite::createWithSpriteFrameName(kFlashFrame);
    if (m_collideFlashSprite) {
        m_collideFlashSprite->setVisible(false);
        m_collideFlashSprite->setScale(a.flashScale);
        // Children of the ship sprite are placed in its unscaled frame units, so the centre is
        // half the frame size without m_scale.
        m_collideFlashSprite->setPosition(frame.width * 0.5f, frame.height * 0.5f - a.flashDrop);
        m_sprite->addChild(m_collideFlashSprite, -2);
    }
    setCollideFlashAnimation();
    setTouchEnabled(false);
    return true;
}

void BoidPlayerSprite::setAttr() {
    const ShipAttributes& a = attributesOf(m_type);
    setFrameName(a.frame);
    m_scale = a.scale;
    m_maxHP = a.maxHP;
    m_bulletType = a.firstBulletType;
    m_maxBulletType = a.firstBulletType;
}

void BoidPlayerSprite::setCollideFlashAnimation() {
    eng::Animation* anim = eng::Animation::create();
    char name[48];
    for (int i = 1; i <= 3; ++i) {
        std::snprintf(name, sizeof(name), "kxplayerflash03_o%02d_72.png", i);
        anim->addSpriteFrameWithName(name);
    }
    anim->setDelayPerUnit(kFlashFrameDelay);
    // Cached under a name so that collideFlash can fetch it for each hit. Three frames of 0.1 s
    // give a flash of 0.3 s.
    eng::AnimationCache::instance().addAnimation(anim, kFlashAnimation);
}

// Shared by the first spawn and every respawn. The bullet type, the stored weapon levels, the
// score and the lives are left alone, so they carry over from one life to the next.
void BoidPlayerSprite::initAttrWithDie() {
    m_sprite->setVisible(true);
    m_isDead = false;
    m_shootInterval = kShootInterval;
    m_bulletLevel = kStartBulletLevel;
    m_specSkillCount = kStartSkillCount;
    const int w = currentWave();
    for (const WaveBonus& b : kWaveBonuses) {
        if (w >= b.fromWave && w <= b.toWave) {
            // Replaces the starting count instead of adding to it: a spawn in wave 120 has 4
            // charges, not 6. Charges left from the previous life are dropped as well.
            m_specSkillCount = b.skillCount;
            m_maxHP += b.extraHP;  // added again at every respawn in the range
            break;
        }
    }
    // Comes after the bonus loop because it fills m_HP from m_maxHP. Ship 1 spawning first in wave
    // 60 starts with 26 + 5 = 31 hit points.
    initAttrWithWin();
}

// Puts the ship in the middle of the window with full hit points and a new shield. It starts
// another endless idle loop without stopping an earlier one, so the sprite's old actions must have
// been stopped before, as hurt does.
void BoidPlayerSprite::initAttrWithWin() {
    const eng::Size win = eng::Director::instance().getWinSize();
    m_sprite->setPosition(win.width * 0.5f, win.height * 0.5f);
    m_HP = m_maxHP;
    setShield();
    if (m_type == 2) {
        setFlashAnimation2();
    } else {
        setFlashAnimation();
    }
}

void BoidPlayerSprite::setFlashAnimation() { m_sprite->runAction(idleAnimation(kShip1.idleFrames)); }

void BoidPlayerSprite::setFlashAnimation2() { m_sprite->runAction(idleAnimation(kShip2.idleFrames)); }

// The step depends on the number of calls and not on elapsed time: a full push of length 1 moves
// the ship 5 units per call at speed factor 1.
void BoidPlayerSprite::move(const eng::Vec2& direction) {
    m_moveStep = direction * (m_moveSpeed * m_speedFactor);
    const eng::Vec2 p = m_sprite->getPosition();
    const eng::Vec2 step = GameUtility::formatVectorOnMapEdge(p, m_moveStep);
    m_sprite->setPosition(p + step);
}

void BoidPlayerSprite::ahead(const eng::Vec2& aim) {
    // A weaker aim keeps the last direction, so the ship does not jitter around the stick's
    // centre. The test also keeps a zero vector away from normalize.
    if (double(aim.x) * aim.x > kAimDeadSq && double(aim.y) * aim.y > kAimDeadSq) {
        m_aimDir = normalize(aim);
        m_aimAngle = -std::atan2(m_aimDir.y, m_aimDir.x);
    }
    // Sprite rotation runs clockwise while atan2 runs counter-clockwise, hence the minus sign in
    // m_aimAngle; the 90 degrees account for a picture whose nose points up. Aiming up and right
    // at 45 degrees gives -45 + 90 = 45.
    m_sprite->setRotation(m_aimAngle * kDegPerRad + 90.0f);
    touchRightJoystickForShoot(aim);
}

void BoidPlayerSprite::touchRightJoystickForShoot(const eng::Vec2& aim) {
    if (aim.x * aim.x != 0.0f && aim.y * aim.y != 0.0f) {
        schedule(&BoidPlayerSprite::shoot, m_shootInterval);
    } else {
        unschedule(&BoidPlayerSprite::shoot);
    }
}

// Timer callback for one volley. The setup call must come before the bullets are made, because it
// refreshes m_weaponLevel, m_bulletLevel and m_shotKind from the current bullet type.
void BoidPlayerSprite::shoot(float dt) {
    eng::AudioEngine::instance().playEffect(kShootSound);
    const eng::Vec2 p = m_sprite->getPosition();
    if (m_type == 2) {
        setupLevelType2();
    } else {
        setupLevelType();
    }
    if (KXPlayerBulletManager* bullets = BoidGameManager::m_playerBulletManager) {
        bullets->createBulletByVector(0, m_bulletType, m_bulletLevel, p.x, p.y, m_shotKind, m_weaponLevel,
                                      m_shotFlag, m_aimDir);
        // Type 13 fires an extra volley of type 1 along the aim: 2 bullets up to weapon level 5
        // and 3 from level 6.
        if (m_bulletType == 13) {
            const int n = m_weaponLevel > 5 ? 3 : 2;
            bullets->createBulletByVector(0, 1, n, p.x, p.y, m_shotKind, m_weaponLevel, m_shotFlag, m_aimDir);
        }
    }
    m_secondaryTimer += dt;
    if (m_type != 2 && m_missileLevel > 0) {
        // The timer grows only while shots are fired, and the wait shrinks by 0.1 s per level. At
        // level 3 it must pass 0.7 s, so with dt at 0.18 the bomb leaves on the fourth shot, at
        // 0.72.
        if (double(m_secondaryTimer) > 1.0 - 0.1 * m_missileLevel) {
            if (KXBombManager* bombs = BoidGameManager::m_bombManager) {
                bombs->createBulletByVector(0, 1, 1, p.x, p.y, m_shotKind, m_weaponLevel, m_shotFlag, m_aimDir);
            }
            m_secondaryTimer = 0.0f;
        }
    }
    if (m_type == 2 && m_missileLevel2 > 0) {
        if (double(m_secondaryTimer) > 1.0 - 0.1 * m_missileLevel2) {
            if (KXMissileManager* missiles = BoidGameManager::m_playerMissileManager) {
                missiles->createMissileByVector(0, 1, 1, p.x, p.y, m_aimDir);
            }
            m_secondaryTimer = 0.0f;
        }
    }
}

eng::Rect BoidPlayerSprite::getCollideBox() const {
    // The box is a square around the sprite, with the side taken from the width for ship 2 and
    // from the height otherwise. An odd side puts the spare unit on the far side: 25 reaches 12
    // units below the centre and 13 above.
    const int side = m_type == 2 ? m_collideWidth : m_collideHeight;
    const int half = side / 2;
    const eng::Vec2 c = m_sprite->getPosition();
    return eng::Rect(c.x - float(half), c.y - float(half), float(side), float(side));
}

void BoidPlayerSprite::hurt(int damage) {
    // A hidden ship is already dying, so further hits in that time cannot cost a second life.
    if (!m_sprite->isVisible()) return;
    m_HP -= damage;
    if (m_HP > 0) {
        collideFlash();
        eng::AudioEngine::instance().playEffect(kHurtSound);
        return;
    }
    m_isDead = true;
    m_sprite->setVisible(false);
    // Ends the idle loop, which the respawn starts anew; without this two loops would run on the
    // sprite.
    m_sprite->stopAllActions();
    // Stops the firing timer and the pending shield timeout. A shield still up is therefore taken
    // down by destroy.
    unscheduleAllSelectors();
    m_lives -= 1;
    eng::AudioEngine::instance().playEffect(kDeathSound);
    explosion();
    checkShadowFighterDestroy();
}

void BoidPlayerSprite::collideFlash() {
    if (!m_collideFlashSprite) return;
    if (!m_collideFlashSprite->getParent()) m_sprite->addChild(m_collideFlashSprite, -2);
    m_collideFlashSprite->setVisible(true);
    eng::Animation* anim = eng::AnimationCache::instance().getAnimation(kFlashAnimation);
    if (!anim) return;
    m_collideFlashSprite->runAction(eng::Sequence::create(
        eng::Animate::create(anim), eng::CallFuncN::create(this, &BoidPlayerSprite::collideFlashDestroy)));
    VQGameOptions::styleFlash(m_collideFlashSprite, anim->getDuration());
}

void BoidPlayerSprite::collideFlashDestroy(eng::Node* /*node*/) {
    m_collideFlashSprite->stopAllActions();
    m_collideFlashSprite->setVisible(false);
}

void BoidPlayerSprite::checkShadowFighterDestroy() {
    BoidGamePlaySceneInfo* info = BoidGameManager::playSceneInfo;
    if (!info) return;
    const int w = info->currentWaveIndex;
    // The wave number counts from 1 and the lookup from 0, so wave 5 reads index 4; zero or less
    // is passed on unchanged.
    const BoidGamePlaySceneWave* wave = info->getWaveAtIndex(w <= 0 ? w : w - 1);
    if (!wave || wave->kxBossType3Count <= 0) return;
    BoidBossCRoleSprite4::player_dead_num += 1;
}

// Second half of a death. The life was already taken in hurt, so a count of zero here means that
// the last one is gone.
void BoidPlayerSprite::destroy(eng::Node* /*node*/) {
    m_isDead = true;
    if (m_explosionSprite) {
        removeChild(m_explosionSprite, true);
        m_explosionSprite = nullptr;
    }
    clearShield();
    // The weapon penalties come before the respawn and lower what the next life starts with.
    reduceLevel();
    reduceMissileLevel();
    if (m_lives > 0) {
        initAttrWithDie();
        return;
    }
    eng::AudioEngine::instance().playBackgroundMusic(kGameOverMusic, false);
    popupQuitMenu();
}

void BoidPlayerSprite::popupQuitMenu() {
    eng::Director::instance().pause();
    PopupGameOverLayer* popup = PopupGameOverLayer::create();
    if (!popup) return;
    if (BoidGameManager::mHudLayer) {
        BoidGameManager::mHudLayer->addChild(popup);
    } else if (eng::Scene* running = eng::Director::instance().getRunningScene()) {
        // Only a ship outside a full game scene (a bare test scene) gets here.
        running->addChild(popup);
    }
}

void BoidPlayerSprite::addScore(int points) {
    // Summed in 64 bits so that a large gain cannot overflow before the cap is applied.
    const std::int64_t sum = std::int64_t(m_score) + points;
    m_score = int(std::min<std::int64_t>(sum, kMaxScore));
    // One large gain can pass several thresholds. From 0 with the next life at 350, 800 points
    // give two lives and leave the threshold at 1050. The threshold keeps rising even when the
    // lives are at their cap, which ends the loop.
    while (m_score >= m_addLifeScore) {
        m_lives = std::min(m_lives + 1, kMaxLives);
        m_addLifeScore += kLifeScoreStep;
    }
}

// The next extra life comes a full step after the given score, not at the next multiple: 1000
// gives 1350.
void BoidPlayerSprite::setAddLifeScore(int score) {
    // The starting score comes from the store: a corrupt value must neither overflow here nor
    // start a run of extra lives, so it is first held to the score's own range.
    m_addLifeScore = std::clamp(score, 0, kMaxScore) + kLifeScoreStep;
}

float BoidPlayerSprite::getPositionX() const { return m_sprite->getPositionX(); }

float BoidPlayerSprite::getPositionY() const { return m_sprite->getPositionY(); }
