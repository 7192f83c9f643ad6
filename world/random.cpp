#include "world/random.h"

#include "game/services.h"

namespace {

// The seed used while no application services are installed (a tool, or a
// test that does not care about the sequence).
int32_t gDetachedSeed = 0;

int32_t Draw() {
  cGameServices* services = GetServices();
  return NextRandom(services != nullptr ? services->RandomSeed() : gDetachedSeed);
}

}  // namespace

int32_t RandomRange(int32_t lo, int32_t hi) {
  const int64_t span = static_cast<int64_t>(hi) - lo + 1;
  if (span == 0) return lo;
  return static_cast<int32_t>(lo + Draw() % span);
}

float RandomFloat(float lo, float hi) {
  return lo + (hi - lo) * (static_cast<float>(Draw()) / 32768.0f);
}
