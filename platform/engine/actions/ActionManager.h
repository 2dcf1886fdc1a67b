// Runs every node's actions once per logic step, after the scheduler. Actions of nodes that are
// not in the running scene wait. Stopping or starting actions from inside an action is safe.
#pragma once

#include <unordered_map>
#include <vector>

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

    void update(float dt);
    void removeAll();

private:
    struct Entry;
    void purge();
    void countRemoved(const Node* target);
    bool hasEntries(const Node* target) const { return m_liveEntries.count(target) > 0; }
    // Live (not removed) entries per target, so nodes without actions are skipped at once.
    std::unordered_map<const Node*, unsigned> m_liveEntries;
    std::vector<Entry*> m_entries;
    bool m_inUpdate = false;
};

}  // namespace eng
