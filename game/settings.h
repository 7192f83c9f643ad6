// The settings file "{AppPath}/conf/settings.lua": the display mode, the two
// volumes, the hint switch and the language, written once when the game
// ends and run as a script by the engine core at the next start (missing
// keys keep their defaults there).
#pragma once

#include <cstdint>

#include "engine/math/string.h"

struct GameSettings {
  bool fullScreen = true;
  // The audio output's volume settings, 0..10000 (a setting above 10000 is
  // written as 0).
  uint32_t soundVolume = 5000;
  uint32_t musicVolume = 5000;
  zel::cString locale;
};

// The values of the running game: the engine core's display mode and
// locale, the sound manager's two volumes.
GameSettings CurrentSettings();
// The script text, five keys in their order:
// runWindowed, soundVolume, musicVolume, showHints, currentLocale.
zel::cString FormatSettings(const GameSettings& settings);
// Writes the script as FEFF + UTF-16LE through the atomic writer; false
// (logged, the old file kept) when it could not be written.
bool WriteSettings(const GameSettings& settings);
