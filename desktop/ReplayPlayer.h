// Plays a recording back (--replay): before each step it delivers the recorded inputs through the
// same adapter a player's devices use, and after each checkpoint step it compares the game's state
// with the recorded digest, stopping at the first step that differs.
#pragma once

#include <functional>
#include <string>

#include "InputAdapter.h"
#include "ReplayFormat.h"

namespace host {

class ReplayPlayer {
public:
    explicit ReplayPlayer(Replay replay) : m_replay(std::move(replay)) {}

    // Delivers what was recorded before step 'step'; focus changes go to 'focus' (true = background).
    void beforeStep(long long step, InputAdapter& input, const std::function<void(bool)>& focus);
    // Compares the digest recorded after 'step', when there is one. False from the first mismatch on.
    bool afterStep(long long step);

    const Replay& replay() const { return m_replay; }
    bool mismatched() const { return m_mismatchStep >= 0; }
    long long firstMismatchStep() const { return m_mismatchStep; }
    const std::string& mismatch() const { return m_mismatch; }
    std::size_t checkpointsChecked() const { return m_nextCheckpoint; }
    // Every recorded step ran and every checkpoint agreed.
    bool verified(long long stepsRun) const {
        return !mismatched() && stepsRun == m_replay.steps && m_nextCheckpoint == m_replay.checkpoints.size();
    }

private:
    Replay m_replay;
    std::size_t m_nextEvent = 0;
    std::size_t m_nextCheckpoint = 0;
    eng::Vec2 m_move, m_aim;
    long long m_mismatchStep = -1;
    std::string m_mismatch;
};

}  // namespace host
