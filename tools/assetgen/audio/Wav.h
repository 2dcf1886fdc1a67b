// RIFF WAVE writer: 16-bit PCM, mono or stereo, for the ".wav" sounds and the fuzz seeds (the
// ".mp3" ones are MP3 data, audio/Mp3.h); the web build's long sounds go out as FLAC instead.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/Output.h"

namespace assetgen {

constexpr int kSampleRate = 22050;

// Interleaved samples in -1..1 (clipped); `channels` 1 or 2.
std::vector<uint8_t> encodeWav(const std::vector<float>& samples, int channels, int sampleRate);
// Sounds at least this long go out as FLAC when the output asks for compressed audio.
constexpr int kCompressFromFrames = kSampleRate;
// Significant bits the compressed form keeps (quantisation noise near -66 dB, under the mix).
constexpr int kCompressedBits = 11;
// WAV, or FLAC for music and long sounds when `out` asks for compressed audio.
void writeWav(Output& out, const std::string& path, const std::vector<float>& samples, int channels);

}  // namespace assetgen
