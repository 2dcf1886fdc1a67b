// Feeding the recorded inputs back: the sticks stay as last recorded until the next change, exactly
// as the recorder left them out while they did not move.
#include "ReplayPlayer.h"

namespace host {

// Plays a recording back around each logic step: inputs go in before it, and the state is compared
// with the recorded digest after it. Two cursors move forward only through the event and
// checkpoint lists, so both lists must be in step order and steps must be passed in rising order.
// Presses, touches and keys go through static adapter calls, while the sticks and touch look go to
// the adapter passed in.
void ReplayPlayer::beforeStep(long long step, InputAdapter& input, const std::function<void(bool)>& focus) {
    const auto& events = m_replay.events;
    while (m_nextEvent < events.size() && events[m_nextEvent].step <= step) {
        const ReplayEvent& e = events[m_nextEvent++];
        switch (e.type) {
            case ReplayEventType::Sticks:
                m_move = e.a;
                m_aim = e.b;
                break;
            case ReplayEventType::Press: InputAdapter::press(static_cast<HudButton>(e.id)); break;
            case ReplayEventType::TouchDown: InputAdapter::touchDown(e.id, e.a); break;
            case ReplayEventType::TouchMove: InputAdapter::touchMove(e.id, e.a); break;
            case ReplayEventType::TouchUp: InputAdapter::touchUp(e.id, e.a); break;
            case ReplayEventType::Back: InputAdapter::backKey(); break;
            case ReplayEventType::Pause: InputAdapter::pauseKey(); break;
            case ReplayEventType::Options: InputAdapter::optionsKey(); break;
            case ReplayEventType::TouchLook: input.replayTouchLook(e.a.x); break;
            case ReplayEventType::Background: focus(true); break;
            case ReplayEventType::Foreground: focus(false); break;
        }
    }
    input.setBotSticks(m_move, m_aim);
}

bool ReplayPlayer::afterStep(long long step) {
    if (mismatched()) return false;
    const auto& checkpoints = m_replay.checkpoints;
    // A checkpoint whose step was passed over never matches later, so the cursor stays there and
    // verified() stays false.
    if (m_nextCheckpoint >= checkpoints.size() || checkpoints[m_nextCheckpoint].step != step) return true;
    const ReplayDigest& recorded = checkpoints[m_nextCheckpoint].state;
    const ReplayDigest now = ReplayDigest::capture();
    if (now == recorded) {
        ++m_nextCheckpoint;
        return true;
    }
    // A step of 0 or more makes mismatched() true, so later calls stop at the top and this first
    // difference is kept.
    m_mismatchStep = step;
    m_mismatch = "the replay differs from the recording at step " + std::to_string(step) + ": " +
                 ReplayDigest::difference(recorded, now);
    return false;
}

}  // namespace host
