// The host's life: options, data directory, backend, engine set-up, the game's host methods,
// the frame loop with input, autopilot, screenshots and report, then an orderly shutdown.
#include "DesktopHost.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "Autopilot.h"
#include "CommandLine.h"
#include "DataDirectory.h"
#include "DesktopHostMethods.h"
#include "DesktopOptions.h"
#include "FrameTurn.h"
#include "GameApp.h"
#include "GameProbe.h"
#include "InputAdapter.h"
#include "PointerLook.h"
#include "ReplayControl.h"
#include "ResourceDirs.h"
#include "RunReport.h"
#include "Screenshot.h"
#include "WindowState.h"
#include "backend/sdl/SdlBackend.h"
#include "backend/sdl/SdlCursor.h"
#include "backend/sdl/SdlEvents.h"
#include "engine/Engine.h"
#include "host/HostMethods.h"

namespace host {

namespace {
// Holds the settings store's writes together for as long as it lives.
struct StoreBatch {
    StoreBatch() { eng::SettingsStore::instance().beginBatch(); }
    ~StoreBatch() { eng::SettingsStore::instance().endBatch(); }
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;
};


constexpr double kStep = 1.0 / 60.0;
constexpr int kMaxStepsPerTurn = 5;             // after a stall the game slows down instead
constexpr long long kHeadlessDefaultFrames = 3600;
constexpr long long kBenchSettleFrames = 120;   // flock spawn animations finish first
constexpr long long kBenchMeasureFrames = 600;
// The window manager's title bar, not known before the window exists.
constexpr int kFrameTopAllowance = 32;

volatile std::sig_atomic_t g_stopRequested = 0;
void onStopSignal(int) { g_stopRequested = 1; }

double millisSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// Window geometry while not fullscreen, kept so leaving fullscreen (or quitting in it) restores it.
struct WindowTracker {
    WindowState state;
    const eng::SdlEvents* events = nullptr;
    void capture(eng::SdlBackend& b) {
        if (b.isFullscreen()) return;
        b.windowGeometry(state.x, state.y, state.width, state.height);
        // Saved as the place to ask for next time, or the window creeps by its title bar.
        int top = 0, left = 0;
        if (events) events->windowBorders(top, left);
        state.x -= left;
        state.y -= top;
    }
};

void applyFrameSize(eng::SdlBackend& backend, RunReport& report) {
    eng::View::instance().setFrameSize(static_cast<float>(backend.outputWidth()),
                                       static_cast<float>(backend.outputHeight()));
    report.frameWidth = backend.outputWidth();
    report.frameHeight = backend.outputHeight();
}

// The design size is chosen once, at launch, with the frame's aspect ratio. A window resized or
// put fullscreen later may have another one: then the picture is letterboxed instead of cropped,
// so no on-screen control is cut off; with the launch aspect ratio the no-border fit returns.
void fitDesignToFrame() {
    eng::View& view = eng::View::instance();
    const eng::Size frame = view.getFrameSize();
    const eng::Size design = view.getDesignResolutionSize();
    if (frame.width <= 0 || frame.height <= 0 || design.width <= 0 || design.height <= 0) return;
    const float frameAspect = frame.width / frame.height;
    const float designAspect = design.width / design.height;
    const bool same = std::fabs(frameAspect - designAspect) <= designAspect * 0.005f;
    view.setDesignResolutionSize(design.width, design.height,
                                 same ? eng::ResolutionPolicy::NoBorder : eng::ResolutionPolicy::ShowAll);
}

}  // namespace

int logicStepsFor(double& accumulated, double step, int maxSteps) {
    int steps = static_cast<int>(accumulated / step);
    if (steps > maxSteps) {
        accumulated = 0.0;
        return maxSteps;
    }
    accumulated -= steps * step;
    return steps;
}

int runDesktopHost(const std::vector<std::string>& args, std::chrono::steady_clock::time_point started) {
    HostOptions opt;
    std::string error;
    switch (parseCommandLine(args, opt, error)) {
        case ParseResult::Help:
            std::fputs(usageText().c_str(), stdout);
            return kExitOk;
        case ParseResult::Error:
            std::fprintf(stderr, "zelvane: %s\n", error.c_str());
            return kExitUsage;
        case ParseResult::Ok:
            break;
    }
    ReplayControl replay;
    if (!replay.load(opt, error)) {
        std::fprintf(stderr, "zelvane: %s\n", error.c_str());
        return kExitUsage;
    }
    if (opt.benchWave > 0) {
        // With --software the wave is measured in a real window, at the size a player draws.
        if (!opt.software) opt.headless = true;
        opt.newGame = true;
        opt.autoplay = true;
    }
    // A benchmark stops once it has measured, unless --frames asks for a longer battle.
    const bool framesGiven = opt.frames >= 0;
    if (opt.headless && opt.frames < 0) opt.frames = opt.benchWave > 0 ? kBenchSettleFrames * 10 : kHeadlessDefaultFrames;

    // Data directory and the settings store in it.
    const std::string dataDir = resolveDataDirectory(opt.dataDir);
    if (!eng::FileUtils::createDirectories(dataDir)) {
        std::fprintf(stderr, "zelvane: cannot create the data directory %s\n", dataDir.c_str());
        return kExitFailure;
    }
    eng::SettingsStore::instance().setStorageFile(replay.begin(dataDir));
    // Two instances on one folder would interleave their saves: the second one plays without saving.
    if (!lockDataDirectory(dataDir))
        eng::SettingsStore::instance().keepInMemoryOnly("another Zelvane is running on " + dataDir);
    // The game's developer lines are for whoever asks for them.
    if (const char* verbose = std::getenv("ZELVANE_VERBOSE")) eng::setDebugLogging(*verbose != '\0' && *verbose != '0');
    if (opt.verbose) eng::setDebugLogging(true);
    // Another set of assets replaces the built-in folders entirely.
    std::string resources = opt.resources;
    if (resources.empty()) {
        if (const char* fromEnv = std::getenv("ZELVANE_RESOURCES")) resources = fromEnv;
    }
    if (!resources.empty()) {
        struct stat st {};
        if (::stat(resources.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            std::fprintf(stderr, "zelvane: the resource folder %s does not exist\n", resources.c_str());
            return kExitUsage;
        }
        eng::FileUtils::instance().setSearchPaths({resources});
    } else {
        eng::FileUtils::instance().setSearchPaths(builtInResourcePaths());
    }
    if (opt.seed) eng::clock::setFixedMillis(*opt.seed);

    // The window opens where and as it was left, unless the command line says otherwise.
    WindowTracker window;
    window.state.width = opt.windowWidth;
    window.state.height = opt.windowHeight;
    if (!opt.headless && !opt.windowSizeGiven) loadWindowState(dataDir, window.state);
    if (opt.fullscreen) window.state.fullscreen = true;
    // A window larger than the display, or left on another one, would open with its title bar out
    // of reach: the size and place are kept inside the display's usable area.
    if (!opt.headless) {
        ScreenArea area;
        if (eng::SdlBackend::displayUsableBounds(area.x, area.y, area.width, area.height))
            window.state = clampToScreen(window.state, area, kFrameTopAllowance, 0);
    }

    eng::SdlBackendOptions bo;
    bo.width = window.state.width;
    bo.height = window.state.height;
    if (opt.headless) {
        // Headless pictures are only ever saved at the design size, so the offscreen surface is
        // that size: the same picture, drawn one pixel per unit instead of scaled up. The frame
        // size the design size is chosen from stays the one asked for.
        const eng::Size drawn = GameApp::designSizeForFrame(static_cast<float>(opt.windowWidth),
                                                            static_cast<float>(opt.windowHeight));
        bo.width = static_cast<int>(std::ceil(drawn.width));
        bo.height = static_cast<int>(std::ceil(drawn.height));
    }
    bo.headless = opt.headless;
    bo.fullscreen = !opt.headless && window.state.fullscreen;
    bo.software = opt.software;
    bo.softwareGl = opt.gpu;
    bo.audio = !opt.headless;
    bo.windowX = window.state.x;
    bo.windowY = window.state.y;
    if (!opt.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "zelvane: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                             "try ./play.sh --demo or zelvane --headless\n");
        return kExitNoDisplay;
    }
    // Without a usable display SDL quietly falls back to its offscreen driver: a window nobody
    // sees. Asking for the real desktop drivers makes that a failure we can report.
    if (!opt.headless && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", std::getenv("WAYLAND_DISPLAY") ? "wayland,x11" : "x11,wayland", 1);
    std::unique_ptr<eng::SdlBackend> backend = eng::SdlBackend::create(bo, error);
    if (!backend) {
        std::fprintf(stderr, "zelvane: %s: %s\n", opt.headless ? "cannot start the headless renderer" : "cannot open a window",
                     error.c_str());
        return opt.headless ? kExitFailure : kExitNoDisplay;
    }
    eng::setBackend(backend.get());
    backend->setIntegerScale(opt.integerScale);
    window.capture(*backend);

    RunReport report;
    report.headless = opt.headless;
    report.renderer = backend->rendererDescription();
    if (!opt.headless) eng::log("renderer: %s", report.renderer.c_str());
    report.autoplay = opt.autoplay;
    report.benchWave = opt.benchWave;
    if (opt.seed) report.seed = *opt.seed;
    applyFrameSize(*backend, report);
    if (opt.headless) {
        eng::View::instance().setFrameSize(static_cast<float>(opt.windowWidth), static_cast<float>(opt.windowHeight));
        report.frameWidth = opt.windowWidth;
        report.frameHeight = opt.windowHeight;
    }

    bool quit = false;
    DesktopHostHooks hooks;
    hooks.dataDir = dataDir;
    hooks.links = loadLinkSettings(dataDir);
    hooks.quit = [&quit] { quit = true; };
    hooks.tell = [](const std::string& text) { std::printf("zelvane: %s\n", text.c_str()); std::fflush(stdout); };
    registerDesktopHostMethods(hooks);
    BridgeFeeder bridge(hooks.links);

    std::unique_ptr<eng::SdlEvents> events;
    std::unique_ptr<eng::SdlCursor> cursor;
    PointerLook pointer;
    if (!opt.headless) {
        events = std::make_unique<eng::SdlEvents>(*backend);
        cursor = std::make_unique<eng::SdlCursor>();
        window.events = events.get();
        const std::string pads = dataDir + "/gamecontrollerdb.txt";
        std::error_code ec;
        if (std::filesystem::exists(pads, ec) && events->loadControllerMappings(pads) < 0)
            eng::log("gamepad mappings in %s could not be read", pads.c_str());
    }

    GameApp app;
    app.setCurrentLanguage(eng::Application::languageFromCode(languageCode(opt.lang)));
    eng::Director& director = eng::Director::instance();
    // Launching saves too (a new game resets its progress): those writes land in one replace.
    std::optional<StoreBatch> launchBatch(std::in_place);
    if (opt.newGame) {
        // The launch steps, with a new game in place of the logo and the front end.
        app.initDecodeSpriteSheet();
        app.initResolution_universal();
        director.setAnimationInterval(kStep);
        // The benchmark starts at its wave as a resumed game would (record N is wave N + 1).
        GameProbe::runNewGame(opt.ship, replay.startWaveIndex(opt.benchWave));
    } else {
        app.applicationDidFinishLaunching();
    }
    launchBatch.reset();
    const eng::Size design = director.getView().getDesignResolutionSize();
    if (opt.headless) {
        // From now on the view maps the design size onto the surface actually drawn.
        eng::View::instance().setFrameSize(static_cast<float>(backend->outputWidth()),
                                           static_cast<float>(backend->outputHeight()));
    }
    report.designWidth = design.width;
    report.designHeight = design.height;
    if (!replay.launched(design, report.frameWidth, report.frameHeight, error)) {
        std::fprintf(stderr, "zelvane: %s\n", error.c_str());
        quit = true;
    }

    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    InputAdapter input;
    Autopilot bot(input, opt.autoplaySkill);
    std::vector<eng::HostEvent> pending;
    bool inBackground = false;
    bool firstDraw = true;
    long long benchStart = -1;
    std::chrono::steady_clock::time_point benchClock;  // when the first benchmark frame was drawn
    double accumulated = kStep;  // the first turn runs one step at once
    auto previous = std::chrono::steady_clock::now();

    auto goBackground = [&] {
        if (inBackground) return;
        inBackground = true;
        replay.focusChanged(true);
        app.applicationDidEnterBackground();
    };
    auto goForeground = [&] {
        if (!inBackground) return;
        inBackground = false;
        replay.focusChanged(false);
        app.applicationWillEnterForeground();
        eng::NotificationCenter::instance().postNotification(eng::kEventComeToForeground);
    };
    auto toggleFullscreen = [&] {
        const bool leaving = backend->isFullscreen();
        window.capture(*backend);
        backend->setFullscreen(!leaving);
        if (!leaving) return;
        // Window managers do not always give the old place back: ask for it.
        int top = 0, left = 0;
        if (events) events->windowBorders(top, left);
        backend->setWindowGeometry(window.state.x + left, window.state.y + top, window.state.width, window.state.height);
    };

    // The player's options: audio levels, keys, dead zone, integer scaling.
    DesktopOptionsHooks optionHooks;
    if (!opt.headless) {
        optionHooks.isFullscreen = [&] { return backend->isFullscreen(); };
        optionHooks.setFullscreen = [&](bool on) {
            if (backend->isFullscreen() != on) toggleFullscreen();
        };
        optionHooks.setIntegerScale = [&](bool on) { backend->setIntegerScale(on); };
    }
    optionHooks.padButtonLabel = [&](eng::PadButton b) {
        return events ? events->padButtonLabel(b) : eng::SdlEvents::padButtonName(b, 0);
    };
    DesktopOptions options(input, optionHooks);
    options.applyAtLaunch(opt.integerScale);

    while (!quit && !g_stopRequested && !director.isEnded() && (opt.frames < 0 || report.frames < opt.frames)) {
        // What the game saves in one turn (input and its logic steps) reaches the disk in one replace.
        const StoreBatch batch;
        if (events) {
            pending.clear();
            events->poll(pending);
            const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            for (const eng::HostEvent& e : pending) {
                pointer.saw(e, now);
                if (replay.consumes(e)) continue;
                using T = eng::HostEvent::Type;
                switch (e.type) {
                    case T::Quit: quit = true; break;
                    case T::FocusLost:
                    case T::Minimized: goBackground(); break;
                    case T::FocusGained:
                    case T::Restored: goForeground(); break;
                    case T::Resized: window.capture(*backend); break;
                    case T::Moved: window.capture(*backend); break;
                    case T::KeyDown:
                        if (!e.repeat && (e.key == eng::HostKey::F11 || (e.key == eng::HostKey::Enter && e.alt))) {
                            toggleFullscreen();
                            break;
                        }
                        input.handle(e);
                        break;
                    default: input.handle(e); break;
                }
            }
        }

        // The drawable size is read every turn: window managers apply fullscreen and resizes
        // late, and the size event may come before the renderer sees the new size.
        // The backend may have refreshed its size itself (fullscreen): compare with the view's.
        if (events) {
            backend->refreshOutputSize();
            const eng::Size frame = eng::View::instance().getFrameSize();
            if (static_cast<float>(backend->outputWidth()) != frame.width ||
                static_cast<float>(backend->outputHeight()) != frame.height) {
                applyFrameSize(*backend, report);
                fitDesignToFrame();
            }
        }

        // Headless runs one step per turn as fast as it can; a window follows real time.
        int steps = 1;
        if (!opt.headless) {
            const auto now = std::chrono::steady_clock::now();
            accumulated += std::chrono::duration<double>(now - previous).count() * replay.speed();
            previous = now;
            steps = logicStepsFor(accumulated, kStep, kMaxStepsPerTurn);
            if (steps == 0) {
                std::this_thread::sleep_for(std::chrono::duration<double>(kStep - accumulated));
                continue;
            }
        }

        FrameTurnHooks stepHooks;
        stepHooks.mayStep = [&] { return opt.frames < 0 || report.frames < opt.frames; };
        stepHooks.beforeInput = [&] {
            if (opt.autoplay) bot.beforeStep();
            if (opt.pauseAt > 0 && report.frames + 1 == opt.pauseAt) InputAdapter::press(HudButton::Pause);
            replay.beforeStep(report.frames + 1, input, [&](bool background) {
                if (background) goBackground();
                else goForeground();
            });
        };
        stepHooks.afterStep = [&] {
            ++report.frames;
            ++report.logicSteps;
            trackGame(report);
            if (replay.afterStep(report)) return true;
            quit = true;
            return false;
        };
        const double logicMs = runLogicSteps(steps, static_cast<float>(kStep), bridge, input, stepHooks).logicMs;
        report.logicMsTotal += logicMs;

        if (cursor) {
            float px = -1, py = -1;
            pointer.pointerAt(px, py);
            cursor->show(pointer.shape(PointerLook::situationAt(px, py)));
        }
        const double drawMs = drawFrame();
        report.drawMsTotal += drawMs;
        ++report.draws;
        if (firstDraw) {
            report.startupMs = millisSince(started);
            firstDraw = false;
        }
        report.maxDrawCalls = std::max(report.maxDrawCalls, eng::Renderer::instance().drawCallsLastFrame());

        // The benchmark wave is measured once its flock is out and fighting.
        if (opt.benchWave > 0 && report.gameRan) {
            if (benchStart < 0 && report.game.wave > opt.benchWave) benchStart = report.frames + kBenchSettleFrames;
            if (benchStart >= 0 && report.frames >= benchStart && report.benchFrames < kBenchMeasureFrames) {
                if (report.benchDraws == 0) benchClock = std::chrono::steady_clock::now();
                else report.benchWallMs = millisSince(benchClock);
                report.benchLogicMsTotal += logicMs;
                report.benchDrawMsTotal += drawMs;
                report.benchFrames += steps;
                ++report.benchDraws;
            }
            if (!framesGiven && report.benchFrames >= kBenchMeasureFrames) break;
        }

        if (opt.screenshotEvery > 0 && report.frames % opt.screenshotEvery < steps) {
            const long long shotFrame = report.frames - report.frames % opt.screenshotEvery;
            if (saveDesignScreenshot(screenshotFileName(opt.screenshotDir, shotFrame))) ++report.screenshots;
            else eng::logOnce("screenshot into %s failed", opt.screenshotDir.c_str());
        }
    }

    // Shutdown: progress and window state saved, then the report.
    eng::SettingsStore::instance().flush();
    if (!opt.headless) {
        window.capture(*backend);
        window.state.fullscreen = backend->isFullscreen();
        saveWindowState(dataDir, window.state);
    }
    report.peakNodes = eng::Node::peakNodeCount();
    report.peakRssKb = peakResidentKb();
    int status = replay.finish(report);
    if (!opt.reportFile.empty() && !writeReport(opt.reportFile, report)) {
        std::fprintf(stderr, "zelvane: cannot write the report %s\n", opt.reportFile.c_str());
        status = kExitFailure;
    }
    director.reset();
    HostMethods::instance().clear();
    eng::clock::setFixedMillis(std::nullopt);
    cursor.reset();
    events.reset();
    eng::setBackend(nullptr);
    return status;
}

}  // namespace host
