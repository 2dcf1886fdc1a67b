// XML property-list reading (and writing, for the settings store and tests).
#pragma once

#include <string>

#include "base/Value.h"

namespace eng {

// Parses plist text; on failure returns false with a short reason (line number included).
bool parsePlist(const std::string& text, Value& out, std::string& error);
// Reads a resource plist whose root is a dictionary. Logs once, naming the file, and returns
// false when the file is missing or malformed.
bool loadPlistDictionary(const std::string& name, ValueMap& out);
std::string writePlist(const Value& root);

// "{{x,y},{w,h}}", "{w,h}" and "{x,y}" as used in frame lists; false on malformed text.
struct Rect;
struct Size;
struct Vec2;
bool parseRectString(const std::string& text, Rect& out);
bool parseSizeString(const std::string& text, Size& out);
bool parsePointString(const std::string& text, Vec2& out);

}  // namespace eng
