// System-font text on the SDL backend: captions in Chinese or Japanese asked for in a Latin face
// ("Georgia-Bold") must come out as real glyphs from a face that has them, not as boxes.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <memory>

#include "TestEngine.h"
#include "backend/sdl/SdlBackend.h"

using namespace eng;

namespace {

// Whether any installed face has the character (else there is nothing to fall back on).
bool someFontHas(FcChar32 c) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return false;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* chars = FcCharSetCreate();
    FcCharSetAddChar(chars, c);
    FcPatternAddCharSet(pattern, FC_CHARSET, chars);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    bool has = false;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcCharSet* got = nullptr;
        has = FcPatternGetCharSet(match, FC_CHARSET, 0, &got) == FcResultMatch && FcCharSetHasChar(got, c);
        FcPatternDestroy(match);
    }
    FcCharSetDestroy(chars);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return has;
}

bool anyInk(const ImageData& img) {
    for (std::size_t i = 3; i < img.rgba.size(); i += 4)
        if (img.rgba[i] > 0) return true;
    return false;
}

class SdlText : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngine();
        SdlBackendOptions o;
        o.width = 64;
        o.height = 48;
        o.headless = true;
        std::string error;
        sdl = SdlBackend::create(o, error);
        ASSERT_TRUE(sdl) << error;
    }
    ImageData render(const std::string& text) {
        ImageData img;
        EXPECT_TRUE(sdl->renderText(text, "Georgia-Bold", 24, img)) << text;
        return img;
    }
    std::unique_ptr<SdlBackend> sdl;
};

TEST_F(SdlText, CaptionsInScriptsTheFaceLacksUseAFaceThatHasThem) {
    // "日本" and "本日": in a face without them both are two identical boxes.
    if (!someFontHas(0x65E5) || !someFontHas(0x672C)) GTEST_SKIP() << "no installed font has these characters";
    const ImageData a = render("\xE6\x97\xA5\xE6\x9C\xAC");
    const ImageData b = render("\xE6\x9C\xAC\xE6\x97\xA5");
    ASSERT_TRUE(anyInk(a));
    EXPECT_NE(a.rgba, b.rgba) << "the glyphs are boxes";

    // Latin and CJK in one caption: one line as wide as its two parts drawn apart.
    const ImageData latin = render("OK ");
    const ImageData mixed = render("OK \xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_EQ(mixed.width, latin.width + a.width);
    EXPECT_GE(mixed.height, a.height);
    EXPECT_GE(mixed.height, latin.height);

    // Plain Latin text is unchanged and needs no fallback.
    EXPECT_TRUE(anyInk(render("Resume")));
}

}  // namespace
