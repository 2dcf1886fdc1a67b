// Timed actions. Moves and jumps are relative to where the node is on each step (a change made by
// someone else, or a second move at the same time, adds up instead of being overwritten), and end
// exactly at start + delta. Sequences and repeats hand the time an inner action did not need to the
// next one, so instant actions in a sequence run in the step the action before them ends.
#include "actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "scene/Node.h"
#include "scene/Sprite.h"
#include "sprites/Animation.h"
#include "sprites/SpriteFrame.h"

namespace eng {

namespace {
// Common tail of the create functions that take a duration. Being a template, it hands back the
// concrete type, so callers need no cast. The new action is autoreleased: whoever wants to keep it
// must retain it, as Sequence, Spawn and Repeat do with their inner actions.
template <class T>
T* finish(T* action, float duration) {
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

// Time of this step left after the action ended, out of the 'given' time it was stepped with:
// instant actions use none of it.
float leftover(const FiniteTimeAction* a, float given) {
    // The cast also matches Sequence, Spawn and Repeat, which keep m_elapsed themselves. An action
    // of 1.0 s that stands at 1.04 s after a step of 0.1 s leaves 0.04 s. One that ended a hair
    // early gives a negative difference, which becomes 0, and the result never exceeds the time
    // given.
    if (const auto* ai = dynamic_cast<const ActionInterval*>(a)) {
        float l = ai->getElapsed() - ai->getDuration();
        return l > 0.0f ? (l < given ? l : given) : 0.0f;
    }
    return given;
}
}  // namespace

// ---- MoveBy / MoveTo

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy();
    a->m_delta = delta;
    return finish(a, duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target->getPosition();
}

// Whatever moved the node since the last step is added to m_start, so the rest of the path shifts
// with it. With start 0 and delta 100, t = 0.25 puts x at 25; if something else then moves it to
// 35, m_start becomes 10 and t = 0.5 gives 60.
void MoveBy::update(float t) {
    if (!m_target) return;
    Vec2 current = m_target->getPosition();
    m_start += current - m_previous;
    Vec2 next = m_start + m_delta * t;
    m_target->setPosition(next);
    m_previous = next;
}

// Copies the settings, not the progress: the copy reads its own start position when it is started.
MoveBy* MoveBy::clone() const { return create(m_duration, m_delta); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    a->m_end = position;
    return finish(a, duration);
}

// The delta is worked out at the start rather than in create, so a MoveTo inside a sequence
// measures from where the action before it left the node. MoveBy::update then does the moving, and
// a shift from outside also shifts the end point.
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    m_delta = m_end - target->getPosition();
}

// Passes the end point, not m_delta, which belongs to the node position of one particular run.
MoveTo* MoveTo::clone() const { return create(m_duration, m_end); }

// ---- JumpBy

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* a = new JumpBy();
    a->m_delta = delta;
    a->m_height = height;
    a->m_jumps = jumps > 0 ? jumps : 0;
    return finish(a, duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target->getPosition();
}

// Each jump is a parabola, 4 * frac * (1 - frac), which is 0 at take-off and landing and 1
// half-way. With 2 jumps, t = 0.25 gives frac 0.5 and the full height. At t = 1 there is no lift,
// so the node ends on start + delta.
void JumpBy::update(float t) {
    if (!m_target) return;
    float lift = 0.0f;
    if (m_jumps > 0 && t < 1.0f) {
        float frac = std::fmod(t * float(m_jumps), 1.0f);
        lift = m_height * 4.0f * frac * (1.0f - frac);
    }
    Vec2 current = m_target->getPosition();
    m_start += current - m_previous;
    Vec2 next(m_start.x + m_delta.x * t, m_start.y + m_delta.y * t + lift);
    m_target->setPosition(next);
    // The stored position includes the lift; otherwise the next step would take the lift for an
    // outside move and add it to m_start.
    m_previous = next;
}

JumpBy* JumpBy::clone() const { return create(m_duration, m_delta, m_height, m_jumps); }

// ---- BezierTo

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* a = new BezierTo();
    a->m_config = config;
    return finish(a, duration);
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

// The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125. The position is
// computed from m_start and the absolute points alone, so unlike in MoveBy, a move made by
// something else is overwritten on the next step.
void BezierTo::update(float t) {
    if (!m_target) return;
    float u = 1.0f - t;
    float b0 = u * u * u, b1 = 3.0f * u * u * t, b2 = 3.0f * u * t * t, b3 = t * t * t;
    const BezierConfig& c = m_config;
    Vec2 p(b0 * m_start.x + b1 * c.controlPoint1.x + b2 * c.controlPoint2.x + b3 * c.endPosition.x,
           b0 * m_start.y + b1 * c.controlPoint1.y + b2 * c.controlPoint2.y + b3 * c.endPosition.y);
    if (t >= 1.0f) p = c.endPosition;
    m_target->setPosition(p);
}

BezierTo* BezierTo::clone() const { return create(m_duration, m_config); }

// ---- scale, rotate, fade

ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    auto* a = new ScaleBy();
    a->m_deltaX = sx;
    a->m_deltaY = sy;
    return finish(a, duration);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

// m_deltaX and m_deltaY are factors on the starting scale, not amounts to add. From scale 2 with
// factor 1.5 the end is 3, and t = 0.5 gives 2.5.
void ScaleBy::update(float t) {
    if (!m_target) return;
    m_target->setScale(m_startX + (m_startX * m_deltaX - m_startX) * t, m_startY + (m_startY * m_deltaY - m_startY) * t);
}

ScaleBy* ScaleBy::clone() const { return create(m_duration, m_deltaX, m_deltaY); }

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    auto* a = new ScaleTo();
    a->m_endX = sx;
    a->m_endY = sy;
    return finish(a, duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!m_target) return;
    m_target->setScale(m_startX + (m_endX - m_startX) * t, m_startY + (m_endY - m_startY) * t);
}

