// Everything the host does for replays, behind a few calls in its frame loop: --record writes the
// run on exit, --replay rebuilds the recorded launch and checks it step by step (in a window with
// pause and x2/x4), and every other run keeps its recording for the data directory's replays/.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "CommandLine.h"
#include "InputAdapter.h"
#include "ReplayPlayer.h"
#include "ReplayRecorder.h"
#include "RunReport.h"
#include "backend/sdl/SdlEvents.h"
#include "math/Geometry.h"

namespace host {

class ReplayControl {
public:
    ReplayControl() = default;
    ~ReplayControl();
    ReplayControl(const ReplayControl&) = delete;
    ReplayControl& operator=(const ReplayControl&) = delete;

    // Right after the command line: --replay reads its file and turns the options into those of
    // the recorded launch. False with a one-line reason for a refused file.
    bool load(HostOptions& opt, std::string& error);
    // Before the settings store opens: the file it should use (a replay plays on a scratch copy of
    // the recorded settings, never on the player's), and the clock fixed for the launch.
    std::string begin(const std::string& dataDir);
    // After the launch: starts recording, or checks the replay runs at the recorded design size.
    bool launched(const eng::Size& design, int frameWidth, int frameHeight, std::string& error);
    // The recorded start wave of a --new-game replay, else the options' own.
    int startWaveIndex(int fromOptions) const { return m_player ? m_player->replay().start.startWaveIndex : fromOptions; }

    bool replaying() const { return m_player != nullptr; }
    // During a replay the window's input drives the playback (space/P pause, right/up faster,
    // left/down slower) and nothing reaches the game; true when the event was taken.
    bool consumes(const eng::HostEvent& e);
    // How fast real time runs the logic: 1, 2, 4, or 0 while paused.
    double speed() const { return m_paused ? 0.0 : m_speed; }

    void focusChanged(bool background);
    void beforeStep(long long step, InputAdapter& input, const std::function<void(bool)>& focus);
    // After each step; false once a replay has left its recording (stop the run).
    bool afterStep(const RunReport& report);
    // At the end: writes --record, reports the replay's outcome. The exit status it asks for.
    int finish(RunReport& report);

private:
    std::string m_recordFile;
    std::string m_dataDir;
    std::string m_scratchSettings;
    ReplayStart m_start;
    std::unique_ptr<ReplayRecorder> m_recorder;
    std::unique_ptr<ReplayPlayer> m_player;
    std::string m_replayFile;
    bool m_wasGameOver = false;
    bool m_paused = false;
    double m_speed = 1.0;
};

}  // namespace host
