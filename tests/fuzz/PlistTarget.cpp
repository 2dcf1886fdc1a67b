// Fuzz target "plist": the XML property-list reader, its writer and the frame-string forms.
// Whatever the reader accepts, the writer must turn into text the reader takes back unchanged,
// and every lenient conversion must stay defined for every value.
#include <string>

#include "FuzzSandbox.h"
#include "FuzzTargets.h"
#include "base/Plist.h"
#include "math/Geometry.h"

namespace fuzzing {

namespace {
// Touches every conversion of every value (out-of-range numbers are where they go wrong).
void convertAll(const eng::Value& v, int& count) {
    if (++count > 10000) return;
    (void)v.asBool();
    (void)v.asInt();
    (void)v.asFloat();
    const std::string text = v.asString();
    eng::Rect rect;
    eng::Size size;
    eng::Vec2 point;
    (void)eng::parseRectString(text, rect);
    (void)eng::parseSizeString(text, size);
    (void)eng::parsePointString(text, point);
    for (const auto& e : v.asVector()) convertAll(e, count);
    for (const auto& [k, e] : v.asMap()) convertAll(e, count);
}
}  // namespace

int fuzzPlist(const std::uint8_t* data, std::size_t size) {
    FuzzSandbox::Input input;
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::Value root;
    std::string error;
    if (!eng::parsePlist(text, root, error)) {
        if (error.empty()) invariantBroken("plist", "a refused plist gave no reason");
        return 0;
    }
    int count = 0;
    convertAll(root, count);
    const std::string written = eng::writePlist(root);
    eng::Value again;
    if (!eng::parsePlist(written, again, error)) invariantBroken("plist", "the reader refuses what the writer wrote");
    if (eng::writePlist(again) != written) invariantBroken("plist", "a value changed between writing and reading");
    return 0;
}

}  // namespace fuzzing
