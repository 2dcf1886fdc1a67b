// The desktop's host method table and the bridge calls into the main menu. Each method is a
// small closure over the hooks, so tests can register the table with recorders.
#include "DesktopHostMethods.h"

#include <cstdlib>
#include <map>

#include "KeyValueFile.h"
#include "UrlOpener.h"
#include "base/Log.h"
#include "host/HostMethods.h"
#include "host/MessageBridge.h"

namespace host {

namespace {
constexpr const char* kVoid = "()V";
constexpr const char* kText = "()Ljava/lang/String;";

std::string screenshotPath(const std::string& dataDir) { return dataDir + "/zlvdir/screenshot_zlvk1.jpg"; }
}  // namespace

LinkSettings loadLinkSettings(const std::string& dataDir) {
    LinkSettings s;
    std::map<std::string, std::string> kv;
    readKeyValueFile(dataDir + "/zelvane.cfg", kv);
    s.rateUrl = kv["rate_url"];
    s.appsUrl = kv["apps_url"];
    if (const char* v = std::getenv("ZELVANE_RATE_URL")) s.rateUrl = v;
    if (const char* v = std::getenv("ZELVANE_APPS_URL")) s.appsUrl = v;
    return s;
}

void registerDesktopHostMethods(const DesktopHostHooks& hooks) {
    HostMethods& m = HostMethods::instance();
    auto tell = [hooks](const std::string& text) {
        if (hooks.tell) hooks.tell(text);
        else eng::log("%s", text.c_str());
    };
    auto open = [hooks, tell](const std::string& url, const char* what) {
        if (url.empty()) {
            tell(std::string("No ") + what + " link is set (see README: ZELVANE_RATE_URL / ZELVANE_APPS_URL).");
            return;
        }
        const bool ok = hooks.open ? hooks.open(url) : openUrl(url);
        if (!ok) tell("Could not open " + url);
    };
    const std::string shot = screenshotPath(hooks.dataDir);
    auto share = [tell, shot](const char* where) {
        return [tell, shot, where]() { tell(std::string("Screenshot for ") + where + " saved at " + shot); };
    };

    // The desktop shows no ads and has nothing to push.
    m.registerVoid("showAds", kVoid, [] {});
    m.registerVoid("loadPushData", kVoid, [] {});
    m.registerVoid("sendMSM", kVoid, [tell, shot] { tell("Share Zelvane with a friend: send them " + shot); });
    m.registerVoid("shareToTwitter", kVoid, share("Twitter"));
    m.registerVoid("shareToFacebook", kVoid, share("Facebook"));
    m.registerVoid("shareToFacebook_2", kVoid, share("Facebook"));
    m.registerVoid("openAppUrl", kVoid, [open, url = hooks.links.appsUrl] { open(url, "other-apps"); });
    m.registerVoid("openLinkUrl", kVoid, [open, url = hooks.links.rateUrl] { open(url, "rate"); });
    m.registerVoid("quitGame", kVoid, [q = hooks.quit] {
        if (q) q();
    });
    m.registerString("nativeGetSDPath", kText, [dir = hooks.dataDir] { return dir; });
}

void BridgeFeeder::poll() {
    MessageBridge& bridge = MessageBridge::instance();
    // A menu that goes away removes its group; the next menu gets its icons again.
    if (!bridge.has("NDKAddRateBtn")) m_rateDelivered = false;
    else if (!m_rateDelivered && !m_links.rateUrl.empty()) m_rateDelivered = bridge.call("NDKAddRateBtn");
    if (!bridge.has("NDKAddBundleAppIcon")) m_appsDelivered = false;
    else if (!m_appsDelivered && !m_links.appsUrl.empty()) m_appsDelivered = bridge.call("NDKAddBundleAppIcon");
}

}  // namespace host
