// LAME at a fixed bit rate (64 kbit/s a channel), joint stereo, no ID3 tags; decoding frame by
// frame with LAME's hip decoder.
#include "audio/Mp3.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "audio/Synth.h"
#include "audio/Wav.h"

namespace assetgen {

namespace {
constexpr int kKbitPerChannel = 64;
constexpr int kRounds = 4;

struct LameDeleter {
  void operator()(lame_global_flags* g) const { lame_close(g); }
};
struct HipDeleter {
  void operator()(hip_global_flags* h) const { hip_decode_exit(h); }
};

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

std::vector<uint8_t> encodeMp3(const std::vector<float>& samples, int channels, int sampleRate) {
  std::unique_ptr<lame_global_flags, LameDeleter> g(lame_init());
  if (!g) return {};
  lame_set_num_channels(g.get(), channels);
  lame_set_in_samplerate(g.get(), sampleRate);
  lame_set_out_samplerate(g.get(), sampleRate);
  lame_set_mode(g.get(), channels == 1 ? MONO : JOINT_STEREO);
  lame_set_brate(g.get(), kKbitPerChannel * channels);
  lame_set_quality(g.get(), 2);
  lame_set_bWriteVbrTag(g.get(), 1);
  lame_set_write_id3tag_automatic(g.get(), 0);
  if (lame_init_params(g.get()) < 0) return {};

  const size_t frames = samples.size() / static_cast<size_t>(channels);
  std::vector<float> left(frames), right(frames);
  for (size_t i = 0; i < frames; ++i) {
    left[i] = std::clamp(samples[i * channels], -1.f, 1.f);
    right[i] = channels == 2 ? std::clamp(samples[i * channels + 1], -1.f, 1.f) : left[i];
  }
  std::vector<uint8_t> out(frames * 5 / 4 + 7200 * 2);
  int n = lame_encode_buffer_ieee_float(g.get(), left.data(), right.data(), static_cast<int>(frames), out.data(),
                                        static_cast<int>(out.size()));
  if (n < 0) return {};
  int tail = lame_encode_flush(g.get(), out.data() + n, static_cast<int>(out.size()) - n);
  if (tail < 0) return {};
  out.resize(static_cast<size_t>(n + tail));
  // The Info frame LAME left room for at the start, now that the length is known.
  uint8_t tag[2880];
  const size_t tagBytes = lame_get_lametag_frame(g.get(), tag, sizeof tag);
  if (tagBytes > 0 && tagBytes <= out.size()) std::copy(tag, tag + tagBytes, out.begin());
  return out;
}

bool decodeMp3(const std::vector<uint8_t>& bytes, std::vector<float>& samples, int& channels, int& sampleRate) {
  samples.clear();
  channels = sampleRate = 0;
  std::unique_ptr<hip_global_flags, HipDeleter> h(hip_decode_init());
  if (!h || bytes.empty()) return false;
  // The decoder gives at most one frame (1152 samples a channel) per call and answers 0 both for
  // "more input needed" and for a frame without sound (the Info frame): it is fed in pieces
  // smaller than a frame and asked after each until it has nothing more.
  std::vector<short> left(4096), right(4096);
  constexpr size_t kPiece = 128;
  auto drain = [&](unsigned char* in, size_t len) {
    for (;;) {
      mp3data_struct info{};
      const int got = hip_decode1_headers(h.get(), in, len, left.data(), right.data(), &info);
      in = nullptr;
      len = 0;
      if (got < 0) return false;
      if (info.header_parsed) {
        channels = info.stereo;
        sampleRate = info.samplerate;
      }
      if (got == 0) return true;
      for (int i = 0; i < got; ++i) {
        samples.push_back(left[i] / 32768.f);
        if (channels == 2) samples.push_back(right[i] / 32768.f);
      }
    }
  };
  for (size_t at = 0; at < bytes.size(); at += kPiece) {
    const size_t len = std::min(kPiece, bytes.size() - at);
    if (!drain(const_cast<unsigned char*>(bytes.data() + at), len)) return false;
  }
  return channels > 0 && !samples.empty();
}

void writeSound(Output& out, const std::string& path, const std::vector<float>& samples, int channels) {
  if (!endsWith(path, ".mp3")) {
    writeWav(out, path, samples, channels);
    return;
  }
  const float limit = peakOf(samples);
  std::vector<float> level = samples;
  std::vector<uint8_t> bytes;
  for (int round = 0; round < kRounds; ++round) {
    bytes = encodeMp3(level, channels, kSampleRate);
    std::vector<float> decoded;
    int ch = 0, rate = 0;
    if (!decodeMp3(bytes, decoded, ch, rate)) break;
    const float peak = peakOf(decoded);
    if (peak <= limit) break;
    const float gain = limit / peak * 0.995f;
    for (float& s : level) s *= gain;
  }
  out.write(path, bytes);
}

}  // namespace assetgen
