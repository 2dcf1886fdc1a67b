// The scheduler: per-frame updates by priority, then interval timers, each in scheduling order.
// A timer reports exactly its interval each time it fires and fires as often as the elapsed time
// allows, carrying the remainder. Targets that are not in the running scene do not advance.
#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "scene/ScheduleKey.h"

namespace eng {

class Node;

class Scheduler {
public:
    static Scheduler& instance();

    void scheduleUpdate(Node* target, int priority, std::function<void(float)> fn);
    void unscheduleUpdate(Node* target);
    void schedule(Node* target, const ScheduleKey& key, std::function<void(float)> fn, float interval,
                  unsigned repeat, float delay);
    void unschedule(Node* target, const ScheduleKey& key);
    void unscheduleAllForTarget(Node* target);
    bool isScheduled(const Node* target, const ScheduleKey& key) const;
    bool isUpdateScheduled(const Node* target) const;

    // One step: updates, then timers. Safe against (un)scheduling from inside call-backs.
    void update(float dt);
    // Drops every schedule (tests, shutdown).
    void unscheduleAll();

private:
    struct UpdateEntry;
    struct TimerEntry;
    void advanceTimer(TimerEntry* e, float dt);
    void fire(TimerEntry* e, float reported);
    // Deletes removed entries (never while a step runs).
    void purge();
    void countAdded(const Node* target) { ++m_liveEntries[target]; }
    void countRemoved(const Node* target);
    bool hasEntries(const Node* target) const { return m_liveEntries.count(target) > 0; }
    // Live (not removed) entries per target, so nodes without schedules are skipped at once.
    std::unordered_map<const Node*, unsigned> m_liveEntries;
    std::vector<UpdateEntry*> m_updates;
    std::vector<TimerEntry*> m_timers;
    bool m_inUpdate = false;
    unsigned m_sequence = 0;
    friend struct SchedulerAccess;
};

}  // namespace eng
