/*
 * Runs each pool's update and turns its particles into camera-facing quads. One template walk
 * drives both particle types: it drops finished emitters, asks the others how many particles they
 * want, then goes through the slots once, ageing and drawing the live ones and filling the free
 * ones. The concrete pools differ in how they age, spawn and build a quad. The basis goes into the
 * quad buffer before the walk, because the quad builders read it from there. Random draws come
 * from a generator outside the pool, so the order of slots and draws decides every value.
 */
#include "game/particle_pools.h"

#include <algorithm>
#include <cmath>

#include "game/services.h"

namespace {

constexpr float kTwoPi = 6.28318530718f;
// Cells a sheet particle shows per second of its age.
constexpr float kSheetCellsPerSecond = 25.0f;

// A colour channel computed in 0..255, held inside the byte before it is
// converted (a gradient evaluated past a particle's death leaves the range).
uint32_t ByteOf(float v) { return zel::ClampToInt<uint32_t>(v, 0u, 255u); }

uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFFu; }

// Writes the six vertices A, B, C, C, B, D of a quad with the uv rectangle's
// left, right, bottom and top.
void WriteQuad(zel::Vertex2D* out, const ParticleVec& a, const ParticleVec& b,
               const ParticleVec& c, const ParticleVec& d, uint32_t colour, float uL,
               float uR, float vB, float vT) {
  // Triangles A B C and C B D share the edge B-C and wind the same way. The uv arrays below follow
  // this same corner order.
  const ParticleVec* corners[6] = {&a, &b, &c, &c, &b, &d};
  const float us[6] = {uL, uR, uL, uL, uR, uR};
  const float vs[6] = {vB, vB, vT, vT, vB, vT};
  for (int i = 0; i < 6; ++i) {
    out[i].x = corners[i]->x;
    out[i].y = corners[i]->y;
    out[i].z = corners[i]->z;
    out[i].colour = colour;
    out[i].u = us[i];
    out[i].v = vs[i];
  }
}

// p + r x right + u x up.
ParticleVec InBasis(const ParticleVec& p, float r, float u, const BillboardBasis& b) {
  // Offsets use right and up alone, so a quad stays in the view plane. With an all-zero basis
  // every corner falls on p and the quad has no area.
  return {p.x + r * b.right[0] + u * b.up[0], p.y + r * b.right[1] + u * b.up[1],
          p.z + r * b.right[2] + u * b.up[2]};
}

// The bar shape shared by streaks and spin bars: A = E + w (sin a, -cos a),
// B = A + L (cos a, sin a), C = E - w (sin a, -cos a), D = C + L (cos a, sin a).
void WriteBar(zel::Vertex2D* out, const ParticleVec& e, float angle, float halfWidth,
              float length, uint32_t colour, float uL, float uR, float vB, float vT,
              const BillboardBasis& basis) {
  // The bar starts at e and reaches forward. With angle 0, halfWidth 2 and length 10, in (right,
  // up) offsets from e: A (0, -2), B (10, -2), C (0, 2), D (10, 2).
  const float s = std::sin(angle), c = std::cos(angle);
  const ParticleVec a = InBasis(e, halfWidth * s, -halfWidth * c, basis);
  const ParticleVec b = InBasis(a, length * c, length * s, basis);
  const ParticleVec cc = InBasis(e, -halfWidth * s, halfWidth * c, basis);
  const ParticleVec d = InBasis(cc, length * c, length * s, basis);
  WriteQuad(out, a, b, cc, d, colour, uL, uR, vB, vT);
}

// Divides by the length when it is above the float epsilon, else (0, 0, 0).
ParticleVec Normalize3(const ParticleVec& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // Written as a negated test so that a NaN length also gives the zero vector.
  if (!(length > 1.1920929e-7f)) return {};
  return {v.x / length, v.y / length, v.z / length};
}

}  // namespace

// --- particles ----------------------------------------------------------------

void Particle::Update(float seconds) {
  velocity.x += acceleration.x * seconds;
  velocity.y += acceleration.y * seconds;
  velocity.z += acceleration.z * seconds;
  position.x += velocity.x * seconds;
  position.y += velocity.y * seconds;
  position.z += velocity.z * seconds;
  size += sizeGrowth * seconds;
  // Below 0 the square would turn over and start growing again.
  if (size < 0.0f) size = 0.0f;
}

