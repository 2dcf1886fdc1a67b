// The settings store: text values by key kept in memory and written as one plist file. Flushing
// replaces the file atomically and skips the disk when nothing changed and the file is still
// there; a file that cannot be read is moved aside, reported once, and the store starts empty.
#include "base/SettingsStore.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Plist.h"
#include "base/Value.h"

namespace eng {

namespace {
bool fileExists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

// "<path>.corrupt-<unix time>", with a counter when that name is taken.
std::string asideName(const std::string& path) {
    std::string base = path + ".corrupt-" + std::to_string(long(std::time(nullptr)));
    std::string name = base;
    for (int i = 1; fileExists(name); ++i) name = base + "-" + std::to_string(i);
    return name;
}
}  // namespace

SettingsStore& SettingsStore::instance() {
    static SettingsStore* s = new SettingsStore();
    return *s;
}

void SettingsStore::setStorageFile(const std::string& path) {
    m_path = path;
    if (!m_path.empty()) load();
}

void SettingsStore::load() {
    m_values.clear();
    m_dirty = false;
    if (!fileExists(m_path)) return;
    // Read by its own path (absolute or relative to the working folder), not the resource search.
    std::ifstream in(m_path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        logOnce("settings store: cannot read %s; starting from defaults", m_path.c_str());
        return;
    }
    Value root;
    std::string error;
    bool ok = parsePlist(text, root, error);
    if (ok && root.getType() != Value::Type::Dict) {
        ok = false;
        error = "the root is not a dictionary";
    }
    if (!ok) {
        std::string aside = asideName(m_path);
        bool moved = std::rename(m_path.c_str(), aside.c_str()) == 0;
        logOnce("settings store: %s is corrupt (%s); %s%s; starting from defaults", m_path.c_str(), error.c_str(),
                moved ? "kept it as " : "could not move it aside to ", aside.c_str());
        return;
    }
    for (const auto& [key, value] : root.asMap()) m_values[key] = value.asString();
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? defaultValue : it->second;
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    auto it = m_values.find(key);
    if (it != m_values.end() && it->second == value) return;
    m_values[key] = value;
    m_dirty = true;
}

bool SettingsStore::flush() {
    if (m_path.empty()) {
        m_dirty = false;
        return true;
    }
    if (!m_dirty && fileExists(m_path)) return true;
    ValueMap map;
    for (const auto& [key, value] : m_values) map[key] = Value(value);
    if (!FileUtils::writeFileAtomically(m_path, writePlist(Value(std::move(map))))) {
        logOnce("settings store: cannot write %s", m_path.c_str());
        return false;
    }
    m_dirty = false;
    return true;
}

void SettingsStore::reset() {
    m_values.clear();
    m_dirty = false;
    m_path.clear();
}

}  // namespace eng
