// The four music files: the battle loop (driving, 128 bpm, A minor), the calmer menu loop
// (96 bpm, D minor), the game-over sting (about eight seconds, once) and the tense boss-wave
// loop (140 bpm, E minor). Stereo, 22050 Hz, MP3 as their names say.
#include <vector>

#include "Generate.h"
#include "audio/Mp3.h"
#include "audio/Wav.h"
#include "sound/Instruments.h"

namespace assetgen {

namespace {
namespace in = instruments;
using Chord = std::vector<float>;
// A melody note. Beat counts from the start of its phrase, so one phrase can be placed several
// times; pitch is in semitones, with 69 the A at 440 Hz.
struct Phrase {
  double beat, length;
  float pitch;
};

// The offset is in beats from the start of the song and the transposition in semitones.
void addPhrase(Track& t, double offset, const std::vector<Phrase>& ph, float transpose = 0, float vel = 0.9f) {
  for (const Phrase& p : ph) t.add(offset + p.beat, p.length, p.pitch + transpose, vel);
}

Track make(Instrument inst, float gain, float pan, float send) {
  Track t;
  t.instrument = std::move(inst);
  t.gain = gain, t.pan = pan, t.reverbSend = send;
  return t;
}

// Twenty bars of four beats, 37.5 s at 128 bpm. The layers are written bar by bar and the melody
// is laid over them afterwards.
Song battle() {
  Song s;
  s.bpm = 128, s.beats = 80, s.loop = true, s.reverbRoom = 0.78f;
  const Chord am = {57, 60, 64}, f = {53, 57, 60}, c = {55, 60, 64}, g = {55, 59, 62};
  // Bass roots A, F, C and G, in the same order as the chord pointers below; prog indexes both.
  const float roots[4] = {45, 41, 48, 43};
  std::vector<int> prog;  // chord index per bar
  // Two bars per chord, the four-chord cycle played twice. The next line adds F, G and two bars of
  // A minor, giving the 20 entries the bar loop reads.
  for (int b = 0; b < 16; ++b) prog.push_back((b / 2) % 4);
  for (int i : {1, 3, 0, 0}) prog.push_back(i);
  const Chord* chords[4] = {&am, &f, &c, &g};

  Track kick = make(in::kick(), 1.0f, 0, 0), snare = make(in::snare(), 0.55f, 0.05f, 0.15f);
  Track hat = make(in::hat(false), 0.4f, 0.25f, 0), ohat = make(in::hat(true), 0.3f, 0.3f, 0.05f);
  Track bass = make(in::bass(900), 0.55f, 0, 0), arp = make(in::pluck(3200), 0.22f, -0.35f, 0.3f);
  Track pad = make(in::pad(1400), 0.3f, 0.2f, 0.5f), lead = make(in::lead(2600), 0.4f, 0.1f, 0.35f);
  for (int bar = 0; bar < 20; ++bar) {
    double b0 = bar * 4.0;
    const Chord& ch = *chords[prog[bar]];
    float root = roots[prog[bar]];
    // The two intro bars keep only every other kick and no snare or open hat. Bars 16 and 17 drop
    // the kick altogether, so its return in bar 18 is felt.
    bool intro = bar < 2, breakBar = bar == 16 || bar == 17;
    for (int beat = 0; beat < 4; ++beat) {
      if (!(intro && beat % 2) && !breakBar) kick.add(b0 + beat, 0.5, 36, beat == 0 ? 1.f : 0.9f);
      if (!intro && (beat == 1 || beat == 3)) snare.add(b0 + beat, 0.5, 38, 0.9f);
    }
    // Odd steps are the off-beats and are louder, which gives the pull against the kick.
    for (int k = 0; k < 8; ++k) hat.add(b0 + k * 0.5, 0.25, 42, k % 2 ? 0.9f : 0.5f);
    if (!intro) ohat.add(b0 + 3.5, 0.5, 46, 0.7f);
    // A four-hit fill on the last beat, rising from 0.5 to 0.95, leads into the break and back
    // into the loop's start.
    if (bar == 15 || bar == 19)
      for (int k = 0; k < 4; ++k) snare.add(b0 + 3 + k * 0.25, 0.25, 38, 0.5f + 0.15f * k);
    // Semitones above the root: 12 is the octave, 7 the fifth.
    const float bassPat[8] = {0, 0, 12, 0, 0, 7, 12, 0};
    if (!intro || bar == 1)
      for (int k = 0; k < 8; ++k) bass.add(b0 + k * 0.5, 0.42, root + bassPat[k], k % 2 ? 0.8f : 1.f);
    if (bar % 2 == 0) pad.add(b0, 7.6, ch[0], 0.8f), pad.add(b0, 7.6, ch[1], 0.7f), pad.add(b0, 7.6, ch[2], 0.7f);
    if (bar >= 2) {
      // Chords hold three notes, so index 3 stands for the lowest one an octave up and must not
      // reach ch[i]. With the extra octave, A minor plays 69, 72, 76, 81, 76, 72, 69, 72.
      const int order[8] = {0, 1, 2, 3, 2, 1, 0, 1};
      for (int k = 0; k < 16; ++k) {
        int i = order[k % 8];
        float p = i == 3 ? ch[0] + 12 : ch[i];
        arp.add(b0 + k * 0.25, 0.22, p + 12, k % 4 == 0 ? 1.f : 0.7f);
      }
    }
  }
  // Thirty-two beats, eight bars, matching one full pass of the chord cycle.
  const std::vector<Phrase> melody = {
      {0, 1, 76}, {1, 0.5, 74}, {1.5, 0.5, 72}, {2, 1, 71}, {3, 1, 72}, {4, 2, 69}, {6, 1, 76}, {7, 1, 81},
      {8, 1.5, 79}, {9.5, 0.5, 77}, {10, 1, 76}, {11, 1, 72}, {12, 2, 77}, {14, 1, 76}, {15, 1, 74},
      {16, 1, 76}, {17, 1, 79}, {18, 1, 84}, {19, 0.5, 83}, {19.5, 0.5, 81}, {20, 2, 79}, {22, 2, 76},
      {24, 1, 74}, {25, 0.5, 76}, {25.5, 0.5, 77}, {26, 1, 79}, {27, 1, 83}, {28, 2, 83}, {30, 2, 79}};
  // Enters at bar 8, where the cycle begins again. The second phrase takes over at bar 16 with
  // long notes and ends exactly on beat 80.
  addPhrase(lead, 32, melody);
  addPhrase(lead, 64, {{0, 4, 77}, {4, 4, 79}, {8, 6, 81}, {14, 2, 76}});
  // The list copies the tracks, so every note must have been added before this line.
  s.tracks = {kick, snare, hat, ohat, bass, arp, pad, lead};
  return s;
}

// Sixteen bars, 40 s at 96 bpm. It thickens in steps: pad, bell and bass first, drums from bar 4,
// melody from bar 8.
Song menu() {
  Song s;
  s.bpm = 96, s.beats = 64, s.loop = true, s.reverbRoom = 0.86f;
  // D minor, B flat, F and C, two bars each; some are inverted to keep the voices close together.
  // The roots below follow the same order.
  const Chord chords[4] = {{50, 53, 57}, {46, 50, 53}, {45, 48, 53}, {48, 52, 55}};
  const float roots[4] = {38, 34, 41, 36};
  Track pad = make(in::pad(1100), 0.45f, 0, 0.7f), bell = make(in::bell(), 0.28f, 0.35f, 0.6f);
  Track bass = make(in::bass(500), 0.45f, 0, 0.1f), kick = make(in::kick(), 0.55f, 0, 0);
  Track hat = make(in::hat(false), 0.18f, -0.3f, 0.1f), lead = make(in::lead(1700), 0.32f, -0.1f, 0.55f);
  for (int bar = 0; bar < 16; ++bar) {
    double b0 = bar * 4.0;
    int ci = (bar / 2) % 4;
    const Chord& ch = chords[ci];
    if (bar % 2 == 0)
      for (float p : ch) pad.add(b0, 7.8, p, 0.8f);
    const int order[4] = {0, 1, 2, 1};
    // The broken chord goes up and back, then repeats an octave higher in the bar's second half: D
    // minor gives 62, 65, 69, 65, then 74, 77, 81, 77.
    for (int k = 0; k < 8; ++k) bell.add(b0 + k * 0.5, 0.4, ch[order[k % 4]] + (k >= 4 ? 24 : 12), k % 4 ? 0.6f : 0.85f);
    bass.add(b0, 1.9, roots[ci], 0.9f);
    // In every second bar the bass moves up a fifth for the last two beats.
    bass.add(b0 + 2, 1.9, roots[ci] + (bar % 2 ? 7 : 0), 0.8f);
    if (bar >= 4) {
      kick.add(b0, 0.5, 36, 0.8f);
      kick.add(b0 + 2, 0.5, 36, 0.65f);
      for (int k = 0; k < 8; ++k) hat.add(b0 + k * 0.5, 0.25, 42, k % 2 ? 0.7f : 0.4f);
    }
  }
  addPhrase(lead, 32, {{0, 2, 69}, {2, 1, 67}, {3, 1, 65}, {4, 3, 62}, {7, 1, 65},
                       {8, 2, 74}, {10, 1, 72}, {11, 1, 70}, {12, 4, 65},
                       {16, 2, 69}, {18, 2, 72}, {20, 2, 77}, {22, 1, 76}, {23, 1, 72},
                       {24, 2, 74}, {26, 1, 76}, {27, 1, 79}, {28, 4, 76}}, 0, 0.8f);
  s.tracks = {pad, bell, bass, kick, hat, lead};
  return s;
}

// Eight beats at 72 bpm are 6.7 s; the tail of 1.3 s brings it to about eight. It ends instead of
// looping, so the last notes need that tail.
Song gameOver() {
  Song s;
  s.bpm = 72, s.beats = 8, s.loop = false, s.tailSeconds = 1.3, s.reverbRoom = 0.88f;
  Track pad = make(in::pad(1200), 0.5f, 0, 0.7f), lead = make(in::lead(2000), 0.45f, 0, 0.6f);
  Track bass = make(in::bass(400), 0.5f, 0, 0.2f), toms = make(in::tom(), 0.6f, 0, 0.4f), bell = make(in::bell(), 0.3f, 0.2f, 0.7f);
  // A minor, F, E major and A minor again: the E leads back home for the close.
  const Chord chords[4] = {{57, 60, 64}, {53, 57, 60}, {52, 56, 59}, {57, 60, 64}};
  const float roots[4] = {45, 41, 40, 45}, tomPitch[4] = {45, 43, 41, 38};
  for (int i = 0; i < 4; ++i) {
    // The last chord is held for three beats and runs past beat 8 into the tail; the others stop
    // just short of the next one.
    for (float p : chords[i]) pad.add(i * 2.0, i == 3 ? 3.0 : 1.9, p, 0.8f);
    bass.add(i * 2.0, i == 3 ? 3.0 : 1.9, roots[i], 0.9f);
    toms.add(i * 2.0, 0.5, tomPitch[i], 1.f);
  }
  addPhrase(lead, 0, {{0, 1.5, 76}, {1.5, 0.5, 74}, {2, 1.5, 72}, {3.5, 0.5, 71}, {4, 1.5, 69}, {5.5, 0.5, 68}, {6, 2.5, 69}});
  bell.add(6, 2, 81, 0.8f);
  bell.add(6, 2, 76, 0.6f);
  s.tracks = {pad, lead, bass, toms, bell};
  return s;
}

// The winged boss's theme: a menacing E-minor drive. Two bars of drums and drone build in, the
// motif enters over a pad, an arpeggio thickens the second half and an open hat marks each section.
Song bossWave() {
  Song s;
  s.bpm = 140, s.beats = 80, s.loop = true, s.reverbRoom = 0.75f;
  // E minor, C, A minor and B major, two bars each, with the roots below in the same order.
  const Chord chords[4] = {{52, 55, 59}, {52, 55, 60}, {57, 60, 64}, {54, 59, 63}};
  const float roots[4] = {40, 36, 45, 47};
  Track kick = make(in::kick(), 1.0f, 0, 0), snare = make(in::snare(), 0.55f, 0, 0.2f);
  Track hat = make(in::hat(false), 0.32f, 0.3f, 0), toms = make(in::tom(), 0.55f, -0.2f, 0.2f);
  Track accent = make(in::hat(true), 0.4f, -0.3f, 0.4f);
  Track bass = make(in::bass(1100), 0.5f, 0, 0), stab = make(in::stab(), 0.3f, -0.25f, 0.3f);
  Track lead = make(in::lead(3000), 0.36f, 0.15f, 0.35f), arp = make(in::pluck(2600), 0.18f, 0.4f, 0.3f);
  Track pad = make(in::pad(1400), 0.22f, -0.1f, 0.6f), drone = make(in::bass(400), 0.3f, 0, 0.1f);
  for (int bar = 0; bar < 20; ++bar) {
    double b0 = bar * 4.0;
    int ci = (bar / 2) % 4;
    const Chord& ch = chords[ci];
    bool intro = bar < 2;
    // Marks bars 0, 8 and 16, and also bar 2, where the drive begins.
    if (bar % 8 == 0 || bar == 2) accent.add(b0, 2, 49, 1.f);
    if (bar % 2 == 0) {
      for (float p : ch) pad.add(b0, 7.5, p, 0.7f);
      drone.add(b0, 7.5, roots[ci] - 12, 0.8f);
    }
    for (int beat = 0; beat < 4; ++beat) kick.add(b0 + beat, 0.5, 36, intro ? 0.7f : 1.f);
    if (intro) {
      // The build: snare rolls that tighten into the first downbeat of the drive.
      for (int k = 0; k < (bar == 0 ? 4 : 8); ++k)
        snare.add(b0 + k * (bar == 0 ? 1.0 : 0.5), 0.25, 38, 0.4f + 0.07f * k);
      // Leaves the intro bars with drums, pad and drone; everything below starts at bar 2.
      continue;
    }
    // An extra soft kick a sixteenth before the second snare pushes the bar forward.
    kick.add(b0 + 2.75, 0.25, 36, 0.6f);
    snare.add(b0 + 1, 0.5, 38, 0.9f);
    snare.add(b0 + 3, 0.5, 38, 0.9f);
    for (int k = 0; k < 16; ++k) hat.add(b0 + k * 0.25, 0.2, 42, k % 4 == 2 ? 0.9f : 0.45f);
    const float pat[8] = {0, 0, 12, 0, 0, 0, 12, 7};
    for (int k = 0; k < 16; ++k) bass.add(b0 + k * 0.25, 0.22, roots[ci] + pat[k % 8], k % 4 == 0 ? 1.f : 0.7f);
    // Full chords on the off-beats after the second and fourth beats, clear of the snare.
    for (double off : {1.5, 3.5})
      for (float p : ch) stab.add(b0 + off, 0.3, p, 0.8f);
    // Every fourth bar ends in a tom run over two beats, falling from 50 to 39.5 in steps of one
    // and a half semitones while it grows louder.
    if (bar % 4 == 3)
      for (int k = 0; k < 8; ++k) toms.add(b0 + 2 + k * 0.25, 0.25, 50 - k * 1.5f, 0.6f + 0.05f * k);
    if (bar >= 8) {
      const int order[4] = {0, 1, 2, 1};
      for (int k = 0; k < 16; ++k) arp.add(b0 + k * 0.25, 0.2, ch[order[k % 4]] + 12, k % 4 == 0 ? 1.f : 0.6f);
    }
  }
  const std::vector<Phrase> motif = {{0, 0.5, 76}, {0.5, 0.5, 77}, {1, 1, 76}, {2, 1, 75}, {3, 1, 71},
                                     {4, 2, 72}, {6, 1, 71}, {7, 1, 69},
                                     {8, 0.5, 69}, {8.5, 0.5, 71}, {9, 1, 72}, {10, 1, 74}, {11, 1, 76},
                                     {12, 3, 75}, {15, 1, 71}};
  // The motif lasts four bars, half the chord cycle, so each entry meets the other half: A minor
  // and B here, E minor and C at beat 32. The third entry is an octave higher and softer, and the
  // last ends on the loop point.
  addPhrase(lead, 16, motif);
  addPhrase(lead, 32, motif);
  addPhrase(lead, 48, motif, 12, 0.8f);
  addPhrase(lead, 64, motif);
  s.tracks = {kick, snare, hat, accent, toms, bass, drone, pad, stab, lead, arp};
  return s;
}

// Music sits under the effects: its peaks stay 4 dB below the loudest effect, so shots and
// explosions cut through.
const float kMusicPeak = dbfs(-10.5f);

// Offset removal can move the peak, so it comes before the normalise. Every song is brought to the
// same peak, so track gains only balance instruments within a song; the 2 is the channel count.
void saveSong(Output& out, const std::string& path, const Song& song) {
  Buffer b = renderSong(song, kSampleRate);
  removeDc(b, 2);
  normalise(b, kMusicPeak);
  writeSound(out, path, b, 2);
}
}  // namespace

void makeMusic(Output& out) {
  saveSong(out, "Music/kxjbg.mp3", battle());
  saveSong(out, "Music/kxmenubg.mp3", menu());
  saveSong(out, "Music/gover02.mp3", gameOver());
  saveSong(out, "Music/shadowfly150501_2.mp3", bossWave());
}

}  // namespace assetgen
