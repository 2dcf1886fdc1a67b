// Runs every node's actions once per logic step, after the scheduler. Actions of nodes that are
// not in the running scene wait. Stopping or starting actions from inside an action is safe.
#pragma once

#include <vector>

#include "scene/EntryPool.h"
#include "scene/TargetMap.h"

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    static ActionManager& instance();

    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    // The node entered or left the running scene (Node::onEnter and onExit tell).
    void setTargetRunning(const Node* target, bool running);
    // Asks for the memory that finds the node's entries (a node about to be cleaned up).
    void prefetchEntriesOf(const Node* target) const;

    void update(float dt);
    void removeAll();
    // Running actions: this must not grow over a long run in which units come and go.
    std::size_t entryCount() const { return m_entries.size() - m_removed; }

private:
    struct Entry;
    // Marks an entry removed, stops its action and takes it out of its target's index.
    void retire(Entry* e);
    // Between steps: lets go of the actions of removed entries (which may free their nodes).
    void releaseRetired();
    void purge();
    void purgeIfWorthIt();
    // Each target's live entries in the order they were run: calls about one node touch only
    // these, so a frame with hundreds of bullets coming and going stays linear.
    struct Chain {
        Entry* first = nullptr;
        Entry* last = nullptr;
    };
    TargetMap<Chain> m_byTarget;
    std::vector<Entry*> m_entries;
    std::size_t m_removed = 0;  // removed entries still in m_entries
    std::vector<Action*> m_retired;  // actions of entries removed between steps, to release
    // Scratch lists kept from step to step, so that a steady step allocates nothing.
    std::vector<Entry*> m_walked;    // the entries as the running step began
    std::vector<Entry*> m_dead;      // removed entries being deleted
    std::vector<Action*> m_releasing;
    EntryPool<Entry> m_entryPool;
    bool m_inUpdate = false;
};

}  // namespace eng
