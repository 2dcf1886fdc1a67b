// Appends inputs as they reach the game; sticks only when they change, which most steps they don't
// for a player (the bot's aim moves more often, still a few bytes a step).
#include "ReplayRecorder.h"

#include <cstring>

namespace host {

namespace {
// Bit for bit (0 and -0 differ): the replay must give the sticks the very same values.
bool same(const eng::Vec2& a, const eng::Vec2& b) {
    const float x[2] = {a.x, a.y}, y[2] = {b.x, b.y};
    return std::memcmp(x, y, sizeof x) == 0;
}
}  // namespace

ReplayRecorder::ReplayRecorder(ReplayStart start) { m_replay.start = std::move(start); }

void ReplayRecorder::add(ReplayEventType type, int id, const eng::Vec2& a, const eng::Vec2& b) {
    ReplayEvent e;
    e.step = m_replay.steps + 1;
    e.type = type;
    e.id = id;
    e.a = a;
    e.b = b;
    m_replay.events.push_back(e);
}

void ReplayRecorder::pressed(HudButton button) { add(ReplayEventType::Press, static_cast<int>(button)); }

void ReplayRecorder::touched(Touch phase, int id, const eng::Vec2& design) {
    const ReplayEventType type = phase == Touch::Down ? ReplayEventType::TouchDown
                                 : phase == Touch::Move ? ReplayEventType::TouchMove
                                                        : ReplayEventType::TouchUp;
    add(type, id, design);
}

void ReplayRecorder::keyPressed(Key key) {
    add(key == Key::Back ? ReplayEventType::Back : key == Key::Pause ? ReplayEventType::Pause : ReplayEventType::Options);
}

void ReplayRecorder::touchLook(float share) {
    const eng::Vec2 look(share, 0.0f);
    if (same(look, m_look)) return;
    m_look = look;
    add(ReplayEventType::TouchLook, 0, look);
}

void ReplayRecorder::sticks(const eng::Vec2& move, const eng::Vec2& aim) {
    if (same(move, m_move) && same(aim, m_aim)) return;
    m_move = move;
    m_aim = aim;
    add(ReplayEventType::Sticks, 0, move, aim);
}

void ReplayRecorder::focusChanged(bool background) {
    add(background ? ReplayEventType::Background : ReplayEventType::Foreground);
}

void ReplayRecorder::afterStep(long long step) {
    m_replay.steps = step;
    if (step % ReplayFormat::kCheckpointEvery == 0) m_replay.checkpoints.push_back({step, ReplayDigest::capture()});
}

}  // namespace host