ScaleTo* ScaleTo::clone() const { return create(m_duration, m_endX, m_endY); }

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* a = new RotateBy();
    a->m_delta = degrees;
    return finish(a, duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

// Works from the rotation saved at the start, so a rotation set by something else in between is
// overwritten.
void RotateBy::update(float t) {
    if (m_target) m_target->setRotation(m_start + m_delta * t);
}

RotateBy* RotateBy::clone() const { return create(m_duration, m_delta); }

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = new RotateTo();
    a->m_end = degrees;
    return finish(a, duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The shorter way round.
    m_start = std::fmod(target->getRotation(), 360.0f);
    // From 350 to 10 degrees the difference is -340, which becomes +20, so the node turns on
    // through 360 and finishes at 370 rather than 10. The fmod above first drops whole turns: 725
    // counts as 5.
    m_diff = m_end - m_start;
    if (m_diff > 180.0f) m_diff -= 360.0f;
    if (m_diff < -180.0f) m_diff += 360.0f;
}

void RotateTo::update(float t) {
    if (m_target) m_target->setRotation(m_start + m_diff * t);
}

RotateTo* RotateTo::clone() const { return create(m_duration, m_end); }

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* a = new FadeTo();
    a->m_to = opacity;
    return finish(a, duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

// The sum is done in float because the difference may be negative: from 200 to 50, t = 0.5 gives
// 125. With t in 0..1 the value stays between the two opacities, so the rounded result fits the
// byte.
void FadeTo::update(float t) {
    if (!m_target) return;
    float v = float(m_from) + (float(m_to) - float(m_from)) * t;
    m_target->setOpacity(std::uint8_t(std::lround(v)));
}

FadeTo* FadeTo::clone() const { return create(m_duration, m_to); }

// The fade begins at whatever opacity the node has when the action starts, since
// FadeTo::startWithTarget reads it; a half-transparent node does not jump to opaque first.
FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    a->m_to = 0;
    return finish(a, duration);
}

FadeOut* FadeOut::clone() const { return create(m_duration); }

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    a->m_to = 255;
    return finish(a, duration);
}

FadeIn* FadeIn::clone() const { return create(m_duration); }

// Needs no more than the base class: ActionInterval counts the elapsed time and reports the end,
// while update does nothing.
DelayTime* DelayTime::create(float duration) { return finish(new DelayTime(), duration); }

DelayTime* DelayTime::clone() const { return create(m_duration); }

// ---- Sequence

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return make(actions.begin(), actions.end());
}

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return make(actions.data(), actions.data() + actions.size());
}

// Short lists are kept in the object: making one (as every bullet does) allocates nothing more.
Sequence* Sequence::make(FiniteTimeAction* const* first, FiniteTimeAction* const* last) {
    auto* s = new Sequence();
    // The count must be final before anything is stored, because list() chooses between m_inline
    // and m_more by m_count. Three actions stay in the object; with four, all of them go to
    // m_more.
    for (auto* i = first; i != last; ++i)
        if (*i) ++s->m_count;
    if (s->m_count > kInline) s->m_more.reserve(s->m_count);
    float total = 0.0f;
    std::size_t kept = 0;
    for (auto* i = first; i != last; ++i) {
        FiniteTimeAction* a = *i;
        if (!a) continue;
        a->retain();
        if (s->m_count > kInline)
            s->m_more.push_back(a);
        else
            s->m_inline[kept++] = a;
        total += a->getDuration();
    }
    s->m_now = s->at(0);
    s->m_next = s->at(1);
    return finish(s, total);
}

