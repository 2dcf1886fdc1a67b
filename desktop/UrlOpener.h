// Opens a URL with the desktop's opener (xdg-open), the URL passed as one argument and no shell
// in between, so no character in a setting can run a command.
#pragma once

#include <string>

namespace host {

// False when the URL is refused (empty, or starting with '-' which the opener would take for an
// option) or the opener could not be started.
bool openUrl(const std::string& url, const std::string& opener = "xdg-open");
bool isAcceptableUrl(const std::string& url);

}  // namespace host
