// The canonical 44-byte header followed by the sample data.
#include "audio/Wav.h"

#include <algorithm>
#include <cmath>

#include "audio/Flac.h"

namespace assetgen {

namespace {
// Builds a sound as bytes in memory and hands them to Output: writeWav picks FLAC or WAV, and
// encodeWav lays out the header numbers and samples through put, lowest byte first.
void put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
}  // namespace

std::vector<uint8_t> encodeWav(const std::vector<float>& samples, int channels, int sampleRate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own 8 bytes, so 44 header bytes count as 36.
  put(out, 36 + dataBytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(out, 16, 4);
  put(out, 1, 2);  // PCM
  put(out, static_cast<uint32_t>(channels), 2);
  put(out, static_cast<uint32_t>(sampleRate), 4);
  put(out, static_cast<uint32_t>(sampleRate * channels * 2), 4);
  put(out, static_cast<uint32_t>(channels * 2), 2);
  put(out, 16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put(out, dataBytes, 4);
  for (float s : samples) {
    // Clamping limits the result to -32767..32767, which int16_t holds; 0.5 becomes 16384.
    int v = static_cast<int>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
    put(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))), 2);
  }
  return out;
}

void writeWav(Output& out, const std::string& path, const std::vector<float>& samples, int channels) {
  // Dividing by the channels turns samples into frames: 44100 stereo samples are 22050 frames,
  // just enough to count as long. channels must not be zero.
  const bool isLong = samples.size() / static_cast<size_t>(channels) >= static_cast<size_t>(kCompressFromFrames);
  if (out.webForm() && isLong) out.write(path, encodeFlac(samples, channels, kSampleRate, kCompressedBits));
  else out.write(path, encodeWav(samples, channels, kSampleRate));
}

}  // namespace assetgen
