// Report assembly and the JSON writer: an object of numbers and booleans (and two objects of
// counts per enemy kind), written by hand so the host needs no JSON library.
#include "RunReport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "BoidGameManager.h"
#include "base/FileUtils.h"
#include "scene/Node.h"

namespace host {

namespace {
// Fixed notation with four decimals, never an exponent: 1000/60 becomes 16.6667.
std::string number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}
const char* boolean(bool b) { return b ? "true" : "false"; }
}  // namespace

// Scans for the VmHWM line, Linux's high-water mark of resident memory in kB; strtol skips the
// blanks after the six-character label and stops at the unit. Gives -1 when the file or the line
// is absent, which reportJson tests for.
long peakResidentKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// Works by comparing the game's present figures with those the previous call left in r.game, so
// changes between two calls become counts and list entries.
void trackGame(RunReport& r) {
    // The registry is cleared between games, so a new game is seen even at a reused address.
    if (BoidGameManager::m_Scene != r.lastGameScene) {
        r.lastGameScene = BoidGameManager::m_Scene;
        // A cleared registry (null) is remembered as a change too, but only a scene that exists
        // counts as a game.
        if (r.lastGameScene) ++r.gamesStarted;
    }
    GameFigures f;
    // Without figures r.game keeps its last values, so the report can still tell how the last game
    // stood.
    if (!GameProbe::figures(f)) return;
    if (r.gameRan) {
        // Counts only the change from up to down; a ship that stays down over many calls is one
        // death.
        if (f.shipDown && !r.game.shipDown) ++r.deaths;
        if (f.wave != r.game.wave && f.wave > 0) r.nodesAtWaveStart.emplace_back(f.wave, eng::Node::liveNodeCount());
    } else if (f.wave > 0) {
        // The first figures have no predecessor to differ from, so the opening wave is noted here.
        r.nodesAtWaveStart.emplace_back(f.wave, eng::Node::liveNodeCount());
    }
    const GameProbe::KindCounts live = GameProbe::liveCounts();
    for (std::size_t k = 0; k < live.size(); ++k) {
        r.peakLive[k] = std::max(r.peakLive[k], live[k]);
        // The tally's current count replaces the old one, while the peak above only ever grows.
        r.kills[k] = BattleTally::kills(static_cast<BattleTally::Kind>(k));
    }
    r.gameRan = true;
    r.everGameOver = r.everGameOver || f.gameOver;
    // Must come after the comparisons above, which need the previous figures.
    r.game = f;
}

