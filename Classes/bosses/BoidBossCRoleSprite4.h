// BoidBossCRoleSprite4: the winged boss, kind 3 of the boss-wave manager. It circles the player
// and fires, and every few seconds picks a manoeuvre by its hit points: detached wings, an
// open-wing barrage, a sprint, a curved sweep or a shadow dash; it leaves after two player deaths.
#pragma once

#include "BoidBossCRoleSprite.h"
#include "engine/Engine.h"

class BoidBossCRoleSprite5;

// The current manoeuvre, shared by the boss and its wings (values in BoidBossCRoleSprite4).
extern int wingSpr_state;

class BoidBossCRoleSprite4 : public BoidBossCRoleSprite {
public:
    // Values of wingSpr_state (and of the wings' own state; 2 is the wings' detached attack).
    static constexpr int kStateCruise = 1;
    static constexpr int kStateDetached = 2;
    static constexpr int kStateRecall = 3;
    static constexpr int kStateOpenWings = 4;
    static constexpr int kStateClosing = 41;
    static constexpr int kStateSprint = 5;
    static constexpr int kStateCurve = 6;
    static constexpr int kStateShadow = 7;
    static constexpr int kStateLeaving = 101;

    static constexpr int kBoxCount = 4;
    static constexpr int kTagLeftWing = 31;
    static constexpr int kTagRightWing = 32;

    // Player deaths during a winged-boss wave; the ship adds to it, creation clears it.
    static int player_dead_num;

    // The manager passes kind 3 and the wave's level. Spawning until spawnAnimate's flight ends;
    // the body sprite is not in any parent yet. nullptr on failure.
    static BoidBossCRoleSprite4* create(int kind, int level);
    bool initWithKindLevel(int kind, int level);

    // Entry flight from (sx, sy) along (dx, dy), past the player's position (px, py).
    void spawnAnimate(float sx, float sy, float dx, float dy, float px, float py);
    void spawnMoveEnd();

    void update(float dt) override;

    // Damage from the player's weapons (hits on the collide boxes) and from contact.
    void hurt(int damage);

    // ---- set-up
    void setAttr();
    void initBehaviorParam();
    void initialWingSprite();
    void updateWingSprite_pos();
    void updateWingSprite_angle();

    // ---- manoeuvres
    void seekAndCircle();
    void seekAndStop(const eng::Vec2& target, float r, float w);
    void seek(const eng::Vec2& target, float slowDistance, float weight);
    void moveCircle(const eng::Vec2& target, float r, float w);
    void seekAndSprint();
    void seekAndSprint_2();
    void seekAndSprint_end();
    void remoteCurveMove();
    void remoteCurveMove_end();
    void shadowMove();
    void shadowMove_2();
    void shadowMove_3();
    void shadowMove_4();
    void openWingToTarget(const eng::Vec2& target);
    void openWingMainShipMoveEnd();
    void openWingShoot();
    void openWingFinish();
    void quitBattle();
    void quitBattleEnd();
    void detectPlayerDeadNum();
    void makeNextState();
    void setFlyAttitude(bool on);

    // ---- weapons; each timed shot keeps its own timer and fires when it passes its period
    void shootMissile01();
    void shotmissile02(float dt);
    void shotmissile021();
    void shotBullet01(float dt);
    void shotBullet011();
    void shotBullet02(float dt);
    void shotBullet021();
    // Schedules the barrage (shotBullet031), stopped by shotBullet03_un.
    void shotBullet03();
    void shotBullet031(float dt);
    void shotBullet03_un();
    void shotBullet04(float dt);
    void shotBullet041();
    // Unit vector from 'from' to the player led by kind's multiple of his last move.
    eng::Vec2 getToPlayerVector(int kind, const eng::Vec2& from) const;
    // Bullets per shot of the line (shotBullet021), the wide fan (shotBullet041) and the fan
    // (shotBullet011), by level, hit points and whether both wings are dead.
    int lineShotCount() const;
    int wideFanShotCount() const;
    int fanShotCount() const;
    // The curved sweep's four unit directions U0..U3 for the player's offset from the window
    // centre; returns the row (0..7) of the offset's eighth of the plane.
    static int curveDirections(const eng::Vec2& offset, eng::Vec2 out[4]);

    void updateCollideBoxRectList();
    void detectCollideWithPlayer();
    void explosion();
    void setDelayDestroy(float dt);

    // ---- fields, in the design's order
    int m_waveLevel = 1;
    bool m_isQuitting = false;
    bool m_stateDecided = false;
    float m_circleTimer = 0.0f;
    bool m_isOpeningWings = false;
    bool m_isSprinting = false;
    bool m_isCurving = false;
    bool m_isShadowing = false;
    eng::Rect m_collideBoxes[kBoxCount];
    int m_contactCount = 0;
    BoidBossCRoleSprite5* m_leftWing = nullptr;
    BoidBossCRoleSprite5* m_rightWing = nullptr;
    float m_phaseTimer = 0.0f;
    float m_fanTimer = 0.0f;
    float m_lineTimer = 0.0f;
    float m_openWingTimer = 0.0f;
    eng::Vec2 m_openWingAim;
    float m_spreadTimer = 0.0f;
    float m_curveMissileTimer = 0.0f;
    float m_missileTimer = 0.0f;

protected:
    BoidBossCRoleSprite4() = default;

private:
    // Both wings that exist, for the steps that command or test each of them alike.
    template <class F>
    void forEachWing(F fn) {
        if (m_leftWing) fn(m_leftWing);
        if (m_rightWing) fn(m_rightWing);
    }
    void setWingsState(int state);
    bool wingsDead() const;
    bool wingDoneOrBack(const BoidBossCRoleSprite5* wing) const;
    bool playerPosition(eng::Vec2& out) const;
    // The player's last move vector, (0, 0) without a player.
    eng::Vec2 playerMoveStep() const;
    // The body's heading: its rotation less the offset.
    float headingFromBody() const;
    // The body's stored position follows the body sprite and the steering stops.
    void settleAtBody();
};
