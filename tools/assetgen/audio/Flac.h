// FLAC writer for the web build's music and long sounds: the same 16-bit samples as the WAV
// files, losslessly in about half the bytes (SDL2_mixer decodes it with its bundled dr_flac).
#pragma once
#include <cstdint>
#include <vector>

namespace assetgen {

// Interleaved samples in -1..1 (clipped and rounded as the WAV writer does); `channels` 1 or 2.
// `bits` below 16 rounds the samples to that many significant bits first, which the format then
// stores in fewer bits (lossy, for a smaller download); 16 keeps them exactly.
// Fixed blocks of 4096 samples, fixed predictors of order 0-4, Rice-coded residuals and, for
// stereo, the cheapest of left/right, left/side, side/right and mid/side per block.
std::vector<uint8_t> encodeFlac(const std::vector<float>& samples, int channels, int sampleRate, int bits = 16);

}  // namespace assetgen
