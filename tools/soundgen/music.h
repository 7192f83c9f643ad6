// The game's music: four looping stereo tunes at 44.1 kHz. "music3" is the
// menu music; "music0", "music1" and "music2" play in the levels and the
// comics. Each tune loops without a seam: notes ringing over the end of the
// piece sound on at its start.
#pragma once

#include <vector>

#include "tools/soundgen/synth.h"

namespace soundgen {

struct Tune {
  const char* name;
  Buffer (*make)();
};

const std::vector<Tune>& Tunes();

}  // namespace soundgen
