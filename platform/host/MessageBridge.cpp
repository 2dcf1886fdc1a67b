// The host message bridge: selectors by name in named groups. The selector is copied before it is
// called, so it may remove its own group (a menu does so when it is destroyed).
#include "host/MessageBridge.h"

namespace host {

MessageBridge& MessageBridge::instance() {
    static MessageBridge* b = new MessageBridge();
    return *b;
}

void MessageBridge::addSelector(const std::string& group, const std::string& name, Selector fn, eng::Ref* target) {
    m_groups[group][name] = Entry{std::move(fn), target};
}

void MessageBridge::removeGroup(const std::string& group) { m_groups.erase(group); }

bool MessageBridge::call(const std::string& name) {
    for (const auto& [group, selectors] : m_groups) {
        auto it = selectors.find(name);
        if (it == selectors.end() || !it->second.fn) continue;
        Entry entry = it->second;
        entry.fn(entry.target);
        return true;
    }
    return false;
}

bool MessageBridge::has(const std::string& name) const {
    for (const auto& [group, selectors] : m_groups)
        if (selectors.count(name)) return true;
    return false;
}

void MessageBridge::clear() { m_groups.clear(); }

}  // namespace host
