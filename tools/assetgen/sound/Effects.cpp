// The twenty sound effects, synthesised: shots, hits, explosions of several weights, pickups,
// clicks, missiles, the laser wall and the winged boss's wing sounds. All mono, 22050 Hz, WAV or
// MP3 as each name says.
#include <cmath>
#include <functional>

#include "Generate.h"
#include "audio/Synth.h"
#include "audio/Mp3.h"
#include "audio/Wav.h"

namespace assetgen {

namespace {
constexpr int kSr = kSampleRate;
constexpr float kTwoPi = 6.28318530718f;
using W = Osc::Wave;

// Calls fn once per sample in rising time order, so the callbacks can keep oscillator, filter and
// noise state between calls. The sample count is truncated: 0.25 s gives 5512 samples.
Buffer render(float seconds, const std::function<float(float t)>& fn) {
  Buffer b(static_cast<size_t>(seconds * kSr));
  for (size_t i = 0; i < b.size(); ++i) b[i] = fn(static_cast<float>(i) / kSr);
  return b;
}

// Noise through a falling low-pass plus a sub thump: the body of every explosion.
Buffer explosion(float seconds, float startCut, float endCut, float thumpHz, float tau, uint32_t seed,
                 float crackle) {
  // The crackle has its own noise stream, so its irregular draws do not shift the sequence that
  // forms the body.
  Noise n(seed), c(seed * 7 + 3);
  Svf lp(Svf::Mode::Low);
  Osc sub(W::Sine);
  Buffer b = render(seconds, [&](float t) {
    float k = t / seconds;
    // Geometric glide, even to the ear: from 5000 to 120 Hz the cutoff passes about 775 Hz at half
    // time. Both cutoffs must be above zero.
    float cut = startCut * std::pow(endCut / startCut, k);
    float body = lp.process(n.white(), cut, 0.3f, kSr) * decay(t, tau, 0.003f);
    // The thump drops from 1.6 to 0.8 times thumpHz within the first sixth of a second, for
    // example from 88 to 44 Hz for 55.
    float thump = sub.next(thumpHz * (1.6f - 0.8f * std::min(1.f, t * 6)), kSr) * decay(t, tau * 0.45f, 0.002f);
    float crack = 0;
    // The first draw decides whether this sample clicks, the second how strongly. The threshold is
    // 0.98 for crackle 1 and 0.994 for 0.3; crackle 0 draws nothing.
    if (crackle > 0 && c.white() > 1 - crackle * 0.02f) crack = c.white() * decay(t, tau * 1.5f);
    return softClip(1.6f * (body * 1.3f + thump * 0.9f + crack * 0.8f));
  });
  fadeEdges(b, 0.001f, 0.05f, kSr);
  normalise(b, 0.9f);
  return b;
}

// A tone gliding geometrically from f0 to f1 under a fast decay. The level is more than a local
// choice: save() reads the peak back as the sound's loudness against the others.
Buffer zap(float seconds, float f0, float f1, W wave, float level) {
  Osc o(wave);
  Svf lp(Svf::Mode::Low);
  Buffer b = render(seconds, [&](float t) {
    float k = t / seconds;
    float f = f0 * std::pow(f1 / f0, k);
    return lp.process(o.next(f, kSr, 0.3f), 5200, 0.2f, kSr) * decay(t, seconds * 0.35f, 0.001f);
  });
  fadeEdges(b, 0.001f, 0.01f, kSr);
  normalise(b, level);
  return b;
}

// Notes one after another, each a square plus sine bell with its own decay.
Buffer arpeggio(const std::vector<float>& notes, float step, float ring, float level, W wave) {
  // The last note starts one step before the ring begins, so nothing is cut short: four notes at
  // 0.055 s with a ring of 0.18 s make 0.4 s.
  float seconds = step * notes.size() + ring;
  Buffer b(static_cast<size_t>(seconds * kSr), 0.f);
  for (size_t n = 0; n < notes.size(); ++n) {
    Osc o(wave), bell(W::Sine);
    float f = midiToHz(notes[n]);
    size_t start = static_cast<size_t>(n * step * kSr);
    // Each note sounds on to the end of the buffer and is added to the earlier ones, so their
    // tails overlap.
    for (size_t i = start; i < b.size(); ++i) {
      float t = static_cast<float>(i - start) / kSr;
      b[i] += (o.next(f, kSr, 0.25f) * 0.35f + bell.next(f * 2, kSr) * 0.4f) * decay(t, ring * 0.4f, 0.003f);
    }
  }
  fadeEdges(b, 0.001f, 0.03f, kSr);
  normalise(b, level);
  return b;
}

// Noise through a band-pass whose centre glides from f0 to f1. peakAt is a fraction of the length:
// 0.6 of 1.2 s puts the loudest moment at 0.72 s.
Buffer whoosh(float seconds, float f0, float f1, float peakAt, uint32_t seed) {
  Noise n(seed);
  Svf bp(Svf::Mode::Band);
  Buffer b = render(seconds, [&](float t) {
    float k = t / seconds;
    float f = f0 * std::pow(f1 / f0, k);
    // Linear rise, then a curved fall that reaches about 0.35 halfway down. It starts from zero
    // and ends near it, so no edge fade is needed here.
    float env = k < peakAt ? k / peakAt : std::pow(1 - (k - peakAt) / (1 - peakAt), 1.5f);
    return bp.process(n.white(), f, 0.75f, kSr) * env;
  });
  normalise(b, 0.85f);
  return b;
}

// The longest part sets the length and shorter ones leave silence after them. The sum is neither
// scaled nor clipped, so callers normalise the result.
Buffer mix(const std::vector<std::pair<Buffer, float>>& parts) {
  size_t len = 0;
  for (auto& p : parts) len = std::max(len, p.first.size());
  Buffer b(len, 0.f);
  for (auto& p : parts)
    for (size_t i = 0; i < p.first.size(); ++i) b[i] += p.first[i] * p.second;
  return b;
}

// Two oscillators slide linearly from f0 to f1, with a 28 Hz wobble of 4 % for the motor's rattle.
Buffer servo(float seconds, float f0, float f1, bool clunkAtEnd) {
  Osc o(W::Saw), o2(W::Square);
  Svf lp(Svf::Mode::Low);
  Noise n(91);
  Buffer b = render(seconds, [&](float t) {
    float k = t / seconds;
    float f = f0 + (f1 - f0) * k;
    float wob = 1 + 0.04f * std::sin(kTwoPi * 28 * t);
    float v = lp.process(o.next(f * wob, kSr) * 0.6f + o2.next(f * 1.5f, kSr) * 0.3f, 1800, 0.5f, kSr);
    // The 0.12 s release begins 0.12 s before the end, so the tone dies out just as the buffer
    // does.
    float env = adsr(t, 0.03f, 0.1f, 0.8f, 0.12f, seconds - 0.12f);
    // The clunk falls 0.14 s before the end, at 0.36 s of a 0.5 s sound, or right at the start.
    // Negative times stay silent.
    float clunkT = clunkAtEnd ? t - (seconds - 0.14f) : t;
    float clunk = clunkT >= 0 ? n.white() * decay(clunkT, 0.03f) * 1.4f : 0;
    return v * env * 0.7f + clunk;
  });
  normalise(b, 0.8f);
  return b;
}

// Loudest effect peak, -6.5 dBFS: headroom for several effects and the music at once.
const float kEffectPeak = dbfs(-6.5f);
// The level each effect was made at (up to 0.95 of full scale) says how loud it is against the
// others; that balance is kept, scaled down under kEffectPeak.
constexpr float kMadeAtFullLevel = 0.95f;

// Every effect ends with a short fade so none stops on a click, carries no DC offset and peaks
// at or below kEffectPeak.
void save(Output& out, const std::string& path, Buffer b) {
  // Read before the offset removal and fades, which can change the peak. Peaks above 0.95 count as
  // 0.95, so no effect is scaled past kEffectPeak.
  float madeAt = std::min(peakOf(b), kMadeAtFullLevel);
  // The fades shift the mean of a short sound a little; a few rounds bring both ends to rest
  // at zero with no offset left.
  for (int round = 0; round < 3; ++round) {
    removeDc(b, 1);
    fadeEdges(b, 0.0005f, 0.015f, kSr);
  }
  // A sound made at 0.7 ends at 0.7 / 0.95, about 74 % of kEffectPeak.
  normalise(b, kEffectPeak * madeAt / kMadeAtFullLevel);
  writeSound(out, path, b, 1);
}
}  // namespace

// Each sound is built separately and handed to save(). The last normalise before that, here or
// inside the helper, sets its loudness against the other effects; changing one shifts the balance.
void makeSoundEffects(Output& out) {
  const std::string d = "Music/";
  // Special skill: charged shimmer into a deep boom.
  {
    Buffer boom = explosion(1.4f, 5000, 120, 55, 0.45f, 3, 0.3f);
    Osc s(W::Saw), s2(W::Saw);
    Svf lp(Svf::Mode::Low);
    // Boom and rise start together. Over its second the rise climbs from 300 to 1900 Hz while the
    // filter opens from 800 to 5800 Hz.
    Buffer rise = render(1.0f, [&](float t) {
      float f = 300 + 1600 * t;
      return lp.process(s.next(f, kSr) + s2.next(f * 1.503f, kSr), 800 + 5000 * t, 0.6f, kSr) * decay(t, 0.35f, 0.01f);
    });
    Buffer b = mix({{boom, 1.f}, {rise, 0.45f}});
    // The reverb changes the peak, so the level is set after it.
    reverb(b, 0.8f, 0.3f, 0.5f, kSr);
    normalise(b, 0.9f);
    save(out, d + "speclip928_5.wav", b);
  }
  save(out, d + "btncli02.wav", arpeggio({76, 83}, 0.045f, 0.06f, 0.7f, W::Square));
  {
    Osc o(W::Sine);
    Noise n(5);
    // A sine falling from 1400 to 1050 Hz, with a burst of noise at the front that dies much
    // faster and gives the tick.
    Buffer b = render(0.07f, [&](float t) {
      return o.next(1400 - 5000 * t, kSr) * decay(t, 0.015f, 0.0005f) + n.white() * decay(t, 0.003f, 0.0003f) * 0.4f;
    });
    normalise(b, 0.7f);
    save(out, d + "btncli01.wav", b);
  }
  save(out, d + "explosion06.mp3", explosion(0.9f, 7000, 200, 70, 0.22f, 11, 0.6f));
  save(out, d + "shootjo_1154_39.mp3", zap(0.07f, 2400, 500, W::Square, 0.45f));
  {
    Buffer crunch = explosion(0.25f, 3000, 900, 110, 0.06f, 17, 1.f);
    Buffer tone = zap(0.25f, 700, 180, W::Saw, 0.8f);
    Buffer b = mix({{crunch, 0.7f}, {tone, 0.6f}});
    // Driving the mix into the soft clipper roughens it; the normalise after it restores a known
    // level.
    for (float& s : b) s = softClip(s * 2.2f);
    normalise(b, 0.85f);
    save(out, d + "hurt023.mp3", b);
  }
  {
    Buffer b = explosion(1.8f, 9000, 90, 48, 0.5f, 23, 1.f);
    reverb(b, 0.85f, 0.4f, 0.35f, kSr);
    normalise(b, 0.95f);
    save(out, d + "explo_17_11_14_1029.mp3", b);
  }
  save(out, d + "gainbonus01.mp3", arpeggio({72, 76, 79, 84}, 0.055f, 0.18f, 0.75f, W::Square));
  {
    // Notes start 0.035 s apart but ring for 0.4 s or more, so the run blurs into a chord.
    Buffer b = arpeggio({67, 71, 74, 79, 83}, 0.035f, 0.4f, 0.7f, W::Triangle);
    reverb(b, 0.7f, 0.3f, 0.35f, kSr);
    normalise(b, 0.75f);
    save(out, d + "gainbonus02.mp3", b);
  }
  save(out, d + "gainbonus03.mp3", arpeggio({79, 86}, 0.07f, 0.22f, 0.75f, W::Triangle));
  save(out, d + "emexplos1505_02.mp3", explosion(0.3f, 6000, 500, 120, 0.07f, 31, 0.4f));
  {
    Buffer boom = explosion(0.7f, 8000, 250, 80, 0.16f, 37, 0.8f);
    Osc ring(W::Sine), ring2(W::Sine);
    Buffer metal = render(0.6f, [&](float t) {
      return (ring.next(620, kSr) + ring2.next(931, kSr) * 0.7f) * decay(t, 0.12f);
    });
    Buffer b = mix({{boom, 1.f}, {metal, 0.25f}});
    normalise(b, 0.9f);
    save(out, d + "explos_1411170933_2.mp3", b);
  }
  {
    Osc a(W::Saw), c(W::Saw);
    Svf lp(Svf::Mode::Low);
    Buffer b = render(0.55f, [&](float t) {
      float f = 900 * std::pow(0.55f, t / 0.55f);
      // The second saw is 1 % and 3 Hz higher, so the pair beats: 12 Hz apart at the start, about
      // 8 at the end.
      float buzz = a.next(f, kSr) + c.next(f * 1.01f + 3, kSr);
      return lp.process(buzz, 3500, 0.55f, kSr) * adsr(t, 0.005f, 0.1f, 0.6f, 0.2f, 0.35f);
    });
    normalise(b, 0.75f);
    save(out, d + "lasbullet07.mp3", b);
  }
  save(out, d + "fasmove_02.mp3", whoosh(1.2f, 400, 3200, 0.6f, 41));
  {
    Osc charge(W::Saw), hum(W::Square), hum2(W::Saw);
    Svf lp(Svf::Mode::Low);
    Noise n(43);
    Buffer b = render(1.3f, [&](float t) {
      float v;
      // For 0.35 s a tone charges up from 200 to 2600 Hz, growing louder; then the wall hums. Both
      // pass through the same filter, which keeps its state across the switch.
      if (t < 0.35f) {
        v = charge.next(200 + 2400 * t / 0.35f, kSr) * (t / 0.35f) * 0.6f;
      } else {
        // The hum's decay runs on its own clock, so its attack begins at the switch.
        float u = t - 0.35f;
        v = (hum.next(82, kSr, 0.4f) + hum2.next(164.5f, kSr) * 0.7f + n.white() * 0.5f) * decay(u, 0.45f, 0.004f);
      }
      return lp.process(v, 4200, 0.5f, kSr);
    });
    for (float& s : b) s = softClip(s * 1.5f);
    normalise(b, 0.85f);
    save(out, d + "laswal1505_01.wav", b);
  }
  save(out, d + "closw150501.mp3", servo(0.5f, 420, 140, true));
  {
    // The closing sound's slide turned upwards, with the clunk at the start instead of the end and
    // a whoosh of equal length.
    Buffer b = mix({{servo(0.5f, 140, 460, false), 1.f}, {whoosh(0.5f, 2000, 6000, 0.7f, 47), 0.35f}});
    normalise(b, 0.8f);
    save(out, d + "openw150501.mp3", b);
  }
  {
    Buffer b(static_cast<size_t>(0.6f * kSr), 0.f);
    // Six shots 0.075 s apart, each 0.08 s long, so neighbours overlap by 5 ms. The starting pitch
    // climbs from 1800 to 2550 Hz.
    for (int k = 0; k < 6; ++k) {
      Buffer z = zap(0.08f, 1800 + k * 150.f, 380, W::Square, 0.8f);
      size_t at = static_cast<size_t>(k * 0.075f * kSr);
      // The bound on at + i keeps a late shot from writing past the buffer if the spacing or count
      // is raised.
      for (size_t i = 0; i < z.size() && at + i < b.size(); ++i) b[at + i] += z[i];
    }
    normalise(b, 0.8f);
    save(out, d + "seqshot150501_2.mp3", b);
  }
  {
    Buffer thump = explosion(0.25f, 1500, 300, 90, 0.05f, 53, 0);
    Buffer hiss = whoosh(0.6f, 3000, 1200, 0.15f, 59);
    Buffer b = mix({{thump, 0.8f}, {hiss, 0.6f}});
    normalise(b, 0.8f);
    save(out, d + "missileseq1501_02.wav", b);
  }
  {
    Buffer b = mix({{whoosh(0.12f, 1500, 5000, 0.3f, 61), 1.f}, {zap(0.1f, 1200, 300, W::Saw, 0.5f), 0.6f}});
    normalise(b, 0.6f);
    save(out, d + "missileseq1501_01.wav", b);
  }
}

}  // namespace assetgen
