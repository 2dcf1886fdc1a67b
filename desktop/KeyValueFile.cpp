// Reading and writing the host's key=value files; whitespace around keys and values is
// dropped so hand-edited files work.
#include "KeyValueFile.h"

#include <fstream>
#include <sstream>

#include "base/FileUtils.h"

namespace host {

namespace {
std::string trim(const std::string& s) {
    // Counting '\r' as blank lets a file with Windows line endings read the same as one without. A
    // string of blanks alone gives an empty result.
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}
}  // namespace

bool readKeyValueFile(const std::string& path, std::map<std::string, std::string>& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        const std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        // The first '=' splits the line, so "a=b=c" gives the key "a" and the value "b=c".
        const auto eq = t.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = trim(t.substr(0, eq));
        // A repeated key keeps its last value. Entries already in 'out' stay unless the file names
        // them, so a caller can fill in defaults first.
        if (!key.empty()) out[key] = trim(t.substr(eq + 1));
    }
    return true;
}

bool writeKeyValueFile(const std::string& path, const std::map<std::string, std::string>& values) {
    std::ostringstream text;
    for (const auto& [k, v] : values) text << k << '=' << v << '\n';
    eng::FileUtils::createDirectories(eng::FileUtils::directoryOf(path));
    return eng::FileUtils::writeFileAtomically(path, text.str());
}

}  // namespace host
