// The host method table: functions by (name, signature). Calls to pairs nobody registered do
// nothing, so the game can ask for host services the current host does not offer.
#include "host/HostMethods.h"

namespace host {

HostMethods& HostMethods::instance() {
    static HostMethods* m = new HostMethods();
    return *m;
}

void HostMethods::registerVoid(const std::string& name, const std::string& signature, std::function<void()> fn) {
    m_void[{name, signature}] = std::move(fn);
}

void HostMethods::registerString(const std::string& name, const std::string& signature,
                                 std::function<std::string()> fn) {
    m_string[{name, signature}] = std::move(fn);
}

void HostMethods::clear() {
    m_void.clear();
    m_string.clear();
}

bool HostMethods::callVoid(const std::string& name, const std::string& signature) const {
    auto it = m_void.find({name, signature});
    if (it == m_void.end() || !it->second) return false;
    auto fn = it->second;  // the method may change the table
    fn();
    return true;
}

std::string HostMethods::callString(const std::string& name, const std::string& signature) const {
    auto it = m_string.find({name, signature});
    if (it == m_string.end() || !it->second) return std::string();
    auto fn = it->second;
    return fn();
}

bool HostMethods::has(const std::string& name, const std::string& signature) const {
    return m_void.count({name, signature}) > 0 || m_string.count({name, signature}) > 0;
}

}  // namespace host
