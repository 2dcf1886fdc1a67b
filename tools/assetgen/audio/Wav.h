// RIFF WAVE writer: 16-bit PCM, mono or stereo, for the ".wav" sounds (and the fuzz seeds);
// the ".mp3" ones are MP3 data (audio/Mp3.h).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/Output.h"

namespace assetgen {

constexpr int kSampleRate = 22050;

// Interleaved samples in -1..1 (clipped); `channels` 1 or 2.
std::vector<uint8_t> encodeWav(const std::vector<float>& samples, int channels, int sampleRate);
void writeWav(Output& out, const std::string& path, const std::vector<float>& samples, int channels);

}  // namespace assetgen
