// The scheduler. Entries are never deleted while a step runs: removal marks them, entries added
// during a step wait for the next one, and the lists are compacted when the step ends. Timers keep
// a countdown in double precision and fire once per elapsed interval, reporting the interval, so
// short intervals catch up within a frame and long ones fire on the frame their time is reached.
#include "scene/Scheduler.h"

#include <algorithm>

#include "scene/Node.h"

namespace eng {

namespace {
// Float steps of 1/60 s add up to a hair under or over whole intervals; this absorbs the error.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

struct Scheduler::UpdateEntry {
    Node* target;
    int priority;
    std::function<void(float)> fn;
    bool removed = false;
    bool fresh = false;
};

struct Scheduler::TimerEntry {
    Node* target;
    ScheduleKey key;
    std::function<void(float)> fn;
    float interval;
    unsigned repeat;
    float delay;
    double remaining;       // time until the next call
    bool waitingDelay;      // the first call still waits for 'delay'
    unsigned fired = 0;
    bool removed = false;
    bool fresh = false;
};

Scheduler& Scheduler::instance() {
    static Scheduler* s = new Scheduler();
    return *s;
}

void Scheduler::scheduleUpdate(Node* target, int priority, std::function<void(float)> fn) {
    if (!target) return;
    if (hasEntries(target))
        for (UpdateEntry* e : m_updates)
            if (e->target == target && !e->removed) return;
    auto* e = new UpdateEntry{target, priority, std::move(fn)};
    countAdded(target);
    e->fresh = m_inUpdate;
    // After every entry of lower or equal priority: equal priorities run in scheduling order.
    auto pos = std::find_if(m_updates.begin(), m_updates.end(),
                            [priority](const UpdateEntry* o) { return o->priority > priority; });
    m_updates.insert(pos, e);
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (!hasEntries(target)) return;
    bool any = false;
    for (UpdateEntry* e : m_updates)
        if (e->target == target && !e->removed) {
            e->removed = true;
            countRemoved(target);
            any = true;
        }
    if (any && !m_inUpdate) purge();
}

void Scheduler::schedule(Node* target, const ScheduleKey& key, std::function<void(float)> fn, float interval,
                         unsigned repeat, float delay) {
    if (!target || !fn) return;
    if (interval < 0.0f) interval = 0.0f;
    if (hasEntries(target)) {
        for (TimerEntry* e : m_timers) {
            if (e->target == target && !e->removed && e->key == key) {
                // Already scheduled: only the interval changes; the countdown goes on.
                e->interval = interval;
                return;
            }
        }
    }
    bool waiting = delay > 0.0f;
    auto* e = new TimerEntry{target, key, std::move(fn), interval, repeat, delay,
                             waiting ? double(delay) : double(interval), waiting};
    e->fresh = m_inUpdate;
    m_timers.push_back(e);
    countAdded(target);
}

void Scheduler::unschedule(Node* target, const ScheduleKey& key) {
    if (!hasEntries(target)) return;
    bool any = false;
    for (TimerEntry* e : m_timers)
        if (e->target == target && !e->removed && e->key == key) {
            e->removed = true;
            countRemoved(target);
            any = true;
        }
    if (any && !m_inUpdate) purge();
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    if (!hasEntries(target)) return;
    for (UpdateEntry* e : m_updates)
        if (e->target == target) e->removed = true;
    for (TimerEntry* e : m_timers)
        if (e->target == target) e->removed = true;
    m_liveEntries.erase(target);
    if (!m_inUpdate) purge();
}

bool Scheduler::isScheduled(const Node* target, const ScheduleKey& key) const {
    if (!hasEntries(target)) return false;
    for (const TimerEntry* e : m_timers)
        if (e->target == target && !e->removed && e->key == key) return true;
    return false;
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    if (!hasEntries(target)) return false;
    for (const UpdateEntry* e : m_updates)
        if (e->target == target && !e->removed) return true;
    return false;
}

void Scheduler::unscheduleAll() {
    for (UpdateEntry* e : m_updates) e->removed = true;
    for (TimerEntry* e : m_timers) e->removed = true;
    m_liveEntries.clear();
    if (!m_inUpdate) purge();
}

void Scheduler::update(float dt) {
    if (m_inUpdate) return;
    m_inUpdate = true;
    {
        std::vector<UpdateEntry*> updates = m_updates;
        for (UpdateEntry* e : updates) {
            if (e->removed || e->fresh || !e->target->isRunning()) continue;
            e->fn(dt);
        }
    }
    {
        std::vector<TimerEntry*> timers = m_timers;
        for (TimerEntry* e : timers) {
            if (e->removed || e->fresh || !e->target->isRunning()) continue;
            advanceTimer(e, dt);
        }
    }
    m_inUpdate = false;
    for (UpdateEntry* e : m_updates) e->fresh = false;
    for (TimerEntry* e : m_timers) e->fresh = false;
    purge();
}

void Scheduler::advanceTimer(TimerEntry* e, float dt) {
    if (e->interval <= 0.0f && !e->waitingDelay) {
        fire(e, dt);
        return;
    }
    e->remaining -= double(dt);
    while (!e->removed && e->remaining <= kTimeEpsilon) {
        float reported = e->interval;
        if (e->waitingDelay) {
            e->waitingDelay = false;
            if (e->interval <= 0.0f) reported = e->delay;
        }
        fire(e, reported);
        if (e->interval <= 0.0f) {
            // After its first delay an every-frame timer runs once per step.
            e->remaining = 0.0;
            break;
        }
        e->remaining += double(e->interval);
    }
}

// Marks a spent timer gone before calling it, so that its call-back may arm a new one.
void Scheduler::fire(TimerEntry* e, float reported) {
    ++e->fired;
    if (e->repeat != kRepeatForever && e->fired > e->repeat) {
        e->removed = true;
        countRemoved(e->target);
    }
    e->fn(reported);
}

void Scheduler::countRemoved(const Node* target) {
    auto it = m_liveEntries.find(target);
    if (it != m_liveEntries.end() && --it->second == 0) m_liveEntries.erase(it);
}

void Scheduler::purge() {
    std::vector<UpdateEntry*> deadUpdates;
    std::vector<TimerEntry*> deadTimers;
    auto u = std::stable_partition(m_updates.begin(), m_updates.end(), [](const UpdateEntry* e) { return !e->removed; });
    deadUpdates.assign(u, m_updates.end());
    m_updates.erase(u, m_updates.end());
    auto t = std::stable_partition(m_timers.begin(), m_timers.end(), [](const TimerEntry* e) { return !e->removed; });
    deadTimers.assign(t, m_timers.end());
    m_timers.erase(t, m_timers.end());
    // Deleting may destroy captured objects and so call back into the scheduler; the lists are
    // already consistent by then.
    for (UpdateEntry* e : deadUpdates) delete e;
    for (TimerEntry* e : deadTimers) delete e;
}

}  // namespace eng
