// Full-screen backgrounds shared by the menus and the start pictures: deep space with stars,
// nebula clouds and a glowing perspective grid, and the neon title word.
#pragma once
#include <cstdint>
#include <string>

#include "core/Painter.h"

namespace assetgen {

Image spaceBackdrop(int w, int h, uint32_t seed, bool floorGrid);
// "ZELVANE" in neon strokes, centred at (cx, top), `pixel` font pixels.
void drawTitle(Painter& p, float cx, float top, float pixel);

}  // namespace assetgen
