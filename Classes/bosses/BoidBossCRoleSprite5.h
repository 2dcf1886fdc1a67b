// BoidBossCRoleSprite5: one wing of the winged boss, a small boss of its own with hit points, an
// HP bar, four collide boxes, contact damage, guns, missiles, score and drops. It rides on the
// boss's body and obeys the state number the boss writes into m_wingState.
#pragma once

#include "BoidBossCRoleSprite.h"
#include "WingedFlight.h"
#include "engine/Engine.h"

class BoidBossCRoleSprite5 : public BoidBossCRoleSprite {
public:
    static constexpr int kBoxCount = 4;
    static constexpr int kLeftWing = 1;
    static constexpr int kRightWing = 2;

    // A wing of type 1 (left) or 2 (right); any other type is drawn as the left wing. Its sprite
    // is not added anywhere: the winged boss adopts it. nullptr on failure.
    static BoidBossCRoleSprite5* create(int type, int level);
    bool initWithTypeLevel(int type, int level);

    void update(float dt) override;

    // ---- called by the winged boss
    // Rotation = angle + m_rotationOffset; heading = angle.
    void updateHeadingAngleWithHost(float angle);
    // Steers back to target; sets m_isBack once within a + 20 of it.
    void moveStraightToTarget(const eng::Vec2& target, float a, float w);
    void wShadowIn();
    void wShadowOut();
    // Ends the wing's barrage: unschedules it, back to attached, aim forgotten.
    void shotBullet02_un();
    // Damage from the dying boss: as hurt, without bonus items.
    void hurtByParents(int damage);
    // Leaves with the boss: hidden and dead, without explosion, score or items.
    void quitBattleEnd();

    // ---- called by the player's weapons (and contact)
    void hurt(int damage);

    // ---- own steps
    void updateHPBar(float dt);
    void updateCollideBoxRectList();
    void detectCollideWithPlayer();
    void seekAndCircle();
    void seekAndStop(const eng::Vec2& target, float r, float w);
    void moveCircle(const eng::Vec2& target, float r, float w);
    void shootMissile01();
    void shotBullet01(float dt);
    void shotBullet011();
    void shotBullet02();
    void shotBullet021(float dt);
    void shotBullet03(float dt);
    eng::Vec2 getToPlayerVector(int kind, const eng::Vec2& from) const;
    void wShadowIn2();
    void wShadowOutEnd();

    // ---- fields, in the design's order
    int m_waveLevel = 1;
    int m_wingState = 1;
    float m_attackTimer = 0.0f;
    float m_circleTimer = 0.0f;
    bool m_isBack = true;
    eng::Rect m_collideBoxes[kBoxCount];
    int m_contactCount = 0;
    float m_missileTimer = 0.0f;
    float m_lineTimer = 0.0f;
    bool m_hasTarget = false;
    float m_openWingTimer = 0.0f;
    eng::Vec2 m_openWingAim;
    float m_idleShotTimer = 0.0f;

protected:
    BoidBossCRoleSprite5() = default;

private:
    // Hit points drop on a visible wing; at 0 or below it starts to die and explodes (true): the
    // common part of the player's hits and the boss's.
    bool takeDamage(int damage);
    // The frame the wing shows at rest, by side.
    const char* restFrame() const;
    // The left wing orbits anticlockwise, the right wing clockwise.
    WingedFlight::Orbit orbitSense() const;
};