void SpinParticle::Update(float seconds) {
  lifeLeft -= seconds;
  cEmitterBase* e = emitter.Resolve();
  if (e != nullptr) position = e->position;
  // Radius 0 collapses the quad that the pool still builds for this bar in this step. The pool
  // ages a slot only while its life is above 0, so the emitter's count drops once per bar.
  if (lifeLeft <= 0.0f) {
    radius = 0.0f;
    if (e != nullptr) --e->count;
    return;
  }
  angle += angularSpeed * seconds;
  if (angle >= kTwoPi) angle = 0.0f;
  if (angle <= 0.0f) angle = kTwoPi;
  radius += radiusGrowth * seconds;
}

// --- the shared walk --------------------------------------------------------

cQuadPool::cQuadPool(int32_t capacity) : capacity_(std::max(capacity, 0)) {
  // The walk writes at most one quad per slot, so six vertices per slot is enough for any update.
  buffer_.vertices = std::make_unique<zel::Vertex2D[]>(static_cast<size_t>(capacity_) * 6);
}

// Every slot starts dead, with lifeLeft 0. The generator is borrowed: it must outlive the pool,
// and pools given the same one take their numbers from a single sequence.
template <class Derived, class P, class E>
cPoolOf<Derived, P, E>::cPoolOf(int32_t capacity, int32_t* generator)
    : cQuadPool(capacity), particles_(std::make_unique<P[]>(static_cast<size_t>(capacity_))),
      generator_(generator) {}

template <class Derived, class P, class E>
float cPoolOf<Derived, P, E>::Random() {
  return static_cast<float>(NextRandom(*generator_)) / 32768.0f;
}

template <class Derived, class P, class E>
cEmitterHandle cPoolOf<Derived, P, E>::Add(std::unique_ptr<E> emitter) {
  if (!emitter) return {};
  // Taken before the move below, which leaves the local pointer empty.
  const cEmitterHandle handle = cEmitterHandle::Of(*emitter);
  emitters_.push_back(std::move(emitter));
  return handle;
}

template <class Derived, class P, class E>
void cPoolOf<Derived, P, E>::Update(float seconds, const BillboardBasis& basis) {
  // Age and Spawn are bound at compile time through Derived. BuildQuad is virtual in
  // cParticlePool, which is how the sheet and streak pools draw their own shape through the same
  // instantiation.
  Derived& self = static_cast<Derived&>(*this);
  buffer_.quads = 0;
  buffer_.basis = basis;

  // Finished emitters go (in list order, the others keep theirs); the rest
  // decide how many particles they make this step.
  active_.clear();
  size_t kept = 0;
  for (size_t i = 0; i < emitters_.size(); ++i) {
    if (emitters_[i]->IsFinished()) {
      emitters_[i].reset();
      continue;
    }
    // Moving the unique_ptr does not move the emitter itself, so the raw pointers collected in
    // active_ stay valid while the list closes its gaps.
    if (kept != i) emitters_[kept] = std::move(emitters_[i]);
    E* e = emitters_[kept++].get();
    e->ComputeEmission(seconds);
    if (e->countToEmit > 0) active_.push_back(e);
  }
  emitters_.resize(kept);

  // No live particle lies beyond the previous high-water index. The walk must reach that far, and
  // may stop at the first dead slot from there on once no emitter has anything left to make.
  const int32_t previousHigh = high_;
  int32_t high = 0;
  size_t cursor = 0;
  for (int32_t i = 0; i < capacity_; ++i) {
    P& p = particles_[i];
    if (p.lifeLeft > 0.0f) {
      self.Age(p, seconds);
      // Quads are packed by the running count rather than by slot, so the vertices form one
      // gapless run. Age's result is not used: a particle that dies now still gets a quad, with
      // zero area, and its slot is free from the next update.
      self.BuildQuad(p, buffer_.vertices.get() + static_cast<size_t>(buffer_.quads) * 6);
      ++buffer_.quads;
      high = i;
    } else if (!active_.empty()) {
      // The active emitters take the free slots in turn; a new particle is
      // neither moved nor drawn before the next step.
      E* e = active_[cursor];
      self.Spawn(p, *e);
      // Erasing already puts the next emitter under the cursor, so it advances only when nothing
      // was erased. If A wants 2 and B wants 1, the free slots go A, B, A. The test relies on
      // Spawn having updated countToEmit through OnSpawned.
      if (e->countToEmit <= 0) {
        active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(cursor));
      } else {
        ++cursor;
      }
      if (cursor >= active_.size()) cursor = 0;
      high = i;
    } else if (i >= previousHigh) {
      break;
    }
  }
  high_ = high;
}

template <class Derived, class P, class E>
void cPoolOf<Derived, P, E>::Clear() {
  emitters_.clear();
  // These raw pointers refer to the emitters just deleted.
  active_.clear();
  for (int32_t i = 0; i < capacity_; ++i) particles_[i] = P();
  high_ = 0;
  buffer_.quads = 0;
}

