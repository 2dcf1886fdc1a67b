// Mixing of a song: every note rendered on its own, placed with equal-power pan, summed with a
// reverb bus, then folded (loops) or trimmed (stings), gently limited and normalised.
#include "audio/Sequencer.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Buffer renderSong(const Song& song, int sampleRate) {
  const double secPerBeat = 60.0 / song.bpm;
  const size_t length = static_cast<size_t>(song.beats * secPerBeat * sampleRate);
  const size_t total = length + static_cast<size_t>(8.0 * sampleRate);
  Buffer left(total, 0.f), right(total, 0.f), send(total, 0.f);
  uint32_t seed = 1;
  for (const Track& tr : song.tracks) {
    float angle = (tr.pan + 1) * 0.25f * 3.14159265f;
    float gl = std::cos(angle) * tr.gain, gr = std::sin(angle) * tr.gain;
    for (const NoteEvent& n : tr.notes) {
      Buffer b = tr.instrument(midiToHz(n.pitch), n.velocity, static_cast<float>(n.length * secPerBeat), seed++);
      size_t at = static_cast<size_t>(n.beat * secPerBeat * sampleRate);
      for (size_t i = 0; i < b.size() && at + i < total; ++i) {
        left[at + i] += b[i] * gl;
        right[at + i] += b[i] * gr;
        send[at + i] += b[i] * tr.gain * tr.reverbSend;
      }
    }
  }
  reverb(send, song.reverbRoom, 0.35f, song.reverbMix * 3.f, sampleRate);
  for (size_t i = 0; i < total; ++i) {
    // The reverb bus is slightly delayed on one side for width.
    left[i] += send[i];
    if (i >= 180) right[i] += send[i - 180];
  }
  size_t outLen = song.loop ? length : std::min(total, length + static_cast<size_t>(song.tailSeconds * sampleRate));
  if (song.loop) {
    for (size_t i = length; i < total; ++i) {
      left[(i - length) % length] += left[i];
      right[(i - length) % length] += right[i];
    }
  }
  Buffer out(outLen * 2);
  float peak = 0;
  for (size_t i = 0; i < outLen; ++i) {
    out[i * 2] = left[i];
    out[i * 2 + 1] = right[i];
    peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
  }
  // Soft limiting above 70 % of the peak keeps drum hits from setting the whole level.
  float knee = peak * 0.7f;
  float limitedPeak = knee + (peak - knee) * 0.4f;
  for (float& s : out) {
    float a = std::fabs(s);
    if (a > knee) s = std::copysign(knee + (a - knee) * 0.4f, s);
  }
  if (limitedPeak > 0) for (float& s : out) s *= 0.92f / limitedPeak;
  if (!song.loop) {
    size_t fade = std::min(outLen, static_cast<size_t>(0.6 * sampleRate));
    for (size_t i = 0; i < fade; ++i) {
      float k = static_cast<float>(i) / fade;
      out[(outLen - 1 - i) * 2] *= k;
      out[(outLen - 1 - i) * 2 + 1] *= k;
    }
  }
  return out;
}

}  // namespace assetgen
