// Test support implementation: see TestEngine.h.
#include "TestEngine.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/Engine.h"

namespace testsupport {

namespace {
// Puts the engine's shared instances into a known state for a test, feeds them frames and input,
// and reads back what the null backend and the log recorded. resetEngine() must come first,
// because it creates the backend that nullBackend() and effectsPlayed() dereference without a
// check. Backend, log and temp folder list live for the whole process; a reset empties the records
// and the log but leaves the folders alone.
std::unique_ptr<eng::NullBackend> g_backend;
std::vector<std::string> g_log;
std::vector<std::string> g_tempDirs;

// Declared after g_tempDirs, so it is destroyed before it and the list is still alive here. The
// error_code overload keeps a folder that cannot be removed from throwing out of the destructor.
struct TempCleanup {
    ~TempCleanup() {
        for (const auto& d : g_tempDirs) {
            std::error_code ec;
            std::filesystem::remove_all(d, ec);
        }
    }
} g_tempCleanup;

// Splits the build's colon-separated list; empty parts are skipped, so "a::b" gives "a/" and "b/".
std::vector<std::string> resourceDirs() {
    std::vector<std::string> dirs;
    std::stringstream ss(ZELVANE_RESOURCE_DIRS);
    std::string d;
    while (std::getline(ss, d, ':'))
        if (!d.empty()) dirs.push_back(d + "/");
    return dirs;
}
}  // namespace

eng::NullBackend& resetEngine(int frameWidth, int frameHeight) {
    eng::Director::instance().reset();
    // Built once and then reused, so references from earlier resets stay valid. The constructor's
    // size counts only on the first call, hence setOutputSize() below.
    if (!g_backend) g_backend = std::make_unique<eng::NullBackend>(frameWidth, frameHeight);
    g_backend->setOutputSize(frameWidth, frameHeight);
    g_backend->clearRecords();
    eng::setBackend(g_backend.get());
    eng::View::instance().setFrameSize(float(frameWidth), float(frameHeight));
    eng::View::instance().setDesignResolutionSize(float(frameWidth), float(frameHeight),
                                                  eng::ResolutionPolicy::NoBorder);
    eng::FileUtils::instance().setSearchPaths(resourceDirs());
    // Every test loads the same sheets again: their pixels are decoded once per program.
    eng::texture_container::keepDecoded(true);
    eng::SettingsStore::instance().reset();
    eng::SettingsStore::instance().setStorageFile("");
    // The design's debug lines are part of what tests observe; the program hides them by default.
    eng::setDebugLogging(true);
    // Emptied this late so that lines the steps above logged through an earlier reset's sink go
    // too.
    g_log.clear();
    eng::resetLogOnce();
    eng::setLogSink([](const std::string& line) { g_log.push_back(line); });
    return *g_backend;
}

eng::NullBackend& nullBackend() { return *g_backend; }

void stepFrames(int n) {
    for (int i = 0; i < n; ++i) eng::Director::instance().mainLoop(kFrame);
}

void touchDown(int id, float x, float y) { eng::TouchDispatcher::instance().touchBegan(id, eng::Vec2(x, y)); }
void touchMove(int id, float x, float y) { eng::TouchDispatcher::instance().touchMoved(id, eng::Vec2(x, y)); }
void touchUp(int id, float x, float y) { eng::TouchDispatcher::instance().touchEnded(id, eng::Vec2(x, y)); }
void tap(float x, float y, int id) {
    touchDown(id, x, y);
    touchUp(id, x, y);
}
void pressBack() { eng::KeyDispatcher::instance().dispatchBackClicked(); }

int effectsPlayed(const std::string& name) {
    int n = 0;
    // The length test comes first because the unsigned subtraction would wrap for a path shorter
    // than the name. "shot.wav" matches "sfx/shot.wav" but also "bigshot.wav".
    for (const auto& p : g_backend->effectsPlayed())
        if (p.size() >= name.size() && p.compare(p.size() - name.size(), name.size(), name) == 0) ++n;
    return n;
}

const std::vector<std::string>& logLines() { return g_log; }

bool logContains(const std::string& text) {
    for (const auto& l : g_log)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string makeTempDir(const std::string& prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    // mkdtemp() overwrites the six X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    const char* made = mkdtemp(buf.data());
    std::string dir = made ? made : tmpl;
    g_tempDirs.push_back(dir);
    return dir;
}

}  // namespace testsupport
