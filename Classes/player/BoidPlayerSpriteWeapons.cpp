// The ship's weapon loadout: the volley table, switching and unlocking bullet types, level gains
// and losses, the shield, and the effects of picked-up bonus items.
#include <algorithm>
#include <cstdio>

#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"
#include "KXGameMap.h"
#include "KXSpecSkillSprite.h"
#include "VQGameOptions.h"

namespace {
// Keeps the ship's weapon levels and turns them into volleys, and handles the shield, the pickups
// and the special skill. Each bullet type has its own slot in m_typeLevels, while m_weaponLevel is
// the working copy for the type in use. Before a volley, shoot calls setupLevelType or
// setupLevelType2, which reloads that copy from the slot and looks up the bullet count and shot
// kind. A change of level therefore has to reach the slot as well, or the next shot undoes it.
constexpr const char* kShieldOuterFrame = "pshieldout05_98x_o05.png";
constexpr const char* kShieldInnerFrame = "pshieldout01_98x_o01.png";
constexpr float kShieldScale = 1.32f;
constexpr float kShieldFrameDelay = 0.075f;
constexpr float kShieldTurnTime = 2.0f;
constexpr int kShieldOuterTag = 0;
constexpr int kShieldInnerTag = 1;
constexpr int kShieldZ = -1;

constexpr const char* kSoundLevel = "Music/gainbonus01.mp3";
constexpr const char* kSoundRepair = "Music/gainbonus02.mp3";
constexpr const char* kSoundUpgrade = "Music/gainbonus03.mp3";

constexpr float kShakeTime = 0.25f;
constexpr float kShakeHeight = -8.0f;
constexpr int kShakeJumps = 2;

// Bullets per volley and shot kind by volley column and level row (row 0: below 1, row 10: 10
// and above).
struct Volley {
    int bullets;
    int shotKind;
};
// The order of the names is the column order of the table below, and kColumns, being last, gives
// its width.
enum VolleyColumn { kColParallel, kColFan, kColTri, kColFourWay, kColCircle, kColumns };
constexpr Volley kVolleyTable[11][kColumns] = {
    {{3, 1}, {3, 1}, {4, 1}, {4, 1}, {6, 1}},   // below 1
    {{2, 1}, {3, 1}, {3, 1}, {4, 1}, {6, 1}},   // 1
    {{3, 1}, {3, 2}, {3, 2}, {4, 2}, {6, 2}},   // 2
    {{3, 2}, {4, 1}, {4, 1}, {5, 1}, {9, 1}},   // 3
    {{4, 1}, {4, 2}, {4, 2}, {5, 2}, {9, 2}},   // 4
    {{4, 2}, {5, 1}, {6, 1}, {7, 1}, {10, 1}},  // 5
    {{5, 1}, {5, 2}, {6, 2}, {8, 2}, {10, 2}},  // 6
    {{5, 2}, {6, 1}, {7, 1}, {9, 1}, {12, 1}},  // 7
    {{6, 1}, {7, 1}, {7, 2}, {9, 2}, {12, 2}},  // 8
    {{6, 2}, {7, 2}, {9, 1}, {9, 2}, {12, 2}},  // 9
    {{6, 2}, {7, 2}, {9, 2}, {9, 2}, {12, 2}},  // 10 and above
};

// level + 1 capped at 'cap'; a restored level may be any stored number, even INT_MAX.
int raisedLevel(int level, int cap) { return level >= cap ? cap : level + 1; }

int volleyColumn(int bulletType) {
    switch (bulletType) {
        case 2: return kColFan;
        case 3: return kColTri;
        case 12: return kColFourWay;
        case 13: return kColCircle;
        default: return kColParallel;  // 1 and 11
    }
}

Volley volleyFor(int bulletType, int level) {
    // Levels outside the table use its first or last row, so a negative or very high stored level
    // cannot index past it.
    const int row = std::clamp(level, 0, 10);
    return kVolleyTable[row][volleyColumn(bulletType)];
}
}  // namespace

// The result must be checked before it is used as an index, unless bulletTypeOfShip has already
// accepted the type.
int BoidPlayerSprite::typeLevelIndex(int bulletType) {
    switch (bulletType) {
        case 1: return 0;
        case 2: return 1;
        case 3: return 2;
        case 11: return 3;
        case 12: return 4;
        case 13: return 5;
        default: return -1;
    }
}

