// A small "key=value" text file of the host's own (window state, link settings): one pair a
// line, '#' starts a comment. Written atomically like the settings store.
#pragma once

#include <map>
#include <string>

namespace host {

// False when the file cannot be read; malformed lines are skipped.
bool readKeyValueFile(const std::string& path, std::map<std::string, std::string>& out);
bool writeKeyValueFile(const std::string& path, const std::map<std::string, std::string>& values);

}  // namespace host
