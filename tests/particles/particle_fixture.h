// Shared helpers of the particle tests: the 2D billboard basis, emitters with
// fixed values (no ranges, no spread) and a reference copy of the generator
// so that tests can name the values a spawn must draw.
#pragma once

#include <cstdint>
#include <memory>

#include "game/particle_emitter.h"
#include "game/particle_pools.h"

namespace particletest {

inline BillboardBasis Basis2D() {
  BillboardBasis b;
  b.right[0] = 1.0f;
  b.up[1] = 1.0f;
  return b;
}

// An emitter whose particles all get the same life, size and velocity at
// position: one every period seconds (or, with OneShot, 1 / period at once).
inline std::unique_ptr<cParticleEmitter> FixedEmitter(float period, float life, float size,
                                                      ParticleVec position,
                                                      ParticleVec velocity = {},
                                                      uint32_t flags = 0) {
  auto e = std::make_unique<cParticleEmitter>();
  e->period = period;
  e->flags = flags;
  e->lifeLow = e->lifeHigh = life;
  e->sizeLow = e->sizeHigh = size;
  e->position = position;
  e->velocityLow = e->velocityHigh = velocity;
  return e;
}

inline std::unique_ptr<cSpinEmitter> FixedSpinEmitter(float period, float life, float speed,
                                                      ParticleVec position) {
  auto e = std::make_unique<cSpinEmitter>();
  e->period = period;
  e->flags = EmitterFlags::Linger;
  e->lifeLow = e->lifeHigh = life;
  e->angularSpeedLow = e->angularSpeedHigh = speed;
  e->size = 4.0f;
  e->startRadius = 15.0f;
  e->radiusGrowth = 2.0f;
  e->position = position;
  return e;
}

// The generator's rule written out again: s = s x 69069 + 1, r = (s & 0x7FFF)
// / 32768, from 0.
struct ReferenceDraws {
  uint32_t s = 0;
  uint32_t Raw() {
    s = s * 69069u + 1u;
    return s & 0x7FFFu;
  }
  float Next() { return static_cast<float>(Raw()) / 32768.0f; }
  float Between(float a, float b) { return a + (b - a) * Next(); }
};

}  // namespace particletest
