// The fonts the web build ships in place of the system's (it has no fontconfig): which shipped
// file stands for a family the game names, and which files to try for missing characters.
#pragma once

#include <string>
#include <vector>

namespace eng {

// "Georgia-Bold" -> <dir>/serif-bold.ttf, "Helvetica" -> <dir>/sans.ttf: serif families get the
// serif face, every other family the sans one, and a style with "Bold" the bold face.
std::string shippedFontFile(const std::string& dir, const std::string& name);

// Faces that cover what the main ones lack (Cyrillic, Japanese, Chinese), in the order tried.
std::vector<std::string> shippedFallbackFiles(const std::string& dir);

}  // namespace eng