std::string reportJson(const RunReport& r) {
    // One step's share of a second at 60 per second, about 16.67 ms; an average of 4.1667 ms is a
    // fraction of 0.25.
    const double budgetMs = 1000.0 / 60.0;
    const double logicAvg = r.logicSteps ? r.logicMsTotal / static_cast<double>(r.logicSteps) : 0.0;
    const double drawAvg = r.draws ? r.drawMsTotal / static_cast<double>(r.draws) : 0.0;
    std::ostringstream o;
    o << "{\n";
    o << "  \"frames\": " << r.frames << ",\n";
    o << "  \"frame_width\": " << r.frameWidth << ",\n";
    o << "  \"frame_height\": " << r.frameHeight << ",\n";
    o << "  \"design_width\": " << number(r.designWidth) << ",\n";
    o << "  \"design_height\": " << number(r.designHeight) << ",\n";
    o << "  \"startup_ms\": " << number(r.startupMs) << ",\n";
    o << "  \"headless\": " << boolean(r.headless) << ",\n";
    o << "  \"renderer\": \"" << r.renderer << "\",\n";
    o << "  \"autoplay\": " << boolean(r.autoplay) << ",\n";
    if (r.seed >= 0) o << "  \"seed\": " << r.seed << ",\n";
    o << "  \"logic_ms_avg\": " << number(logicAvg) << ",\n";
    o << "  \"draw_ms_avg\": " << number(drawAvg) << ",\n";
    o << "  \"logic_budget_fraction\": " << number(logicAvg / budgetMs) << ",\n";
    o << "  \"draw_budget_fraction\": " << number(drawAvg / budgetMs) << ",\n";
    if (r.benchWave > 0) {
        const double bl = r.benchFrames ? r.benchLogicMsTotal / static_cast<double>(r.benchFrames) : 0.0;
        const double bd = r.benchFrames ? r.benchDrawMsTotal / static_cast<double>(r.benchFrames) : 0.0;
        o << "  \"bench_wave\": " << r.benchWave << ",\n";
        o << "  \"bench_frames\": " << r.benchFrames << ",\n";
        o << "  \"bench_logic_ms\": " << number(bl) << ",\n";
        o << "  \"bench_draw_ms\": " << number(bd) << ",\n";
        o << "  \"bench_logic_fraction\": " << number(bl / budgetMs) << ",\n";
        o << "  \"bench_total_fraction\": " << number((bl + bd) / budgetMs) << ",\n";
        // n draws have n - 1 gaps between them: 601 draws over 10000 ms give 60.
        if (r.benchWallMs > 0) o << "  \"bench_fps\": " << number(double(r.benchDraws - 1) * 1000.0 / r.benchWallMs) << ",\n";
    }
    o << "  \"peak_nodes\": " << r.peakNodes << ",\n";
    o << "  \"max_draw_calls\": " << r.maxDrawCalls << ",\n";
    // The -1 for unknown is passed on undivided.
    o << "  \"peak_rss_mb\": " << number(r.peakRssKb >= 0 ? static_cast<double>(r.peakRssKb) / 1024.0 : -1.0) << ",\n";
    // No comma here: each optional block below begins with its own, so the object stays well
    // formed whichever of them appear.
    o << "  \"screenshots\": " << r.screenshots;
    if (r.replayed) {
        o << ",\n  \"replay_verified\": " << boolean(r.replayVerified) << ",\n";
        o << "  \"replay_first_mismatch_step\": " << r.replayFirstMismatchStep;
    }
    if (r.gameRan) {
        o << ",\n  \"wave\": " << r.game.wave << ",\n";
        o << "  \"score\": " << r.game.score << ",\n";
        o << "  \"lives\": " << r.game.lives << ",\n";
        o << "  \"deaths\": " << r.deaths << ",\n";
        o << "  \"game_over\": " << boolean(r.everGameOver) << ",\n";
        o << "  \"games_started\": " << r.gamesStarted << ",\n";
        const auto kindObject = [&o](const char* name, const GameProbe::KindCounts& counts, bool withWalls) {
            o << "  \"" << name << "\": {";
            const char* sep = "";
            for (std::size_t k = 0; k < counts.size(); ++k) {
                // The separator is set only after an entry is written, so a skipped kind leaves no
                // stray comma.
                if (k == BattleTally::kLaserWall && !withWalls) continue;
                o << sep << "\"" << BattleTally::kKeys[k] << "\": " << counts[k];
                sep = ", ";
            }
            o << "},\n";
        };
        kindObject("peak_live", r.peakLive, true);
        // Laser walls are never destroyed, only outlived.
        kindObject("kills", r.kills, false);
        // Pairs of wave and live node count, such as [[1, 240], [2, 262]]; this key also follows
        // the comma that kindObject leaves.
        o << "  \"nodes_at_wave_start\": [";
        for (std::size_t i = 0; i < r.nodesAtWaveStart.size(); ++i)
            o << (i ? ", " : "") << "[" << r.nodesAtWaveStart[i].first << ", " << r.nodesAtWaveStart[i].second << "]";
        o << "]";
    }
    o << "\n}\n";
    return o.str();
}

bool writeReport(const std::string& path, const RunReport& r) {
    const std::string dir = eng::FileUtils::directoryOf(path);
    // The folder must exist before the write; a bare file name needs none.
    if (!dir.empty()) eng::FileUtils::createDirectories(dir);
    return eng::FileUtils::writeFileAtomically(path, reportJson(r));
}

}  // namespace host
