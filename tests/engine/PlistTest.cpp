// Property lists: every value type reads and writes back the same; malformed text gives a clear
// error with a line number and never crashes; the frame-list brace strings parse strictly.
#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

// Feeds text straight to the property-list parser and the brace-string parsers, with no engine
// fixture. Good text is parsed, checked by value, written and parsed again; bad text must make the
// parser return false with a message. The resource loader is tested one level up, where failure
// shows as false plus a log line.
TEST(PlistTest, ReadsEveryValueTypeAndRoundTripsThroughTheWriter) {
    const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<!-- a comment -->
<dict>
  <key>frame</key><string>{{2,4},{96,96}}</string>
  <key>count</key><integer>-42</integer>
  <key>life</key><real>0.6459</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>empty</key><string/>
  <key>text</key><string>a &amp; b &lt;c&gt; &#233;&#x4E2D;</string>
  <key>list</key><array><integer>1</integer><dict><key>x</key><real>1e3</real></dict><array/></array>
</dict>
</plist>)";
    eng::Value root;
    std::string error;
    ASSERT_TRUE(eng::parsePlist(text, root, error)) << error;
    const eng::ValueMap& m = root.asMap();
    EXPECT_EQ(m.at("frame").asString(), "{{2,4},{96,96}}");
    EXPECT_EQ(m.at("count").asInt(), -42);
    EXPECT_DOUBLE_EQ(m.at("life").asDouble(), 0.6459);
    EXPECT_TRUE(m.at("on").asBool());
    EXPECT_FALSE(m.at("off").asBool());
    EXPECT_EQ(m.at("empty").asString(), "");
    // Character references come out as UTF-8: decimal 233 is U+00E9, bytes C3 A9, and hex 4E2D
    // gives E4 B8 AD.
    EXPECT_EQ(m.at("text").asString(), "a & b <c> \xC3\xA9\xE4\xB8\xAD");
    ASSERT_EQ(m.at("list").asVector().size(), 3u);
    EXPECT_FLOAT_EQ(m.at("list").asVector()[1].asMap().at("x").asFloat(), 1000.0f);

    eng::Value again;
    ASSERT_TRUE(eng::parsePlist(eng::writePlist(root), again, error)) << error;
    // Comparing the two written texts covers the whole tree, nested list included, without
    // comparing values one by one.
    EXPECT_EQ(eng::writePlist(again), eng::writePlist(root));
    EXPECT_DOUBLE_EQ(again.asMap().at("life").asDouble(), 0.6459);
}

TEST(PlistTest, MalformedTextGivesAnErrorWithALineNumber) {
    const char* cases[] = {
        "",
        "hello",
        "<plist version=\"1.0\">",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><string>no key</string></dict></plist>",
        "<plist><dict><key>a</key><integer>12x</integer></dict></plist>",
        "<plist><dict><key>a</key><real></real></dict></plist>",
        "<plist><dict><key>a</key><string>x &bogus; y</string></dict></plist>",
        "<plist><dict><key>a</key><string>unterminated",
        "<plist><dict></plist>",
        "<plist><array><string>a</string></plist>",
        "<plist><dict/></plist><dict/>",
        "<plist><date>x</date><widget/></plist>",
        "<plist>\n<dict>\n<key>a</key>\n<bogus/>\n</dict></plist>",
    };
    for (const char* text : cases) {
        eng::Value v;
        std::string error;
        EXPECT_FALSE(eng::parsePlist(text, v, error)) << text;
        // Even the empty text must name a line, so a caller can print the message as it stands.
        EXPECT_NE(error.find("line "), std::string::npos) << text << " -> " << error;
    }
    std::string error;
    eng::Value v;
    ASSERT_FALSE(eng::parsePlist("<plist>\n<dict>\n<key>a</key>\n<bogus/>\n</dict></plist>", v, error));
    EXPECT_EQ(error.rfind("line 4:", 0), 0u) << error;

    // Very deep nesting is refused, not a stack overflow.
    std::string deep = "<plist>";
    // Parsing recursively without a depth limit would use at least one stack frame for each of the
    // 100000 levels.
    for (int i = 0; i < 100000; ++i) deep += "<array>";
    EXPECT_FALSE(eng::parsePlist(deep, v, error));
}

TEST(PlistTest, MissingOrMalformedResourceIsLoggedOnceByName) {
    std::vector<std::string> lines;
    // Names already reported by earlier tests are forgotten here, or the line expected below might
    // be held back.
    eng::resetLogOnce();
    eng::setLogSink([&lines](const std::string& l) { lines.push_back(l); });
    eng::ValueMap out;
    EXPECT_FALSE(eng::loadPlistDictionary("language/xx-none.plist", out));
    EXPECT_FALSE(eng::loadPlistDictionary("language/xx-none.plist", out));
    // The sink writes into a local vector, so it has to go before the test returns.
    eng::setLogSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("language/xx-none.plist"), std::string::npos);
}

TEST(PlistTest, BraceStringsOfFrameLists) {
    eng::Rect r;
    ASSERT_TRUE(eng::parseRectString("{{2,4},{96,120}}", r));
    EXPECT_EQ(r, eng::Rect(2, 4, 96, 120));
    ASSERT_TRUE(eng::parseRectString(" { { -1.5 , 0 } , { 3 , 4.25 } } ", r));
    EXPECT_EQ(r, eng::Rect(-1.5f, 0, 3, 4.25f));
    eng::Size s;
    ASSERT_TRUE(eng::parseSizeString("{1028,1028}", s));
    EXPECT_EQ(s, eng::Size(1028, 1028));
    eng::Vec2 p;
    ASSERT_TRUE(eng::parsePointString("{0,-6}", p));
    EXPECT_EQ(p, eng::Vec2(0, -6));
    // A size in place of a rectangle, a missing number or brace, and text after the last brace are
    // each refused.
    for (const char* bad : {"", "{}", "{1,2}", "{{1,2},{3}}", "{{1,2},{3,4}", "{{1,2},{3,4}}x", "{{a,2},{3,4}}"})
        EXPECT_FALSE(eng::parseRectString(bad, r)) << bad;
    for (const char* bad : {"", "{1}", "{1,2", "1,2", "{1,2,3}"}) EXPECT_FALSE(eng::parseSizeString(bad, s)) << bad;
}

}  // namespace
