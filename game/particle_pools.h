// The particle pools: fixed arrays of particles of one shape, each with its
// emitters and the camera-facing quads it built in its last update.
//
// Four kinds share the walk of an update and the quad buffer:
//  - cParticlePool: soft squares that fade (sparkles, puffs, trails, flakes);
//  - cSheetParticlePool: squares that play the cells of a sheet texture at
//    25 cells a second (smoke, flames, dust);
//  - cStreakParticlePool: bars stretched along their initial direction (rain);
//  - cSpinParticlePool: light bars rotating about their emitter.
//
// An update ages every live particle, makes new ones in the lowest free slots
// (the active emitters sharing the free slots one at a time, in list order)
// and writes one quad of six vertices per live particle; all storage is made
// at construction, so an update allocates nothing per particle.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/batch.h"
#include "game/particle_emitter.h"

// The billboard basis every pool builds its quads in: right and up vectors
// of the view (in 2D (1, 0, 0) and (0, 1, 0)).
struct BillboardBasis {
  float right[3] = {0.0f, 0.0f, 0.0f};
  float up[3] = {0.0f, 0.0f, 0.0f};
};

// A particle of the plain, sheet and streak pools.
struct Particle {
  float lifeLeft = 0.0f;  // 0 or less: a dead slot
  ParticleVec position;
  float lifeTotal = 0.0f;
  float size = 0.0f;  // half the side of its quad
  float lengthFactor = 0.0f;
  float sizeGrowth = 0.0f;
  ParticleVec velocity;
  ParticleVec acceleration;
  uint8_t fadeMode = 0;
  uint32_t startColour = 0;
  uint32_t middleColour = 0;
  uint32_t endColour = 0;
  float angle = 0.0f;  // the direction of its initial velocity

  // Velocity grows by the acceleration, the position moves with the new
  // velocity, the size grows (never below 0).
  void Update(float seconds);
};

// A bar of the spin pool. It refers to its emitter by handle: the bars follow
// their emitter while it exists and stay where they are once it is gone.
struct SpinParticle {
  float lifeLeft = 0.0f;
  ParticleVec position;
  cEmitterHandle emitter;
  float lifeTotal = 0.0f;
  float angle = 0.0f;
  float angularSpeed = 0.0f;
  float size = 0.0f;
  float radius = 0.0f;
  float radiusGrowth = 0.0f;
  float uOrigin = 0.0f;
  float vOrigin = 0.0f;
  float uExtent = 0.0f;
  float vExtent = 0.0f;

  // Ages the bar and moves it to its emitter. A bar that dies gets radius 0
  // and leaves its emitter's live count; a living one turns and grows. The
  // angle wrap is kept one-sided on purpose: an angle of 2 pi or more becomes
  // 0 and then, like any angle of 0 or less, 2 pi.
  void Update(float seconds);
};

// What the renderer draws of a pool: six vertices per slot, the quads built
// in the last update and the basis they were built in.
struct QuadBuffer {
  std::unique_ptr<zel::Vertex2D[]> vertices;
  int32_t quads = 0;
  BillboardBasis basis;
};

// What the particle system sees of every pool kind.
class cQuadPool {
 public:
  virtual ~cQuadPool() = default;
  virtual void Update(float seconds, const BillboardBasis& basis) = 0;
  // Deletes every emitter and kills every particle; the high-water index
  // and the quad count become 0.
  virtual void Clear() = 0;

  int32_t GetCapacity() const { return capacity_; }
  int32_t GetQuadCount() const { return buffer_.quads; }
  const zel::Vertex2D* GetVertices() const { return buffer_.vertices.get(); }
  // The last particle index alive or filled in the last update.
  int32_t GetHighWater() const { return high_; }
  virtual int32_t GetEmitterCount() const = 0;
  // Live particles now (a count over the array, for tests and tools).
  virtual int32_t GetLiveCount() const = 0;

 protected:
  explicit cQuadPool(int32_t capacity);

  int32_t capacity_;
  int32_t high_ = 0;
  QuadBuffer buffer_;
};

// The shared walk of an update over particles of type P made by emitters of
// type E; Derived supplies Age, Spawn and BuildQuad.
template <class Derived, class P, class E>
class cPoolOf : public cQuadPool {
 public:
  void Update(float seconds, const BillboardBasis& basis) override;
  void Clear() override;
  int32_t GetEmitterCount() const override { return static_cast<int32_t>(emitters_.size()); }
  int32_t GetLiveCount() const override;

  // Appends the emitter (it is owned by the pool from now on); its handle.
  cEmitterHandle Add(std::unique_ptr<E> emitter);
  const P& GetParticle(int32_t index) const { return particles_[index]; }
  const std::vector<std::unique_ptr<E>>& GetEmitters() const { return emitters_; }

 protected:
  cPoolOf(int32_t capacity, int32_t* generator);

  // One draw of the pool's generator: 0 <= r < 1.
  float Random();
  float RandomBetween(float a, float b) { return a + (b - a) * Random(); }

  std::unique_ptr<P[]> particles_;
  std::vector<std::unique_ptr<E>> emitters_;
  std::vector<E*> active_;  // this step's emitters with particles to make
  int32_t* generator_;
};

class cParticlePool : public cPoolOf<cParticlePool, Particle, cParticleEmitter> {
 public:
  cParticlePool(int32_t capacity, int32_t* generator);

  // Ages a live particle; false when it died this step (its size becomes 0
  // and it does not move).
  bool Age(Particle& p, float seconds);
  // Fills a dead slot from the emitter, drawing life, size, the spread in y
  // then x, and the velocity in z, y, x.
  void Spawn(Particle& p, cParticleEmitter& e);
  // A square of side 2 x size around the particle; the fade mode's colour.
  virtual void BuildQuad(const Particle& p, zel::Vertex2D* out) const;
};

class cSheetParticlePool : public cParticlePool {
 public:
  cSheetParticlePool(int32_t capacity, int32_t* generator);

  // The sheet's grid: columns and rows of cells of that size in texture
  // units (1 x 1 cells of 1 x 1 until the texture is known).
  void SetGrid(uint32_t columns, uint32_t rows, float cellWidth, float cellHeight);
  // The texture rect of cell index: left to right, rows from the top of the
  // texture; an index past the last cell keeps counting rows.
  rect FrameUV(int32_t index) const;
  // The same square in opaque white, showing cell trunc(age x 25).
  void BuildQuad(const Particle& p, zel::Vertex2D* out) const override;

 private:
  uint32_t columns_ = 1;
  uint32_t rows_ = 1;
  float cellWidth_ = 1.0f;
  float cellHeight_ = 1.0f;
};

class cStreakParticlePool : public cParticlePool {
 public:
  cStreakParticlePool(int32_t capacity, int32_t* generator);

  // A bar 2 x size wide from the particle forward along its angle, length
  // factor x size long (shrinking with the life left in its last second),
  // opaque white.
  void BuildQuad(const Particle& p, zel::Vertex2D* out) const override;
};

class cSpinParticlePool : public cPoolOf<cSpinParticlePool, SpinParticle, cSpinEmitter> {
 public:
  cSpinParticlePool(int32_t capacity, int32_t* generator);

  bool Age(SpinParticle& p, float seconds);
  // Draws life, angle, angular speed, size and the texture strip (one of
  // nine steps of 1/8, the last showing the first again through the wrap).
  void Spawn(SpinParticle& p, cSpinEmitter& e);
  // A bar of length 2 x radius through its emitter, size wide on one side,
  // grey that darkens to black over its last quarter second.
  void BuildQuad(const SpinParticle& p, zel::Vertex2D* out) const;
};
