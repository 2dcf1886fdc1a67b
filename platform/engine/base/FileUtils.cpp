// Resource lookup across the search paths, whole-file reads, and the atomic write (temporary file,
// fsync, rename, fsync of the folder) the settings store relies on to survive a crash.
#include "base/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace eng {

namespace {
bool isRegularFile(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Reads a file to its end. A regular file's bytes come in one read into storage of its size
// (one byte more, so that a file grown since is noticed); a pipe, a device or a file still growing
// is read on in blocks until its end.
template <class Bytes>
bool readWhole(const std::string& path, Bytes& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st{};
    const bool sized = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0;
    out.clear();
    out.resize(sized ? std::size_t(st.st_size) + 1 : std::size_t(1) << 16);
    std::size_t got = 0;
    bool ok = true;
    for (;;) {
        if (got == out.size()) out.resize(out.size() * 2);
        const ssize_t n = ::read(fd, &out[got], out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        got += std::size_t(n);
    }
    ::close(fd);
    out.resize(got);
    return ok;
}

void syncDirectory(const std::string& dir) {
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}
}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils* f = new FileUtils();
    return *f;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    m_searchPaths.clear();
    for (const auto& p : paths) addSearchPath(p);
}

void FileUtils::addSearchPath(const std::string& path) {
    if (path.empty()) return;
    std::string p = path;
    if (p.back() != '/') p += '/';
    m_searchPaths.push_back(p);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return std::string();
    if (name.front() == '/') return isRegularFile(name) ? name : std::string();
    // Without search paths, names are relative to the working folder.
    if (m_searchPaths.empty()) return isRegularFile(name) ? name : std::string();
    for (const auto& dir : m_searchPaths) {
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return std::string();
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

bool FileUtils::getData(const std::string& name, std::vector<std::uint8_t>& out) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return false;
    return readWhole(path, out);
}

bool FileUtils::getString(const std::string& name, std::string& out) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return false;
    return readWhole(path, out);
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& contents, std::string* why) {
    const auto fail = [why](const char* what) {
        if (why) *why = std::string(what) + ": " + std::strerror(errno);
        return false;
    };
    if (path.empty()) {
        errno = EINVAL;
        return fail("no path");
    }
    std::string dir = directoryOf(path);
    if (!dir.empty() && !createDirectories(dir)) return fail("cannot create its folder");
    std::string temp = path + ".tmp-XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail("cannot create a temporary file");
    // The new file keeps the mode of the one it replaces; a first file is private to the user.
    struct stat old{};
    const mode_t mode = (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ? (old.st_mode & 07777) : 0600;
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, contents.data(), contents.size()) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        errno = savedErrno;
        return fail("cannot write");
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(temp.c_str());
        errno = renameErrno;
        return fail("cannot replace the file");
    }
    // The rename itself is durable only once the folder is synced.
    syncDirectory(dir.empty() ? "." : dir);
    return true;
}

bool FileUtils::createDirectories(const std::string& path) {
    if (path.empty()) return false;
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const std::string parent = directoryOf(trimmed);
    if (!parent.empty() && parent != "/" && !createDirectories(parent)) return false;
    if (::mkdir(trimmed.c_str(), 0700) != 0 && errno != EEXIST) return false;
    // mkdir's mode passes through the umask; the data folder must stay private whatever it is.
    if (::stat(trimmed.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    ::chmod(trimmed.c_str(), 0700);
    syncDirectory(parent.empty() ? "." : parent);
    return true;
}

std::string FileUtils::directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return std::string();
    return path.substr(0, slash + 1);
}

}  // namespace eng
