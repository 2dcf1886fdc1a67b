// The web host's life: engine and game set up once the saved settings are loaded, then one turn
// per animation frame (input events, the logic steps real time asks for, one drawing) through
// the desktop's frame-turn code. The browser never lets a page shut down in order, so every
// save is copied to IndexedDB as soon as it reaches the file.
#include "WebHost.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "DesktopHostMethods.h"
#include "FrameTurn.h"
#include "GGameMenuScene.h"
#include "GOptionsLayer.h"
#include "GShipSelectLayer.h"
#include "VQGameOptions.h"
#include "GameApp.h"
#include "GameProbe.h"
#include "InputAdapter.h"
#include "PopupPauseSceneLayer.h"
#include "WebOptions.h"
#include "backend/sdl/SdlBackend.h"
#include "backend/sdl/SdlEvents.h"
#include "engine/Engine.h"
#include "host/HostMethods.h"
#include "joystick/JoystickControl.h"

namespace host {

namespace {
constexpr double kStep = 1.0 / 60.0;
constexpr int kMaxStepsPerTurn = 5;
// The battle frames the medians are taken over: the last ten seconds or so of play.
constexpr std::size_t kRecentFrames = 600;
constexpr const char* kDataDir = "/data";  // IndexedDB, mounted by the page
// The generated assets first, then the hand-written ones (the language files).
const std::vector<std::string> kResourceDirs = {"/Resources", "/Resources-src"};

struct WebHost {
    std::unique_ptr<eng::SdlBackend> backend;
    std::unique_ptr<eng::SdlEvents> events;
    GameApp app;
    InputAdapter input;
    std::unique_ptr<BridgeFeeder> bridge;
    std::unique_ptr<WebOptions> options;
    std::vector<eng::HostEvent> pending;
    bool active = true;
    bool inBackground = false;
    double accumulated = kStep;
    std::chrono::steady_clock::time_point previous = std::chrono::steady_clock::now();
    // Frame-time figures: the work of a turn (logic and drawing) and the time between turns.
    long long turns = 0, drawnTurns = 0;
    double workMsTotal = 0, workMsMax = 0, intervalMsTotal = 0;
    // The recent battle frames' work and intervals, oldest overwritten first, for the medians.
    std::vector<double> recentWork, recentInterval;
    std::size_t recentAt = 0;
    std::string stats;
};
WebHost* g_host = nullptr;

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    const auto mid = v.begin() + static_cast<long>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

void keepRecent(std::vector<double>& ring, std::size_t at, double value) {
    if (ring.size() < kRecentFrames) ring.push_back(value);
    else ring[at % kRecentFrames] = value;
}

double millisSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// Where a node's anchor lies on the canvas, in its pixels, as "[x,y]" (or null without one).
std::string onCanvas(const eng::Node* node) {
    if (!node || !node->getParent() || !node->isRunning()) return "null";
    const eng::Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
    const eng::Vec2 px = eng::View::instance().designToFrameTransform().apply(world);
    char buf[64];
    std::snprintf(buf, sizeof buf, "[%.1f,%.1f]", px.x, px.y);
    return buf;
}
std::string pressableOnCanvas(const eng::MenuItem* item) {
    return GameProbe::pressable(item) ? onCanvas(item) : std::string("null");
}

// The options screen when it is open over the scene on screen.
GOptionsLayer* openOptions(eng::Node* node) {
    if (!node) return nullptr;
    if (auto* layer = dynamic_cast<GOptionsLayer*>(node)) return layer;
    for (eng::Node* child : node->getChildren())
        if (GOptionsLayer* layer = openOptions(child)) return layer;
    return nullptr;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

// The options screen for the page's test: where its buttons are (null while not pressable), the
// values they show, and the options in force.
std::string optionsFigures() {
    const VQGameOptions& o = VQGameOptions::current();
    std::string inForce = std::string("{\"fullscreen\":") + (o.fullscreen ? "true" : "false") +
                          ",\"screen_shake\":" + (o.screenShake ? "true" : "false") + "}";
    GOptionsLayer* layer = openOptions(eng::Director::instance().getRunningScene());
    if (!layer) return "\"options\":null,\"options_in_force\":" + inForce;
    struct Row {
        const char* name;
        int tag;
    };
    const Row rows[] = {{"back", GOptionsLayer::kTagBack},
                        {"fullscreen", GOptionsLayer::kTagFullscreen},
                        {"integer_scale", GOptionsLayer::kTagIntegerScale},
                        {"screen_shake", GOptionsLayer::kTagScreenShake}};
    std::string at, shown;
    for (const Row& r : rows) {
        at += std::string(at.empty() ? "" : ",") + "\"" + r.name + "\":" + pressableOnCanvas(layer->button(r.tag));
        shown += std::string(shown.empty() ? "" : ",") + "\"" + r.name + "\":" + quoted(layer->valueText(r.tag));
    }
    return "\"options\":{\"at\":{" + at + "},\"shown\":{" + shown + "}},\"options_in_force\":" + inForce;
}

eng::MenuItem* menuGear() {
    GGameMenuScene* menu = GGameMenuScene::getInstance();
    eng::Menu* gear = menu && menu->isRunning() ? menu->getOptionsMenu() : nullptr;
    if (!gear || gear->getChildren().empty()) return nullptr;
    return dynamic_cast<eng::MenuItem*>(gear->getChildren().front());
}

struct StoreBatch {
    StoreBatch() { eng::SettingsStore::instance().beginBatch(); }
    ~StoreBatch() { eng::SettingsStore::instance().endBatch(); }
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;
};

void goBackground(WebHost& h) {
    if (h.inBackground) return;
    h.inBackground = true;
    h.app.applicationDidEnterBackground();
}

void goForeground(WebHost& h) {
    if (!h.inBackground) return;
    h.inBackground = false;
    h.app.applicationWillEnterForeground();
    eng::NotificationCenter::instance().postNotification(eng::kEventComeToForeground);
}

// The canvas follows the page's size (SDL resizes it); the view follows the canvas.
void followOutputSize(eng::SdlBackend& backend) {
    backend.refreshOutputSize();
    eng::View& view = eng::View::instance();
    const eng::Size frame = view.getFrameSize();
    const float w = static_cast<float>(backend.outputWidth()), h = static_cast<float>(backend.outputHeight());
    if (w == frame.width && h == frame.height) return;
    view.setFrameSize(w, h);
    // Another aspect ratio than at launch is letterboxed, so no control is cut off.
    const eng::Size design = view.getDesignResolutionSize();
    if (w <= 0 || h <= 0 || design.width <= 0 || design.height <= 0) return;
    const float designAspect = design.width / design.height;
    const bool same = std::fabs(w / h - designAspect) <= designAspect * 0.005f;
    view.setDesignResolutionSize(design.width, design.height,
                                 same ? eng::ResolutionPolicy::NoBorder : eng::ResolutionPolicy::ShowAll);
}

void turn() {
    WebHost& h = *g_host;
    const StoreBatch batch;
    h.pending.clear();
    h.events->poll(h.pending);
    for (const eng::HostEvent& e : h.pending) {
        using T = eng::HostEvent::Type;
        switch (e.type) {
            // The page decides: it has no quit, and its visibility and focus come from the page.
            case T::Quit:
            case T::FocusLost:
            case T::FocusGained:
            case T::Minimized:
            case T::Restored:
            case T::Resized:
            case T::Moved: break;
            default: h.input.handle(e); break;
        }
    }
    followOutputSize(*h.backend);

    const auto now = std::chrono::steady_clock::now();
    const double elapsed = std::chrono::duration<double>(now - h.previous).count();
    h.previous = now;
    if (h.turns > 0) h.intervalMsTotal += elapsed * 1000.0;
    ++h.turns;
    h.accumulated += elapsed;
    const int steps = logicStepsFor(h.accumulated, kStep, kMaxStepsPerTurn);
    if (steps == 0) return;
    const auto t = std::chrono::steady_clock::now();
    runLogicSteps(steps, static_cast<float>(kStep), *h.bridge, h.input, FrameTurnHooks{});
    drawFrame();
    const double work = millisSince(t);
    h.workMsTotal += work;
    h.workMsMax = std::max(h.workMsMax, work);
    if (GameProbe::gameRunning()) {
        keepRecent(h.recentWork, h.recentAt, work);
        keepRecent(h.recentInterval, h.recentAt, elapsed * 1000.0);
        ++h.recentAt;
    }
    ++h.drawnTurns;
}

void registerWebHostMethods() {
    DesktopHostHooks hooks;
    hooks.dataDir = kDataDir;
    hooks.tell = [](const std::string& text) {
        EM_ASM({ if (Module.zelvaneTell) Module.zelvaneTell(UTF8ToString($0)); }, text.c_str());
    };
    hooks.open = [](const std::string& url) {
        // A blocked popup gives no window; the new page must not reach back into the game's.
        return EM_ASM_INT({
            const w = window.open(UTF8ToString($0), "_blank");
            if (!w) return 0;
            w.opener = null;
            return 1;
        }, url.c_str()) != 0;
    };
    hooks.links = loadLinkSettings(kDataDir);
    registerDesktopHostMethods(hooks);
    // Shares hand the player the screenshot the game just saved: the browser's share sheet where
    // there is one, else a download.
    const std::string shot = std::string(kDataDir) + "/zlvdir/screenshot_zlvk1.jpg";
    auto share = [shot](const char* where) {
        return [shot, where] {
            EM_ASM({ if (Module.zelvaneShare) Module.zelvaneShare(UTF8ToString($0), UTF8ToString($1)); }, shot.c_str(),
                   where);
        };
    };
    HostMethods& m = HostMethods::instance();
    m.registerVoid("sendMSM", "()V", share("a friend"));
    m.registerVoid("shareToTwitter", "()V", share("Twitter"));
    m.registerVoid("shareToFacebook", "()V", share("Facebook"));
    m.registerVoid("shareToFacebook_2", "()V", share("Facebook"));
    // A page cannot close itself: quitting goes back to the menus as the game already does.
    m.registerVoid("quitGame", "()V", [] {});
}
}  // namespace

void startWebHost(int cssWidth, int cssHeight) {
    if (g_host) return;
    g_host = new WebHost();
    WebHost& h = *g_host;
    eng::FileUtils::createDirectories(kDataDir);
    eng::SettingsStore& store = eng::SettingsStore::instance();
    store.setWrittenListener([] { EM_ASM({ if (Module.zelvaneSync) Module.zelvaneSync(); }); });
    store.setStorageFile(std::string(kDataDir) + "/settings.plist");
    eng::FileUtils::instance().setSearchPaths(kResourceDirs);

    eng::SdlBackendOptions bo;
    bo.width = cssWidth;
    bo.height = cssHeight;
    std::string error;
    h.backend = eng::SdlBackend::create(bo, error);
    if (!h.backend) {
        std::fprintf(stderr, "zelvane: cannot start in this browser: %s\n", error.c_str());
        return;
    }
    eng::setBackend(h.backend.get());
    eng::log("renderer: %s", h.backend->rendererDescription().c_str());
    eng::View::instance().setFrameSize(static_cast<float>(h.backend->outputWidth()),
                                       static_cast<float>(h.backend->outputHeight()));
    h.events = std::make_unique<eng::SdlEvents>(*h.backend);
    registerWebHostMethods();
    h.bridge = std::make_unique<BridgeFeeder>(loadLinkSettings(kDataDir));

    {
        const StoreBatch launch;
        h.app.applicationDidFinishLaunching();
        h.options = std::make_unique<WebOptions>(h.input);
        h.options->applyAtLaunch();
    }
    h.previous = std::chrono::steady_clock::now();
    if (!h.active) goBackground(h);
    // 0 frames per second: the browser's animation frames drive the loop.
    emscripten_set_main_loop(turn, 0, 0);
}

void setWebHostActive(bool active) {
    if (!g_host) return;
    g_host->active = active;
    if (active) {
        // Time spent hidden is not played.
        g_host->previous = std::chrono::steady_clock::now();
        goForeground(*g_host);
    } else {
        goBackground(*g_host);
        eng::SettingsStore::instance().flush();
    }
}

const char* webHostStats() {
    if (!g_host) return "{}";
    WebHost& h = *g_host;
    GameFigures f;
    const bool inGame = GameProbe::figures(f) && GameProbe::gameRunning();
    const std::string saved = eng::SettingsStore::instance().getStringForKey(GShipSelectLayer::kLastWaveKey, "");
    eng::Vec2 ship;
    std::string shipAt = "null";
    // The ship on the canvas, and from the arena's centre (the camera follows the ship, so only
    // this one shows that it moved).
    std::string shipInArena = "null";
    if (GameProbe::shipOnScreen(ship)) {
        const eng::Vec2 px = eng::View::instance().designToFrameTransform().apply(ship);
        char buf[64];
        std::snprintf(buf, sizeof buf, "[%.1f,%.1f]", px.x, px.y);
        shipAt = buf;
        eng::Vec2 centre;
        if (GameProbe::arenaCentreOnScreen(centre)) {
            const eng::Vec2 c = eng::View::instance().designToFrameTransform().apply(centre);
            std::snprintf(buf, sizeof buf, "[%.1f,%.1f]", px.x - c.x, px.y - c.y);
            shipInArena = buf;
        }
    }
    char buf[640];
    std::snprintf(buf, sizeof buf,
                  "{\"turns\":%lld,\"drawn\":%lld,\"work_ms_mean\":%.3f,\"work_ms_max\":%.3f,\"interval_ms_mean\":%.3f,"
                  "\"work_ms_median\":%.3f,\"interval_ms_median\":%.3f,\"recent_frames\":%zu,"
                  "\"in_game\":%s,\"wave\":%d,\"score\":%d,\"saved_wave\":\"%s\",\"background\":%s,"
                  "\"frame_w\":%d,\"frame_h\":%d,\"music\":%s,",
                  h.turns, h.drawnTurns, h.drawnTurns ? h.workMsTotal / double(h.drawnTurns) : 0.0, h.workMsMax,
                  h.turns > 1 ? h.intervalMsTotal / double(h.turns - 1) : 0.0, median(h.recentWork),
                  median(h.recentInterval), h.recentWork.size(), inGame ? "true" : "false", f.wave,
                  f.score, saved.size() < 32 ? saved.c_str() : "", h.inBackground ? "true" : "false",
                  h.backend ? h.backend->outputWidth() : 0, h.backend ? h.backend->outputHeight() : 0,
                  h.backend && h.backend->isMusicPlaying() ? "true" : "false");
    // What a player would tap next, on the canvas in its pixels (null while not on screen).
    h.stats = std::string(buf) + "\"ship\":" + shipAt + ",\"ship_in_arena\":" + shipInArena + "," + optionsFigures() +
              ",\"targets\":{\"gear\":" + pressableOnCanvas(menuGear()) + ",\"new_start\":" +
              pressableOnCanvas(GameProbe::menuNewStartButton()) +
              ",\"confirm\":" + pressableOnCanvas(GameProbe::newStartConfirmButton()) +
              ",\"start\":" + pressableOnCanvas(GameProbe::startSceneStartButton()) +
              ",\"move\":" + (inGame ? onCanvas(GameProbe::moveStick()) : "null") +
              ",\"aim\":" + (inGame ? onCanvas(GameProbe::aimStick()) : "null") +
              ",\"pause\":" + pressableOnCanvas(GameProbe::pauseButton()) +
              ",\"pause_share\":" + pressableOnCanvas(GameProbe::pausePopupButton(PopupPauseSceneLayer::kTagTwitter)) +
              ",\"pause_resume\":" + pressableOnCanvas(GameProbe::pausePopupButton(PopupPauseSceneLayer::kTagResume)) +
              "}}";
    return h.stats.c_str();
}

}  // namespace host
