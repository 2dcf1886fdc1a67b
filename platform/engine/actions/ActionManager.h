// Runs every node's actions once per logic step, after the scheduler. Actions of nodes that are
// not in the running scene wait. Stopping or starting actions from inside an action is safe.
#pragma once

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
    std::vector<Entry*> m_entries;
    bool m_inUpdate = false;
};

}  // namespace eng