template <class Derived, class P, class E>
int32_t cPoolOf<Derived, P, E>::GetLiveCount() const {
  int32_t live = 0;
  for (int32_t i = 0; i < capacity_; ++i) live += particles_[i].lifeLeft > 0.0f ? 1 : 0;
  return live;
}

// The template bodies live in this .cpp, so each combination used elsewhere must be instantiated
// here. The sheet and streak pools inherit the first one and need no line of their own.
template class cPoolOf<cParticlePool, Particle, cParticleEmitter>;
template class cPoolOf<cSpinParticlePool, SpinParticle, cSpinEmitter>;

// --- plain pool ------------------------------------------------------------

cParticlePool::cParticlePool(int32_t capacity, int32_t* generator)
    : cPoolOf(capacity, generator) {}

bool cParticlePool::Age(Particle& p, float seconds) {
  p.lifeLeft -= seconds;
  if (p.lifeLeft <= 0.0f) {
    p.size = 0.0f;
    return false;
  }
  p.Update(seconds);
  return true;
}

void cParticlePool::Spawn(Particle& p, cParticleEmitter& e) {
  // Starting equal makes the age, lifeTotal - lifeLeft, begin at 0. RandomBetween takes a number
  // even when both bounds are the same.
  p.lifeTotal = p.lifeLeft = RandomBetween(e.lifeLow, e.lifeHigh);
  p.size = RandomBetween(e.sizeLow, e.sizeHigh);
  p.lengthFactor = e.lengthFactor;
  p.sizeGrowth = e.sizeGrowth;
  p.position = e.position;
  // A spread of 0 takes no random numbers at all. Otherwise the offset covers a square: spread 5
  // gives -5 up to 5 on each axis.
  if (e.spread != 0.0f) {
    p.position.y += (2.0f * Random() - 1.0f) * e.spread;
    p.position.x += (2.0f * Random() - 1.0f) * e.spread;
  }
  p.velocity.z = RandomBetween(e.velocityLow.z, e.velocityHigh.z);
  p.velocity.y = RandomBetween(e.velocityLow.y, e.velocityHigh.y);
  p.velocity.x = RandomBetween(e.velocityLow.x, e.velocityHigh.x);
  p.acceleration = e.acceleration;
  p.fadeMode = e.fadeMode;
  p.startColour = e.startColour;
  p.middleColour = e.middleColour;
  p.endColour = e.endColour;
  // Fixed at birth, so later acceleration does not turn a streak. Without velocity in x and y the
  // angle is 0.
  const ParticleVec n = Normalize3(p.velocity);
  p.angle = std::atan2(n.y, n.x);
  e.OnSpawned();
}

void cParticlePool::BuildQuad(const Particle& p, zel::Vertex2D* out) const {
  uint32_t colour;
  if (p.fadeMode == ParticleFadeLastSecond) {
    colour = ByteOf(std::min(std::max(p.lifeLeft, 0.0f), 1.0f) * 255.0f) << 24 | 0x00FFFFFFu;
  } else {
    // t runs from 2 at birth to 0 at death, with the middle colour at half life. For a life of 4
    // s, 3 s left gives t = 1.5, half start and half middle; 1 s left gives 0.5, half middle and
    // half end.
    const float t = p.lifeTotal > 0.0f ? 2.0f * p.lifeLeft / p.lifeTotal : 0.0f;
    colour = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const float end = static_cast<float>(Channel(p.endColour, shift));
      const float middle = static_cast<float>(Channel(p.middleColour, shift));
      const float start = static_cast<float>(Channel(p.startColour, shift));
      const float v = t <= 1.0f ? end * (1.0f - t) + middle * t
                                : middle * (2.0f - t) + start * (t - 1.0f);
      colour |= ByteOf(v) << shift;
    }
  }
  const float s = p.size;
  const BillboardBasis& b = buffer_.basis;
  WriteQuad(out, InBasis(p.position, -s, -s, b), InBasis(p.position, s, -s, b),
            InBasis(p.position, -s, s, b), InBasis(p.position, s, s, b), colour, 0.0f, 1.0f,
            0.0f, 1.0f);
}

// --- sheet pool --------------------------------------------------------------

cSheetParticlePool::cSheetParticlePool(int32_t capacity, int32_t* generator)
    : cParticlePool(capacity, generator) {}

void cSheetParticlePool::SetGrid(uint32_t columns, uint32_t rows, float cellWidth,
                                 float cellHeight) {
  // At least 1, since FrameUV divides by both and takes a remainder by columns.
  columns_ = std::max(columns, 1u);
  rows_ = std::max(rows, 1u);
  cellWidth_ = cellWidth;
  cellHeight_ = cellHeight;
}

