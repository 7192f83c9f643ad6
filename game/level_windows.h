// The window functions of the level's windows: the HUD ("level"), the
// briefing ("start"), the result ("finish"), the hint bubble ("hint") and
// the training arrow ("train"). They belong to the level layer above the
// application, which registers the windows at the end of loading and cannot
// name their classes: the level layer connects a maker at start (its
// ConnectLevelLayer), and the application asks it for each window's function.
#pragma once

#include <cstdint>
#include <memory>

namespace zel {
class cWindowFunction;
}

enum class LevelWindow : int32_t {
  kHud = 0,     // "level"
  kStart = 1,   // "start"
  kFinish = 2,  // "finish"
  kHint = 3,    // "hint"
  kTrain = 4,   // "train"
};

// Null for a window whose function the layer does not make (yet).
using LevelWindowMaker = std::unique_ptr<zel::cWindowFunction> (*)(LevelWindow window);
void SetLevelWindowMaker(LevelWindowMaker maker);
// The window's function from the connected maker; without a maker (or for a
// window it does not make) a plain window function that only reports its
// window hidden, so that the window still opens and closes.
std::unique_ptr<zel::cWindowFunction> CreateLevelWindowFunction(LevelWindow window);
