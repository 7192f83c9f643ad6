// Particle emitters and the checked handles their holders keep.
//
// An emitter lives inside one pool of the particle system and makes that
// pool's particles: a periodic emitter one particle every period seconds, a
// one-shot emitter 1 / period particles at once. The pool owns it and deletes
// it once it is stopped (a lingering one when its last particle is gone) or
// when the pool is cleared, for example when a level restarts.
//
// Everything outside the particle system (flying sprites, barriers,
// buildings, the helicopter) holds an emitter only through a cEmitterHandle:
// a slot and a generation in the table of live emitters. When the emitter is
// gone every operation on the handle does nothing and reports that it is
// gone, so a holder never writes into a freed emitter.
#pragma once

#include <cstdint>

#include "engine/math/clamp.h"
#include "engine/math/vec.h"

namespace EmitterFlags {
enum : uint32_t {
  Stopped = 1,  // the holder is done with it; the pool removes it
  Linger = 2,   // a stopped emitter stays until its live particle count is 0
  OneShot = 4,  // emits 1 / period particles, then stops by itself
};
}

// A count from a float: truncated towards zero, 0 for NaN and negative
// values, at most 2^30.
inline int32_t ParticleCount(float v) { return zel::ClampToInt<int32_t>(v, 0, 1 << 30); }

// A point of the particle world: 2D positions with the depth the quads keep.
struct ParticleVec {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

// What every emitter kind holds first: the emission timer and counts, its
// flags, its period and its position. Constructing one enters it in the table
// of live emitters; destroying it (only its pool does) ends every handle to it.
class cEmitterBase {
 public:
  cEmitterBase();
  virtual ~cEmitterBase();
  cEmitterBase(const cEmitterBase&) = delete;
  cEmitterBase& operator=(const cEmitterBase&) = delete;

  // How many particles to make this step: none for a stopped lingering
  // emitter or a period of 0; a one-shot keeps what it could not place yet;
  // a periodic emitter carries the remainder of its timer to the next step.
  void ComputeEmission(float seconds);
  // After one particle was made: one fewer to emit, one more counted; a
  // one-shot that has made all of its particles stops.
  void OnSpawned();

  bool Has(uint32_t flag) const { return (flags & flag) != 0; }
  // Whether its pool removes it at the start of the next update: stopped and
  // not lingering, or stopped, lingering and without live particles.
  bool IsFinished() const;

  float timer = 0.0f;
  uint32_t flags = 0;
  int32_t countToEmit = 0;
  int32_t count = 0;  // particles emitted; the live count of a lingering emitter
  float period = 0.0f;
  ParticleVec position;

  uint32_t Slot() const { return slot_; }
  uint32_t Generation() const { return generation_; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// The emitter of the plain, sheet and streak pools, with the ranges its
// particles are drawn from.
class cParticleEmitter : public cEmitterBase {
 public:
  float spread = 0.0f;  // new particles start within +- spread in x and y
  float lifeLow = 1.0f;
  float lifeHigh = 2.0f;
  float sizeLow = 1.0f;
  float sizeHigh = 1.0f;
  float lengthFactor = 1.0f;  // streaks: length = factor x size
  float sizeGrowth = 0.0f;    // per second
  ParticleVec velocityLow;
  ParticleVec velocityHigh;
  ParticleVec acceleration;
  uint8_t fadeMode = 1;  // a ParticleFade
  uint32_t startColour = 0xFFFFFFFFu;
  uint32_t middleColour = 0xFFFFFFFFu;
  uint32_t endColour = 0xFFFFFFFFu;
};

// How a plain particle's colour changes over its life.
enum ParticleFade : uint8_t {
  // start colour -> middle colour over the first half, -> end colour over
  // the second
  ParticleFadeGradient = 0,
  // white whose alpha is the life left, capped at 1: fades in its last second
  ParticleFadeLastSecond = 1,
};

// The emitter of the rotating light bars: the bars follow its position.
class cSpinEmitter : public cEmitterBase {
 public:
  float size = 0.0f;  // bars are size / 2 .. size wide
  float startRadius = 0.0f;
  float radiusGrowth = 0.0f;  // per second
  float angularSpeedLow = 0.0f;
  float angularSpeedHigh = 0.0f;
  float lifeLow = 0.0f;
  float lifeHigh = 0.0f;
};

// A checked reference to an emitter: a slot of the table of live emitters
// and the generation the emitter had when the handle was made. A default
// handle refers to nothing. Handles are plain values: copying one is free
// and none of them owns the emitter.
class cEmitterHandle {
 public:
  cEmitterHandle() = default;

  // Whether the emitter still exists.
  bool IsAlive() const;
  // Moves the emitter (its new particles start there; spin bars follow it).
  // False, and nothing done, when it is gone.
  bool SetPosition(const ParticleVec& position);
  bool SetPosition(vec2 position) { return SetPosition(ParticleVec{position.x, position.y, 0.0f}); }
  // Sets Stopped: its pool removes it at its next update (a lingering one
  // once its particles are gone). False, and nothing done, when it is gone.
  bool Stop();
  // Makes a periodic emitter emit one particle every `seconds` (a one-shot
  // 1 / seconds at once). False, and nothing done, when it is gone.
  bool SetPeriod(float seconds);
  // The emitter for reading, or null when it is gone.
  const cEmitterBase* Get() const;
  // Forgets the emitter (the emitter itself is not touched).
  void Reset() { *this = cEmitterHandle(); }

  // The handle of a live emitter.
  static cEmitterHandle Of(const cEmitterBase& emitter);

  friend bool operator==(const cEmitterHandle&, const cEmitterHandle&) = default;

 private:
  // A spin bar updates its emitter's live count when it dies.
  friend struct SpinParticle;
  cEmitterBase* Resolve() const;

  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // 0: no emitter ever has it
};
