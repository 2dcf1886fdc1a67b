// The FLAC writer against SDL2_mixer's decoder (the one the game plays it with): every sample
// comes back as the WAV writer would have stored it, or rounded to the kept bits in the lossy form.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <ostream>
#include <cstdlib>
#include <random>

#include "audio/Flac.h"

namespace {
constexpr int kRate = 22050;

// A tone with noise, a silent stretch and a clipped burst, over several blocks and a short last one.
std::vector<float> testSignal(int channels, int frames) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> noise(-0.05f, 0.05f);
  std::vector<float> s;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) {
      float v = 0.6f * std::sin(static_cast<float>(i) * (0.03f + 0.01f * static_cast<float>(c))) + noise(rng);
      if (i > 5000 && i < 9200) v = 0.0f;
      if (i > 12000 && i < 12400) v = c == 0 ? 1.5f : -1.5f;
      s.push_back(v);
    }
  return s;
}

int16_t expected(float s, int bits) {
  long v = std::lround(std::clamp(s, -1.f, 1.f) * 32767.f);
  if (bits < 16) {
    const long unit = 1L << (16 - bits);
    v = std::clamp(static_cast<long>(std::llround(static_cast<double>(v) / static_cast<double>(unit))) * unit, -32768L,
                   32767L / unit * unit);
  }
  return static_cast<int16_t>(v);
}

struct FlacCase {
  int channels, frames, bits;
};
void PrintTo(const FlacCase& c, std::ostream* os) {
  *os << c.channels << " channel(s), " << c.frames << " frames, " << c.bits << " bits";
}

class FlacRoundTrip : public ::testing::TestWithParam<FlacCase> {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_FLAC);
    // The device takes the file's own layout, so the chunk holds the decoded samples unconverted.
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, GetParam().channels, 1024), 0) << Mix_GetError();
  }
  void TearDown() override {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }
};

TEST_P(FlacRoundTrip, SdlMixerDecodesTheSamplesWritten) {
  const FlacCase c = GetParam();
  const std::vector<float> signal = testSignal(c.channels, c.frames);
  std::vector<uint8_t> file = assetgen::encodeFlac(signal, c.channels, kRate, c.bits);
  ASSERT_GE(file.size(), 42u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "fLaC");
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
  ASSERT_NE(chunk, nullptr) << Mix_GetError();
  ASSERT_EQ(chunk->alen, signal.size() * 2);
  const int16_t* decoded = reinterpret_cast<const int16_t*>(chunk->abuf);
  size_t wrong = 0, firstWrong = signal.size();
  for (size_t i = 0; i < signal.size(); ++i)
    if (decoded[i] != expected(signal[i], c.bits)) {
      if (wrong++ == 0) firstWrong = i;
    }
  Mix_FreeChunk(chunk);
  EXPECT_EQ(wrong, 0u) << "first difference at sample " << firstWrong;
  // Lossless it is still smaller than the WAV data; the lossy form much smaller again.
  EXPECT_LT(file.size(), signal.size() * 2 * (c.bits < 16 ? 6 : 9) / 10);
}

INSTANTIATE_TEST_SUITE_P(Layouts, FlacRoundTrip,
                         ::testing::Values(FlacCase{2, 4096 * 3 + 777, 16}, FlacCase{1, 4096 * 3 + 777, 16},
                                           FlacCase{2, 4096 * 3 + 777, 11}, FlacCase{1, 300, 11},
                                           FlacCase{2, 4096, 16}));
}  // namespace
