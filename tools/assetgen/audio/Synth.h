// Sound building blocks: band-limited oscillators, noise, envelopes, filters, a small reverb
// and buffer helpers. Effects and instruments are written as short loops over these.
#pragma once
#include <cstdint>
#include <vector>

namespace assetgen {

using Buffer = std::vector<float>;

// Oscillator with a running phase; frequency may change every sample.
class Osc {
 public:
  enum class Wave { Sine, Saw, Square, Triangle };
  explicit Osc(Wave w, float phase = 0) : wave_(w), phase_(phase) {}
  float next(float freq, int sampleRate, float pulseWidth = 0.5f);

 private:
  Wave wave_;
  float phase_;
  float tri_ = 0;
};

class Noise {
 public:
  explicit Noise(uint32_t seed = 1) : s_(seed ? seed : 1) {}
  float white() {
    s_ ^= s_ << 13, s_ ^= s_ >> 17, s_ ^= s_ << 5;
    return static_cast<float>(s_ >> 8) / 8388608.f - 1.f;
  }

 private:
  uint32_t s_;
};

// Resonant state-variable filter (Chamberlin form, oversampled twice for stability).
class Svf {
 public:
  enum class Mode { Low, High, Band };
  explicit Svf(Mode m) : mode_(m) {}
  float process(float in, float cutoff, float resonance, int sampleRate);

 private:
  Mode mode_;
  float low_ = 0, band_ = 0;
};

class OnePole {
 public:
  float lowpass(float in, float cutoff, int sampleRate);
  float highpass(float in, float cutoff, int sampleRate) { return in - lowpass(in, cutoff, sampleRate); }

 private:
  float z_ = 0;
};

// Attack-decay-sustain-release level at time t of a note held for `hold` seconds.
float adsr(float t, float a, float d, float s, float r, float hold);
// Exponential decay with the given time constant, after a short click-free attack.
float decay(float t, float tau, float attack = 0.002f);

float midiToHz(float note);
float softClip(float x);

// Mono reverb (four combs, two all-passes) in place; `mix` of wet signal added.
void reverb(Buffer& b, float roomSize, float damping, float mix, int sampleRate);
// Echo: feedback delay in place.
void echo(Buffer& b, float seconds, float feedback, float mix, int sampleRate);
// Scales so the loudest sample reaches `peak`.
void normalise(Buffer& b, float peak);
// Subtracts each channel's mean (interleaved `channels`), so no file carries a DC offset: an
// offset wastes headroom and clicks where the sound starts and stops.
void removeDc(Buffer& b, int channels);
float peakOf(const Buffer& b);
// Peak level in dBFS as a linear factor, e.g. dbfs(-6) = 0.501.
float dbfs(float db);
// Short fades at both ends against clicks.
void fadeEdges(Buffer& b, float inSeconds, float outSeconds, int sampleRate);

}  // namespace assetgen
