// Each instrument is a short synthesis loop over a note's samples: oscillators into a filter
// with its own envelope. Drums ignore the pitch except the tom.
#include "sound/Instruments.h"

#include <cmath>

#include "audio/Wav.h"

namespace assetgen::instruments {

namespace {
constexpr int kSr = kSampleRate;
using W = Osc::Wave;

// Silence of the given length, truncated to whole samples. The pitched instruments ask for more
// than the note's length, to hold what sounds after its end.
Buffer frames(float seconds) { return Buffer(static_cast<size_t>(seconds * kSr), 0.f); }
}  // namespace

// Pitch, length and seed are ignored, so kicks differ only in velocity.
Instrument kick() {
  return [](float, float vel, float, uint32_t) {
    Buffer b = frames(0.35f);
    Osc o(W::Sine);
    for (size_t i = 0; i < b.size(); ++i) {
      float t = static_cast<float>(i) / kSr;
      // The pitch falls from 155 towards 45 Hz and is near 86 Hz after 30 ms; this drop is the
      // punch.
      float f = 45 + 110 * std::exp(-t / 0.03f);
      // The clipper comes before the envelope, so the drive stays the same while the drum fades
      // and at every velocity.
      b[i] = softClip(1.8f * o.next(f, kSr)) * decay(t, 0.12f, 0.001f) * vel;
    }
    return b;
  };
}

Instrument snare() {
  return [](float, float vel, float, uint32_t seed) {
    Buffer b = frames(0.25f);
    // The note's seed varies the noise, so hits with different seeds are not exact copies.
    Noise n(seed * 31 + 7);
    Osc o(W::Triangle);
    Svf bp(Svf::Mode::Band);
    for (size_t i = 0; i < b.size(); ++i) {
      float t = static_cast<float>(i) / kSr;
      // The noise decays more slowly than the tone below it, so the rattle outlasts the knock.
      float noise = bp.process(n.white(), 3800, 0.3f, kSr) * decay(t, 0.07f, 0.001f);
      float tone = o.next(190, kSr) * decay(t, 0.04f, 0.001f);
      b[i] = (noise * 1.4f + tone * 0.8f) * vel;
    }
    return b;
  };
}

Instrument hat(bool open) {
  // The flag is captured by value because the returned function outlives this call. It sets both
  // the length and the decay.
  return [open](float, float vel, float, uint32_t seed) {
    Buffer b = frames(open ? 0.25f : 0.06f);
    Noise n(seed * 17 + 5);
    Svf hp(Svf::Mode::High);
    for (size_t i = 0; i < b.size(); ++i) {
      float t = static_cast<float>(i) / kSr;
      b[i] = hp.process(n.white(), 7000, 0.2f, kSr) * decay(t, open ? 0.08f : 0.015f, 0.0005f) * vel * 0.6f;
    }
    return b;
  };
}

Instrument tom() {
  return [](float hz, float vel, float, uint32_t) {
    Buffer b = frames(0.4f);
    Osc o(W::Sine);
    for (size_t i = 0; i < b.size(); ++i) {
      float t = static_cast<float>(i) / kSr;
      // Starts at 1.6 times the note's pitch and settles onto it: a 110 Hz tom begins at 176 Hz.
      b[i] = o.next(hz * (1 + 0.6f * std::exp(-t / 0.04f)), kSr) * decay(t, 0.14f, 0.001f) * vel;
    }
    return b;
  };
}

Instrument bass(float cutoff) {
  return [cutoff](float hz, float vel, float len, uint32_t) {
    // The extra 0.05 s holds the 0.04 s release. Lengthening the release means lengthening this
    // too, or notes end on a click.
    Buffer b = frames(len + 0.05f);
    Osc saw(W::Saw), sub(W::Square);
    Svf lp(Svf::Mode::Low);
    for (size_t i = 0; i < b.size(); ++i) {
      float t = static_cast<float>(i) / kSr;
      float env = adsr(t, 0.004f, 0.12f, 0.7f, 0.04f, len);
      // The filter opens at twice the cutoff and closes towards half of it: 900 gives 1800 falling
      // to 450 Hz.
      float cut = cutoff * (0.5f + 1.5f * std::exp(-t / 0.08f));
      b[i] = lp.process(saw.next(hz, kSr) * 0.7f + sub.next(hz * 0.5f, kSr) * 0.5f, cut, 0.35f, kSr) * env * vel;
    }
    return b;
  };
}

Instrument pluck(float brightness) {
  return [brightness](float hz, float vel, float len, uint32_t) {
    // len only sets where the buffer ends; the decay is the same for short and long notes.
    Buffer b = frames(len + 0.25f);
    Osc a(W::Saw), c(W::Square);
    Svf lp(Svf::Mode::Low);
    for (size_t i = 0; i < b.size(); ++i) {
      float t = static_cast<float>(i) / kSr;
      // Brightness is added to a floor of 300 Hz, so 3200 starts the filter at 3500 Hz.
      float cut = 300 + brightness * std::exp(-t / 0.07f);
      b[i] = lp.process(a.next(hz, kSr) * 0.6f + c.next(hz * 1.003f, kSr, 0.3f) * 0.4f, cut, 0.55f, kSr) *
             decay(t, 0.18f, 0.002f) * vel;
    }
    return b;
  };
}

Instrument lead(float cutoff) {
  return [cutoff](float hz, float vel, float len, uint32_t) {
    Buffer b = frames(len + 0.3f);
    Osc a(W::Saw), c(W::Saw), vib(W::Sine);
    Svf lp(Svf::Mode::Low);
    for (size_t i = 0; i < b.size(); ++i) {
      float t = static_cast<float>(i) / kSr;
      // Vibrato of 0.6 % at 5.5 Hz that fades in over a third of a second, so short notes stay
      // nearly straight.
      float v = 1 + 0.006f * vib.next(5.5f, kSr) * std::min(1.f, t * 3);
      float env = adsr(t, 0.02f, 0.2f, 0.75f, 0.25f, len);
      b[i] = lp.process(a.next(hz * v, kSr) + c.next(hz * v * 1.006f, kSr), cutoff, 0.3f, kSr) * env * vel * 0.5f;
    }
    return b;
  };
}

Instrument pad(float cutoff) {
  return [cutoff](float hz, float vel, float len, uint32_t seed) {
    Buffer b = frames(len + 1.0f);
    // The seed gives the first saw one of seven offsets, from 0 to 0.6, so the voices of a chord
    // need not line up.
    Osc a(W::Saw, 0.1f * (seed % 7)), c(W::Saw, 0.3f), d(W::Triangle);
    Svf lp(Svf::Mode::Low);
    for (size_t i = 0; i < b.size(); ++i) {
      float t = static_cast<float>(i) / kSr;
      // A slow half-second attack; the 0.9 s release fits into the extra second of buffer.
      float env = adsr(t, 0.5f, 0.5f, 0.8f, 0.9f, len);
      float s = a.next(hz * 0.997f, kSr) + c.next(hz * 1.004f, kSr) + d.next(hz * 2, kSr) * 0.5f;
      b[i] = lp.process(s, cutoff, 0.2f, kSr) * env * vel * 0.3f;
    }
    return b;
  };
}

Instrument bell() {
  return [](float hz, float vel, float len, uint32_t) {
    Buffer b = frames(len + 1.2f);
    Osc car(W::Sine), mod(W::Sine);
    for (size_t i = 0; i < b.size(); ++i) {
      float t = static_cast<float>(i) / kSr;
      // The modulator runs at 3.5 times the pitch, which gives the clang. Its depth dies away
      // faster than the note, leaving a purer tone.
      float m = mod.next(hz * 3.5f, kSr) * 2.2f * std::exp(-t / 0.3f);
      b[i] = car.next(hz * (1 + 0.02f * m), kSr) * decay(t, 0.5f, 0.003f) * vel * 0.5f;
      // The same modulator bends the phase of a second sine an octave up, which fades sooner than
      // the main one.
      b[i] += std::sin(6.2831853f * hz * 2 * t + m) * decay(t, 0.25f, 0.003f) * vel * 0.2f;
    }
    return b;
  };
}

Instrument stab() {
  return [](float hz, float vel, float len, uint32_t) {
    Buffer b = frames(len + 0.15f);
    Osc a(W::Saw), c(W::Saw);
    Svf lp(Svf::Mode::Low);
    for (size_t i = 0; i < b.size(); ++i) {
      float t = static_cast<float>(i) / kSr;
      // The filter snaps from 4000 down towards 500 Hz within a few hundredths of a second, which
      // makes the attack bite.
      float cut = 500 + 3500 * std::exp(-t / 0.05f);
      b[i] = lp.process(a.next(hz, kSr) + c.next(hz * 1.01f, kSr), cut, 0.6f, kSr) *
             adsr(t, 0.003f, 0.08f, 0.4f, 0.1f, len) * vel * 0.5f;
    }
    return b;
  };
}

}  // namespace assetgen::instruments
