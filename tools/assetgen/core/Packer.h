// Shelf packer for sprite sheets: frames keep their size and orientation (never rotated or
// trimmed), with a gap of padding pixels between frames and along the texture's border.
#pragma once
#include <vector>

namespace assetgen {

struct PackRect {
  int w = 0, h = 0;  // in
  int x = 0, y = 0;  // out: top-left in the texture
};

struct PackSize {
  int width = 0, height = 0;
};

PackSize packShelves(std::vector<PackRect>& rects, int padding);

}  // namespace assetgen
