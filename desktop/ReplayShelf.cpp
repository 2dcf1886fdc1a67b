// Names start with the date in fixed-width digits, so name order is age order and the pruning
// needs no file times (which copies and checkouts change).
#include "ReplayShelf.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "base/Log.h"

namespace host {

// Names a finished run's recording from local time and the run's figures, writes it, then trims
// the folder to kKept recordings. keep() writes before it prunes, so a failed write returns an
// empty path with the older recordings still in place, and the new file counts among those kept.
std::string ReplayShelf::fileName(std::time_t when, int ship, int wave, int score) {
    std::tm local{};
    localtime_r(&when, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d_%H-%M-%S", &local);
    char name[128];
    std::snprintf(name, sizeof name, "%s_ship%d_wave%d_score%d.zrp", date, ship, wave, score);
    return name;
}

std::string ReplayShelf::keep(const std::string& dir, const Replay& replay, std::time_t when, int ship, int wave,
                              int score) {
    const std::string path = dir + "/" + fileName(when, ship, wave, score);
    std::string error;
    if (!ReplayFormat::writeFile(path, replay, error)) {
        eng::log("the last game's recording was not kept: %s", error.c_str());
        return {};
    }
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // Pruning considers only regular files that start with a digit and end in .zrp; a
        // recording renamed to best.zrp is neither counted nor removed.
        if (entry.is_regular_file(ec) && name.size() > 4 && name.compare(name.size() - 4, 4, ".zrp") == 0 &&
            name[0] >= '0' && name[0] <= '9')
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    // With 12 names and kKept at 10, indexes 0 and 1 go. Adding to i instead of subtracting from
    // size() avoids unsigned wraparound when there are fewer than ten.
    for (std::size_t i = 0; i + kKept < names.size(); ++i) std::filesystem::remove(dir + "/" + names[i], ec);
    return path;
}

}  // namespace host
