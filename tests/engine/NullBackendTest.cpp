// The null backend and the audio facade over it: image sizes come from PNG headers, saved images
// are real PNG files, text gets a size from its length, and missing sounds are reported once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"

namespace {

using NullBackendTest = enginetest::EngineTest;

// Exercises the null backend directly for images and text, and through the audio engine for sound.
// Images go out through saveImage and back through decodeImage, so the sizes are checked on real
// file bytes. The audio test makes its calls on the facade and then reads the backend's recorded
// state to see what arrived.
TEST_F(NullBackendTest, SavedImagesAreRealPngsWhoseHeaderGivesTheSize) {
    eng::NullBackend& nb = testsupport::nullBackend();
    eng::ImageData image;
    image.width = 37;
    image.height = 5;
    image.rgba.assign(37 * 5 * 4, 128);
    std::string dir = testsupport::makeTempDir("zelvane-null-");
    std::string error;
    ASSERT_TRUE(nb.saveImage(image, dir + "/shot.jpg", eng::ImageFormat::Jpeg, error)) << error;
    std::ifstream in(dir + "/shot.jpg", std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    eng::ImageData decoded;
    ASSERT_TRUE(nb.decodeImage(bytes, decoded, error)) << error;
    EXPECT_EQ(decoded.width, 37);
    EXPECT_EQ(decoded.height, 5);
    EXPECT_EQ(decoded.rgba.size(), 37u * 5u * 4u);
    // A PNG ends with an empty chunk of four length bytes, the name IEND and a four-byte checksum,
    // so the name starts eight bytes before the end. The .jpg name and the Jpeg format do not
    // change what is written.
    EXPECT_EQ(bytes.size() > 8 ? std::string(bytes.end() - 8, bytes.end() - 4) : "", "IEND");

    EXPECT_FALSE(nb.decodeImage({0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0, 0}, decoded, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(nb.saveImage(image, dir + "/no/such/dir/shot.png", eng::ImageFormat::Png, error));
}

TEST_F(NullBackendTest, TextSizeFollowsCharactersAndFontSize) {
    eng::ImageData out;
    ASSERT_TRUE(testsupport::nullBackend().renderText("Wave 12", "Helvetica", 30, out));
    // The width is 0.6 of the font size per character and the height 1.2 times the font size: 7 *
    // 30 * 0.6 = 126 and 30 * 1.2 = 36.
    EXPECT_EQ(out.width, 126);
    EXPECT_EQ(out.height, 36);
    ASSERT_TRUE(testsupport::nullBackend().renderText("\xC3\xA9t\xC3\xA9", "Georgia-Bold", 10, out));
    EXPECT_EQ(out.width, 18);  // three characters, five bytes
}

TEST_F(NullBackendTest, AudioResolvesNamesClampsVolumeAndReportsMissingFilesOnce) {
    std::string dir = testsupport::makeTempDir("zelvane-audio-");
    std::filesystem::create_directories(dir + "/Music");
    // Four bytes will do, as the file only has to be found.
    std::ofstream(dir + "/Music/zz-engine-test.mp3") << "RIFF";
    eng::FileUtils::instance().addSearchPath(dir);
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    eng::NullBackend& nb = testsupport::nullBackend();

    audio.playBackgroundMusic("Music/zz-engine-test.mp3", true);
    EXPECT_EQ(nb.music(), dir + "/Music/zz-engine-test.mp3");
    EXPECT_TRUE(nb.musicLooped());
    audio.setBackgroundMusicVolume(1.36f);
    EXPECT_FLOAT_EQ(nb.musicVolume(), 1.0f);
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    // Zero stands for an effect that did not start; three failures may log the name once.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(audio.playEffect("Music/none.wav"), 0u);
    int reports = 0;
    for (const auto& line : testsupport::logLines())
        if (line.find("Music/none.wav") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(nb.effectsPlayed().empty());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

}  // namespace
