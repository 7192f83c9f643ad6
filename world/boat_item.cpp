/*
 * Gives a water job its look, gas price, cargo and motion, and carries it from waiting to done.
 * Setup fills the values by name. While the job waits, DoWork adds time but leaves the state
 * alone; Update compares that time with workTime_ and changes the state, so the boat learns of
 * completion from a later DoWork call. phase_ drives both the angle set in Update and the offset
 * in GetRect.
 */
#include "world/boat_item.h"

#include <cmath>

#include "world/random.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kWorkTime = 2.0f;
constexpr int32_t kJobGas = 80;
constexpr int32_t kCargo = 80;

}  // namespace

cBoatItem::cBoatItem(cBaseWidget* owner) : cVehicleJob(owner) {}

// --- set-up --------------------------------------------------------------------------

void cBoatItem::Setup(const zel::cString& name) {
  cVehicleJob::Setup(name);
  Animations().Clear();
  price_ = {};
  profit_ = {};
  passenger_ = false;
  fish_ = false;
  workTime_ = 0.0f;
  if (name == u"person" || name == u"person1") {
    AddAnimationEx(u"idle", name == u"person" ? u"man012_idle" : u"man022_idle");
    price_[kResourceGas] = kJobGas;
    passenger_ = true;
    workTime_ = kWorkTime;
  } else if (name == u"wood") {
    AddAnimation(u"idle", u"decor00", u"boat_wood");
    price_[kResourceGas] = kJobGas;
    profit_[kResourceWood] = kCargo;
    workTime_ = kWorkTime;
  } else if (name == u"fish") {
    for (const char16_t* alias : {u"idle", u"action0", u"action1"}) {
      AddAnimation(alias, u"fish00", alias);
    }
    price_[kResourceGas] = kJobGas;
    profit_[kResourceFood] = kCargo;
    fish_ = true;
    workTime_ = kWorkTime;
  }
  // Any other name is a job of nothing: no look, free, done at once.
  phase_ = kTwoPi * static_cast<float>(RandomRange(0, 0x7FFF)) / 32768.0f;
  PlayAnimation(u"idle", fish_ ? kFrameOnce : kFrameLoop, true);
}

// --- life ----------------------------------------------------------------------------

void cBoatItem::PickFishAnimation() {
  const zel::cString* next = nullptr;
  static const zel::cString kIdle(u"idle"), kAction0(u"action0"), kAction1(u"action1");
  // About one pick in ten is action0: remainders 91 to 100 out of 0 to 100 pass. The second draw
  // happens only when this one fails, which makes action1 a little rarer.
  if (RandomRange(0, 0x7FFF) % 101 > 90) {
    next = &kAction0;
  } else if (RandomRange(0, 100) > 90) {
    next = &kAction1;
  } else {
    next = &kIdle;
  }
  PlayAnimation(*next, kFrameOnce, true);
}

void cBoatItem::Update() {
  if (GetState() == kStateWaiting) {
    if (fish_ && IsAnimationStopped()) PickFishAnimation();
    if (workTime_ <= workDone_) SetState(kStateActive);
    if (!fish_) {
      phase_ += kStep;
      // Restarting at 0 shows no visible jump, because the angle and the rectangle use sines and
      // cosines of whole multiples of the phase.
      if (phase_ >= kTwoPi) phase_ = 0.0f;
      SetAngle(std::cos(4.0f * phase_) * 0.15707964f);
    }
  }
  cVehicleJob::Update();
}

bool cBoatItem::OnStateChange(int32_t oldState, int32_t newState) {
  (void)oldState;
  if (newState == kStateActive) PlayAnimation(u"life", kFrameLoop, true);
  return true;
}

bool cBoatItem::DoWork(float seconds) {
  if (GetState() != kStateWaiting) return true;
  AddWork(seconds);
  return false;
}

// --- drawing -------------------------------------------------------------------------

rect cBoatItem::GetRect() {
  rect r = cVehicleJob::GetRect();
  // A fishing ground's phase_ stays where Setup drew it, so its rectangle keeps one fixed offset
  // instead of bobbing.
  r.x += 2.0f * std::cos(3.0f * phase_);
  r.y += 2.0f * std::sin(4.0f * phase_);
  return r;
}

void cBoatItem::Draw() {
  cVehicleJob::Draw();
  DrawProgress(16.0f);
}
