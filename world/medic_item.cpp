/*
 * Takes a patient from waiting through healed and walking to arrived. A medic's DoWork calls fill
 * workDone_, and Update compares it with workTime_ and declares the patient healed. A healed
 * patient stands still until SetPath gives it a way to walk; at the end of that path it posts its
 * arrival and is no longer drawn.
 */
#include "world/medic_item.h"

#include <algorithm>

#include "game/services.h"
#include "world/heading.h"
#include "world/object_host.h"
#include "world/random.h"
#include "world/rect_util.h"
#include "world/vehicle_job.h"

namespace {

constexpr int32_t kTreatmentGold = 70;

// The walking sprite of a heading: worker, man or woman.
zel::cString RunSprite(const zel::cString& kind, int32_t heading) {
  // Each figure's headings are split over two sprite names: a man uses man013_m for headings 0 to
  // 5 and man014_m for 6 and 7, a woman changes after 4.
  const zel::cString angle = HeadingAngle8(heading);
  if (kind == u"worker") return zel::cString(u"worker020_run") + angle;
  if (kind == u"man") return zel::cString(heading < 6 ? u"man013_m" : u"man014_m") + angle;
  return zel::cString(heading < 5 ? u"man023_w" : u"man024_w") + angle;
}

}  // namespace

cMedicItem::cMedicItem(cBaseWidget* owner) : cObject(owner) { SetStateField(kStateActive); }

// --- set-up --------------------------------------------------------------------------

void cMedicItem::Setup(const zel::cString& name) {
  cObject::Setup(name);
  // Clearing first keeps aliases of an earlier kind from surviving a second set-up. A name that is
  // neither kind keeps price and work time at zero, so a waiting patient counts as healed at its
  // next step.
  Animations().Clear();
  price_ = {};
  workTime_ = 0.0f;
  zel::cString look;
  if (name == u"worker") {
    AddAnimationEx(u"idle", u"worker_idle_270");
    AddAnimationEx(u"alert", u"worker_idle_270");
    look = u"worker";
  } else if (name == u"person") {
    // The look is drawn once, here.
    const bool man = RandomRange(0, 0x7FFF) % 1001 > 500;
    look = man ? u"man" : u"woman";
    AddAnimationEx(u"idle", look + u"_idle_270");
    AddAnimationEx(u"alert", look + u"_alert_270");
  }
  if (!look.Empty()) {
    // Every look registers the same eight run aliases, so Walk need not know which figure it
    // moves.
    for (int32_t h = 0; h < 8; ++h) AddAnimationEx(zel::cString(u"run") + HeadingAngle8(h), RunSprite(look, h));
    price_[kResourceGold] = kTreatmentGold;
    workTime_ = kTreatment;
  }
  // Must come before the approach radius is set: GetRect measures the current animation's frame.
  PlayAnimation(u"idle", kFrameOnce, true);
  SetApproachRadius(RectHalfMinSide(GetRect()));
  SetLayer(6);
}

// --- modes ---------------------------------------------------------------------------

void cMedicItem::SetMode(int32_t mode) {
  if (mode != mode_ && OnModeChange(mode_, mode)) mode_ = mode;
}

// SetMode stores the new mode only after this returns, so mode_ is still the old one here.
bool cMedicItem::OnModeChange(int32_t oldMode, int32_t newMode) {
  (void)oldMode;
  if (newMode == kPatientHealed) PlaySound(kSoundPeopleJoy);
  if (newMode == kPatientArrived) {
    PlaySound(kSoundWorkerIn);
    Host().PostEvent(this, kEventPatientAtBase, 0);
  }
  return true;
}

void cMedicItem::SetPath(const WalkPath& path) {
  pathTime_ = 0.0f;
  path_ = path;
  SetMode(kPatientWalking);
}

void cMedicItem::PlayDirectional8(const zel::cString& base, vec2 direction) {
  PlayDirectional(*this, &alias_, DirectionalAlias8(Host(), base, direction));
}

// --- the treatment ---------------------------------------------------------------------

bool cMedicItem::HitTest(vec2 point) {
  return mode_ == kPatientWaiting && !taken_ && PointInRect(point, GetRect());
}

// Marks the patient taken whoever calls, even with null. Nothing in this class clears the mark, so
// HitTest stays false from then on.
cObject* cMedicItem::TakePlace(cObject* caller) {
  (void)caller;
  taken_ = true;
  return this;
}

// The call that completes the treatment still returns false. For example 8.98 + 0.033 is capped to
// 9, Update then sets the healed mode, and the next call returns true. The cap also keeps the
// progress bar from exceeding its full length.
bool cMedicItem::DoWork(float seconds) {
  if (mode_ != kPatientWaiting) return true;
  workDone_ = std::min(workDone_ + seconds, workTime_);
  return false;
}

zel::cString cMedicItem::GetHint() {
  return PricedHint(GetName(), price_, {}, Host().GetResources());
}

// --- the step ------------------------------------------------------------------------

void cMedicItem::Update() {
  cObject::Update();
  if (mode_ == kPatientWaiting) {
    if (IsAnimationStopped()) {
      // Remainders 81 to 100 choose the alert, about one time in five.
      PlayAnimation(RandomRange(0, 0x7FFF) % 101 > 80 ? u"alert" : u"idle", kFrameOnce, true);
    }
    if (workTime_ <= workDone_) SetMode(kPatientHealed);
  } else if (mode_ == kPatientWalking) {
    Walk();
  }
}

void cMedicItem::Walk() {
  // The run bonus is the medics', not the patients'.
  pathTime_ += speed_ * kStep;
  if (path_.IsFinished(pathTime_)) {
    SetMode(kPatientArrived);
    return;
  }
  SetPosition(path_.Evaluate(pathTime_));
  PlayDirectional8(u"run", path_.Derivative(pathTime_));
  SkipLastStretch(path_, &pathTime_);
}

// --- drawing -------------------------------------------------------------------------

void cMedicItem::Draw() {
  if (mode_ == kPatientArrived) return;
  cGameServices* services = Host().Services();
  if (services != nullptr) services->DrawShadow(GetPosition() + vec2(3.0f, -5.0f), GetColour());
  cObject::Draw();
  // The test of workTime_ keeps the division below from dividing by zero; 3 of 9 seconds fill a
  // third of the bar.
  if (services != nullptr && mode_ == kPatientWaiting && workDone_ > 0.0f && workTime_ > 0.0f) {
    services->DrawProgressBar(GetPosition() - vec2(0.0f, 32.0f), workDone_ / workTime_);
  }
}
