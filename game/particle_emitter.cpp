#include "game/particle_emitter.h"

#include <cmath>
#include <vector>

namespace {

// The table of live emitters. A slot's generation grows each time its
// emitter goes, so an old handle to the slot never matches again. The table
// outlives every particle system (it is made on first use), so handles stay
// checkable even after the system that made them is gone.
struct EmitterSlot {
  cEmitterBase* emitter = nullptr;
  uint32_t generation = 1;
};

struct EmitterTable {
  std::vector<EmitterSlot> slots;
  std::vector<uint32_t> free;
};

EmitterTable& Table() {
  static EmitterTable* table = new EmitterTable();  // never freed: see above
  return *table;
}

// Whether a one-shot count is reached: 1 / period is taken with a small
// allowance, because 1 / (1 / n) in floats falls just below n for many n
// (7, 13, 14, ...) and a burst of 7 would make 6.
constexpr float kOneShotAllowance = 1.0e-3f;

}  // namespace

cEmitterBase::cEmitterBase() {
  EmitterTable& t = Table();
  if (t.free.empty()) {
    t.slots.emplace_back();
    slot_ = static_cast<uint32_t>(t.slots.size() - 1);
  } else {
    slot_ = t.free.back();
    t.free.pop_back();
  }
  t.slots[slot_].emitter = this;
  generation_ = t.slots[slot_].generation;
}

cEmitterBase::~cEmitterBase() {
  EmitterTable& t = Table();
  EmitterSlot& s = t.slots[slot_];
  s.emitter = nullptr;
  if (++s.generation == 0) s.generation = 1;
  t.free.push_back(slot_);
}

void cEmitterBase::ComputeEmission(float seconds) {
  if ((Has(EmitterFlags::Stopped) && Has(EmitterFlags::Linger)) || period == 0.0f) {
    countToEmit = 0;
    // A one-shot with nothing to emit would otherwise stay in its pool for
    // ever; it is done.
    if (Has(EmitterFlags::OneShot)) flags |= EmitterFlags::Stopped;
    return;
  }
  if (Has(EmitterFlags::OneShot)) {
    if (countToEmit == 0) {
      countToEmit = ParticleCount(1.0f / period + kOneShotAllowance);
      if (countToEmit == 0) flags |= EmitterFlags::Stopped;  // see above
    }
    return;
  }
  timer += seconds;
  countToEmit = ParticleCount(timer / period);
  timer -= static_cast<float>(countToEmit) * period;
}

void cEmitterBase::OnSpawned() {
  --countToEmit;
  ++count;
  if (Has(EmitterFlags::OneShot) && countToEmit <= 0) flags |= EmitterFlags::Stopped;
}

bool cEmitterBase::IsFinished() const {
  if (!Has(EmitterFlags::Stopped)) return false;
  return !Has(EmitterFlags::Linger) || count <= 0;
}

cEmitterHandle cEmitterHandle::Of(const cEmitterBase& emitter) {
  cEmitterHandle h;
  h.slot_ = emitter.Slot();
  h.generation_ = emitter.Generation();
  return h;
}

cEmitterBase* cEmitterHandle::Resolve() const {
  if (generation_ == 0) return nullptr;
  const EmitterTable& t = Table();
  if (slot_ >= t.slots.size()) return nullptr;
  const EmitterSlot& s = t.slots[slot_];
  return s.generation == generation_ ? s.emitter : nullptr;
}

bool cEmitterHandle::IsAlive() const { return Resolve() != nullptr; }

bool cEmitterHandle::SetPosition(const ParticleVec& position) {
  cEmitterBase* e = Resolve();
  if (e == nullptr) return false;
  e->position = position;
  return true;
}

bool cEmitterHandle::Stop() {
  cEmitterBase* e = Resolve();
  if (e == nullptr) return false;
  e->flags |= EmitterFlags::Stopped;
  return true;
}

bool cEmitterHandle::SetPeriod(float seconds) {
  cEmitterBase* e = Resolve();
  if (e == nullptr) return false;
  e->period = seconds;
  return true;
}

const cEmitterBase* cEmitterHandle::Get() const { return Resolve(); }
