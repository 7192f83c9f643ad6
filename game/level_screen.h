// What the game application asks of the level screen: the narrow seam
// between the application (below) and the level layer (above it). The level
// layer makes the one level screen (CreateLevelScreen, through the maker
// connected at start); the application
// loads, saves and empties levels through it, forwards the objects' events
// to its queue and hands it the level windows' functions.
#pragma once

#include <cstdint>

#include "game/resources.h"

namespace zel {
class cByteStream;
class cWidget;
class cWindowFunction;
}  // namespace zel
class cObject;
class cLevelWidget;

class cLevelScreen {
 public:
  virtual ~cLevelScreen() = default;

  // The screen itself (registered with the core, which owns it).
  virtual zel::cWidget* AsWidget() = 0;
  virtual cLevelWidget* AsLevelWidget() = 0;

  // Reads a level record; the level then waits for its first key or click.
  virtual bool LoadLevel(zel::cByteStream* record) = 0;
  // An empty level with the fixed objects in place of the current one.
  virtual void NewLevel() = 0;
  // Writes the level into the record.
  virtual void SaveLevel(zel::cByteStream* record) = 0;
  // Empties the level (every object freed).
  virtual void Clear() = 0;
  // Queues an object event for the next drain of the level's queue.
  virtual void PostEvent(cObject* object, int32_t event, int32_t parameter) = 0;
  // The stock changed: which vehicle jobs can be paid for is looked at anew.
  virtual void UpdateVehicleOffers() = 0;
  // The resources earned in the level so far grow.
  virtual void AddEarned(const ResourceVector& amount) = 0;

  virtual void SetHudFunction(zel::cWindowFunction* function) = 0;
  virtual void SetHintFunction(zel::cWindowFunction* function) = 0;
  virtual void SetTrainFunction(zel::cWindowFunction* function) = 0;
  // A restarted level shows the press-any-key text and highlights the base
  // until its first key or click.
  virtual void SetHighlightBeforeStart(bool on) = 0;
};

// The level layer sits above the application, so the application cannot
// name its screen: whoever builds the whole game (the process entry, the
// tests' game set-up) connects the level layer's maker at start.
using LevelScreenMaker = cLevelScreen* (*)();
void SetLevelScreenMaker(LevelScreenMaker maker);
// The level screen from the connected maker, once, when loading ends; null
// (with an error in the log) while no maker is connected.
cLevelScreen* CreateLevelScreen();
