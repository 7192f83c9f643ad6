// What the rest of the game asks of the world map: the seam between the
// application and the level below it and the map screen above them. The
// screens layer makes the one map and its window function (see
// game/screen_makers.h); the application loads its layout, the profile keeps its
// progress (cProgressScreen), and the level's result window calls
//
//   int32_t level = app->GetLevelIndex();
//   Medal before = map->GetMedal(level);   // still kMedalOpen: first win
//   map->SetMedal(level, won);             // the better medal is kept
//   map->SetCurrentLevel(level + 1);       // opens and chooses the next
//
// and the play button starts GetSelectedLevel().
#pragma once

#include <cstdint>

#include "game/progress_screen.h"

namespace zel {
class cWidget;
class cWindowFunction;
}  // namespace zel

// The best result on a level, as the map keeps it.
enum Medal : int32_t {
  kMedalLocked = 0,
  kMedalOpen = 1,
  kMedalBronze = 2,
  kMedalSilver = 3,
  kMedalGold = 4,
};

class cMapScreen : public cProgressScreen {
 public:
  // The screen itself ("map"; registered with the core, which owns it).
  virtual zel::cWidget* AsWidget() = 0;
  // Reads "{StaticPath}/level/map.lvx" and opens the first level; false
  // (nothing logged) when the file cannot be read.
  virtual bool LoadLevel() = 0;
  // An empty map.
  virtual void NewLevel() = 0;
  // Every object freed.
  virtual void Clear() = 0;
  // The hover bubble's window function (not owned).
  virtual void SetHintFunction(zel::cWindowFunction* function) = 0;

  // The level chosen to be played next; 0 when none is chosen.
  virtual int32_t GetSelectedLevel() = 0;
  // Opens every level up to n and chooses n (none when there is no point
  // of n: the last level was finished).
  virtual void SetCurrentLevel(int32_t n) = 0;
  // Every point of the level keeps the better of its medal and this one.
  virtual void SetMedal(int32_t level, int32_t medal) = 0;
  // The medal of the level's first point; kMedalLocked without one.
  virtual int32_t GetMedal(int32_t level) = 0;
  // At least n points carry gold.
  virtual bool HasGoldMedals(int32_t n) = 0;
  // Level 0 opens and is chosen when it is still locked.
  virtual void OpenFirstLevel() = 0;
};
