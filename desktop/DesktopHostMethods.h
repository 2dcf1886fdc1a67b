// What the game's host calls mean on the desktop: no ads, shares and messages tell the player
// where the screenshot is, the link calls open a configured URL, quit ends the main loop and
// the storage path is the data directory.
#pragma once

#include <functional>
#include <string>

namespace host {

struct LinkSettings {
    std::string rateUrl;  // the rate icon ("openLinkUrl"); none by default
    std::string appsUrl;  // the other-apps icon ("openAppUrl"); none by default
};

// ZELVANE_RATE_URL / ZELVANE_APPS_URL from the environment, else rate_url / apps_url lines of
// "zelvane.cfg" in the data directory.
LinkSettings loadLinkSettings(const std::string& dataDir);

struct DesktopHostHooks {
    std::string dataDir;
    LinkSettings links;
    std::function<void()> quit;                          // ends the main loop
    std::function<void(const std::string&)> tell;        // a message for the player
    std::function<bool(const std::string&)> open;        // opens a URL (default: openUrl)
};

// Registers every host method into host::HostMethods (replacing earlier ones).
void registerDesktopHostMethods(const DesktopHostHooks& hooks);

// Calls the menu's bridge selectors once per registration: the rate icon only when a rate URL
// is set, the other-apps icon only when an apps URL is set. Call once per frame.
class BridgeFeeder {
public:
    explicit BridgeFeeder(LinkSettings links) : m_links(std::move(links)) {}
    void poll();

private:
    LinkSettings m_links;
    bool m_rateDelivered = false;
    bool m_appsDelivered = false;
};

}  // namespace host
