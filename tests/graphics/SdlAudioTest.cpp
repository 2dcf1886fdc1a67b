// Sound on the SDL backend as the game reaches it through the audio facade: a headless run is
// silent and says so once, yet a sound file that is missing or broken is still reported once by name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "GraphicsFixtures.h"
#include "TestEngine.h"
#include "backend/sdl/SdlBackend.h"
#include "engine/Engine.h"

using namespace eng;

namespace {

int linesMentioning(const std::string& text) {
    int n = 0;
    for (const auto& line : testsupport::logLines())
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

// A folder on the search path with a good tone, an empty file, a text file and a folder, all
// under sound-file names.
class SdlAudio : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngine();
        dir = testsupport::makeTempDir("zlv-sdlaudio-");
        std::filesystem::create_directories(dir + "/Music/folder.mp3");
        gfxtest::writeFile(dir + "/Music/good.mp3", gfxtest::wavTone(22050, 0.2f));  // WAV data, ".mp3" name
        gfxtest::writeFile(dir + "/Music/empty.wav", std::string());
        gfxtest::writeFile(dir + "/Music/text.mp3", std::string("not a sound at all"));
        FileUtils::instance().addSearchPath(dir);
    }
    void TearDown() override {
        AudioEngine::instance().stopBackgroundMusic();
        setBackend(&testsupport::nullBackend());
        sdl.reset();
    }
    void start(const SdlBackendOptions& o) {
        std::string error;
        sdl = SdlBackend::create(o, error);
        ASSERT_TRUE(sdl) << error;
        setBackend(sdl.get());
    }
    // Plays every file twice, as music and as an effect.
    void playEverything() {
        AudioEngine& audio = AudioEngine::instance();
        for (int round = 0; round < 2; ++round) {
            for (const char* name : {"Music/good.mp3", "Music/empty.wav", "Music/text.mp3", "Music/folder.mp3",
                                     "Music/missing.mp3"}) {
                audio.playBackgroundMusic(name, true);
                audio.playEffect(name);
            }
        }
    }
    std::string dir;
    std::unique_ptr<SdlBackend> sdl;
};

TEST_F(SdlAudio, HeadlessIsQuietAboutSilenceButReportsEachBrokenFileOnce) {
    SdlBackendOptions o;
    o.width = 64;
    o.height = 48;
    o.headless = true;
    start(o);
    ASSERT_EQ(testsupport::logLines().size(), 1u);
    EXPECT_NE(testsupport::logLines()[0].find("sound is off"), std::string::npos) << testsupport::logLines()[0];

    playEverything();
    EXPECT_EQ(linesMentioning("good.mp3"), 0);
    for (const char* bad : {"empty.wav", "text.mp3", "folder.mp3", "missing.mp3"})
        EXPECT_EQ(linesMentioning(bad), 1) << bad;
    EXPECT_EQ(testsupport::logLines().size(), 5u);
    EXPECT_FALSE(AudioEngine::instance().isBackgroundMusicPlaying());
}

// SDL's dummy audio driver opens a device that plays into nothing: the mixer really decodes.
TEST_F(SdlAudio, WithSoundOnGoodFilesPlayAndBrokenOnesAreReportedOnce) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlBackendOptions o;
    o.width = 64;
    o.height = 48;
    o.software = true;
    start(o);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(testsupport::logLines().empty());

    playEverything();
    EXPECT_EQ(linesMentioning("good.mp3"), 0);
    for (const char* bad : {"empty.wav", "text.mp3", "folder.mp3", "missing.mp3"})
        EXPECT_EQ(linesMentioning(bad), 1) << bad;
    AudioEngine::instance().playBackgroundMusic("Music/good.mp3", true);
    EXPECT_TRUE(AudioEngine::instance().isBackgroundMusicPlaying());
}

// The game's own sounds decode as the mixer reads them: MP3 songs and effects, WAV effects.
TEST_F(SdlAudio, TheGamesMp3AndWavFilesPlay) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlBackendOptions o;
    o.width = 64;
    o.height = 48;
    o.software = true;
    start(o);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    AudioEngine& audio = AudioEngine::instance();
    audio.playBackgroundMusic("Music/kxjbg.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_GT(audio.playEffect("Music/explosion06.mp3"), 0u);
    EXPECT_GT(audio.playEffect("Music/btncli01.wav"), 0u);
    EXPECT_EQ(linesMentioning("cannot play"), 0);
}

// Copies of one effect started together would add up in phase and clip: the second of a burst is
// dropped, while another effect still starts at once.
TEST_F(SdlAudio, ABurstOfOneEffectSoundsOnce) {
    gfxtest::writeFile(dir + "/Music/long.wav", gfxtest::wavTone(22050, 2.0f));
    gfxtest::writeFile(dir + "/Music/other.wav", gfxtest::wavTone(22050, 2.0f));
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlBackendOptions o;
    o.width = 64;
    o.height = 48;
    o.software = true;
    start(o);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    AudioEngine& audio = AudioEngine::instance();
    EXPECT_GT(audio.playEffect("Music/long.wav"), 0u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(audio.playEffect("Music/long.wav"), 0u) << i;
    EXPECT_GT(audio.playEffect("Music/other.wav"), 0u);
    audio.stopAllEffects();
    EXPECT_GT(audio.playEffect("Music/long.wav"), 0u) << "stopped copies no longer count";
}

}  // namespace
