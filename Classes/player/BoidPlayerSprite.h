// The player's ship: a steered role moved straight by the movement stick, turned and fired by the
// aim stick. It keeps the score, lives and skill charges, its weapon loadout, the shield, and
// respawns or ends the game when its hit points run out.
#pragma once

#include "BoidRoleSprite.h"

class BoidPlayerSprite : public BoidRoleSprite {
public:
    static constexpr int kLifeScoreStep = 350;
    static constexpr int kMaxLives = 99;
    static constexpr int kMaxScore = 99999648;
    static constexpr int kMaxWeaponLevel = 10;
    static constexpr int kMaxMissileLevel = 7;
    static constexpr float kShieldTime = 4.0f;
    static constexpr float kShieldItemTime = 6.0f;

    static BoidPlayerSprite* create(int type);
    bool initWithType(int type);

    // ---- flying and firing (called every frame by the game layer while the ship is alive)
    void move(const eng::Vec2& direction);
    void ahead(const eng::Vec2& aim);
    void touchRightJoystickForShoot(const eng::Vec2& aim);
    void shoot(float dt) override;

    // ---- damage, death, respawn
    void hurt(int damage);
    void destroy(eng::Node* node) override;
    eng::Rect getCollideBox() const;
    void initAttrWithDie();
    void initAttrWithWin();
    void popupQuitMenu();
    void collideFlash();
    void collideFlashDestroy(eng::Node* node);
    void setCollideFlashAnimation();
    void setFlashAnimation();
    void setFlashAnimation2();
    void setAttr();
    void checkShadowFighterDestroy();

    // ---- score
    void addScore(int points);
    void setAddLifeScore(int score);

    // The ship sprite's coordinates: other code reads the ship's arena position through these.
    float getPositionX() const;
    float getPositionY() const;

    // ---- weapon loadout
    void switchBulletType();
    void setupLevelType();
    void setupLevelType2();
    void gainItemForBulletLevel(int shipType, int bulletType);
    void reduceLevel();
    void reduceMissileLevel();
    void setShield();
    void clearShield(float dt = 0.0f);

    // ---- bonus items and the special skill
    void gainItem(int type, int points);
    void shootSpecSkill1();

    // Index into m_typeLevels of a bullet type (1, 2, 3, 11, 12, 13), or -1.
    static int typeLevelIndex(int bulletType);
    // The ship's first bullet type (1 for ship 1, 11 for ship 2).
    int firstBulletType() const { return m_type == 2 ? 11 : 1; }
    // Whether the bullet type belongs to the ship type (1-3 ship 1, 11-13 ship 2).
    static bool bulletTypeOfShip(int shipType, int bulletType);

    float m_aimAngle = 0.0f;       // radians: -atan2(aim y, aim x)
    eng::Vec2 m_aimDir{0.0f, 1.0f};
    int m_shotKind = 1;
    int m_weaponLevel = 1;
    int m_shotFlag = 1;
    int m_maxBulletType = 1;
    int m_typeLevels[6] = {1, 1, 1, 1, 1, 1};  // bullet types 1, 2, 3, 11, 12, 13
    int m_missileLevel = 0;    // ship 1's bomb launcher
    int m_missileLevel2 = 0;   // ship 2's homing missiles
    float m_scale = 0.4f;
    float m_speedFactor = 1.0f;
    float m_secondaryTimer = 0.0f;
    int m_score = 0;
    bool m_hasShield = false;
    int m_addLifeScore = kLifeScoreStep;
    int m_specSkillCount = 0;
    float m_moveSpeed = 5.0f;
    eng::Vec2 m_moveStep;  // last movement vector, before the arena clamp
    eng::Sprite* m_collideFlashSprite = nullptr;

protected:
    BoidPlayerSprite() = default;
    ~BoidPlayerSprite() override;
};
