// The asset folders of the running program: the install layout relative to /proc/self/exe first,
// the build tree's folders (compiled in) otherwise.
#include "ResourceDirs.h"

#include <filesystem>
#include <sstream>

#include "base/Log.h"

namespace host {

namespace {
bool isDirectory(const std::string& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(dir, ec);
}
}  // namespace

std::vector<std::string> resourceSearchPaths(const std::string& compiledDirs, const std::string& executableDir,
                                             const std::string& installedRelative) {
    std::vector<std::string> out;
    auto add = [&](std::string dir) {
        if (dir.empty() || !isDirectory(dir)) return;
        if (dir.back() != '/') dir += '/';
        for (const auto& d : out)
            if (d == dir) return;
        out.push_back(dir);
    };
    if (!executableDir.empty() && !installedRelative.empty()) {
        // Normalised so the folder the game prints and searches reads as a plain path.
        const std::string installed =
            (std::filesystem::path(executableDir) / installedRelative).lexically_normal().string();
        if (isDirectory(installed)) {
            add(installed);
            return out;
        }
    }
    std::stringstream list(compiledDirs);
    std::string dir;
    while (std::getline(list, dir, ':')) add(dir);
    if (!executableDir.empty()) add(executableDir + "/Resources");
    return out;
}

std::string executableDirectory() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

std::vector<std::string> builtInResourcePaths() {
    const auto paths = resourceSearchPaths(ZELVANE_RESOURCE_DIRS, executableDirectory(), ZELVANE_INSTALLED_RESOURCES);
    // Which copy of the assets a program reads is the first question when an install misbehaves.
    for (const auto& p : paths) eng::logDebug("assets from %s", p.c_str());
    if (paths.empty()) eng::log("no asset folder found beside %s", executableDirectory().c_str());
    return paths;
}

}  // namespace host
