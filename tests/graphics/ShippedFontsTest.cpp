// The web build's font lookup: which shipped file stands for each family the game names, and
// that the faces shipped for missing characters include the CJK one.
#include <gtest/gtest.h>

#include <ostream>

#include "backend/sdl/ShippedFonts.h"

namespace {
struct FontCase {
  const char* name;
  const char* file;
};
void PrintTo(const FontCase& c, std::ostream* os) { *os << '"' << c.name << "\" -> " << c.file; }

class ShippedFontChoice : public ::testing::TestWithParam<FontCase> {};

TEST_P(ShippedFontChoice, FamilyAndStyleGiveTheFile) {
  EXPECT_EQ(eng::shippedFontFile("/fonts", GetParam().name), std::string("/fonts/") + GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(Names, ShippedFontChoice,
                         ::testing::Values(FontCase{"Georgia-Bold", "serif-bold.ttf"}, FontCase{"Georgia", "serif.ttf"},
                                           FontCase{"Helvetica", "sans.ttf"}, FontCase{"", "sans.ttf"},
                                           FontCase{"Arial-BoldMT", "sans-bold.ttf"},
                                           FontCase{"Times New Roman-Bold Italic", "serif-bold.ttf"},
                                           FontCase{"DejaVu Sans Serif", "sans.ttf"},
                                           // A dash inside the style only: the family is before the first.
                                           FontCase{"Helvetica-Light-Bold", "sans-bold.ttf"}));

TEST(ShippedFallbacks, MainFacesFirstThenCjk) {
  const std::vector<std::string> files = eng::shippedFallbackFiles("/f");
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(files.front(), "/f/sans.ttf");
  EXPECT_EQ(files.back(), "/f/cjk.ttf");
}
}  // namespace
