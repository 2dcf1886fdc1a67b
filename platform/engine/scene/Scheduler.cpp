// The scheduler. Entries are never deleted while a step runs: removal marks them, entries added
// during a step wait for the next one, and the lists are compacted when the step ends (or, between
// steps, once enough are removed). Each target's live entries are indexed, so no call about one
// node walks the whole lists. Timers keep a countdown in double precision and fire once per
// elapsed interval, reporting the interval, so short intervals catch up within a frame and long
// ones fire on the frame their time is reached.
#include "scene/Scheduler.h"

#include <algorithm>

#include "scene/Node.h"

namespace eng {

namespace {
constexpr std::size_t kEntryAhead = 32, kTargetAhead = 16, kTimerAhead = 40;

// Float steps of 1/60 s add up to a hair under or over whole intervals; this absorbs the error.
constexpr double kTimeEpsilon = 1e-6;

// Asks for the entry kEntryAhead places on (one line: the pool aligns them) and for the target
// node of the one kTargetAhead places on (its first line and its last: the call-back reads its
// position and more, mostly fields of its own class, which follow). Always inlined: as a call,
// the compiler finds it has no effect (prefetching counts as none) and drops it.
template <class Entry>
[[gnu::always_inline]] inline void prefetchAhead(const std::vector<Entry*>& list, std::size_t i) {
    if (i + kEntryAhead < list.size()) __builtin_prefetch(list[i + kEntryAhead]);
    if (i + kTargetAhead < list.size()) {
        const char* n = reinterpret_cast<const char*>(list[i + kTargetAhead]->target);
        __builtin_prefetch(n);
        __builtin_prefetch(n + sizeof(Node) - 1);
    }
}

// The same for timers, but a timer's node is asked for only when the timer may fire in this step:
// one that only counts down reads nothing but its own line.
template <class Entry>
[[gnu::always_inline]] inline void prefetchTimerAhead(const std::vector<Entry*>& list, std::size_t i, float dt) {
    if (i + kTimerAhead < list.size()) __builtin_prefetch(list[i + kTimerAhead]);
    if (i + kTargetAhead < list.size()) {
        const Entry* e = list[i + kTargetAhead];
        if (e->removed || !e->targetRunning) return;
        if ((e->interval <= 0.0f && !e->waitingDelay) || e->remaining - double(dt) <= kTimeEpsilon) {
            const char* n = reinterpret_cast<const char*>(e->target);
            __builtin_prefetch(n);
            __builtin_prefetch(n + sizeof(Node) - 1);
        }
    }
}

// Between steps, removed entries are compacted away once there are this many and they make up a
// quarter of the lists (so a burst of removals costs one pass, not one pass each).
constexpr std::size_t kPurgeAtLeast = 64;
}  // namespace

// What the walks read comes first, in the entry's first cache line (the pool aligns entries to
// lines): a timer not due reads its target, countdown and flags, one that fires its count and
// call-back; its delay, key and links, read only by calls about its node, come after.
// Each entry keeps whether its target is in the running scene (the node tells the scheduler when
// that changes), so that a walk reads the node only to call it.
struct Scheduler::UpdateEntry {
    Node* target;
    int priority;
    bool removed = false;
    bool targetRunning;
    std::function<void(float)> fn;
};

struct Scheduler::TimerEntry {
    Node* target;
    double remaining;  // time until the next call
    float interval;
    bool waitingDelay;  // the first call still waits for 'delay'
    bool removed = false;
    bool linked = false;  // in its target's chain
    bool targetRunning;
    unsigned fired = 0;
    unsigned repeat;
    std::function<void(float)> fn;
    float delay;
    ScheduleKey key;
    TimerEntry* prevOfTarget = nullptr;  // the target's live timers in scheduling order
    TimerEntry* nextOfTarget = nullptr;
};

Scheduler& Scheduler::instance() {
    static Scheduler* s = new Scheduler();
    return *s;
}

// ---- the index

// Marks an entry removed and takes it out of its target's index. Between steps its call-back is
// destroyed by the public call that removed it, once the lists are consistent again (what it
// captured may call back in); during a step it may be the one running, so it goes with the entry
// at the step's end.
void Scheduler::retire(UpdateEntry* e) {
    if (e->removed) return;
    e->removed = true;
    ++m_removed;
    if (!m_inUpdate) m_dying.push_back(std::move(e->fn));
    if (TargetEntries* t = m_byTarget.find(e->target); t && t->update == e) t->update = nullptr;
}

void Scheduler::retire(TimerEntry* e) {
    if (e->removed) return;
    e->removed = true;
    ++m_removed;
    if (!m_inUpdate) m_dying.push_back(std::move(e->fn));
    if (!e->linked) return;
    if (TargetEntries* t = m_byTarget.find(e->target))
        chainUnlink(t->firstTimer, t->lastTimer, e);
    else
        e->linked = false;
}

void Scheduler::bury() {
    // Destroying a call-back may unschedule more (into m_dying): a nested call leaves those to
    // this loop.
    if (!m_burying.empty()) return;
    while (!m_dying.empty()) {
        m_burying.swap(m_dying);
        m_burying.clear();
    }
}

void Scheduler::dropIfEmpty(const Node* target) {
    if (const TargetEntries* t = m_byTarget.find(target); t && !t->update && !t->firstTimer) m_byTarget.erase(target);
}

// ---- scheduling

void Scheduler::scheduleUpdate(Node* target, int priority, std::function<void(float)> fn) {
    if (!target) return;
    TargetEntries& entries = m_byTarget.insert(target);
    if (entries.update) return;
    auto* e = m_updatePool.make(target, priority, false, target->isRunning(), std::move(fn));
    entries.update = e;
    // After every entry of lower or equal priority: equal priorities run in scheduling order.
    // Most updates share one priority and land at the end.
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                [](int p, const UpdateEntry* o) { return p < o->priority; });
    m_updates.insert(pos, e);
}

