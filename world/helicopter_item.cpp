/*
 * Plays out one helicopter job, from waiting to done. Setup picks pictures, price and work time by
 * name; the hovering helicopter then calls DoWork step by step, which adds up the work. Update
 * compares the sum with the work time and makes the job active, and OnStateChange shows the result
 * and ends the emitters.
 */
#include "world/helicopter_item.h"

#include "game/particles.h"
#include "game/services.h"
#include "world/object_host.h"
#include "world/random.h"

namespace {

constexpr int32_t kJobGas = 80;

}  // namespace

cHelicopterItem::cHelicopterItem(cBaseWidget* owner) : cVehicleJob(owner) {}

cHelicopterItem::~cHelicopterItem() = default;

// --- set-up --------------------------------------------------------------------------

void cHelicopterItem::Setup(const zel::cString& name) {
  cVehicleJob::Setup(name);
  // Everything from an earlier Setup is dropped first, so a second call leaves no old animation,
  // price or flame behind.
  Animations().Clear();
  StopEmitters();
  price_ = {};
  passenger_ = false;
  fire_ = false;
  steaming_ = false;
  workTime_ = 0.0f;
  if (name == u"fire_tree") {
    AddAnimation(u"broken", u"decor00", u"fire_tree");
    AddAnimation(u"life", u"decor00", u"done_tree");
    price_[kResourceGas] = kJobGas;
    workTime_ = 3.0f;
    fire_ = true;
    PlayAnimation(u"broken", kFrameLoop, true);
    if (cParticleSystem* particles = Host().Particles()) {
      fireEmitter_ = particles->AddSheetEmitterP4(GetPosition());
    }
  } else if (name == u"person" || name == u"person1") {
    const bool man = name == u"person";
    AddAnimationEx(u"idle", man ? u"man010_idle" : u"man020_idle");
    AddAnimationEx(u"alert", man ? u"man011_alert" : u"man021_alert");
    price_[kResourceGas] = kJobGas;
    workTime_ = 2.0f;
    passenger_ = true;
    PlayAnimation(u"idle", kFrameOnce, true);
  }
}

// --- life ----------------------------------------------------------------------------

void cHelicopterItem::Update() {
  cVehicleJob::Update();
  if (GetState() != kStateWaiting) return;
  if (passenger_ && IsAnimationStopped()) {
    // The remainder runs from 0 to 100 and 20 of these 101 values are above 80, so about one pause
    // in five plays "alert".
    PlayAnimation(RandomRange(0, 0x7FFF) % 101 > 80 ? u"alert" : u"idle", kFrameOnce, true);
  }
  // The state changes here and not in DoWork, so the helicopter learns of the end from its next
  // DoWork call.
  if (workTime_ <= workDone_) SetState(kStateActive);
}

bool cHelicopterItem::DoWork(float seconds) {
  if (GetState() != kStateWaiting) return true;
  if (!passenger_ && !steaming_) {
    // The first stroke of water on the fire raises the steam.
    steaming_ = true;
    if (cParticleSystem* particles = Host().Particles()) {
      vapourEmitter_ = particles->AddEmitterP7(GetPosition() + vec2(0.0f, 30.0f));
    }
    PlaySound(kSoundStew);
  }
  AddWork(seconds);
  return false;
}

bool cHelicopterItem::OnStateChange(int32_t oldState, int32_t newState) {
  (void)oldState;
  if (newState == kStateActive) {
    if (!passenger_) {
      // Any job that is no person counts as a fire put out.
      Host().PostEvent(this, kEventTaskProgress, kTaskFire);
      PlayAnimation(u"life", kFrameLoop, true);
    } else {
      PlayAnimation(u"no_sprite", kFrameLoop, true);
      PlaySound(kSoundPeopleJoy);
    }
    StopEmitters();
  }
  return true;
}

void cHelicopterItem::StopEmitters() {
  // Stop needs the handle still attached to its emitter, so Reset follows it.
  fireEmitter_.Stop();
  fireEmitter_.Reset();
  vapourEmitter_.Stop();
  vapourEmitter_.Reset();
}

// --- drawing -------------------------------------------------------------------------

void cHelicopterItem::Draw() {
  if (GetState() == kStateWaiting && passenger_) {
    if (cGameServices* services = Host().Services()) {
      services->DrawShadow(GetPosition() - vec2(0.0f, 17.0f), GetColour());
    }
  }
  cVehicleJob::Draw();
  DrawProgress(32.0f);
}
