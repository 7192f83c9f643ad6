// The random numbers of the world objects: both functions draw from the
// application's shared seed (s = s * 69069 + 1, r = s & 0x7FFF), so every
// draw changes the sequence all other users of the seed see.
#pragma once

#include <cstdint>

// lo + r mod (hi - lo + 1), both ends included. RandomRange(lo, lo - 1)
// returns lo without drawing.
int32_t RandomRange(int32_t lo, int32_t hi);
// lo + (hi - lo) * r / 32768: reaches lo, never hi. Always draws once.
float RandomFloat(float lo, float hi);
