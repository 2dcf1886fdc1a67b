// The host method table: the game calls host methods by name and signature ("shareToTwitter",
// "()V"); an unknown pair does nothing and a text query then returns empty text.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace host {

class HostMethods {
public:
    static HostMethods& instance();

    void registerVoid(const std::string& name, const std::string& signature, std::function<void()> fn);
    void registerString(const std::string& name, const std::string& signature, std::function<std::string()> fn);
    void clear();

    // True when the method exists (and was called).
    bool callVoid(const std::string& name, const std::string& signature) const;
    // Empty text when the method does not exist.
    std::string callString(const std::string& name, const std::string& signature) const;
    bool has(const std::string& name, const std::string& signature) const;

private:
    std::map<std::pair<std::string, std::string>, std::function<void()>> m_void;
    std::map<std::pair<std::string, std::string>, std::function<std::string()>> m_string;
};

}  // namespace host