// Balances the retain that make took on each action.
Sequence::~Sequence() {
    for (std::size_t i = 0; i < m_count; ++i) list()[i]->release();
}

// Rewinds to the first action, so a Repeat can run the same sequence again. Later actions are
// started in step, when their turn comes, and so see the node as their predecessors left it.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_now = at(0);
    m_next = at(1);
    m_nowEnds = m_now ? m_now->getDuration() : 0.0f;
    m_handOverSoon = false;
    m_started = false;
    // The first action starts now, so it takes the node's state at the moment of running.
    if (m_now) {
        m_now->startWithTarget(target);
        m_started = true;
    }
}

// Stops just the action in progress: those before it were stopped at their hand-over, and those
// after it have not started.
void Sequence::stop() {
    if (m_started && m_now) m_now->stop();
    m_started = false;
    ActionInterval::stop();
}

// Runs the current action and passes on the time it did not use. With a 0.1 s delay before a 1 s
// move, a step of 0.15 s ends the delay and steps the move by 0.05 s. With nothing left over, the
// next action is still started and stepped by 0, so an instant one runs at once.
void Sequence::step(float dt) {
    m_firstTick = false;
    m_elapsed += dt;
    float left = dt;
    while (FiniteTimeAction* a = m_now) {
        if (!m_started) {
            a->startWithTarget(m_target);
            m_started = true;
        }
        a->step(left);
        // The inner step may have stopped this sequence, for instance through a call-back; going
        // on would start actions after the stop.
        if (m_stopped) return;
        if (!a->isDone()) {
            m_handOverSoon = m_elapsed + 1.5f * dt >= m_nowEnds;
            return;
        }
        a->stop();
        left = leftover(a, left);
        ++m_current;
        m_now = m_next;
        m_next = at(m_current + 1);
        if (m_now) m_nowEnds += m_now->getDuration();
        m_started = false;
    }
}

// Lets the sequence be driven by a fraction instead of by seconds. Time goes forward only: with a
// duration of 2 s and 0.4 s elapsed, t = 0.5 steps by 0.6 s, while a smaller t than before does
// nothing.
void Sequence::update(float t) {
    float want = t * m_duration;
    if (want > m_elapsed) step(want - m_elapsed);
}

bool Sequence::isDone() const { return !m_now; }

// The action the next step runs (its first line holds what a step of it reads); before a
// hand-over also the list and the next action.
void Sequence::prefetchStep() const {
    if (!m_now) return;
    __builtin_prefetch(m_now);
    if (m_handOverSoon) {
        __builtin_prefetch(reinterpret_cast<const char*>(this) + 64);
        if (m_next) {
            __builtin_prefetch(m_next);
            __builtin_prefetch(reinterpret_cast<const char*>(m_next) + 64);
        }
    }
}

// Deep copy, as each inner action holds the progress of its own run. The copies come autoreleased
// and make retains them.
Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (std::size_t i = 0; i < m_count; ++i) copies.push_back(list()[i]->clone());
    return createWithVector(copies);
}

// ---- Spawn

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    auto* s = new Spawn();
    float longest = 0.0f;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        s->m_actions.push_back(a);
        if (a->getDuration() > longest) longest = a->getDuration();
    }
    return finish(s, longest);
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : m_actions) a->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (FiniteTimeAction* a : m_actions) a->startWithTarget(target);
}

void Spawn::stop() {
    for (FiniteTimeAction* a : m_actions) a->stop();
    ActionInterval::stop();
}

// Finished actions are skipped so that an instant one does not fire again while longer ones still
// run. If an action stops the group during its step, the remaining ones are not stepped.
void Spawn::step(float dt) {
    m_firstTick = false;
    m_elapsed += dt;
    for (FiniteTimeAction* a : m_actions) {
        if (a->isDone()) continue;
        a->step(dt);
        if (m_stopped) return;
    }
}

// The first-tick test keeps an empty group from counting as done before it has been stepped once.
bool Spawn::isDone() const {
    if (m_firstTick) return false;
    for (FiniteTimeAction* a : m_actions)
        if (!a->isDone()) return false;
    return true;
}

