// The action base classes. An action retains its target from its start until it is destroyed, so
// a node held only by its running action lives until the action ends and the manager drops it.
#include "actions/Action.h"

#include "scene/Node.h"

namespace eng {

namespace {
// Float steps of 1/60 s add up to a hair under whole durations; this absorbs the error.
constexpr float kDurationEpsilon = 1e-5f;
}  // namespace

Action::~Action() {
    if (m_target) m_target->release();
}

void Action::startWithTarget(Node* target) {
    if (target != m_target) {
        if (target) target->retain();
        if (m_target) m_target->release();
        m_target = target;
    }
    m_stopped = false;
}

void Action::stop() { m_stopped = true; }

bool Action::isDone() const { return true; }

void Action::step(float dt) { (void)dt; }

void Action::update(float t) { (void)t; }

bool ActionInterval::initWithDuration(float duration) {
    m_duration = duration > 0.0f ? duration : 0.0f;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0.0f;
    m_firstTick = true;
}

bool ActionInterval::isDone() const { return !m_firstTick && m_elapsed >= m_duration - kDurationEpsilon; }

void ActionInterval::step(float dt) {
    m_firstTick = false;
    m_elapsed += dt;
    float t = 1.0f;
    if (m_duration > 0.0f && m_elapsed < m_duration - kDurationEpsilon) t = m_elapsed / m_duration;
    update(t < 0.0f ? 0.0f : t);
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float dt) {
    (void)dt;
    m_done = true;
    update(1.0f);
}

}  // namespace eng
