// Oscillators use polyBLEP corrections so saws and squares do not alias badly at 22 kHz.
#include "audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
// Generates and shapes sound sample by sample, and reworks whole buffers in place. Oscillators and
// filters carry state between calls, so each object serves one continuous signal, fed in sample
// order. Envelopes depend only on the time passed in, and the buffer functions start afresh on
// every call.
constexpr float kTwoPi = 6.28318530718f;

// Rounds off a step at phase 0 over one sample on either side: -1 just after the wrap, near +1
// just before it, 0 beyond distance dt. With dt 0 and t in 0..1 neither branch divides.
float polyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}
}  // namespace

float Osc::next(float freq, int sampleRate, float pw) {
  // Staying under half a cycle per sample lets the single subtraction below wrap the phase.
  float dt = std::clamp(freq / sampleRate, 0.f, 0.49f);
  float v = 0;
  switch (wave_) {
    case Wave::Sine:
      v = std::sin(kTwoPi * phase_);
      break;
    case Wave::Saw:
      v = 2 * phase_ - 1 - polyBlep(phase_, dt);
      break;
    case Wave::Square:
    case Wave::Triangle: {
      v = phase_ < pw ? 1.f : -1.f;
      v += polyBlep(phase_, dt);
      // Shifts the phase so that the falling edge at pw lands on 0, where polyBlep expects the
      // step.
      v -= polyBlep(std::fmod(phase_ + 1 - pw, 1.f), dt);
      if (wave_ == Wave::Triangle) {
        // At pulse width 0.5 a half cycle lasts 0.5 / dt samples of about 4 * dt each, a climb of
        // 2, from -1 to 1.
        tri_ = dt * v * 4 + (1 - dt * 0.5f) * tri_;  // leaky integration of the square
        v = tri_;
      }
      break;
    }
  }
  phase_ += dt;
  if (phase_ >= 1) phase_ -= 1;
  return v;
}

float Svf::process(float in, float cutoff, float q, int sampleRate) {
  // Twice the rate, because the loop below runs two steps per sample; both must change together.
  float f = 2 * std::sin(3.14159265f * std::clamp(cutoff, 20.f, sampleRate * 0.22f) / (2 * sampleRate));
  float damp = std::clamp(2 * (1 - q), 0.05f, 2.f);
  float high = 0;
  for (int i = 0; i < 2; ++i) {
    low_ += f * band_;
    high = in - low_ - damp * band_;
    band_ += f * high;
  }
  switch (mode_) {
    case Mode::Low: return low_;
    case Mode::High: return high;
    case Mode::Band: return band_;
  }
  return low_;
}

float OnePole::lowpass(float in, float cutoff, int sampleRate) {
  float a = 1 - std::exp(-kTwoPi * cutoff / sampleRate);
  z_ += a * (in - z_);
  return z_;
}

float adsr(float t, float a, float d, float s, float r, float hold) {
  auto level = [&](float x) {
    if (x < a) return x / a;
    if (x < a + d) return 1 - (1 - s) * (x - a) / d;
    return s;
  };
  if (t < 0) return 0;
  if (t < hold) return level(t);
  // An early release falls from the level reached: with a = 0.1 and hold = 0.05 it starts at 0.5,
  // without a jump.
  float rel = t - hold;
  return rel >= r ? 0 : level(hold) * (1 - rel / r);
}

float decay(float t, float tau, float attack) {
  if (t < 0) return 0;
  float env = std::exp(-t / tau);
  return t < attack ? env * t / attack : env;
}

float midiToHz(float note) { return 440.f * std::pow(2.f, (note - 69) / 12.f); }
float softClip(float x) { return std::tanh(x); }

void reverb(Buffer& b, float room, float damping, float mix, int sampleRate) {
  const float scale = sampleRate / 44100.f;
  const int combLen[4] = {1557, 1617, 1491, 1422}, apLen[2] = {225, 556};
  std::vector<Buffer> comb(4), ap(2);
  std::vector<int> ci(4, 0), ai(2, 0);
  std::vector<float> store(4, 0);
  // The added sample keeps the modulo below from dividing by zero; at 22050 Hz, 1557 becomes 779.
  for (int k = 0; k < 4; ++k) comb[k].assign(static_cast<size_t>(combLen[k] * scale) + 1, 0.f);
  for (int k = 0; k < 2; ++k) ap[k].assign(static_cast<size_t>(apLen[k] * scale) + 1, 0.f);
  for (float& s : b) {
    float in = s * 0.2f, out = 0;
    for (int k = 0; k < 4; ++k) {
      float y = comb[k][ci[k]];
      store[k] = y * (1 - damping) + store[k] * damping;
      // The damping low-pass has unit gain at DC, so room must stay below 1 for the tail to die
      // away.
      comb[k][ci[k]] = in + store[k] * room;
      ci[k] = (ci[k] + 1) % static_cast<int>(comb[k].size());
      out += y;
    }
    for (int k = 0; k < 2; ++k) {
      float y = ap[k][ai[k]];
      ap[k][ai[k]] = out + y * 0.5f;
      out = y - out;
      ai[k] = (ai[k] + 1) % static_cast<int>(ap[k].size());
    }
    s += out * mix;
  }
}

void echo(Buffer& b, float seconds, float feedback, float mix, int sampleRate) {
  size_t d = static_cast<size_t>(seconds * sampleRate);
  if (d == 0 || d >= b.size()) return;
  Buffer wet(b.size(), 0.f);
  for (size_t i = d; i < b.size(); ++i) wet[i] = (b[i - d] + wet[i - d]) * feedback;
  // Dividing by the feedback makes the first repeat exactly mix: feedback 0.5 and mix 0.4 give
  // 0.4, then 0.2.
  for (size_t i = 0; i < b.size(); ++i) b[i] += wet[i] * mix / std::max(feedback, 0.01f);
}

void normalise(Buffer& b, float peak) {
  float m = 0;
  for (float s : b) m = std::max(m, std::fabs(s));
  // A silent buffer stays as it is instead of being divided by zero.
  if (m > 0) for (float& s : b) s *= peak / m;
}

void removeDc(Buffer& b, int channels) {
  if (b.empty() || channels < 1) return;
  for (int c = 0; c < channels; ++c) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = c; i < b.size(); i += channels, ++n) sum += b[i];
    float mean = static_cast<float>(sum / static_cast<double>(n));
    for (size_t i = c; i < b.size(); i += channels) b[i] -= mean;
  }
}

float peakOf(const Buffer& b) {
  float m = 0;
  for (float s : b) m = std::max(m, std::fabs(s));
  return m;
}

float dbfs(float db) { return std::pow(10.f, db / 20.f); }

void fadeEdges(Buffer& b, float in, float out, int sampleRate) {
  // Capped at the buffer length, so in a short sound the two fades overlap and multiply.
  size_t ni = std::min(b.size(), static_cast<size_t>(in * sampleRate));
  size_t no = std::min(b.size(), static_cast<size_t>(out * sampleRate));
  for (size_t i = 0; i < ni; ++i) b[i] *= static_cast<float>(i) / ni;
  for (size_t i = 0; i < no; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / no;
}

}  // namespace assetgen
