// The level's disasters: the triggers that arm them, the alert before each,
// the path test that postpones them while a unit could be cut off, the
// earthquake that shakes the scene and drops the Tremble barriers back onto
// the roads, and the meteors that fly in and block the road where they
// land (or knock a building back to a site).
#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/render/batch.h"
#include "engine/render/draw2d.h"
#include "engine/render/render.h"
#include "game/particles.h"
#include "level/level_widget.h"
#include "world/barrier.h"
#include "world/medic.h"
#include "world/medic_item.h"
#include "world/object.h"
#include "world/random.h"
#include "world/road.h"
#include "world/worker.h"

namespace {

constexpr float kEpsilon = 1.1920929e-7f;
constexpr float kAlert = 2.0f;
// Armed as -18, where the minus means waiting for the path test. Once started it counts from 17
// down to 0, which makes 18 shakes of at least 0.09 s, about 1.6 s in all. A count of 1 could not
// be armed, since -1 reads as no quake.
constexpr int32_t kQuakeShakes = 18;
constexpr int32_t kImpactShakes = 5;
constexpr float kShakeStep = 0.09f;
constexpr float kMeteorDistance = 900.0f;
constexpr float kMeteorSpeed = 700.0f;
// Half the diagonal of a road tile (64 x 64).
constexpr float kTileDust = 45.254834f;

void Sound(int32_t id) {
  if (cGameServices* services = GetServices()) services->PlaySound(id);
}

bool Overlap(const rect& a, const rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// How many objects of the mask and name are in that state.
int32_t CountIn(const ObjectList& list, const char16_t* name, int32_t state) {
  int32_t n = 0;
  for (cObject* object : list) {
    if (object->GetName() == name && object->GetState() == state) ++n;
  }
  return n;
}

int32_t PatientsOnTheirWay(const ObjectList& patients) {
  int32_t n = 0;
  for (cObject* object : patients) {
    auto* patient = dynamic_cast<cMedicItem*>(object);
    if (patient && patient->GetMode() != 1) ++n;
  }
  return n;
}

enum class Armed { kNone, kQuake, kMeteors };

}  // namespace

// Appends to the caller's list without emptying it. The flags must equal kFlagTarget exactly; a
// barrier that carries another flag bit as well is left out.
void cLevelWidget::CollectTargetBarriers(ObjectList& list) const {
  for (cObject* object : CollectAll(kTypeBarrier)) {
    if (object->GetFlags() == kFlagTarget) list.push_back(object);
  }
}

// The negative count makes UpdateQuake wait for the path test after the alert, and the cleared
// meteorImpact makes the end of the shaking drop the Tremble barriers. A trigger of -1 keeps
// UpdateLevelTriggers from arming again.
void cLevelWidget::ArmQuake() {
  disaster_.meteorImpact = false;
  disaster_.shakesLeft = -kQuakeShakes;
  disaster_.shakeOffset = {0.0f, 0.0f};
  trigger_ = -1;
  disaster_.quakeAlert = kAlert;
}

// The phase goes from -1 (armed, waiting for the path test) to 1 (in flight) and then to 0 (done),
// driven by UpdateMeteors.
void cLevelWidget::ArmMeteors() {
  disaster_.meteorAlert = kAlert;
  disaster_.meteorPhase = -1;
  trigger_ = -1;
}

void cLevelWidget::UpdateLevelTriggers() {
  if (trigger_ < 0) return;
  const std::u16string_view id = levelId_.Text();
  Armed armed = Armed::kNone;
  if (id == u"003" || id == u"030" || id == u"032" || id == u"033" || id == u"036") {
    ObjectList targets;
    CollectTargetBarriers(targets);
    for (cObject* barrier : targets) {
      if (barrier->GetState() != kStateActive) armed = Armed::kMeteors;
    }
  } else if (id == u"019" || id == u"043") {
    if (PatientsOnTheirWay(CollectAll(kTypeMedicItem)) >= 1) armed = Armed::kQuake;
  } else if (id == u"023") {
    if (PatientsOnTheirWay(CollectAll(kTypeMedicItem)) >= 2) armed = Armed::kMeteors;
  } else if (id == u"020") {
    if (CountIn(CollectAll(kTypeBuild), u"house00", kStateActive) >= 2) armed = Armed::kQuake;
  } else if (id == u"021") {
    const ObjectList builds = CollectAll(kTypeBuild);
    if (CountIn(builds, u"house00", kStateActive) >= 1 &&
        CountIn(builds, u"tower00", kStateActive) >= 1) {
      armed = Armed::kQuake;
    }
  } else if (id == u"022") {
    if (CountIn(CollectAll(kTypeBuild), u"tower00", kStateActive) >= 2) armed = Armed::kMeteors;
  } else if (id == u"026") {
    if (CountIn(CollectAll(kTypeSeaport), u"seaport", kStateActive) >= 1) armed = Armed::kQuake;
  }
  if (armed == Armed::kQuake) ArmQuake();
  if (armed == Armed::kMeteors) ArmMeteors();
}

// The alert falls at half the frame's speed (2.0 lasts 4 s) and sounds at
// every whole number it passes, its first step from 2.0 included.
void cLevelWidget::StepAlert(float& countdown, float seconds) {
  if (countdown < 0.0f) return;
  const float before = countdown;
  countdown -= seconds / 2.0f;
  // Running below zero ends the alert before the sound test, so zero itself is silent. From 2.0 in
  // steps of 0.05 it sounds at 1.95 and again just below 1.0, then ends at -1, which the callers
  // read as no alert.
  if (countdown < 0.0f) {
    countdown = -1.0f;
    return;
  }
  // The whole number at or below the old value is now above the new one.
  if (std::floor(before) > countdown) Sound(kSoundAlert);
}

// A trial run: the barriers are put on the road, the workers and medics that are out are tested
// against it, and the barriers are taken off again. The result is gathered in a flag instead of
// being returned at once, because the undo at the end has to run in either case. UpdateQuake and
// UpdateMeteors repeat the trial until it gives true.
bool cLevelWidget::CheckPaths(bool withTremble, bool withMeteors) {
  if (!withTremble && !withMeteors) return false;
  auto* road = dynamic_cast<cRoad*>(road_);
  if (road) {
    if (withTremble) {
      for (cBarrier* barrier : tremble_) road->AttachBarrier(barrier);
    }
    if (withMeteors) {
      for (MeteorFlight& meteor : meteors_) {
        // The barrier is still parked at the start of its flight, so it has to stand on its
        // landing point before it is attached to the road.
        meteor.barrier->SetPosition(meteor.mover.to);
        road->AttachBarrier(meteor.barrier);
      }
    }
  }
  bool safe = true;
  for (cObject* object : GetLayer(6)) {
    if (auto* worker = dynamic_cast<cWorker*>(object)) {
      const int32_t mode = worker->GetMode();
      if (mode == kModeInBase || mode == kModeTrapped) continue;
      if (!JoinedByRoad(worker, base_)) safe = false;
      // A running worker needs its job joined to the base too, or it could arrive and have no way
      // home. The base as goal is covered by the test above.
      cObject* goal = worker->GetTarget();
      if (mode == kModeRunning && goal && goal != base_ && !JoinedByRoad(goal, base_)) {
        safe = false;
      }
    }
  }
  const ObjectList hospitals = CollectAll(kTypeHospital);
  cObject* hospital = hospitals.empty() ? nullptr : hospitals.front();
  if (hospital) {
    for (cObject* object : GetLayer(6)) {
      auto* medic = dynamic_cast<cMedic*>(object);
      if (!medic || medic->GetMode() == kModeInBase || medic->GetMode() == kModeTrapped) continue;
      if (!JoinedByRoad(medic, hospital)) safe = false;
      cObject* goal = medic->GetTarget();
      if (medic->GetMode() == kModeRunning && goal && goal != hospital &&
          !JoinedByRoad(goal, hospital)) {
        safe = false;
      }
    }
  }
  if (road) {
    if (withTremble) {
      for (cBarrier* barrier : tremble_) road->DetachBarrier(barrier);
    }
    if (withMeteors) {
      for (MeteorFlight& meteor : meteors_) {
        // Undone in reverse: off the road while it still stands on the landing point, then back to
        // the start of the flight. This must not run once a meteor has landed, because it would
        // carry the barrier away again.
        road->DetachBarrier(meteor.barrier);
        meteor.barrier->SetPosition(meteor.mover.from);
      }
    }
  }
  return safe;
}

void cLevelWidget::DropTrembleBarriers() {
  auto* road = dynamic_cast<cRoad*>(road_);
  for (cBarrier* barrier : tremble_) {
    barrier->QuakeDust().Stop();
    barrier->QuakeDust().Reset();
    barrier->Setup(barrier->GetName());
    barrier->SetState(kStateActive);
    if (road) road->AttachBarrier(barrier);
  }
  AfterRoadChange();
}

// Steps through alert, wait and shaking. The sign of shakesLeft is the state: below -1 armed, -1
// idle, 0 or more shaking. The impact of a meteor uses the same shaking with a shorter count, and
// meteorImpact then keeps it from raising dust or dropping barriers.
void cLevelWidget::UpdateQuake(float seconds) {
  DisasterState& d = disaster_;
  if (d.quakeAlert >= 0.0f) {
    StepAlert(d.quakeAlert, seconds);
    return;
  }
  if (d.shakesLeft < -1) {
    if (!CheckPaths(true, false)) return;  // waits, armed, until nobody is cut off
    d.shakesLeft = -d.shakesLeft;
    Sound(kSoundTremble);
    if (!d.meteorImpact) {
      cParticleSystem* particles = Particles();
      for (cBarrier* barrier : tremble_) {
        if (!particles) break;
        // A cleared barrier shows nothing and has no size: its dust takes
        // the size of a road tile, so that the player sees where it falls.
        const rect r = barrier->GetRect();
        // A cleared barrier of 0 x 0 gives 0 and gets the tile's 45.25; one of 128 x 96 has a
        // diagonal of 160 and gets 80.
        const float size = std::max(std::sqrt(r.w * r.w + r.h * r.h) / 2.0f, kTileDust);
        barrier->QuakeDust() = particles->AddEmitterFast(size);
        barrier->QuakeDust().SetPosition(barrier->GetPosition());
      }
    }
  }
  if (d.shakesLeft < 0) return;
  if (d.shakeStep < kEpsilon) {
    --d.shakesLeft;
    if (d.shakesLeft < 0) {
      if (!d.meteorImpact) DropTrembleBarriers();
      d.shakeOffset = {0.0f, 0.0f};
      return;
    }
    const float side = (d.shakesLeft % 2 == 0) ? -1.0f : 1.0f;
    const float x = RandomFloat(4.0f, 10.0f) * side;
    const float y = RandomFloat(-8.0f, 8.0f);
    d.shakeOffset = {x, y};
  }
  d.shakeStep += seconds;
  // The offset is cleared in the step that completes the shake. At 60 frames a second the sixth
  // step passes 0.09, so the scene is displaced for five frames and rests for one.
  if (d.shakeStep >= kShakeStep) {
    d.shakeStep = 0.0f;
    d.shakeOffset = {0.0f, 0.0f};
  }
}

void cLevelWidget::SetupMeteors() {
  vec2 d{140.0f, 200.0f};
  Normalize(d);
  ClearMeteors();
  auto* road = dynamic_cast<cRoad*>(road_);
  int32_t n = 0;
  for (cObject* object : CollectAll(kTypeBarrier)) {
    auto* barrier = dynamic_cast<cBarrier*>(object);
    if (!barrier || !barrier->HasFlag(kFlagMeteor)) continue;
    MeteorFlight meteor;
    meteor.barrier = barrier;
    const vec2 landing = barrier->GetPosition();
    // Each further meteor starts 990 farther out: 900, 1890, 2880. With one speed for all, they
    // land one after the other in list order.
    const vec2 start = landing + d * (kMeteorDistance * (1.0f + 1.1f * static_cast<float>(n)));
    meteor.mover.speed = kMeteorSpeed;
    meteor.mover.position = start;
    meteor.mover.from = start;
    meteor.mover.to = start;
    meteor.mover.Start(landing);
    // Taken off the road while still at its landing point and only then moved away, so it does not
    // block the road before it lands.
    if (road) road->DetachBarrier(barrier);
    barrier->SetPosition(start);
    meteors_.push_back(meteor);
    ++n;
  }
}

void cLevelWidget::ClearMeteors() {
  for (MeteorFlight& meteor : meteors_) {
    meteor.sparks.Stop();
    meteor.dust.Stop();
  }
  meteors_.clear();
}

void cLevelWidget::UpdateMeteors(float seconds) {
  DisasterState& d = disaster_;
  if (d.meteorAlert >= 0.0f) {
    StepAlert(d.meteorAlert, seconds);
    return;
  }
  if (d.meteorPhase == -1) {
    if (CheckPaths(false, true)) d.meteorPhase = 1;
    return;
  }
  if (d.meteorPhase != 1) return;
  cParticleSystem* particles = Particles();
  auto* road = dynamic_cast<cRoad*>(road_);
  bool moving = false;
  for (MeteorFlight& meteor : meteors_) {
    if (particles && !meteor.sparks.IsAlive()) {
      meteor.sparks = particles->AddEmitterSlow(50.0f);
      if (auto* e = const_cast<cParticleEmitter*>(
              dynamic_cast<const cParticleEmitter*>(meteor.sparks.Get()))) {
        e->period = 0.01f;
        e->spread = 1.0f;
        e->lifeLow = 2.0f;
        e->lifeHigh = 3.0f;
        e->sizeLow = 5.0f;
        e->sizeHigh = 10.0f;
        e->lengthFactor = 1.0f;
        e->sizeGrowth = 8.0f;
        e->velocityLow = {-20.0f, -20.0f, 0.0f};
        e->velocityHigh = {10.0f, 10.0f, 0.0f};
        e->fadeMode = ParticleFadeGradient;
        e->startColour = 0x00FFFFFFu;
        e->middleColour = 0xFFFFFFFFu;
        e->endColour = 0x00FFFFFFu;
      }
    }
    if (particles && !meteor.dust.IsAlive()) meteor.dust = particles->AddSheetEmitterP9();
    const int32_t step = meteor.mover.Step(seconds);
    if (step == kTweenMoving) {
      meteor.sparks.SetPosition(meteor.mover.position);
      meteor.dust.SetPosition(meteor.mover.position);
      meteor.rotation += 10.0f * seconds;
      // Sounds once, when the meteor enters the 1024 x 768 screen. Testing the right and lower
      // edges is enough, as it comes from larger x and y.
      if (meteor.soundPending && meteor.mover.position.x <= 1024.0f &&
          meteor.mover.position.y <= 768.0f) {
        Sound(kSoundMeteor);
        meteor.soundPending = false;
      }
    } else if (step == kTweenArrived) {
      meteor.sparks.Stop();
      meteor.dust.Stop();
      cBarrier* barrier = meteor.barrier;
      barrier->SetPosition(meteor.mover.to);
      if (road) road->AttachBarrier(barrier);
      d.meteorImpact = true;
      d.shakesLeft = -kImpactShakes;
      d.shakeOffset = {0.0f, 0.0f};
      // A building hit goes back to a site; the meteor is spent on it.
      bool hitBuilding = false;
      for (cObject* build : CollectAll(kTypeBuild)) {
        if (!Overlap(build->GetRect(), barrier->GetRect())) continue;
        build->Setup(build->GetName());
        build->SetState(kStateNew);
        hitBuilding = true;
      }
      if (hitBuilding) {
        // The barrier was put on the road above and must come off again, or a spent meteor would
        // go on blocking it.
        barrier->SetState(kStateFinished);
        if (road) road->DetachBarrier(barrier);
      }
    }
    // The test is exact, so the mover has to end precisely on its target; otherwise the flight
    // would never finish. DrawMeteors tells landed meteors by the same comparison.
    if (meteor.mover.position.x != meteor.mover.to.x ||
        meteor.mover.position.y != meteor.mover.to.y) {
      moving = true;
    }
  }
  if (!moving) {
    ClearMeteors();
    AfterRoadChange();
    d.meteorPhase = 0;
  }
}

void cLevelWidget::DrawMeteors() {
  if (disaster_.meteorPhase != 1) return;
  zel::cBatch* batch = GetBatch();
  if (!batch) return;
  for (const MeteorFlight& meteor : meteors_) {
    const vec2 p = meteor.mover.position;
    if (p.x == meteor.mover.to.x && p.y == meteor.mover.to.y) continue;
    const SpriteInfo sprite = meteor.barrier->GetAnimation();
    if (!sprite.texture || sprite.count < 1) continue;
    rect r = meteor.barrier->GetRect();
    r.x = p.x;
    r.y = p.y;
    // The count is at least 1 here, so the clamp has a valid range and the index stays inside the
    // sprite's frames.
    const int32_t frame = std::clamp(meteor.barrier->GetFrame(), 0, sprite.count - 1);
    zel::DrawRotatedQuad(*batch, r, meteor.rotation, sprite.texture, sprite.frames[frame],
                         0xFFFFFFFFu);
  }
  if (cRender* render = GetRender()) render->FlushBatch(*batch);
  batch->Clear();
}

bool cLevelWidget::JoinedByRoad(cObject* from, cObject* to) {
  curve_NURBS<vec2> path;
  return FindPath(path, from, to);
}

void cLevelWidget::AfterRoadChange() { UpdateReachability(); }
