// Plist writing and reading (escapes, nesting, numeric references) and the reading of size
// hints from the asset checklist.
#include <gtest/gtest.h>

#include "core/Manifest.h"
#include "core/Plist.h"

// A round trip: what the writer emits must come back unchanged through the parser, including a
// dictionary inside a dictionary.
TEST(Plist, WrittenDocumentReadsBack) {
  assetgen::PlistWriter w;
  w.beginDict();
  w.entry("name", "a<b> & \"c\" 'd'");
  w.entryInt("count", -42);
  w.entryReal("speed", 0.125);
  // The key must come directly before its value, here a bare boolean and then a nested dictionary.
  w.key("flag");
  w.boolean(true);
  w.key("inner");
  w.beginDict();
  w.entry("frame", "{{1,2},{3,4}}");
  w.endDict();
  w.endDict();
  assetgen::PlistValue v = assetgen::parsePlist(w.finish());
  ASSERT_EQ(v.type, assetgen::PlistValue::Type::Dict);
  EXPECT_EQ(v.find("name")->text, "a<b> & \"c\" 'd'");
  EXPECT_EQ(v.find("count")->text, "-42");
  // Numbers stay text in the parsed value, so the caller converts them. 0.125 is a power of two,
  // so a double holds it exactly.
  EXPECT_DOUBLE_EQ(std::stod(v.find("speed")->text), 0.125);
  EXPECT_TRUE(v.find("flag")->flag);
  EXPECT_EQ(v.find("inner")->find("frame")->text, "{{1,2},{3,4}}");
}

TEST(Plist, ReaderHandlesReferencesCommentsAndErrors) {
  auto v = assetgen::parsePlist(
      "<?xml version=\"1.0\"?><!-- note --><plist version=\"1.0\"><dict><key>k</key>"
      "<string>&#x41;&#233;&#x4E2D;</string><key>e</key><dict/></dict></plist>");
  // The three references become UTF-8 of one, two and three bytes, covering both hexadecimal and
  // decimal forms.
  EXPECT_EQ(v.find("k")->text, "A\xC3\xA9\xE4\xB8\xAD");
  EXPECT_TRUE(v.find("e")->dict.empty());
  // A value without a key before it is an error, and so is input that ends inside a string.
  EXPECT_THROW(assetgen::parsePlist("<plist><dict><string>x</string></dict></plist>"), std::runtime_error);
  EXPECT_THROW(assetgen::parsePlist("<plist><dict><key>k</key><string>open"), std::runtime_error);
}

// A result of -1 marks a side the hint leaves open. The kind matters for a bare number: "96" fixes
// both sides of a frame, "672" only the width of an image.
TEST(SizeHints, NamesFixTheRightSides) {
  struct Case {
    const char* hint;
    const char* kind;
    int w, h;
  } cases[] = {
      {"120x160", "frame", 120, 160}, {"h4x", "frame", -1, 4},  {"98x", "frame", 98, -1},
      {"96", "frame", 96, 96},        {"672", "image", 672, -1}, {"10px", "particle", 10, 10},
      {"h~768 (inferred)", "frame", -1, -1}, {"", "frame", -1, -1},
      {"landscape 4:3 (e.g. 1024x768, inferred)", "startpicture", -1, -1},
  };
  for (const Case& c : cases) {
    assetgen::SizeHint s = assetgen::parseSizeHint(c.hint, c.kind);
    EXPECT_EQ(s.width, c.w) << c.hint;
    EXPECT_EQ(s.height, c.h) << c.hint;
  }
}

TEST(SizeHints, FrameRectStrings) {
  int x, y, w, h;
  EXPECT_TRUE(assetgen::parseRectString("{{12,7},{30,40}}", x, y, w, h));
  // 12 + 7 + 30 + 40 = 89.
  EXPECT_EQ(x + y + w + h, 89);
  EXPECT_FALSE(assetgen::parseRectString("{12,7}", x, y, w, h));
}
