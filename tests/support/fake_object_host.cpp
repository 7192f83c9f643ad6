/*
 * Keeps the player's resources as plain numbers that price checks, spending and earning work on,
 * records fireworks, and steps a container's objects without a screen.
 */
#include "tests/support/fake_object_host.h"

#include "world/base_widget.h"
#include "world/object.h"

namespace testing_world {

FakeObjectHost::FakeObjectHost() : batch(std::make_unique<zel::cBatch>()) {}

FakeObjectHost::~FakeObjectHost() = default;

void FakeObjectHost::AddFireworks(vec2 at, float spread, int32_t count, float interval,
                                  int32_t soundSpacing) {
  fireworks.push_back({at, spread, count, interval, soundSpacing});
}

bool FakeObjectHost::CanAfford(const ResourceVector& price) {
  for (int32_t i = 0; i < kResourceCount; ++i) {
    if (resources[i] < price[i]) return false;
  }
  return true;
}

bool FakeObjectHost::Spend(const ResourceVector& price) {
  // All or nothing: if one resource falls short, none is taken.
  if (!CanAfford(price)) return false;
  for (int32_t i = 0; i < kResourceCount; ++i) resources[i] -= price[i];
  return true;
}

void FakeObjectHost::Earn(const ResourceVector& amount) {
  for (int32_t i = 0; i < kResourceCount; ++i) resources[i] += amount[i];
}

void RunSteps(cBaseWidget& container, int32_t n) {
  for (int32_t step = 0; step < n; ++step) {
    // Collected anew for every step, so an object added during one step is first updated in the
    // next.
    ObjectList all;
    container.Collect(all, kAllObjectTypes, -1);
    for (cObject* object : all) object->Update();
  }
}

}  // namespace testing_world
