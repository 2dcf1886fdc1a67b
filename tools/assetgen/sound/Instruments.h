// The instruments of the music: drums, bass, plucked arpeggio, lead, pad and bell.
#pragma once
#include "audio/Sequencer.h"

namespace assetgen::instruments {

Instrument kick();
Instrument snare();
Instrument hat(bool open);
Instrument tom();
Instrument bass(float cutoff);
Instrument pluck(float brightness);
Instrument lead(float cutoff);
Instrument pad(float cutoff);
Instrument bell();
Instrument stab();

}  // namespace assetgen::instruments
