// The time a new game takes to start against the floor of only decoding its sheets, side by side.
//
// Startup: the real program, a fresh process each time (headless, software renderer), from main()
// to the first drawn frame of a new game, as its run report gives it. Floor: a fresh process too,
// timing only reading the same image files (one read each) and decoding them into memory with the
// engine's decoders (texture containers into storage left unset, as the file orders the pixels;
// PNG through the SDL backend), with nothing else in the timed part. The files are those the texture cache reports loading in a new game. The two sides
// alternate, and change which goes first, in each repeat, so that the machine's load drifting
// hits both alike; the ratio is the median of the repeats' ratios.
//
//   bench_startup [--game PROGRAM] [--repeats N]
//   bench_startup --floor FILE...     (the floor side alone; prints floor_ms)
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "ResourceDirs.h"
#include "backend/sdl/SdlBackend.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "sprites/TextureCache.h"
#include "sprites/TextureContainer.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The whole file in one read, into memory sized from the file's length.
bool readFile(const std::string& path, std::vector<std::uint8_t>& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && st.st_size >= 0;
    if (ok) {
        out.resize(std::size_t(st.st_size));
        std::size_t got = 0;
        while (ok && got < out.size()) {
            const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            ok = n > 0;
            if (ok) got += std::size_t(n);
        }
    }
    ::close(fd);
    return ok;
}

// The floor: read and decode every file, keeping the pixels as the game keeps its textures.
int runFloor(const std::vector<std::string>& names) {
    eng::FileUtils::instance().setSearchPaths(host::builtInResourcePaths());
    eng::SdlBackendOptions options;
    options.headless = true;
    options.audio = false;
    options.width = 64;
    options.height = 64;
    std::string error;
    std::unique_ptr<eng::SdlBackend> backend = eng::SdlBackend::create(options, error);
    if (!backend) {
        std::fprintf(stderr, "bench_startup: cannot start the SDL backend: %s\n", error.c_str());
        return 1;
    }
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        paths.push_back(eng::FileUtils::instance().fullPathForFilename(name));
        if (paths.back().empty()) {
            std::fprintf(stderr, "bench_startup: %s is not among the resources\n", name.c_str());
            return 1;
        }
    }
    std::vector<eng::ImageData> images(paths.size());
    std::vector<eng::texture_container::RawPixels> sheets(paths.size());
    const auto start = Clock::now();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        std::vector<std::uint8_t> bytes;
        if (!readFile(paths[i], bytes)) {
            std::fprintf(stderr, "bench_startup: cannot read %s\n", paths[i].c_str());
            return 1;
        }
        eng::ImageData& image = images[i];
        const bool ok = eng::texture_container::looksLikeContainer(bytes)
                            ? eng::texture_container::decodeRaw(bytes, image.width, image.height, sheets[i], error)
                            : backend->decodeImage(bytes, image, error);
        if (!ok) {
            std::fprintf(stderr, "bench_startup: cannot decode %s: %s\n", paths[i].c_str(), error.c_str());
            return 1;
        }
    }
    const double ms = millisSince(start);
    std::size_t pixels = 0;
    for (const eng::ImageData& image : images) pixels += std::size_t(image.width) * std::size_t(image.height);
    std::printf("floor_ms: %.3f\n", ms);
    std::printf("floor_pixels: %zu\n", pixels);
    return 0;
}

// Runs a program with its output into a file; its exit status (-1 when it could not run).
int run(const std::vector<std::string>& args, const std::string& outputFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The number after "key" (a JSON field or a "key: value" line); negative when absent.
double numberAfter(const std::string& text, const std::string& key) {
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return -1;
    return std::strtod(text.c_str() + at + key.size(), nullptr);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[(v.size() - 1) / 2];
}

void printSide(const char* name, const std::vector<double>& v) {
    std::printf("%s: median %.1f (min %.1f, max %.1f)\n", name, median(v), *std::min_element(v.begin(), v.end()),
                *std::max_element(v.begin(), v.end()));
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--floor") return runFloor({args.begin() + 1, args.end()});

    std::string game = host::executableDirectory() + "/../desktop/zelvane";
    int repeats = 11;
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--game") game = args[i + 1];
        else if (args[i] == "--repeats") repeats = std::max(1, std::atoi(args[i + 1].c_str()));
    }
    char dirTemplate[] = "/tmp/zelvane-bench-startup.XXXXXX";
    if (!::mkdtemp(dirTemplate)) {
        std::perror("bench_startup: mkdtemp");
        return 1;
    }
    const std::string work = dirTemplate;
    const std::string data = work + "/data", report = work + "/report.json", output = work + "/output.txt";
    const std::vector<std::string> newGame = {game, "--headless", "--new-game", "--frames", "1", "--data-dir", data};
    int status = 1;

    // The image files a new game loads, as the texture cache names them: one run of the real
    // host in this process, before anything is timed.
    std::vector<std::string> sheets;
    eng::TextureCache::instance().setLoadObserver([&sheets](const std::string& file) { sheets.push_back(file); });
    eng::setLogSink([](const std::string&) {});
    const std::vector<std::string> listing = {"--headless", "--new-game", "--frames", "1", "--data-dir", data};
    if (host::runDesktopHost(listing, Clock::now()) != 0)
        std::fprintf(stderr, "bench_startup: the new game did not start in this process\n");
    eng::TextureCache::instance().setLoadObserver(nullptr);
    eng::setLogSink(nullptr);
    if (!sheets.empty()) {
        std::printf("image files a new game loads: %zu\n", sheets.size());
        std::vector<std::string> floor = {"/proc/self/exe", "--floor"};
        floor[0] = std::filesystem::canonical("/proc/self/exe").string();
        floor.insert(floor.end(), sheets.begin(), sheets.end());
        std::vector<std::string> startupArgs = newGame;
        startupArgs.insert(startupArgs.end(), {"--report", report});

        std::vector<double> startup, floorMs, ratios;
        bool failed = false;
        for (int r = 0; r < repeats && !failed; ++r) {
            double s = -1, f = -1;
            for (int side = 0; side < 2; ++side) {
                if ((side == 0) == (r % 2 == 0)) {
                    failed = run(startupArgs, output) != 0 || (s = numberAfter(slurp(report), "\"startup_ms\":")) <= 0;
                } else {
                    failed = run(floor, output) != 0 || (f = numberAfter(slurp(output), "floor_ms:")) <= 0;
                }
                if (failed) {
                    std::fprintf(stderr, "bench_startup: a run failed:\n%s\n", slurp(output).c_str());
                    break;
                }
            }
            if (failed) break;
            startup.push_back(s);
            floorMs.push_back(f);
            ratios.push_back(s / f);
        }
        if (!failed) {
            std::printf("repeats: %d, each side a fresh process, alternating\n", repeats);
            printSide("startup_ms (main() to the first drawn frame of a new game)", startup);
            printSide("floor_ms (read and decode the same files, nothing else)", floorMs);
            std::printf("startup_ratio: %.3f (median of the repeats' ratios; goal: at most 1.2)\n", median(ratios));
            status = 0;
        }
    } else {
        std::fprintf(stderr, "bench_startup: the texture cache named no file it loaded\n");
    }
    std::error_code ec;
    std::filesystem::remove_all(work, ec);
    return status;
}