void Scheduler::unscheduleUpdate(Node* target) {
    TargetEntries* t = m_byTarget.find(target);
    if (!t || !t->update) return;
    retire(t->update);
    dropIfEmpty(target);
    purgeIfWorthIt();
    bury();
}

void Scheduler::schedule(Node* target, const ScheduleKey& key, std::function<void(float)> fn, float interval,
                         unsigned repeat, float delay) {
    if (!target || !fn) return;
    if (interval < 0.0f) interval = 0.0f;
    TargetEntries& entries = m_byTarget.insert(target);
    for (TimerEntry* e = entries.firstTimer; e; e = e->nextOfTarget) {
        if (e->key == key) {
            // Already scheduled: only the interval changes; the countdown goes on.
            e->interval = interval;
            return;
        }
    }
    bool waiting = delay > 0.0f;
    auto* e = m_timerPool.make(target, waiting ? double(delay) : double(interval), interval, waiting, false, false,
                               target->isRunning(), 0u, repeat, std::move(fn), delay, key);
    m_timers.push_back(e);
    chainAppend(entries.firstTimer, entries.lastTimer, e);
}

void Scheduler::unschedule(Node* target, const ScheduleKey& key) {
    const TargetEntries* t = m_byTarget.find(target);
    if (!t) return;
    // Retiring takes the entry out of the chain (and calls nothing): the next one is read first.
    for (TimerEntry *e = t->firstTimer, *next = nullptr; e; e = next) {
        next = e->nextOfTarget;
        if (e->key == key) retire(e);
    }
    dropIfEmpty(target);
    purgeIfWorthIt();
    bury();
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    const TargetEntries* t = m_byTarget.find(target);
    if (!t) return;
    const TargetEntries entries = *t;
    m_byTarget.erase(target);
    // Out of the index already: retire() has nothing more to take out.
    if (entries.update) retire(entries.update);
    // The last timer's link is not read: most nodes have one timer, and its links lie in a line
    // the walks never read.
    for (TimerEntry *e = entries.firstTimer, *next = nullptr; e; e = next) {
        next = e == entries.lastTimer ? nullptr : e->nextOfTarget;
        e->linked = false;
        retire(e);
    }
    purgeIfWorthIt();
    bury();
}

