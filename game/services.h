// The application's services to everything in the game that draws, sounds or
// draws random numbers: sprite lookup by texture and area, the three drawing
// services (side bars, progress bar, shadow), the pointer in GUI units, the
// direction sectors, the game's sound table and the shared random seed; and
// for the world objects and the level: the batch they draw into, the level's
// event queue, the current player's resources and bank, the level index and
// the menu music.
//
// The game application implements this interface; effects, controls, world
// objects and screens reach it through GetServices() so that each can run
// against a fake in tests (tests/support). Only one set of services is current
// at a time, installed by whoever owns it (the application, or a test).
#pragma once

#include <cstdint>

#include "engine/app/texture_info.h"
#include "game/resources.h"
#include "engine/math/string.h"
#include "engine/math/vec.h"

namespace zel {
class cBatch;
class cMusic;
}  // namespace zel
class cObject;
class cParticleSystem;

// The codes of the level's deferred event queue (object, code, parameter);
// the level handles the queue after every object has been updated.
enum LevelEvent : int32_t {
  kEventObstacleCleared = 1,
  kEventBuildingCompleted = 2,
  kEventWorkerArrived = 3,
  kEventHoverStarted = 5,  // posted by the level itself
  kEventHoverEnded = 6,    // posted by the level itself
  kEventTaskProgress = 7,  // parameter: the task kind
  kEventHeliJobDone = 8,
  kEventPassengerDelivered = 9,  // object: the person carried
  kEventBoatJobDone = 10,
  kEventVehicleHome = 11,
  kEventMedicDone = 12,
  kEventPatientAtBase = 13,
};

// The 36 game sounds, each the index of its name in the sound table.
enum SoundId : int32_t {
  kSoundWorkerIn = 0,
  kSoundWorkerOut = 1,
  kSoundBuild = 2,
  kSoundResIncome = 3,
  kSoundBarStone = 4,
  kSoundBarTree = 5,
  kSoundBarRoad = 6,
  kSoundTake = 7,
  kSoundRespawn = 8,
  kSoundStartGame = 9,
  kSoundHeliStart = 10,
  kSoundHeliStop = 11,
  kSoundShipStart = 12,
  kSoundShipStop = 13,
  kSoundTaskDone = 14,
  kSoundLevelSuccess = 15,
  kSoundAchieve = 16,
  kSoundCounter = 17,
  kSoundBonusStart = 18,
  kSoundBonusStop = 19,
  kSoundSalute00 = 20,
  kSoundSalute01 = 21,
  kSoundSalute02 = 22,
  kSoundGood = 23,
  kSoundStew = 24,
  kSoundPeopleJoy = 25,
  kSoundExplosion00 = 26,
  kSoundExplosion01 = 27,
  kSoundExplosion02 = 28,
  kSoundAlarm = 29,
  kSoundLighting = 30,
  kSoundStorm = 31,
  kSoundDoctorStart = 32,
  kSoundTremble = 33,
  kSoundMeteor = 34,
  kSoundAlert = 35,
  kSoundCount = 36,
};

class cGameServices {
 public:
  virtual ~cGameServices() = default;

  // The sprite of that area of that texture's atlas description; without
  // texture (and with one warning) when the texture, its description or the
  // area is missing. Both names empty: the empty sprite, nothing logged.
  virtual SpriteInfo GetSpriteInfo(const zel::cString& texture, const zel::cString& area) = 0;
  // The extended sprite of that name, without texture when missing.
  virtual SpriteInfo GetSpriteInfoEx(const zel::cString& name) = 0;
  // The number of areas of the texture's description and the name of one.
  virtual int32_t GetNodeCount(const zel::cString& texture) = 0;
  virtual zel::cString GetNodeName(const zel::cString& texture, int32_t index) = 0;

  // The bars left and right of the 4:3 picture on wider screens.
  virtual void DrawSideBars(zel::cBatch& batch) = 0;
  // The progress bar of buildings and vehicles, cut (not squeezed) to fraction.
  virtual void DrawProgressBar(vec2 centre, float fraction) = 0;
  // The shadow under flying and walking objects, tinted with an ARGB colour.
  virtual void DrawShadow(vec2 centre, uint32_t argb) = 0;

  // The pointer in GUI units (1024 x 768, y upwards).
  virtual vec2 GetMousePos() = 0;
  // The sector of direction among count sectors, sector 0 centred on +x and
  // counting counter-clockwise; always below count (0 when count is 0).
  virtual int32_t GetDirectionIndex(vec2 direction, int32_t count) = 0;

  // Plays one game sound; an id outside the table or not loaded does nothing.
  virtual void PlaySound(int32_t id) = 0;

  // The shared random seed: s = s * 69069 + 1, value = s & 0x7FFF.
  virtual int32_t& RandomSeed() = 0;

  // The services below have harmless defaults, so that a fake overrides only
  // what its test needs.

  // The sprite batch that objects and screens draw into (null: nothing).
  virtual zel::cBatch* GetRender() { return nullptr; }
  // Queues a level event for the level screen, handled after the objects'
  // update of this step.
  virtual void PostEvent(cObject* object, int32_t event, int32_t parameter) {
    (void)object;
    (void)event;
    (void)parameter;
  }

  // The current player's stock: affordable when every entry is at least the
  // price's.
  virtual bool CanAfford(const ResourceVector& price) {
    (void)price;
    return false;
  }
  // Pays the price; false, and nothing changes, when it cannot be afforded.
  virtual bool Spend(const ResourceVector& price) {
    (void)price;
    return false;
  }
  // Adds to the stock and to the level's earned resources (gold above 0 also
  // to the player's gold total).
  virtual void Earn(const ResourceVector& amount) { (void)amount; }
  // The bank: AddBank grows the bank and its total; TakeBank never leaves it
  // below 0.
  virtual void AddBank(int32_t n) { (void)n; }
  virtual void TakeBank(int32_t n) { (void)n; }
  virtual int32_t GetBank() { return 0; }
  // The live stock (null without a current player).
  virtual ResourceVector* GetResources() { return nullptr; }

  // The level being played: its position in the sorted level listing.
  virtual int32_t GetLevelIndex() { return 0; }
  // The menu's looping music, which the level and comics screens fade out
  // and in (null without one).
  virtual zel::cMusic* GetMenuMusic() { return nullptr; }
  // The game's particle system (null without one: effects make no
  // particles).
  virtual cParticleSystem* GetParticleSystem() const { return nullptr; }
  // A press on a cell of an editor's palette: its kind, label and index go
  // to the focused level, map or achievements screen.
  virtual void OnToolbar(int32_t kind, const zel::cString& label, int32_t index) {
    (void)kind;
    (void)label;
    (void)index;
  }
};

// The current services; null while none is installed.
cGameServices* GetServices();
// Installs (or, with null, removes) the current services.
void SetServices(cGameServices* services);

// Plays a game sound through the current services (nothing without them).
void PlaySound(int32_t id);

// One draw of the shared generator on that seed: s = s * 69069 + 1, then
// s & 0x7FFF. The arithmetic wraps as unsigned 32-bit, like the original
// generator's.
int32_t NextRandom(int32_t& seed);
