/*
 * Leaves making the level screen to a function registered through SetLevelScreenMaker; until one
 * is set, CreateLevelScreen logs an error and returns null.
 */
#include "game/level_screen.h"

#include "engine/core/log.h"

namespace {
LevelScreenMaker gLevelScreenMaker = nullptr;
}  // namespace

void SetLevelScreenMaker(LevelScreenMaker maker) { gLevelScreenMaker = maker; }

cLevelScreen* CreateLevelScreen() {
  if (gLevelScreenMaker == nullptr) {
    zel::Log(zel::LogError, u"CreateLevelScreen", u"no level layer connected: the game runs without its level screen");
    return nullptr;
  }
  return gLevelScreenMaker();
}
