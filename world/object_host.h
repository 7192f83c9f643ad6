// What a world object may ask of the screen that holds it and of the
// application: the one seam between objects and everything around them.
//
// Each container (the level, the world map, the achievements screen) hands
// its objects one host. Every operation has a default: what the application
// offers goes to the installed game services (sprites, drawing, sounds,
// events, resources, the bank), and what only a screen knows is harmless
// (nothing happens, nothing is owned, no bonus runs). A screen overrides
// what it offers, and tests put a fake host
// (tests/support/fake_object_host.h) under a container to watch and steer
// what objects do.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/string.h"
#include "engine/math/vec.h"
#include "game/resources.h"
#include "game/services.h"
#include "world/object_types.h"

class cGameServices;
class cObject;
class cParticleSystem;
namespace zel {
class cBatch;
class cTexture;
}  // namespace zel

class cObjectHost {
 public:
  virtual ~cObjectHost() = default;

  // --- the application ---------------------------------------------------
  // Sprite lookup, the drawing services (progress bar, shadow), sounds, the
  // direction index and the shared seed. By default the installed services
  // (GetServices); null while none are installed.
  virtual cGameServices* Services();
  // The batch objects draw into; by default the services' (GetRender).
  // Null: objects draw nothing.
  virtual zel::cBatch* Batch();
  // One game sound through the services (nothing without them).
  void PlaySound(int32_t id);
  // The sector of a direction among count sectors (sector 0 centred on +x,
  // counting counter-clockwise), always below count; 0 without services.
  int32_t DirectionIndex(vec2 direction, int32_t count);

  // --- the screen --------------------------------------------------------
  // The screen's editor flag (nothing in the game sets it).
  virtual bool IsEditor() { return false; }
  // The object under the pointer (the screen's hover), or null.
  virtual cObject* GetHovered() { return nullptr; }
  virtual LevelState GetLevelState() { return kLevelNone; }
  // The level's base and background objects, or null.
  virtual cObject* GetBase() { return nullptr; }
  virtual cObject* GetBackground() { return nullptr; }
  // A timed bonus of that kind is running.
  virtual bool IsBonusActive(BonusKind kind) {
    (void)kind;
    return false;
  }
  // Queues an event for the level's event queue (handled after every object
  // has been stepped); by default through the services.
  virtual void PostEvent(cObject* object, LevelEvent code, int32_t parameter);
  // A floating text of the level's effects at a world point.
  virtual void AddFloatingText(vec2 at, const zel::cString& text) {
    (void)at;
    (void)text;
  }
  // A firework launcher of the level's effects.
  virtual void AddFireworks(vec2 at, float spread, int32_t count, float interval,
                            int32_t soundSpacing) {
    (void)at;
    (void)spread;
    (void)count;
    (void)interval;
    (void)soundSpacing;
  }
  // The level refreshes which vehicles are offered to the player.
  virtual void UpdateVehicleOffers() {}

  // --- the profile and its resources --------------------------------------
  // By default all through the services; without them the stock is empty
  // and only a zero price is affordable.
  virtual ResourceVector GetResources();
  virtual bool CanAfford(const ResourceVector& price);
  // Takes the price from the stock; false (and nothing taken) when short.
  virtual bool Spend(const ResourceVector& price);
  virtual void Earn(const ResourceVector& amount);
  // The banked score that trophies are bought with.
  virtual int32_t GetBank();
  // The current player has not seen the intro comic yet.
  virtual bool IsIntroPending() { return false; }
  // Loads a picture of the data folder under a texture name, replacing the
  // image of a texture already registered under it. Null when it failed.
  virtual std::shared_ptr<zel::cTexture> LoadTextureAs(const zel::cString& path,
                                                       const zel::cString& name);

  // --- particles -----------------------------------------------------------
  // The application's particle system (emitters are held only through its
  // checked handles), or null.
  virtual cParticleSystem* Particles() { return nullptr; }
  // Empties every particle pool; the container calls it when it is cleared,
  // before its objects are destroyed.
  virtual void ClearParticles() {}
};

// The host of a container that was given none: every default above.
cObjectHost& DetachedObjectHost();
