// Named notifications ("event_come_to_foreground") to observers, by target and name.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Ref;

class NotificationCenter {
public:
    static NotificationCenter& instance();
    void addObserver(Ref* target, const std::string& name, std::function<void(Ref* object)> fn);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    // Forgets every observer (engine reset).
    void removeAll();
    // Observers may add or remove observers while being notified.
    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    struct Observer {
        Ref* target;
        std::string name;
        std::function<void(Ref*)> fn;
        bool removed = false;
    };
    // Deletes removed observers unless a post is running.
    void purge();
    std::vector<Observer*> m_observers;
};

constexpr const char* kEventComeToForeground = "event_come_to_foreground";

}  // namespace eng
