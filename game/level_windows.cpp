#include "game/level_windows.h"

#include "game/stand_ins.h"

namespace {
LevelWindowMaker gLevelWindowMaker = nullptr;
}  // namespace

void SetLevelWindowMaker(LevelWindowMaker maker) { gLevelWindowMaker = maker; }

std::unique_ptr<zel::cWindowFunction> CreateLevelWindowFunction(LevelWindow window) {
  if (gLevelWindowMaker != nullptr) {
    if (std::unique_ptr<zel::cWindowFunction> made = gLevelWindowMaker(window)) return made;
  }
  return std::make_unique<cStandInWF>();
}
