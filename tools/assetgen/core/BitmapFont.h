// A built-in 5x7 pixel font for the words drawn into pictures (instructions, title splash).
// Drawn either as filled pixels (small text) or as glowing strokes joining the pixels (titles).
#pragma once
#include <string>

#include "core/Painter.h"

namespace assetgen {

enum class FontStyle { Pixels, Strokes };

// Advance of one character cell in font pixels (5 wide plus one space).
constexpr int kGlyphAdvance = 6;
constexpr int kGlyphHeight = 7;

float textWidth(const std::string& text, float pixel);
// Draws text with its top-left corner at (x, y); lower case is drawn as upper case.
void drawText(Painter& p, float x, float y, const std::string& text, float pixel, const Paint& paint,
              FontStyle style = FontStyle::Pixels);
void drawTextCentred(Painter& p, float cx, float y, const std::string& text, float pixel,
                     const Paint& paint, FontStyle style = FontStyle::Pixels);

}  // namespace assetgen