bool Scheduler::isScheduled(const Node* target, const ScheduleKey& key) const {
    const TargetEntries* t = m_byTarget.find(target);
    for (const TimerEntry* e = t ? t->firstTimer : nullptr; e; e = e->nextOfTarget)
        if (e->key == key) return true;
    return false;
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    const TargetEntries* t = m_byTarget.find(target);
    return t && t->update;
}

void Scheduler::setTargetRunning(const Node* target, bool running) {
    TargetEntries* t = m_byTarget.find(target);
    if (!t) return;
    if (t->update) t->update->targetRunning = running;
    for (TimerEntry* e = t->firstTimer; e; e = e == t->lastTimer ? nullptr : e->nextOfTarget) e->targetRunning = running;
}

void Scheduler::prefetchEntriesOf(const Node* target) const {
    m_byTarget.prefetch(target);
}

void Scheduler::unscheduleAll() {
    m_byTarget.clear();
    for (UpdateEntry* e : m_updates) retire(e);
    for (TimerEntry* e : m_timers) retire(e);
    if (!m_inUpdate) purge();
    bury();
}

// ---- the step

void Scheduler::update(float dt) {
    if (m_inUpdate) return;
    m_inUpdate = true;
    // The lists as they were when the step began, in storage kept from step to step: call-backs
    // may (un)schedule while these are walked, entries they add wait for the next step (both
    // lists are taken before any call-back runs), and a steady step allocates nothing.
    // Entries and their nodes lie wherever they were allocated: each walk asks for the memory
    // of the entries a few steps ahead (and of their targets, nearer), so that thousands of them
    // are not read one cache miss at a time.
    m_updatesWalked.assign(m_updates.begin(), m_updates.end());
    m_timersWalked.assign(m_timers.begin(), m_timers.end());
    for (std::size_t i = 0, n = m_updatesWalked.size(); i < n; ++i) {
        prefetchAhead(m_updatesWalked, i);
        UpdateEntry* e = m_updatesWalked[i];
        if (e->removed || !e->targetRunning) continue;
        e->fn(dt);
    }
    for (std::size_t i = 0, n = m_timersWalked.size(); i < n; ++i) {
        prefetchTimerAhead(m_timersWalked, i, dt);
        TimerEntry* e = m_timersWalked[i];
        if (e->removed || !e->targetRunning) continue;
        advanceTimer(e, dt);
    }
    m_inUpdate = false;
    purge();
    bury();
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
        Node* target = e->target;
        retire(e);
        dropIfEmpty(target);
    }
    e->fn(reported);
}

// ---- compaction

void Scheduler::purgeIfWorthIt() {
    if (!m_inUpdate && m_removed >= kPurgeAtLeast && m_removed * 4 >= m_updates.size() + m_timers.size()) purge();
}

void Scheduler::purge() {
    if (m_removed == 0) return;
    // Deleting may destroy captured objects and so call back into the scheduler (even into a
    // purge); the lists are consistent by then, and the dead are taken out of the scratch lists
    // before each is deleted.
    const std::size_t updatesBefore = m_deadUpdates.size(), timersBefore = m_deadTimers.size();
    splitRemoved(m_updates, m_deadUpdates);
    splitRemoved(m_timers, m_deadTimers);
    m_removed = 0;
    while (m_deadUpdates.size() > updatesBefore) {
        UpdateEntry* e = m_deadUpdates.back();
        m_deadUpdates.pop_back();
        m_updatePool.destroy(e);
    }
    while (m_deadTimers.size() > timersBefore) {
        TimerEntry* e = m_deadTimers.back();
        m_deadTimers.pop_back();
        m_timerPool.destroy(e);
    }
}

}  // namespace eng
