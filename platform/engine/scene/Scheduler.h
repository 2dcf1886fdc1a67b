// The scheduler: per-frame updates by priority, then interval timers, each in scheduling order.
// A timer reports exactly its interval each time it fires and fires as often as the elapsed time
// allows, carrying the remainder. Targets that are not in the running scene do not advance.
#pragma once

#include <functional>
#include <vector>

#include "scene/EntryPool.h"
#include "scene/ScheduleKey.h"
#include "scene/TargetMap.h"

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
    // The node entered or left the running scene (Node::onEnter and onExit tell).
    void setTargetRunning(const Node* target, bool running);
    // Asks for the memory that finds the node's entries (a node about to be cleaned up).
    void prefetchEntriesOf(const Node* target) const;

    // One step: updates, then timers. Safe against (un)scheduling from inside call-backs.
    void update(float dt);
    // Drops every schedule (tests, shutdown).
    void unscheduleAll();
    // Live entries (updates and timers): this must not grow over a long run in which units come
    // and go.
    std::size_t entryCount() const { return m_updates.size() + m_timers.size() - m_removed; }

private:
    struct UpdateEntry;
    struct TimerEntry;
    // A target's live (not removed) entries, so that every call about one node touches only its
    // own entries, never the whole lists: with hundreds of bullets coming and going each frame,
    // a walk of the lists per call would make a frame cost grow with the square of their number.
    struct TargetEntries {
        UpdateEntry* update = nullptr;
        TimerEntry* firstTimer = nullptr;  // a chain through the timers, in scheduling order
        TimerEntry* lastTimer = nullptr;
    };
    void advanceTimer(TimerEntry* e, float dt);
    void fire(TimerEntry* e, float reported);
    void retire(UpdateEntry* e);
    void retire(TimerEntry* e);
    void dropIfEmpty(const Node* target);
    // Destroys the call-backs of entries removed between steps.
    void bury();
    // Deletes removed entries (never while a step runs).
    void purge();
    // Outside a step: compacts once removed entries are a good share of the lists.
    void purgeIfWorthIt();
    TargetMap<TargetEntries> m_byTarget;
    std::vector<UpdateEntry*> m_updates;  // by priority, then scheduling order
    std::vector<TimerEntry*> m_timers;    // scheduling order
    std::vector<UpdateEntry*> m_updatesWalked;  // what the running step walks
    std::vector<TimerEntry*> m_timersWalked;
    std::size_t m_removed = 0;            // removed entries still in the lists
    std::vector<std::function<void(float)>> m_dying;
    // Scratch lists kept from step to step, so that a steady step allocates nothing.
    std::vector<std::function<void(float)>> m_burying;
    std::vector<UpdateEntry*> m_deadUpdates;
    std::vector<TimerEntry*> m_deadTimers;
    EntryPool<UpdateEntry> m_updatePool;
    EntryPool<TimerEntry> m_timerPool;
    bool m_inUpdate = false;
};

}  // namespace eng
