// The web build's form of a picture: what keeps the page's download small. An opaque picture
// becomes a JPEG when that is much smaller than its PNG; anything else a PNG. The game's loader
// tells the kinds apart by their first bytes, so names (".png", ".pvr.ccz") stay as they are.
#pragma once
#include <cstdint>
#include <vector>

#include "core/Image.h"

namespace assetgen {

// The JPEG quality of opaque pictures: the art is soft (glow, gradients), where 85 shows nothing.
constexpr int kWebJpegQuality = 85;

std::vector<uint8_t> encodeJpeg(int w, int h, const std::vector<uint8_t>& rgba, int quality);
std::vector<uint8_t> encodeWebPicture(const Image& img);
// Changes only what no blending shows: a translucent pixel's colour is moved, within the values
// whose premultiplied 8-bit form is the same, towards the colour of the pixel above it (a fully
// transparent pixel takes that colour outright), so the rows filter and compress better. Not
// every picture gains: the web form keeps whichever PNG is smaller.
void keepOnlyVisibleColour(int w, int h, std::vector<uint8_t>& rgba);

}  // namespace assetgen
