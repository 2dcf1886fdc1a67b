// The action manager. It holds each running action (which holds its target). Entries removed
// during a step are only marked and are released when the step ends, and actions added during a
// step first run in the next one; so call-backs may stop, start or remove anything.
#include "actions/ActionManager.h"

#include <algorithm>

#include "actions/Action.h"
#include "scene/Node.h"

namespace eng {

struct ActionManager::Entry {
    Action* action;
    Node* target;
    bool removed = false;
    bool fresh = false;
};

ActionManager& ActionManager::instance() {
    static ActionManager* m = new ActionManager();
    return *m;
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    if (hasEntries(target))
        for (Entry* e : m_entries)
            if (e->action == action && !e->removed) return;
    action->retain();
    auto* e = new Entry{action, target};
    ++m_liveEntries[target];
    e->fresh = m_inUpdate;
    m_entries.push_back(e);
    // Started now: the action takes the node's state at the moment it is run.
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (Entry* e : m_entries) {
        if (e->action == action && !e->removed) {
            e->removed = true;
            countRemoved(e->target);
            e->action->stop();
        }
    }
    if (!m_inUpdate) purge();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!hasEntries(target)) return;
    bool any = false;
    for (Entry* e : m_entries) {
        if (e->target == target && !e->removed) {
            e->removed = true;
            countRemoved(target);
            e->action->stop();
            any = true;
        }
    }
    if (any && !m_inUpdate) purge();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (!hasEntries(target)) return;
    for (Entry* e : m_entries) {
        if (e->target == target && !e->removed && e->action->getTag() == tag) {
            e->removed = true;
            countRemoved(target);
            e->action->stop();
            break;
        }
    }
    if (!m_inUpdate) purge();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (!hasEntries(target)) return nullptr;
    for (Entry* e : m_entries)
        if (e->target == target && !e->removed && e->action->getTag() == tag) return e->action;
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    auto it = m_liveEntries.find(target);
    return it == m_liveEntries.end() ? 0 : it->second;
}

void ActionManager::update(float dt) {
    if (m_inUpdate) return;
    m_inUpdate = true;
    std::vector<Entry*> entries = m_entries;
    for (Entry* e : entries) {
        if (e->removed || e->fresh || !e->target->isRunning()) continue;
        e->action->step(dt);
        if (!e->removed && e->action->isDone()) {
            e->removed = true;
            countRemoved(e->target);
            e->action->stop();
        }
    }
    m_inUpdate = false;
    for (Entry* e : m_entries) e->fresh = false;
    purge();
}

void ActionManager::removeAll() {
    m_liveEntries.clear();
    for (Entry* e : m_entries) {
        if (!e->removed) {
            e->removed = true;
            e->action->stop();
        }
    }
    if (!m_inUpdate) purge();
}

void ActionManager::countRemoved(const Node* target) {
    auto it = m_liveEntries.find(target);
    if (it != m_liveEntries.end() && --it->second == 0) m_liveEntries.erase(it);
}

// Releases removed entries after taking them out of the list: releasing may destroy nodes,
// which may call back in.
void ActionManager::purge() {
    auto it = std::stable_partition(m_entries.begin(), m_entries.end(), [](const Entry* e) { return !e->removed; });
    std::vector<Entry*> dead(it, m_entries.end());
    m_entries.erase(it, m_entries.end());
    for (Entry* e : dead) {
        Action* a = e->action;
        delete e;
        a->release();
    }
}

}  // namespace eng
