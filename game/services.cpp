/*
 * Holds the one current services pointer, which is not owned here, and a random generator whose
 * whole state is the caller's seed.
 */
#include "game/services.h"

namespace {
cGameServices* gServices = nullptr;
}

cGameServices* GetServices() { return gServices; }

void SetServices(cGameServices* services) { gServices = services; }

void PlaySound(int32_t id) {
  if (gServices != nullptr) gServices->PlaySound(id);
}

int32_t NextRandom(int32_t& seed) {
  uint32_t s = static_cast<uint32_t>(seed) * 69069u + 1u;
  seed = static_cast<int32_t>(s);
  return static_cast<int32_t>(s & 0x7FFFu);
}
