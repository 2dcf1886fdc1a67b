// Character maps for digit labels: one row of equal cells in a PNG and a plist naming the image,
// the cell size and the first character.
#pragma once
#include <string>
#include <vector>

#include "core/Image.h"
#include "core/Output.h"

namespace assetgen {

// Cells must all have the same size; cell i shows character firstChar + i.
void writeCharMap(Output& out, const std::string& plistPath, const std::string& imagePath,
                  const std::vector<Image>& cells, int firstChar);

}  // namespace assetgen
