// Family names to the shipped files. The serif families are the ones the game and its fonts'
// usual stand-ins name; everything else reads well in the sans face.
#include "backend/sdl/ShippedFonts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace eng {

namespace {
constexpr std::array<std::string_view, 6> kSerifFamilies = {"georgia", "times", "serif", "palatino", "garamond",
                                                            "baskerville"};

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

std::string shippedFontFile(const std::string& dir, const std::string& name) {
    const std::string lowered = lower(name);
    const auto dash = lowered.find('-');
    const std::string family = lowered.substr(0, dash);
    const std::string style = dash == std::string::npos ? std::string() : lowered.substr(dash + 1);
    const bool serif = std::any_of(kSerifFamilies.begin(), kSerifFamilies.end(),
                                   [&](std::string_view f) { return family.find(f) != std::string::npos; }) &&
                       family.find("sans") == std::string::npos;
    const bool bold = style.find("bold") != std::string::npos;
    return dir + "/" + (serif ? "serif" : "sans") + (bold ? "-bold" : "") + ".ttf";
}

std::vector<std::string> shippedFallbackFiles(const std::string& dir) {
    return {dir + "/sans.ttf", dir + "/sans-bold.ttf", dir + "/cjk.ttf"};
}

}  // namespace eng
