// PNG encoder: 8-bit RGBA or 8-bit palette, non-interlaced, one IDAT stream compressed with zlib.
// Plain images, character maps and particle textures are written with it.
#pragma once
#include <cstdint>
#include <vector>

namespace assetgen {

// `rgba` holds w*h*4 bytes, straight alpha, rows top to bottom.
std::vector<uint8_t> encodePng(int w, int h, const std::vector<uint8_t>& rgba);
// `indices` holds w*h palette indices; `paletteRgba` at most 256 colours, 4 bytes each (straight
// alpha; a tRNS chunk carries the alpha when any colour is not opaque).
std::vector<uint8_t> encodePngIndexed(int w, int h, const std::vector<uint8_t>& indices,
                                      const std::vector<uint8_t>& paletteRgba);

}  // namespace assetgen
