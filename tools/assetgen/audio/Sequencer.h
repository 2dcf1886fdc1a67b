// A small sequencer: tracks of notes played by instruments, mixed to stereo with pan and a
// shared reverb. Loops fold their tails back onto the start so the seam is inaudible.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "audio/Synth.h"

namespace assetgen {

// Renders one note (mono) of the given pitch and held length; may ring past it.
using Instrument = std::function<Buffer(float hz, float velocity, float seconds, uint32_t seed)>;

struct NoteEvent {
  double beat = 0;    // start, in beats from the song start
  double length = 1;  // in beats
  float pitch = 60;   // MIDI note number
  float velocity = 1;
};

struct Track {
  Instrument instrument;
  float gain = 1, pan = 0, reverbSend = 0;  // pan -1 left .. 1 right
  std::vector<NoteEvent> notes;
  void add(double beat, double length, float pitch, float velocity = 1) {
    notes.push_back({beat, length, pitch, velocity});
  }
};

struct Song {
  double bpm = 120;
  double beats = 64;          // song length; a loop restarts exactly here
  bool loop = true;
  double tailSeconds = 2;     // kept after the end when not looping
  float reverbRoom = 0.8f, reverbMix = 1.f;
  std::vector<Track> tracks;
};

// Interleaved stereo samples, peak-normalised to just under full scale.
Buffer renderSong(const Song& song, int sampleRate);

}  // namespace assetgen
