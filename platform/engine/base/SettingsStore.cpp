// The settings store: values by key kept in memory and written as one plist file. Flushing
// replaces the file atomically and skips the disk when nothing changed and the file is still
// there. Reading never blocks and never trusts the path: only a regular file of sane size is
// read; one that cannot be read is left alone and the run keeps its progress in memory.
#include "base/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Plist.h"

namespace eng {

namespace {
// A failed save is reported at most this often (seconds), however often the game saves.
constexpr long long kFailureReportInterval = 30;

bool pathExists(const std::string& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0;
}

// "<path>.corrupt-<unix time>", with a counter when that name is taken.
std::string asideName(const std::string& path) {
    std::string base = path + ".corrupt-" + std::to_string(long(std::time(nullptr)));
    std::string name = base;
    for (int i = 1; pathExists(name); ++i) name = base + "-" + std::to_string(i);
    return name;
}

// The file a link finally names (a dangling link names a file still to be made); the path
// itself when it is not a link.
std::string linkTarget(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 16; ++hops) {
        struct stat st{};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), buf, sizeof buf - 1);
        if (n <= 0) return current;
        std::string next(buf, std::size_t(n));
        if (next.front() != '/') next = FileUtils::directoryOf(current) + next;
        current = next;
    }
    return current;
}

enum class ReadResult { Missing, Read, Refused };

// Reads a settings file without blocking on it; 'why' says why it was refused.
ReadResult readSettingsFile(const std::string& path, std::string& text, std::string& why) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) {
        // Nothing saved there yet (a dangling link, or a folder still to be made).
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        why = std::strerror(errno);
        return ReadResult::Refused;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "it is not a regular file";
        return ReadResult::Refused;
    }
    if (st.st_size > SettingsStore::kMaxFileBytes) {
        why = "it is larger than " + std::to_string(SettingsStore::kMaxFileBytes / (1024 * 1024)) + " MB";
        return ReadResult::Refused;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = std::strerror(errno);
        return ReadResult::Refused;
    }
    // The path may have been swapped between the checks and the open.
    struct stat opened{};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_size > SettingsStore::kMaxFileBytes) {
        ::close(fd);
        why = "it is not a regular file of sane size";
        return ReadResult::Refused;
    }
    text.clear();
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            ::close(fd);
            return ReadResult::Refused;
        }
        if (n == 0) break;
        text.append(buf, std::size_t(n));
        if (static_cast<long long>(text.size()) > SettingsStore::kMaxFileBytes) {
            ::close(fd);
            why = "it is larger than " + std::to_string(SettingsStore::kMaxFileBytes / (1024 * 1024)) + " MB";
            return ReadResult::Refused;
        }
    }
    ::close(fd);
    return ReadResult::Read;
}
}  // namespace

SettingsStore& SettingsStore::instance() {
    static SettingsStore* s = new SettingsStore();
    return *s;
}

void SettingsStore::setStorageFile(const std::string& path) {
    m_path = path;
    m_writePath = path;
    if (!m_path.empty()) load();
}

void SettingsStore::load() {
    m_values.clear();
    m_dirty = false;
    m_writePath = linkTarget(m_path);
    std::string text;
    std::string why;
    switch (readSettingsFile(m_writePath, text, why)) {
        case ReadResult::Missing: return;
        case ReadResult::Refused:
            keepInMemoryOnly("cannot read " + m_path + " (" + why + "); starting from defaults");
            return;
        case ReadResult::Read: break;
    }
    Value root;
    std::string error;
    bool ok = parsePlist(text, root, error);
    if (ok && root.getType() != Value::Type::Dict) {
        ok = false;
        error = "the root is not a dictionary";
    }
    if (!ok) {
        std::string aside = asideName(m_writePath);
        bool moved = std::rename(m_writePath.c_str(), aside.c_str()) == 0;
        logOnce("settings store: %s is corrupt (%s); %s%s; starting from defaults", m_path.c_str(), error.c_str(),
                moved ? "kept it as " : "could not move it aside to ", aside.c_str());
        if (!moved) keepInMemoryOnly("the corrupt file could not be kept aside");
        return;
    }
    m_values = root.asMap();
}

void SettingsStore::keepInMemoryOnly(const std::string& reason) {
    m_memoryOnly = true;
    const std::string line = "settings store: " + reason + "; progress of this run will not be kept";
    logOnce("%s", line.c_str());
    // The player must hear this even when the log is hidden.
    if (!m_path.empty()) std::fprintf(stderr, "zelvane: %s\n", line.c_str());
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const Value::Type type = it->second.getType();
    if (type == Value::Type::Array || type == Value::Type::Dict || type == Value::Type::Null) return defaultValue;
    return it->second.asString();
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    auto it = m_values.find(key);
    if (it != m_values.end() && it->second.getType() == Value::Type::String && it->second.asString() == value) return;
    m_values[key] = Value(value);
    m_dirty = true;
}

bool SettingsStore::flush() {
    if (m_batchDepth > 0) {
        m_flushWanted = true;
        return true;
    }
    return writeNow();
}

void SettingsStore::beginBatch() { ++m_batchDepth; }

void SettingsStore::endBatch() {
    if (m_batchDepth == 0) return;
    if (--m_batchDepth == 0 && m_flushWanted) {
        m_flushWanted = false;
        writeNow();
    }
}

bool SettingsStore::writeNow() {
    if (m_path.empty()) {
        m_dirty = false;
        return true;
    }
    if (m_memoryOnly) return false;
    if (!m_dirty && !m_failing && pathExists(m_writePath)) return true;
    std::string why;
    if (!FileUtils::writeFileAtomically(m_writePath, writePlist(Value(ValueMap(m_values))), &why)) {
        const long long now = static_cast<long long>(std::time(nullptr));
        if (!m_failing || now - m_lastFailureReport >= kFailureReportInterval) {
            log("settings store: cannot write %s (%s); will try again at the next save", m_path.c_str(),
                why.c_str());
            m_lastFailureReport = now;
        }
        m_failing = true;
        return false;
    }
    if (m_failing) log("settings store: saved %s again", m_path.c_str());
    m_failing = false;
    m_dirty = false;
    if (m_written) m_written();
    return true;
}

void SettingsStore::reset() {
    m_values.clear();
    m_written = nullptr;
    m_dirty = false;
    m_path.clear();
    m_writePath.clear();
    m_memoryOnly = false;
    m_failing = false;
    m_lastFailureReport = 0;
    m_batchDepth = 0;
    m_flushWanted = false;
}

}  // namespace eng
