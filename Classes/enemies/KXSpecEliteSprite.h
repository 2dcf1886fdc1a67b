// KXSpecEliteSprite: one ship of a special formation, a light elite that flies a straight track
// from outside the arena towards where the player was. Kind 1 keeps to its track in a block of
// three lanes; kind 2 flies in a file and, with the player near, sidesteps past him facing him.
// It never shoots; it hurts only by contact and dies like an elite (explosion, drop, score).
#pragma once

#include "EliteEnemySprite.h"
#include "engine/Engine.h"

class KXSpecEliteSprite : public EliteEnemySprite {
public:
    // Tag of the track action of a kind-2 ship, stopped while it sidesteps.
    static constexpr int kTrackActionTag = 12;

    // Ship index (1 to count) of a formation of that kind (1 or 2) starting behind (x, y) and
    // flying along direction; nullptr for any other kind or a missing frame.
    static KXSpecEliteSprite* create(int kind, int count, int index, float x, float y, const eng::Vec2& direction);

    // Contact with the player; a kind-2 ship also strafes and turns to face him.
    void update(float dt) override;
    // Formation ships never fire and are not destroyed through the role operation.
    void shoot(float dt) override;
    void destroy(eng::Node* node) override;

    // Kind 1: the block's track, then the end of the ship.
    void setMoveTrackByVector(int count, int index, const eng::Vec2& direction);
    // Kind 2: the file's track (tagged so a sidestep can stop it), then the end of the ship.
    void setMoveTrackByVector2(int count, int index, const eng::Vec2& direction);
    // Places the ship in its lane and row behind the start point, faces it along the track and
    // returns the move along the whole track.
    eng::MoveBy* moveActionByParallVertical(int lanes, int spacing, int count, int index, const eng::Vec2& direction);
    // The final straight run of a kind-2 ship after a sidestep.
    eng::MoveBy* moveActionByVertical(const eng::Vec2& direction);

    // Kind 2: sidestep while the player is in range, resume the track once he has left it.
    void moveCircle(float dt);
    // The 300 x 300 square around the ship in which the player sets a kind-2 ship strafing.
    eng::Rect detectRangeBox() const;
    // One sidestep: forward along the track and to the side that passes the player.
    void updatePosByToTargetAngle();
    // Kind 2 faces the player.
    void updateHeadingAngle();
    // The elites' contact rule.
    void detectCollideWithPlayer();
    // End of a track: hidden and dead, without score or drop.
    void setDelFunc(eng::Node* node);

    float m_trackHeading = 0.0f;
    // m_scale is the elite's field, 0.4 for these ships.
    float m_moveDuration = 1.0f;
    bool m_isStrafing = false;
    eng::Vec2 m_trackDir;
    int m_trackKind = 1;

protected:
    KXSpecEliteSprite() = default;
    bool initWithTrack(int kind, int count, int index, float x, float y, const eng::Vec2& direction);
};
