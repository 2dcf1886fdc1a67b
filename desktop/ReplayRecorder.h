// Records a run (--record, and always for the data directory's last run): the launch, then every
// input the game receives, in the step it arrives before, and a state digest every 60 steps.
// Recording only appends a few bytes per step; compression happens once, when the file is written.
#pragma once

#include <string>

#include "InputAdapter.h"
#include "ReplayFormat.h"

namespace host {

class ReplayRecorder : public InputTap {
public:
    explicit ReplayRecorder(ReplayStart start);

    // Input arriving now belongs to the step after the last one finished.
    void pressed(HudButton button) override;
    void touched(Touch phase, int id, const eng::Vec2& design) override;
    void keyPressed(Key key) override;
    void touchLook(float share) override;
    void sticks(const eng::Vec2& move, const eng::Vec2& aim) override;
    void focusChanged(bool background);
    // Call after each logic step with the count of steps run so far.
    void afterStep(long long step);

    // The recording so far, whole and playable.
    const Replay& replay() const { return m_replay; }

private:
    void add(ReplayEventType type, int id = 0, const eng::Vec2& a = {}, const eng::Vec2& b = {});

    Replay m_replay;
    eng::Vec2 m_move, m_aim;  // the sticks as last recorded (both released at launch)
    eng::Vec2 m_look;         // x: the touch look as last recorded (hidden at launch)
};

}  // namespace host
