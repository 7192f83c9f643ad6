/*
 * Moves a medic between being home, trapped, running and treating. GoTo stores a path and a target
 * and starts the run; Update advances the animation, then hands the step to the current mode. When
 * the path ends, the target decides what follows: a hospital is reported to the host, a missing
 * target sends the medic home, and anything else is treated until its DoWork returns true, which
 * is reported too. Further trips need another GoTo.
 */
#include "world/medic.h"

#include "game/services.h"
#include "world/heading.h"
#include "world/object_host.h"
#include "world/random.h"

namespace {

// The medic's animations: each alias is its sprite's name after "medic_",
// except the wait, whose sprite has no underscore.
constexpr const char16_t* kAliases[] = {
    u"alert1_270", u"alert2_270", u"run0",     u"run45",     u"run90",     u"run135",
    u"run180",     u"run225",     u"run270",   u"run315",    u"work1_0",   u"work1_90",
    u"work1_180",  u"work1_270",  u"work2_0",  u"work2_90",  u"work2_180", u"work2_270",
};

}  // namespace

cMedic::cMedic(cBaseWidget* owner) : cObject(owner) { SetStateField(kStateActive); }

// --- set-up --------------------------------------------------------------------------

void cMedic::Setup(const zel::cString& name) {
  cObject::Setup(name);
  AddAnimationEx(u"wait_270", u"medic_wait270");
  for (const char16_t* alias : kAliases) AddAnimationEx(alias, zel::cString(u"medic_") + alias);
  SetLayer(6);
  // A new medic is already in the home mode, so SetMode changes nothing here and no sound of
  // coming home is played.
  if (name == u"in_base") {
    PlayDirectional8(u"run", {0.0f, 1.0f});
    SetMode(kModeInBase);
  } else if (name == u"in_barrier") {
    SetMode(kModeTrapped);
  }
}

rect cMedic::GetRect() {
  rect r = cObject::GetRect();
  r.y += 15.0f;
  return r;
}

// --- modes ---------------------------------------------------------------------------

void cMedic::SetMode(int32_t mode) {
  if (mode != mode_ && OnModeChange(mode_, mode)) mode_ = mode;
}

// The target is stored before SetMode because OnModeChange reads it to choose the sounds. It is
// borrowed and must outlive the trip. A medic already running takes the new path without a mode
// change.
void cMedic::GoTo(const WalkPath& path, cObject* target) {
  path_ = path;
  pathTime_ = 0.0f;
  target_ = target;
  SetMode(kModeRunning);
}

bool cMedic::TargetIsHospital() const { return target_ != nullptr && target_->IsType(kTypeHospital); }

// Runs while mode_ still holds the old mode. One change can play two sounds: leaving home for a
// patient plays kSoundWorkerOut and kSoundDoctorStart.
bool cMedic::OnModeChange(int32_t oldMode, int32_t newMode) {
  if (oldMode == kModeInBase && newMode == kModeRunning) PlaySound(kSoundWorkerOut);
  if (oldMode == kModeTrapped) PlaySound(kSoundPeopleJoy);
  if (newMode == kModeInBase) PlaySound(kSoundWorkerIn);
  if (newMode == kModeRunning && target_ != nullptr && target_->IsType(kTypeMedicItem)) {
    PlaySound(kSoundDoctorStart);
  }
  if (newMode == kModeWorking && target_ != nullptr) {
    const vec2 d = target_->GetPosition() - GetPosition();
    if (target_->IsType(kTypeMedicItem)) {
      PlayDirectional4(u"work1", d);
    } else {
      PlayDirectional8(u"run", d);
    }
  }
  return true;
}

void cMedic::PlayDirectional8(const zel::cString& base, vec2 direction) {
  PlayDirectional(*this, &alias_, DirectionalAlias8(Host(), base, direction));
}

void cMedic::PlayDirectional4(const zel::cString& base, vec2 direction) {
  PlayDirectional(*this, &alias_, DirectionalAlias4(Host(), base, direction));
}

// --- the step ------------------------------------------------------------------------

void cMedic::Update() {
  cObject::Update();
  switch (mode_) {
    case kModeTrapped:
      Fidget();
      break;
    case kModeRunning:
      Run();
      break;
    case kModeWorking:
      Treat();
      break;
    default:
      break;
  }
}

void cMedic::Fidget() {
  if (!IsAnimationStopped()) return;
  const char16_t* next = u"wait_270";
  // Remainders 96 to 100 pass, about 5 in 101.
  if (RandomRange(0, 0x7FFF) % 101 > 95) {
    next = u"alert1_270";
  } else if (RandomRange(0, 100) > 90) {
    next = u"alert2_270";
  }
  PlayAnimation(next, kFrameOnce, true);
  alias_ = zel::cString();
}

void cMedic::Run() {
  const float factor = Host().IsBonusActive(kBonusRun) ? 1.4f : 1.0f;
  // At 5.2 units a second a step adds about 0.173, or 0.243 with the bonus.
  pathTime_ += speed_ * kStep * factor;
  // The end is tested before moving, so the medic stops where the previous step put it.
  if (path_.IsFinished(pathTime_)) {
    if (TargetIsHospital()) {
      // The level sets it home at the first of these.
      Host().PostEvent(this, kEventMedicDone, 0);
    } else if (target_ == nullptr) {
      // Sent nowhere: it goes home rather than treating nobody.
      SetMode(kModeInBase);
    } else {
      SetMode(kModeWorking);
    }
    return;
  }
  SetPosition(path_.Evaluate(pathTime_));
  PlayDirectional8(u"run", path_.Derivative(pathTime_));
  // It vanishes into the hospital instead of walking its last stretch.
  if (TargetIsHospital()) SkipLastStretch(path_, &pathTime_);
}

void cMedic::Treat() {
  if (target_ == nullptr) {
    SetMode(kModeInBase);
    return;
  }
  // A patient returns true only once its own Update has ended the waiting. Until the mode changes,
  // the event is posted again at each step.
  if (target_->DoWork(kStep)) Host().PostEvent(this, kEventMedicDone, 0);
}

// --- drawing -------------------------------------------------------------------------

void cMedic::Draw() {
  if (mode_ == kModeInBase && !Host().IsEditor()) return;
  if (cGameServices* services = Host().Services()) services->DrawShadow(GetPosition(), GetColour());
  cObject::Draw();
}
