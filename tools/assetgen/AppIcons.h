// The application icon of the desktop entry and the package: the game's own ship 1 on a tile of
// the arena's night-blue grid, one PNG per size of the freedesktop icon theme.
#pragma once
#include <string>
#include <vector>

#include "core/Image.h"

namespace assetgen {

// The sizes desktops look up (hicolor/<n>x<n>/apps), smallest first.
const std::vector<int>& appIconSizes();
// The icon drawn at `size` pixels square.
Image appIcon(int size);
// Writes <dir>/hicolor/<n>x<n>/apps/<appId>.png for every size; returns the number written.
int writeAppIcons(const std::string& dir, const std::string& appId);

}  // namespace assetgen
