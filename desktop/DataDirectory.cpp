// Data directory and locale, from options and the environment, and the lock that keeps one
// instance per data directory.
#include "DataDirectory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

namespace host {

namespace {
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string withoutTrailingSlash(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}
}  // namespace

std::string resolveDataDirectory(const std::string& fromOption) {
    if (!fromOption.empty()) return withoutTrailingSlash(fromOption);
    const std::string xdg = env("XDG_DATA_HOME");
    // The XDG rules ignore relative values.
    if (!xdg.empty() && xdg[0] == '/') return withoutTrailingSlash(xdg) + "/zelvane";
    std::string home = env("HOME");
    if (home.empty()) home = ".";
    return withoutTrailingSlash(home) + "/.local/share/zelvane";
}

bool lockDataDirectory(const std::string& dir) {
    const std::string path = dir + "/zelvane.lock";
    // Kept open (and locked) until the process ends; the kernel drops the lock with it.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    return true;
}

std::string languageCode(const std::string& fromOption) {
    if (!fromOption.empty()) return fromOption;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string v = env(name);
        if (!v.empty()) return v;
    }
    return {};
}

}  // namespace host
