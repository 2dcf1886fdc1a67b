// MPEG-1/2 audio layer III through LAME, so a ".mp3" file holds what its name says; and LAME's
// decoder back, so the generator and its tests measure the levels of what was really encoded.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/Output.h"

namespace assetgen {

// Interleaved samples in -1..1, `channels` 1 or 2, as a constant-bit-rate stream with an Info
// frame first (length and encoder delay, for gapless players).
std::vector<uint8_t> encodeMp3(const std::vector<float>& samples, int channels, int sampleRate);
// Interleaved samples in -1..1 with their channel count and rate; false when nothing decodes.
bool decodeMp3(const std::vector<uint8_t>& bytes, std::vector<float>& samples, int& channels, int& sampleRate);
// Writes the samples in the container the name's extension says (".mp3" MP3, otherwise WAV); for
// the web build (compressed audio asked for) as writeWav does, whatever the name.
// Lossy coding moves peaks a little: an MP3 is encoded again, a little quieter, until its decoded
// peak is no higher than the samples' own.
void writeSound(Output& out, const std::string& path, const std::vector<float>& samples, int channels);

}  // namespace assetgen
