// The host message bridge: the game registers named selectors in a named group with a target;
// the host calls them by name. Removing a group stops further calls.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace eng {
class Ref;
}

namespace host {

class MessageBridge {
public:
    static MessageBridge& instance();

    using Selector = std::function<void(eng::Ref* target)>;
    void addSelector(const std::string& group, const std::string& name, Selector fn, eng::Ref* target);
    void removeGroup(const std::string& group);
    // Calls the selector of that name in any group; false when none is registered.
    bool call(const std::string& name);
    bool has(const std::string& name) const;
    void clear();

private:
    struct Entry {
        Selector fn;
        eng::Ref* target;
    };
    std::map<std::string, std::map<std::string, Entry>> m_groups;
};

}  // namespace host