bool BoidPlayerSprite::bulletTypeOfShip(int shipType, int bulletType) {
    if (shipType == 2) return bulletType >= 11 && bulletType <= 13;
    return shipType == 1 && bulletType >= 1 && bulletType <= 3;
}

// Type 3 at level 5 reads row 5 of the kColTri column and gets 6 bullets of shot kind 1. A type
// that does not belong to ship 1 leaves the previous volley values in place.
void BoidPlayerSprite::setupLevelType() {
    m_shotFlag = 1;
    if (!bulletTypeOfShip(1, m_bulletType)) return;
    m_weaponLevel = m_typeLevels[typeLevelIndex(m_bulletType)];
    const Volley v = volleyFor(m_bulletType, m_weaponLevel);
    // Despite its name, m_bulletLevel holds the number of bullets in the volley; the level itself
    // is m_weaponLevel.
    m_bulletLevel = v.bullets;
    m_shotKind = v.shotKind;
}

void BoidPlayerSprite::setupLevelType2() {
    m_shotFlag = 1;
    if (!bulletTypeOfShip(2, m_bulletType)) return;
    m_weaponLevel = m_typeLevels[typeLevelIndex(m_bulletType)];
    const Volley v = volleyFor(m_bulletType, m_weaponLevel);
    m_bulletLevel = v.bullets;
    m_shotKind = v.shotKind;
}

// Steps through the types from the ship's first up to m_maxBulletType and then wraps. Ship 2 with
// a maximum of 12 goes 11, 12, 11.
void BoidPlayerSprite::switchBulletType() {
    m_bulletType += 1;
    if (m_bulletType > m_maxBulletType) m_bulletType = firstBulletType();
    const int idx = typeLevelIndex(m_bulletType);
    if (idx >= 0) m_weaponLevel = m_typeLevels[idx];
}

void BoidPlayerSprite::gainItemForBulletLevel(int shipType, int bulletType) {
    m_weaponLevel = raisedLevel(m_weaponLevel, kMaxWeaponLevel);
    // Stored in the slot too, because the next volley reloads m_weaponLevel from there.
    if (bulletTypeOfShip(shipType, bulletType)) m_typeLevels[typeLevelIndex(bulletType)] = m_weaponLevel;
}

void BoidPlayerSprite::reduceLevel() {
    if (m_weaponLevel <= 3) return;
    // Levels up to 3 are spared by the test above, and a higher one never drops below 4: 10
    // becomes 9, 5 becomes 4, and 4 stays.
    m_weaponLevel = std::max(m_weaponLevel - 1, 4);
    const int idx = typeLevelIndex(m_bulletType);
    if (idx >= 0) m_typeLevels[idx] = m_weaponLevel;
}

void BoidPlayerSprite::reduceMissileLevel() {
    int& level = m_type == 2 ? m_missileLevel2 : m_missileLevel;
    // Only the launcher of the ship being flown loses a level, and never below 2: 3 becomes 2,
    // while 1 and 2 stay.
    if (level > 2) level -= 1;
}

void BoidPlayerSprite::setShield() {
    m_hasShield = true;
    // A shield raised over a stale ring (never in normal play) replaces it rather than stacking.
    m_sprite->removeChildByTag(kShieldOuterTag, true);
    m_sprite->removeChildByTag(kShieldInnerTag, true);
    // The rings are children of the scaled ship sprite, so the collision size is divided by
    // m_scale to get frame units. A frame 96 wide at scale 0.25 has a collision width of 24, and
    // 12 / 0.25 = 48 is its middle.
    const eng::Vec2 centre(float(m_collideWidth / 2) / m_scale, float(m_collideHeight / 2) / m_scale);

    if (eng::Sprite* outer = eng::Sprite::createWithSpriteFrameName(kShieldOuterFrame)) {
        outer->setPosition(centre);
        outer->setScale(kShieldScale);
        outer->runAction(eng::RepeatForever::create(eng::RotateBy::create(kShieldTurnTime, 360.0f)));
        m_sprite->addChild(outer, kShieldZ, kShieldOuterTag);
    }
    if (eng::Sprite* inner = eng::Sprite::createWithSpriteFrameName(kShieldInnerFrame)) {
        inner->setPosition(centre);
        inner->setScale(kShieldScale);
        eng::Animation* anim = eng::Animation::create();
        char name[40];
        for (int i = 1; i <= 8; ++i) {
            std::snprintf(name, sizeof(name), "pshieldout01_98x_o%02d.png", i);
            anim->addSpriteFrameWithName(name);
        }
        // Eight frames of 0.075 s make a pulse of 0.6 s.
        anim->setDelayPerUnit(kShieldFrameDelay);
        inner->runAction(eng::RepeatForever::create(eng::Animate::create(anim)));
        m_sprite->addChild(inner, kShieldZ, kShieldInnerTag);
    }
    // An older timeout is dropped first, so it cannot cut the new shield short.
    unschedule(&BoidPlayerSprite::clearShield);
    scheduleOnce(&BoidPlayerSprite::clearShield, kShieldTime);
}

