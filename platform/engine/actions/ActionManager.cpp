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
}  // namespace

struct ActionManager::Entry {
    Action* action;  // released (and cleared) once the entry is removed and no step runs
    Node* target;
    bool removed = false;
    bool linked = false;            // in its target's chain
    bool targetRunning;             // kept by the node: the walk need not read it for this
    Entry* prevOfTarget = nullptr;  // the target's live entries in the order they were run
    Entry* nextOfTarget = nullptr;
};

ActionManager& ActionManager::instance() {
    static ActionManager* m = new ActionManager();
    return *m;
}

void ActionManager::retire(Entry* e) {
    if (e->removed) return;
    e->removed = true;
    ++m_removed;
    if (e->linked) {
        if (Chain* c = m_byTarget.find(e->target)) {
            chainUnlink(c->first, c->last, e);
            if (!c->first) m_byTarget.erase(e->target);
        } else {
            e->linked = false;
        }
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
    if (Node* current = action->getTarget())
        if (const Chain* c = m_byTarget.find(current))
            for (const Entry* e = c->first; e; e = e->nextOfTarget)
                if (e->action == action) return;
    action->retain();
    auto* e = m_entryPool.make(action, target, false, false, target->isRunning());
    m_entries.push_back(e);
    Chain& c = m_byTarget.insert(target);
    chainAppend(c.first, c.last, e);
    // Started now: the action takes the node's state at the moment it is run.
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->getTarget()) return;
    // Retiring unlinks the entry and stops its action, which may start or stop others on the
    // node: the chain is searched afresh each time.
    for (;;) {
        const Chain* c = m_byTarget.find(action->getTarget());
        Entry* found = nullptr;
        for (Entry* e = c ? c->first : nullptr; e && !found; e = e->nextOfTarget)
            if (e->action == action) found = e;
        if (!found) break;
        retire(found);
    }
    purgeIfWorthIt();
    releaseRetired();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    const Chain* c = m_byTarget.find(target);
    if (!c) return;
    // Out of the index first, every entry unlinked (retire() then has nothing to take out, and
    // actions a stopping action starts on the node make a chain of their own).
    Entry* e = c->first;
    m_byTarget.erase(target);
    for (Entry* x = e; x; x = x->nextOfTarget) x->linked = false;
    for (Entry* next = nullptr; e; e = next) {
        next = e->nextOfTarget;
        retire(e);
    }
    purgeIfWorthIt();
    releaseRetired();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    const Chain* c = m_byTarget.find(target);
    if (!c) return;
    for (Entry* e = c->first; e; e = e->nextOfTarget) {
        if (e->action->getTag() == tag) {
            retire(e);
            break;
        }
    }
    purgeIfWorthIt();
    releaseRetired();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Chain* c = m_byTarget.find(target);
    for (const Entry* e = c ? c->first : nullptr; e; e = e->nextOfTarget)
        if (e->action->getTag() == tag) return e->action;
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const Chain* c = m_byTarget.find(target);
    std::size_t n = 0;
    for (const Entry* e = c ? c->first : nullptr; e; e = e->nextOfTarget) ++n;
    return n;
}

void ActionManager::setTargetRunning(const Node* target, bool running) {
    if (const Chain* c = m_byTarget.find(target))
        for (Entry* e = c->first; e; e = e->nextOfTarget) e->targetRunning = running;
}

void ActionManager::prefetchEntriesOf(const Node* target) const {
    m_byTarget.prefetch(target);
}

void ActionManager::update(float dt) {
    if (m_inUpdate) return;
    m_inUpdate = true;
    m_walked.assign(m_entries.begin(), m_entries.end());
    // Entries, actions and nodes lie wherever they were allocated: the walk asks for them a few
    // entries ahead, so that thousands are not read one cache miss at a time. Of an action and of
    // its node it asks for the first line (engine objects start on one: what a step reads of the
    // action, and the position, turn, scale and colour of the node are there); actions that
    // hold others (sequences) then ask for the one they run, closer in.
    constexpr std::size_t kEntryAhead = 28, kActionAhead = 18, kInnerAhead = 9;
    for (std::size_t i = 0, n = m_walked.size(); i < n; ++i) {
        if (i + kEntryAhead < n) __builtin_prefetch(m_walked[i + kEntryAhead]);
        if (i + kActionAhead < n) {
            const Entry* ahead = m_walked[i + kActionAhead];
            __builtin_prefetch(ahead->action);
            __builtin_prefetch(ahead->target);
        }
        if (i + kInnerAhead < n)
            if (const Action* a = m_walked[i + kInnerAhead]->action) a->prefetchStep();
        Entry* e = m_walked[i];
        if (e->removed || !e->targetRunning) continue;
        e->action->step(dt);
        if (!e->removed && e->action->isDone()) retire(e);
    }
    m_inUpdate = false;
    purge();
}

void ActionManager::removeAll() {
    m_byTarget.clear();
    for (Entry* e : m_entries) {
        e->linked = false;
        retire(e);
    }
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
    m_dead.clear();
    splitRemoved(m_entries, m_dead);
    m_removed = 0;
    for (Entry* e : m_dead) {
        if (e->action) m_retired.push_back(e->action);
        m_entryPool.destroy(e);
    }
    m_dead.clear();
    releaseRetired();
}

}  // namespace eng
