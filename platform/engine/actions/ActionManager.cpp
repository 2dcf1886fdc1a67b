// The action manager. It holds each running action (which holds its target). Entries removed
// during a step are only marked and are released when the step ends, and actions added during a
// step first run in the next one; so call-backs may stop, start or remove anything. Between
// steps a removed action is released at once (its node may die then), while the emptied entries
// are compacted away in bulk. Each target's entries are indexed, so no call about one node walks
// the whole list.
#include "actions/ActionManager.h"

#include <algorithm>

#include "actions/Action.h"
#include "scene/Node.h"

namespace eng {

namespace {
// Between steps, emptied entries are compacted once there are this many and they make up a
// quarter of the list.
constexpr std::size_t kPurgeAtLeast = 64;

// Asks for every cache line of the first 'size' bytes of an object.
void prefetchObject(const void* object, std::size_t size) {
    const char* p = static_cast<const char*>(object);
    for (std::size_t at = 0; at < size; at += 64) __builtin_prefetch(p + at);
    __builtin_prefetch(p + size - 1);
}
}  // namespace

struct ActionManager::Entry {
    Action* action;  // released (and cleared) once the entry is removed and no step runs
    Node* target;
    bool removed = false;
};

ActionManager& ActionManager::instance() {
    static ActionManager* m = new ActionManager();
    return *m;
}

void ActionManager::retire(Entry* e) {
    if (e->removed) return;
    e->removed = true;
    ++m_removed;
    auto it = m_byTarget.find(e->target);
    if (it != m_byTarget.end()) {
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), e), list.end());
        if (list.empty()) m_byTarget.erase(it);
    }
    e->action->stop();
    if (!m_inUpdate) {
        m_retired.push_back(e->action);
        e->action = nullptr;
    }
}

// Releasing may destroy nodes, whose clean-up calls back in: the list is consistent by then.
void ActionManager::releaseRetired() {
    // A release may retire more (into m_retired) while m_releasing is walked; a nested call
    // finds m_releasing in use and leaves the rest to this loop.
    if (!m_releasing.empty()) return;
    while (!m_retired.empty()) {
        m_releasing.swap(m_retired);
        for (Action* a : m_releasing) a->release();
        m_releasing.clear();
    }
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    // Already running (an action runs on one node at a time): nothing to do.
    if (Node* current = action->getTarget()) {
        auto it = m_byTarget.find(current);
        if (it != m_byTarget.end())
            for (Entry* e : it->second)
                if (e->action == action) return;
    }
    action->retain();
    auto* e = new Entry{action, target};
    m_entries.push_back(e);
    m_byTarget[target].push_back(e);
    // Started now: the action takes the node's state at the moment it is run.
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->getTarget()) return;
    auto it = m_byTarget.find(action->getTarget());
    if (it == m_byTarget.end()) return;
    const std::vector<Entry*> list = it->second;
    for (Entry* e : list)
        if (e->action == action) retire(e);
    purgeIfWorthIt();
    releaseRetired();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = m_byTarget.find(target);
    if (it == m_byTarget.end()) return;
    // Out of the index first (retire() then finds nothing to take out): no copy of the list.
    std::vector<Entry*> list = std::move(it->second);
    m_byTarget.erase(it);
    for (Entry* e : list) retire(e);
    purgeIfWorthIt();
    releaseRetired();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = m_byTarget.find(target);
    if (it == m_byTarget.end()) return;
    for (Entry* e : it->second) {
        if (e->action->getTag() == tag) {
            retire(e);
            break;
        }
    }
    purgeIfWorthIt();
    releaseRetired();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = m_byTarget.find(target);
    if (it == m_byTarget.end()) return nullptr;
    for (Entry* e : it->second)
        if (e->action->getTag() == tag) return e->action;
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? 0 : it->second.size();
}

void ActionManager::update(float dt) {
    if (m_inUpdate) return;
    m_inUpdate = true;
    m_walked.assign(m_entries.begin(), m_entries.end());
    // Entries, actions and nodes lie wherever they were allocated: the walk asks for them a few
    // entries ahead, so that thousands are not read one cache miss at a time.
    // Actions that hold others (sequences) ask for those in two stages closer in.
    constexpr std::size_t kEntryAhead = 16, kActionAhead = 10, kInnerAhead = 6, kInnerAhead2 = 3;
    for (std::size_t i = 0, n = m_walked.size(); i < n; ++i) {
        if (i + kEntryAhead < n) __builtin_prefetch(m_walked[i + kEntryAhead]);
        if (i + kActionAhead < n) {
            const Entry* ahead = m_walked[i + kActionAhead];
            prefetchObject(ahead->action, 128);
            prefetchObject(ahead->target, sizeof(Node));
        }
        if (i + kInnerAhead < n)
            if (const Action* a = m_walked[i + kInnerAhead]->action) a->prefetchStep(0);
        if (i + kInnerAhead2 < n)
            if (const Action* a = m_walked[i + kInnerAhead2]->action) a->prefetchStep(1);
        Entry* e = m_walked[i];
        if (e->removed || !e->target->isRunning()) continue;
        e->action->step(dt);
        if (!e->removed && e->action->isDone()) retire(e);
    }
    m_inUpdate = false;
    purge();
}

void ActionManager::removeAll() {
    for (Entry* e : m_entries) retire(e);
    m_byTarget.clear();
    if (!m_inUpdate) purge();
    releaseRetired();
}

void ActionManager::purgeIfWorthIt() {
    if (!m_inUpdate && m_removed >= kPurgeAtLeast && m_removed * 4 >= m_entries.size()) purge();
}

// Takes removed entries out of the list, then releases the actions still held by them (entries
// removed during a step): releasing may destroy nodes, which may call back in.
void ActionManager::purge() {
    if (m_removed == 0) return;
    // What stays keeps its order, with no temporary buffer as a stable partition would take.
    // One pass: the dead are set aside in list order, the rest move up.
    m_dead.clear();
    std::size_t kept = 0;
    for (Entry* e : m_entries) {
        if (e->removed)
            m_dead.push_back(e);
        else
            m_entries[kept++] = e;
    }
    m_entries.resize(kept);
    m_removed = 0;
    for (Entry* e : m_dead) {
        if (e->action) m_retired.push_back(e->action);
        delete e;
    }
    m_dead.clear();
    releaseRetired();
}

}  // namespace eng