rect cSheetParticlePool::FrameUV(int32_t index) const {
  const uint32_t i = static_cast<uint32_t>(std::max(index, 0));
  // On an 8 x 4 grid with cells of 0.125 x 0.25, index 10 is column 2, row 1: u starts at 0.25 and
  // v at 1 - (0.25 + 0.25) = 0.5. The cell size must match the grid, or neighbouring cells show.
  const float uL = static_cast<float>(i % columns_) / static_cast<float>(columns_);
  const float vB =
      1.0f - (static_cast<float>(i / columns_) / static_cast<float>(rows_) + cellHeight_);
  return rect{uL, vB, cellWidth_, cellHeight_};
}

void cSheetParticlePool::BuildQuad(const Particle& p, zel::Vertex2D* out) const {
  // At an age of 0.5 s this is 12.5, so cell 12. The particle's colours and fade mode play no
  // part.
  const rect uv = FrameUV(ParticleCount((p.lifeTotal - p.lifeLeft) * kSheetCellsPerSecond));
  const float s = p.size;
  const BillboardBasis& b = buffer_.basis;
  WriteQuad(out, InBasis(p.position, -s, -s, b), InBasis(p.position, s, -s, b),
            InBasis(p.position, -s, s, b), InBasis(p.position, s, s, b), 0xFFFFFFFFu, uv.x,
            uv.x + uv.w, uv.y, uv.y + uv.h);
}

// --- streak pool ---------------------------------------------------------------

cStreakParticlePool::cStreakParticlePool(int32_t capacity, int32_t* generator)
    : cParticlePool(capacity, generator) {}

void cStreakParticlePool::BuildQuad(const Particle& p, zel::Vertex2D* out) const {
  // Factor 60 and size 1 give 60, and 30 with half a second left. In the step of death the size is
  // already 0, so a negative lifeLeft cannot turn the bar round.
  float length = p.lengthFactor * p.size;
  if (p.lifeLeft <= 1.0f) length *= p.lifeLeft;
  WriteBar(out, p.position, p.angle, p.size, length, 0xFFFFFFFFu, 0.0f, 1.0f, 0.0f, 1.0f,
           buffer_.basis);
}

// --- spin pool -------------------------------------------------------------------

cSpinParticlePool::cSpinParticlePool(int32_t capacity, int32_t* generator)
    : cPoolOf(capacity, generator) {}

bool cSpinParticlePool::Age(SpinParticle& p, float seconds) {
  // SpinParticle::Update takes the time off lifeLeft itself, unlike Particle::Update, so it must
  // not be subtracted here as well.
  p.Update(seconds);
  return p.lifeLeft > 0.0f;
}

void cSpinParticlePool::Spawn(SpinParticle& p, cSpinEmitter& e) {
  p.lifeTotal = p.lifeLeft = RandomBetween(e.lifeLow, e.lifeHigh);
  p.angle = kTwoPi * Random();
  p.angularSpeed = RandomBetween(e.angularSpeedLow, e.angularSpeedHigh);
  p.size = RandomBetween(e.size / 2.0f, e.size);
  p.radius = e.startRadius;
  p.radiusGrowth = e.radiusGrowth;
  p.position = e.position;
  p.uOrigin = 0.0f;
  p.uExtent = 1.0f;
  p.vExtent = 0.125f;
  // A pick of 3 shows v from 0.375 to 0.5.
  p.vOrigin = static_cast<float>(NextRandom(*generator_) % 9) * 0.125f;
  p.emitter = cEmitterHandle::Of(e);
  e.OnSpawned();
}

void cSpinParticlePool::BuildQuad(const SpinParticle& p, zel::Vertex2D* out) const {
  // Full white down to 0.25 s left, half grey at 0.125 s. Alpha stays opaque, so the fade shows
  // because the pool is drawn additively, where black adds nothing.
  const uint32_t g = ByteOf(std::min(std::max(4.0f * p.lifeLeft, 0.0f), 1.0f) * 255.0f);
  const uint32_t colour = 0xFF000000u | g << 16 | g << 8 | g;
  // The radius goes in as half width and the size as length, so the long side lies across the
  // angle: at angle 0 with radius 15, it runs from 15 below the emitter to 15 above.
  WriteBar(out, p.position, p.angle, p.radius, p.size, colour, p.uOrigin,
           p.uOrigin + p.uExtent, p.vOrigin, p.vOrigin + p.vExtent, buffer_.basis);
}