Spawn* Spawn::clone() const {
    auto* s = new Spawn();
    for (FiniteTimeAction* a : m_actions) s->m_actions.push_back(a->clone());
    // The clones come autoreleased; this retain is the one the destructor releases.
    for (FiniteTimeAction* a : s->m_actions) a->retain();
    return finish(s, m_duration);
}

// ---- Repeat / RepeatForever

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    auto* r = new Repeat();
    action->retain();
    r->m_inner = action;
    r->m_times = times;
    return finish(r, action->getDuration() * float(times));
}

Repeat::~Repeat() {
    if (m_inner) m_inner->release();
}

// With zero times the inner action is never started and isDone is true straight away.
void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_done = 0;
    m_running = m_times > 0;
    if (m_running) m_inner->startWithTarget(target);
}

void Repeat::stop() {
    if (m_running) m_inner->stop();
    m_running = false;
    ActionInterval::stop();
}

// One step may finish several rounds. With an inner action of 0.1 s repeated 3 times, a step of
// 0.25 s ends round one with 0.15 s left and round two with 0.05 s left, then puts round three at
// 0.05 s. An instant inner action uses no time, so all its remaining rounds run in this one step,
// bounded by m_times.
void Repeat::step(float dt) {
    m_firstTick = false;
    m_elapsed += dt;
    float left = dt;
    while (m_done < m_times) {
        if (!m_running) {
            m_inner->startWithTarget(m_target);
            m_running = true;
        }
        m_inner->step(left);
        if (m_stopped) return;
        if (!m_inner->isDone()) return;
        m_inner->stop();
        m_running = false;
        ++m_done;
        left = leftover(m_inner, left);
        // A timed inner action that ended exactly on the step starts its next round next step.
        if (left <= 0.0f && m_inner->getDuration() > 0.0f) {
            if (m_done < m_times) {
                m_inner->startWithTarget(m_target);
                m_running = true;
            }
            return;
        }
    }
}

bool Repeat::isDone() const { return m_done >= m_times; }

Repeat* Repeat::clone() const { return create(m_inner->clone(), m_times); }

// It has no duration, so it derives from Action directly, skips finish and cannot be put inside a
// Sequence or Repeat.
RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) return nullptr;
    auto* r = new RepeatForever();
    action->retain();
    r->m_inner = action;
    r->autorelease();
    return r;
}

RepeatForever::~RepeatForever() {
    if (m_inner) m_inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    m_inner->step(dt);
    if (m_stopped || !m_inner->isDone()) return;
    // Read before the restart below, which sets the inner elapsed time back to 0.
    float left = leftover(m_inner, dt);
    m_inner->stop();
    m_inner->startWithTarget(m_target);
    // At most one new round per step, so an instant inner action cannot loop for ever.
    if (left > 0.0f && m_inner->getDuration() > 0.0f) m_inner->step(left);
}

// ---- Animate

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* a = new Animate();
    animation->retain();
    a->m_animation = animation;
    return finish(a, animation->getDuration());
}

Animate::~Animate() {
    if (m_animation) m_animation->release();
    if (m_original) m_original->release();
}

// Resetting m_lastIndex to -1 makes the first update set a frame even if the previous run ended on
// that same one. A frame saved by an earlier run is released before a new one is taken.
void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_lastIndex = -1;
    if (m_original) {
        m_original->release();
        m_original = nullptr;
    }
    if (auto* sprite = dynamic_cast<Sprite*>(target); sprite && m_animation->getRestoreOriginalFrame()) {
        m_original = sprite->getSpriteFrame();
        if (m_original) m_original->retain();
    }
}

// Restoring happens here rather than at the last update, so an animation cut short also gives the
// sprite its original frame back.
void Animate::stop() {
    if (m_original && m_animation->getRestoreOriginalFrame()) {
        if (auto* sprite = dynamic_cast<Sprite*>(m_target)) sprite->setSpriteFrame(m_original);
    }
    ActionInterval::stop();
}

void Animate::update(float t) {
    const auto& frames = m_animation->getFrames();
    if (frames.empty()) return;
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (!sprite) return;
    int n = int(frames.size());
    // Each frame gets an equal share of the time. With 4 frames, t = 0.3 gives index 1, while t =
    // 1 gives 4, one past the end, and is held at 3. The sprite is touched only when the index
    // changes.
    int index = int(t * float(n));
    if (index >= n) index = n - 1;
    if (index < 0) index = 0;
    if (index == m_lastIndex) return;
    m_lastIndex = index;
    sprite->setSpriteFrame(frames[std::size_t(index)]);
}

// The Animation itself is shared and retained once more by create; the copy has its own frame
// index and saved frame.
Animate* Animate::clone() const { return create(m_animation); }

}  // namespace eng
