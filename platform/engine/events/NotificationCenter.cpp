// Named notifications. Observers removed while a notification is being posted are only marked and
// are deleted once no post is walking the list.
#include "events/NotificationCenter.h"

#include <algorithm>

namespace eng {

namespace {
// Depth of nested posts, not a flag: an observer may post again, and the inner post's purge must
// not delete observers the outer walk still points to.
int g_posting = 0;
}

NotificationCenter& NotificationCenter::instance() {
    static NotificationCenter* c = new NotificationCenter();
    return *c;
}

void NotificationCenter::addObserver(Ref* target, const std::string& name, std::function<void(Ref*)> fn) {
    // A live observer with the same target and name wins and the new callback is dropped. One
    // already marked removed does not block registering again.
    for (Observer* o : m_observers)
        if (!o->removed && o->target == target && o->name == name) return;
    m_observers.push_back(new Observer{target, name, std::move(fn)});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (Observer* o : m_observers)
        if (o->target == target && o->name == name) o->removed = true;
    purge();
}

void NotificationCenter::removeAllObservers(Ref* target) {
    for (Observer* o : m_observers)
        if (o->target == target) o->removed = true;
    purge();
}

void NotificationCenter::removeAll() {
    for (Observer* o : m_observers) o->removed = true;
    purge();
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Observers added during the walk are first heard at the next post, and growing m_observers
    // cannot disturb this copy.
    std::vector<Observer*> snap = m_observers;
    ++g_posting;
    for (Observer* o : snap)
        if (!o->removed && o->name == name && o->fn) o->fn(object);
    --g_posting;
    purge();
}

void NotificationCenter::purge() {
    if (g_posting > 0) return;
    // The stable partition keeps registration order. Deletion comes last, so a callback's
    // destructor that calls back in here finds a consistent list.
    auto it = std::stable_partition(m_observers.begin(), m_observers.end(), [](const Observer* o) { return !o->removed; });
    std::vector<Observer*> dead(it, m_observers.end());
    m_observers.erase(it, m_observers.end());
    for (Observer* o : dead) delete o;
}

}  // namespace eng
