// Where the desktop host keeps and finds things: the data directory (settings, window state,
// link settings, screenshots) and the device language from the locale.
#pragma once

#include <string>

namespace host {

// --data-dir when given, else $XDG_DATA_HOME/zelvane, else ~/.local/share/zelvane. No trailing '/'.
std::string resolveDataDirectory(const std::string& fromOption);
// Takes the advisory lock of the data directory for the life of the process. False when another
// process holds it (or it cannot be taken).
bool lockDataDirectory(const std::string& dir);
// --lang when given, else LC_ALL, LC_MESSAGES, LANG (the first one set); "" when none is.
std::string languageCode(const std::string& fromOption);

}  // namespace host