// Reached from the timeout and from destroy; the flag makes a call without a shield return at
// once.
void BoidPlayerSprite::clearShield(float /*dt*/) {
    if (!m_hasShield) return;
    m_hasShield = false;
    m_sprite->removeChildByTag(kShieldOuterTag, true);
    m_sprite->removeChildByTag(kShieldInnerTag, true);
}

// Points are added for any item type. An unknown type, or an unlock meant for the other ship,
// changes nothing else but still plays a sound.
void BoidPlayerSprite::gainItem(int type, int points) {
    m_score = int(std::min<long long>((long long)m_score + points, kMaxScore));
    const char* sound = kSoundLevel;
    auto unlock = [this](int shipType, int bulletType) {
        if (m_type != shipType) return;
        m_maxBulletType = bulletType;
        m_bulletType = bulletType;
        // The new type brings its own stored level, so the level of the previous weapon is not
        // carried over.
        m_weaponLevel = m_typeLevels[typeLevelIndex(bulletType)];
    };
    switch (type) {
        case 0:
            gainItemForBulletLevel(m_type, m_bulletType);
            sound = kSoundLevel;
            break;
        case 2:
        case 3:
            unlock(1, type);
            sound = kSoundUpgrade;
            break;
        case 12:
        case 13:
            unlock(2, type);
            sound = kSoundUpgrade;
            break;
        case 4:
            // Raised whichever ship is flown, but shoot reads this level only for ship 1 and
            // m_missileLevel2 only for ship 2.
            m_missileLevel = raisedLevel(m_missileLevel, kMaxMissileLevel);
            sound = kSoundUpgrade;
            break;
        case 14:
            m_missileLevel2 = raisedLevel(m_missileLevel2, kMaxMissileLevel);
            sound = kSoundUpgrade;
            break;
        case 21:
            // Repairs a third of the maximum, rounded down and capped: with 26 at most the gain is
            // 8, so 20 becomes 26 and not 28.
            m_HP = std::min(m_HP + m_maxHP / 3, m_maxHP);
            sound = kSoundRepair;
            break;
        case 22:
            // A new shield gets the 4 seconds set in setShield. If one is already up, its rings
            // stay and the timeout restarts at 6 seconds from now, whatever time was left.
            if (!m_hasShield) {
                setShield();
            } else {
                unschedule(&BoidPlayerSprite::clearShield);
                scheduleOnce(&BoidPlayerSprite::clearShield, kShieldItemTime);
            }
            sound = kSoundRepair;
            break;
        case 23:
            m_specSkillCount += 1;
            sound = kSoundUpgrade;
            break;
        default:
            break;
    }
    eng::AudioEngine::instance().playEffect(sound);
}

void BoidPlayerSprite::shootSpecSkill1() {
    // Needs a charge and a visible ship, so the skill cannot be fired between death and respawn.
    if (m_specSkillCount < 1 || !m_sprite->isVisible()) return;
    const eng::Vec2 p = m_sprite->getPosition();
    KXSpecSkillSprite* blast = KXSpecSkillSprite::create(1, 1, 1, 1, p.x, p.y, eng::Vec2(0, 0));
    if (blast && blast->m_sprite) {
        addChild(blast->m_sprite);
        blast->explodeAnimation(p);
    }
    // The blast shakes the arena unless the player turned screen shake off.
    if (BoidGameManager::mGameMap && VQGameOptions::current().screenShake) {
        if (eng::Sprite* arena = BoidGameManager::mGameMap->getMapSprite()) {
            // A jump with no displacement ends where it began, so the arena dips twice in a
            // quarter of a second and returns to its place.
            arena->runAction(eng::JumpBy::create(kShakeTime, eng::Vec2(0, 0), kShakeHeight, kShakeJumps));
        }
    }
    m_specSkillCount -= 1;
}
