// One bomb: ship 1's bomb thrown away from the aim (explodes on the first enemy and blasts every
// enemy nearby), or an enemy mine (explodes on the ship, or flashes after 3 s and blows up).
#pragma once

#include "CUnitSprite.h"

class KXBombSprite : public CUnitSprite {
public:
    static constexpr float kScale = 0.5f;
    static constexpr float kMineFuse = 3.0f;
    static constexpr float kBlastHalf = 32.0f;
    static constexpr float kPlayerBlastWindow = 0.02f;
    static constexpr float kEnemyBlastWindow = 0.01f;

    static KXBombSprite* create(int owner, int bombType, int count, int index, float x, float y, int shotKind,
                                int level, int shotFlag, const eng::Vec2& direction);
    bool initWithShot(int owner, int bombType, int count, int index, float x, float y, int shotKind, int level,
                      int shotFlag, const eng::Vec2& direction);

    void setAttr(int bombType);
    void setActionByType(const eng::Vec2& direction);
    void setMoveTrackByVector(const eng::Vec2& direction);
    void launchByReverseMove(const eng::Vec2& direction);

    // The blast square (x - 32, y - 32, 64, 64) around the bomb sprite.
    eng::Rect getExplodeCollideBox() const;
    void explodeAnimation(const eng::Vec2& point);
    void flashAnimation(const eng::Vec2& point);
    void destroyFlash(eng::Node* node);
    void destroy(eng::Node* node);
    void setDelFunc(eng::Node* node);

    void update(float dt) override;
    void updateFlashbyDetect(float dt);
    void updateCollideWithPlayer(float dt);
    void updateCollideWithEnemy(float dt);
    void updateExplodeCollide(float dt);

    float m_scale = kScale;
    float m_flashTimer = 0.0f;
    bool m_isExploding = false;
    eng::Sprite* m_effectSprite = nullptr;
    float m_blastTimer = 0.0f;
    bool m_toRemove = false;
    int m_bombType = 1;
    int m_owner = 0;
    int m_damage = 1;
    int m_shotKind = 1;
    int m_weaponLevel = 1;
    int m_shotFlag = 1;

protected:
    KXBombSprite() = default;
};
