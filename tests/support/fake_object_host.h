// A fake host for world objects (world/object_host.h): it records every
// event, floating text, firework and vehicle-offer refresh, lets the test
// set the editor flag, the hovered object, the bonus, the level's state,
// base and background, and the player's resources and bank, and counts
// particle clears. Drawing goes into a batch of its own.
//
// The fake clock of the objects is the fixed step: RunSteps advances every
// object of a container by n steps of 1/30 s, layer by layer in list order
// over a snapshot, as the screens do.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/string.h"
#include "engine/math/vec.h"
#include "engine/render/batch.h"
#include "game/resources.h"
#include "world/object_host.h"

class cBaseWidget;

namespace testing_world {

struct PostedEvent {
  cObject* object = nullptr;
  LevelEvent code = kEventObstacleCleared;
  int32_t parameter = 0;
};

class FakeObjectHost : public cObjectHost {
 public:
  FakeObjectHost();
  ~FakeObjectHost() override;

  zel::cBatch* Batch() override { return batch.get(); }
  bool IsEditor() override { return editor; }
  cObject* GetHovered() override { return hovered; }
  LevelState GetLevelState() override { return levelState; }
  cObject* GetBase() override { return base; }
  cObject* GetBackground() override { return background; }
  bool IsBonusActive(BonusKind kind) override { return kind != kBonusNone && kind == bonus; }
  void PostEvent(cObject* object, LevelEvent code, int32_t parameter) override {
    events.push_back({object, code, parameter});
  }
  void AddFloatingText(vec2 at, const zel::cString& text) override {
    floatingTexts.push_back({at, text});
  }
  void AddFireworks(vec2 at, float spread, int32_t count, float interval,
                    int32_t soundSpacing) override;
  void UpdateVehicleOffers() override { ++vehicleOfferRefreshes; }
  ResourceVector GetResources() override { return resources; }
  bool CanAfford(const ResourceVector& price) override;
  bool Spend(const ResourceVector& price) override;
  void Earn(const ResourceVector& amount) override;
  int32_t GetBank() override { return bank; }
  bool IsIntroPending() override { return introPending; }
  cParticleSystem* Particles() override { return particles; }
  void ClearParticles() override { ++particleClears; }

  std::unique_ptr<zel::cBatch> batch;
  bool editor = false;
  cObject* hovered = nullptr;
  LevelState levelState = kLevelPlaying;
  cObject* base = nullptr;
  cObject* background = nullptr;
  BonusKind bonus = kBonusNone;
  ResourceVector resources{};
  int32_t bank = 0;
  bool introPending = false;
  cParticleSystem* particles = nullptr;  // not owned

  std::vector<PostedEvent> events;
  std::vector<std::pair<vec2, zel::cString>> floatingTexts;
  struct Fireworks {
    vec2 at;
    float spread;
    int32_t count;
    float interval;
    int32_t soundSpacing;
  };
  std::vector<Fireworks> fireworks;
  int32_t vehicleOfferRefreshes = 0;
  int32_t particleClears = 0;
};

// n fixed steps of every object of the container.
void RunSteps(cBaseWidget& container, int32_t n);

}  // namespace testing_world
