// The fixed per-level setup: for every level id, its time limit, starting
// stock, weather, music, whether the disaster trigger watches it, its first
// training hint and its tasks.
#pragma once

#include <cstdint>
#include <vector>

#include "game/resources.h"

struct LevelSetupTask {
  const char16_t* textKey;
  uint32_t type;
  const char16_t* objectName;
  int32_t required;
  int32_t taskKind;
};

struct LevelSetup {
  const char16_t* id;
  float time;  // seconds
  ResourceVector stock;
  int32_t weather;  // WeatherKind; 0: SetWeather is not called
  const char16_t* music;
  bool trigger;
  const char16_t* firstHint;  // the first hint of a training chain, or null
  std::vector<LevelSetupTask> tasks;
};

// The 50 rows, "000" to "043" and "900" to "905".
const std::vector<LevelSetup>& GetLevelSetupTable();
// The row of that id, or null.
const LevelSetup* FindLevelSetup(const char16_t* id);
