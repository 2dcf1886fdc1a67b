// PNG encoder: 8-bit RGBA, non-interlaced, one IDAT stream compressed with zlib.
// Plain images, character maps and particle textures are written with it.
#pragma once
#include <cstdint>
#include <vector>

namespace assetgen {

// `rgba` holds w*h*4 bytes, straight alpha, rows top to bottom.
std::vector<uint8_t> encodePng(int w, int h, const std::vector<uint8_t>& rgba);

}  // namespace assetgen
