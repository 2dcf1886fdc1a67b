// The replay glue of the host. Without --seed a recorded run still needs a repeatable clock: it is
// fixed at the launch's wall-clock time and moves on by each step's 1/60 s, so each game of the
// run gets its own seed and a replay gets the very same ones.
#include "ReplayControl.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BoidGameManager.h"
#include "DesktopHost.h"
#include "GInstructionScene.h"
#include "ReplayShelf.h"
#include "base/Clock.h"
#include "base/FileUtils.h"

namespace host {

namespace {
constexpr const char* kShelfFolder = "/replays";
constexpr const char* kScratchSettings = "/replays/.replaying-settings.plist";

// Binary mode keeps the bytes as they are on disk. When the file cannot be opened, 'out' is left
// untouched.
bool readWhole(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Counted from the launch each time rather than added up, so the rounding never accumulates: steps
// 1, 2 and 3 give 16, 33 and 50 ms, and step 60 exactly 1000.
std::int64_t clockAt(std::int64_t launch, long long step) { return launch + step * 1000 / 60; }
}  // namespace

ReplayControl::~ReplayControl() {
    // The tap is a plain pointer to the recorder owned here, so it must be cleared before the
    // recorder goes.
    if (m_recorder) InputAdapter::setTap(nullptr);
}

// Prepares one of two modes. Without a replay file the options are copied into m_start, the head
// of a new recording; with one, the recording's start overwrites the options and m_player is set,
// which the other methods test to tell the modes apart.
bool ReplayControl::load(HostOptions& opt, std::string& error) {
    m_recordFile = opt.recordFile;
    m_speed = opt.replaySpeed;
    if (opt.replayFile.empty()) {
        m_start.programVersion = version_str;
        m_start.newGame = opt.newGame || opt.benchWave > 0;
        m_start.ship = opt.ship;
        m_start.startWaveIndex = opt.benchWave;
        m_start.lang = opt.lang;
        // A given seed is used as it is; only a seed taken from the launch time makes the clock
        // advance with the steps.
        if (opt.seed) {
            m_start.seed = *opt.seed;
        } else {
            m_start.seed = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
            m_start.clockAdvances = true;
        }
        return true;
    }
    Replay replay;
    if (!ReplayFormat::readFile(opt.replayFile, replay, error)) return false;
    const ReplayStart& s = replay.start;
    // Another version only draws a warning, since the checkpoints show whether the run still
    // agrees.
    if (s.programVersion != version_str)
        std::fprintf(stderr, "zelvane: %s was recorded by version %s, this is %s; playing it anyway\n",
                     opt.replayFile.c_str(), s.programVersion.c_str(), version_str);
    m_replayFile = opt.replayFile;
    opt.newGame = s.newGame;
    opt.ship = s.ship;
    opt.benchWave = 0;
    opt.windowWidth = s.frameWidth;
    opt.windowHeight = s.frameHeight;
    opt.windowSizeGiven = true;
    opt.lang = s.lang;
    // The recorded input drives the game, so the autopilot and the timed pause must not add their
    // own.
    opt.autoplay = false;
    opt.pauseAt = 0;
    // The run ends at the step where the recording ended.
    opt.frames = replay.steps;
    // A seed from the command line must not survive into the replay. With an advancing clock the
    // option stays empty and begin() sets the clock instead.
    opt.seed.reset();
    if (!s.clockAdvances) opt.seed = s.seed;
    // Moved last, because 's' refers into 'replay' until here.
    m_player = std::make_unique<ReplayPlayer>(std::move(replay));
    return true;
}

// Returns the settings file the run must use. A replay gets a scratch copy, so the player's own
// progress is neither read nor changed by it.
std::string ReplayControl::begin(const std::string& dataDir) {
    m_dataDir = dataDir;
    const std::string settings = dataDir + "/settings.plist";
    if (!m_player) {
        // What the launch reads: saved progress, the resumed wave and the weapons.
        if (!readWhole(settings, m_start.settings)) m_start.settings.clear();
        if (m_start.clockAdvances) eng::clock::setFixedMillis(m_start.seed);
        return settings;
    }
    const ReplayStart& s = m_player->replay().start;
    m_scratchSettings = dataDir + kScratchSettings;
    std::error_code ec;
    // A copy left by an earlier replay would change the starting state. The error code keeps a
    // missing file from throwing.
    std::filesystem::remove(m_scratchSettings, ec);
    // Empty recorded settings leave the scratch file absent.
    if (!s.settings.empty()) eng::FileUtils::writeFileAtomically(m_scratchSettings, s.settings);
    else eng::FileUtils::createDirectories(dataDir + kShelfFolder);
    if (s.clockAdvances) eng::clock::setFixedMillis(s.seed);
    return m_scratchSettings;
}

bool ReplayControl::launched(const eng::Size& design, int frameWidth, int frameHeight, std::string& error) {
    if (m_player) {
        const ReplayStart& s = m_player->replay().start;
        // Touches are recorded in design coordinates, so at another design size they would land on
        // different things; the replay is refused.
        if (design.width != s.designWidth || design.height != s.designHeight) {
            char buf[200];
            std::snprintf(buf, sizeof buf, "the recording was made at design size %.1fx%.1f, this run has %.1fx%.1f",
                          s.designWidth, s.designHeight, design.width, design.height);
            error = buf;
            return false;
        }
        return true;
    }
    m_start.designWidth = design.width;
    m_start.designHeight = design.height;
    m_start.frameWidth = frameWidth;
    m_start.frameHeight = frameHeight;
    // The recorder starts only now because its start data needs the design and frame sizes, which
    // load() did not have.
    m_recorder = std::make_unique<ReplayRecorder>(m_start);
    InputAdapter::setTap(m_recorder.get());
    return true;
}

// True means the event is swallowed. During a replay the player's mouse, touch and pad input must
// not reach the game, or the run would leave the recording; window events still pass.
bool ReplayControl::consumes(const eng::HostEvent& e) {
    if (!m_player) return false;
    using T = eng::HostEvent::Type;
    using K = eng::HostKey;
    switch (e.type) {
        case T::Quit:
        case T::Resized:
        case T::Moved: return false;
        case T::KeyDown:
            if (e.key == K::F11 || e.key == K::Enter) return false;
            // A held key repeats, and without this check holding Space would flip the pause over
            // and over.
            if (e.repeat) return true;
            // Speed moves by doubling and halving: from 1, Right gives 2 and then 4, where it
            // stops, and Left goes back down to 1.
            if (e.key == K::Space || e.key == K::P) m_paused = !m_paused;
            else if ((e.key == K::Right || e.key == K::Up) && m_speed < 4.0) m_speed *= 2.0;
            else if ((e.key == K::Left || e.key == K::Down) && m_speed > 1.0) m_speed /= 2.0;
            return true;
        default: return true;
    }
}

void ReplayControl::focusChanged(bool background) {
    if (m_recorder) m_recorder->focusChanged(background);
}

// Only a replay acts here, feeding in the input recorded for this step; a recording hears its
// input through the tap.
void ReplayControl::beforeStep(long long step, InputAdapter& input, const std::function<void(bool)>& focus) {
    if (m_player) m_player->beforeStep(step, input, focus);
}

bool ReplayControl::afterStep(const RunReport& report) {
    // The clock moves on here, not before the next step: input arriving in between (a tap that
    // starts a game) must already see the next step's time, in a recording as in its replay.
    const ReplayStart& s = m_player ? m_player->replay().start : m_start;
    if (s.clockAdvances) eng::clock::setFixedMillis(clockAt(s.seed, report.frames));
    if (m_player) return m_player->afterStep(report.frames);
    if (!m_recorder) return true;
    m_recorder->afterStep(report.frames);
    // The run so far is kept once its game ends: it replays up to that game over.
    const bool over = report.gameRan && report.game.gameOver;
    if (over && !m_wasGameOver)
        ReplayShelf::keep(m_dataDir + kShelfFolder, m_recorder->replay(), std::time(nullptr), g_sType,
                          report.game.wave, report.game.score);
    m_wasGameOver = over;
    return true;
}

int ReplayControl::finish(RunReport& report) {
    int status = kExitOk;
    if (m_recorder) {
        // The run is over, so nothing more may be added to the recording before it is written.
        InputAdapter::setTap(nullptr);
        std::string error;
        if (!m_recordFile.empty() && !ReplayFormat::writeFile(m_recordFile, m_recorder->replay(), error)) {
            std::fprintf(stderr, "zelvane: %s\n", error.c_str());
            status = kExitFailure;
        }
    }
    if (m_player) {
        std::error_code ec;
        // The scratch settings are dropped, along with whatever the replayed games saved in them.
        std::filesystem::remove(m_scratchSettings, ec);
        report.replayed = true;
        report.replayVerified = m_player->verified(report.frames);
        report.replayFirstMismatchStep = m_player->firstMismatchStep();
        // A mismatch is tested first and alone makes a replay fail. A run closed early, say after
        // 500 of 2000 steps, keeps the success status but is reported as not verified.
        if (m_player->mismatched()) {
            std::fprintf(stderr, "zelvane: %s: %s\n", m_replayFile.c_str(), m_player->mismatch().c_str());
            status = kExitFailure;
        } else if (report.replayVerified) {
            std::printf("zelvane: %s: %lld steps replayed, all %zu checkpoints agree\n", m_replayFile.c_str(),
                        report.frames, m_player->checkpointsChecked());
        } else {
            // Stopped by the player (window closed): nothing went wrong, but nothing was proved either.
            std::printf("zelvane: %s: stopped after %lld of %lld steps, not verified\n", m_replayFile.c_str(),
                        report.frames, m_player->replay().steps);
        }
    }
    return status;
}

}  // namespace host
