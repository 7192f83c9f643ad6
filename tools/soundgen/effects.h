// The game's sound effects: the three GUI sounds and the 36 samples of the
// game's sound table, each a short mono effect synthesised from noise,
// filters and a few partials. The name is the sample name the game looks up
// (the file name part of sound/<name>.ogg).
#pragma once

#include <vector>

#include "tools/soundgen/synth.h"

namespace soundgen {

struct Effect {
  const char* name;
  Buffer (*make)();
  // Loops (the storm) are cut at a seamless point instead of fading out.
  bool loops = false;
};

// Every effect, the GUI sounds first, then the sound table in id order.
const std::vector<Effect>& Effects();

}  // namespace soundgen
