/*
 * Runs a worker as a small state machine advanced one fixed step at a time. GoTo stores a path and
 * target and starts the run; the end of the path switches to working, where StartJob picks
 * animation, rhythm and sound from the target's type. The target's DoWork says when to stop, after
 * which the frame loop plays its outro and the level is told by event. Mode changes go through
 * SetMode, whose hook OnModeChange clears the old job before preparing the new one. Path time,
 * target and frame loop are shared by these steps, so the order in which they are set matters.
 */
#include "world/worker.h"

#include <cmath>

#include "engine/core/text.h"
#include "engine/render/draw2d.h"
#include "world/base_widget.h"
#include "world/object_host.h"
#include "world/random.h"
#include "world/rect_util.h"

namespace {

// The eight headings of the directional animations, by sector.
constexpr const char16_t* kHeadings[8] = {u"0", u"45", u"90", u"135", u"180", u"225", u"270", u"315"};

// The directional animations: alias base, sprite prefix.
struct Directional {
  const char16_t* alias;
  const char16_t* sprite;
};
constexpr Directional kDirectionals[] = {
    {u"run", u"worker020_run"},         {u"bag", u"worker030_bag"},
    {u"wood", u"worker040_wood"},       {u"pick", u"worker050_pick"},
    {u"gather", u"worker060_gather"},   {u"srepair", u"worker070_srepair"},
    {u"repair", u"worker080_repair"},
};

// The building kinds a worker repairs with the plain "repair" strokes.
constexpr uint32_t kRepairedBuildings = kTypeBuild | kTypeSeaport | kTypeTunnelBuild | kTypeHospital;

bool NameStarts(const cObject& object, std::u16string_view prefix) {
  return object.GetName().Text().starts_with(prefix);
}

// The sprite has what a hand-played loop of total frames needs.
bool CanLoop(const SpriteInfo& sprite, int32_t total) {
  // The loop steps frames up to total - 1 by hand and divides by the frame rate, so both have to
  // be checked beforehand.
  return sprite.texture && sprite.frames != nullptr && sprite.count >= total &&
         std::isfinite(sprite.fps) && sprite.fps > 0.0f;
}

}  // namespace

cWorker::cWorker(cBaseWidget* owner) : cObject(owner) { SetStateField(kStateActive); }

cWorker::~cWorker() = default;

void cWorker::Setup(const zel::cString& name) {
  cObject::Setup(name);
  AddAnimationEx(u"wait270", u"worker010_wait270");
  AddAnimationEx(u"wait270a", u"worker010_wait270a");
  AddAnimationEx(u"wait270b", u"worker010_wait270b");
  // Seven bases times eight headings give 56 aliases, such as "run90" for the sprite
  // "worker020_run90"; PlayDirectional8 builds the same names.
  for (const Directional& d : kDirectionals) {
    for (const char16_t* heading : kHeadings) {
      AddAnimationEx(zel::cString(d.alias) + heading, zel::cString(d.sprite) + heading);
    }
  }
  SetLayer(6);
  if (name == zel::cString(u"in_base")) {
    PlayDirectional8(u"run", {0.0f, 1.0f});
    // A new worker is already in this mode, so SetMode does nothing here and the sound of entering
    // the base is not played.
    SetMode(kModeInBase);
  } else if (name == zel::cString(u"in_barrier")) {
    PlayAnimation(u"wait270a", kFrameOnce, true);
    SetMode(kModeTrapped);
  } else if (name == zel::cString(u"hidden")) {
    PlayDirectional8(u"run", {0.0f, 1.0f});
    SetMode(kModeHidden);
  }
}

// --- modes -------------------------------------------------------------------------

void cWorker::SetMode(int32_t mode) {
  // The hook runs while mode_ still holds the old mode, and an override that returns false keeps
  // it there. Setting the current mode again has no effect, sounds included.
  if (mode != mode_ && OnModeChange(mode_, mode)) mode_ = mode;
}

bool cWorker::OnModeChange(int32_t oldMode, int32_t newMode) {
  // This reset has to come before StartJob below, which fills the same three fields for the next
  // job.
  if (oldMode == kModeWorking) {
    strokeTimer_ = cFloatTween(1.0f);
    strokePeriod_ = 0.0f;
    jobSound_ = -1;
  }
  if (oldMode == kModeTrapped) Host().PlaySound(kSoundPeopleJoy);
  if (oldMode == kModeInBase && newMode == kModeRunning) Host().PlaySound(kSoundWorkerOut);
  if (newMode == kModeInBase) Host().PlaySound(kSoundWorkerIn);
  // Stepping back walks the same path in reverse, so it begins at the path's end; an empty path
  // has no last time to ask for.
  if (newMode == kModeSteppingBack) pathTime_ = path_.IsEmpty() ? 0.0f : path_.LastTime();
  if (newMode == kModeWorking) StartJob();
  return true;
}

cObject* cWorker::GetJobTarget() const {
  // target_ is not cleared when a job ends, so the mode decides whether it still counts.
  const bool onJob = mode_ == kModeRunning || mode_ == kModeWorking || mode_ == kModeSteppingBack;
  return onJob ? target_ : nullptr;
}

// A worker that is already running can be redirected: SetMode then does nothing, but the new path,
// time and target are in place before it is called.
void cWorker::GoTo(const curve_NURBS<vec2>& path, cObject* target) {
  path_ = path;
  pathTime_ = 0.0f;
  target_ = target;
  SetMode(kModeRunning);
}

void cWorker::StartJob() {
  const vec2 facing = target_ != nullptr ? target_->GetPosition() - GetPosition() : vec2(0.0f, 1.0f);
  struct Job {
    const char16_t* animation;  // null: the animation stays
    int32_t intro, loop, outro;  // loop 0: no frame loop
    float period;
    int32_t sound;
  };
  // This row stays in force for a target that matches no branch below, such as the base: the
  // running pose, no frame loop and no sound.
  Job job{u"run", 0, 0, 0, 0.0f, -1};
  if (target_ == nullptr) {
    // Nothing to face or to work at: the job ends with the first step.
  } else if (target_->IsType(kTypeItem)) {
    // A pick-up is taken at once: the sound comes with every step.
    job = {nullptr, 0, 0, 0, 0.0f, kSoundTake};
  } else if (target_->IsType(kTypeBarrier)) {
    if (NameStarts(*target_, u"stone")) {
      // Read as 2 intro, 12 loop and 3 outro frames, with a sound every 0.526 seconds.
      job = {u"pick", 2, 12, 3, kStrokePeriod, kSoundBarStone};
    } else if (NameStarts(*target_, u"tree")) {
      job = {u"wood", 5, 12, 4, kStrokePeriod, kSoundBarTree};
    } else if (NameStarts(*target_, u"road") || NameStarts(*target_, u"new_road")) {
      job = {u"srepair", 5, 12, 4, 0.517f, kSoundBarRoad};
    } else if (NameStarts(*target_, u"bridge")) {
      job = {u"srepair", 5, 12, 4, 0.517f, kSoundBuild};
    } else {
      job = {nullptr, 0, 0, 0, 0.0f, -1};
    }
  } else if (target_->IsType(kTypeBarrierDyn)) {
    // Without a frame loop there is no outro to wait for, so StepWorking can send the worker
    // stepping back as soon as the work is done.
    job = {u"gather", 0, 0, 0, 0.5f, kSoundTake};
  } else if (target_->IsType(kTypeHeliport)) {
    job = {u"srepair", 5, 12, 4, 0.517f, kSoundBuild};
  } else if (target_->IsType(kRepairedBuildings)) {
    job = {u"repair", 2, 12, 3, 0.5f, kSoundBuild};
  }
  if (job.animation != nullptr) PlayDirectional8(job.animation, facing);
  // Has to follow PlayDirectional8, which stops the running loop and selects the sprite whose
  // frame count and rate are read here.
  if (job.loop > 0) SetFrameLoop(job.intro, job.loop, job.outro);
  strokeTimer_ = cFloatTween(1.0f);
  strokePeriod_ = job.period;
  strokeTimer_.Start(strokePeriod_);
  jobSound_ = job.sound;
}

// --- animations -----------------------------------------------------------------------

void cWorker::PlayDirectional8(const zel::cString& base, vec2 direction) {
  const zel::cString name = base + kHeadings[Host().DirectionIndex(direction, 8)];
  // Running calls this on every step, so restarting an unchanged animation would hold it at its
  // first frame.
  if (name != animationName_) {
    PlayAnimation(name, kFrameLoop, false);
    animationName_ = name;
  }
  StopFrameLoop();
}

void cWorker::StopFrameLoop() {
  loop_.phase = kLoopOff;
  loop_.frame = 0;
}

void cWorker::SetFrameLoop(int32_t intro, int32_t loop, int32_t outro) {
  // Cleared before the checks, so a rejected sprite leaves the loop off instead of keeping the
  // previous one.
  loop_ = FrameLoop{};
  const int32_t total = intro + loop + outro;
  const SpriteInfo& sprite = GetAnimation();
  // A sprite that is missing, has no frame rate or too few frames would
  // never reach the loop's end: the worker then works without one, and the
  // job ends with the work.
  if (intro < 0 || loop < 1 || outro < 0 || !CanLoop(sprite, total)) return;
  loop_.phase = kLoopIntro;
  loop_.frameTime = 1.0f / sprite.fps;
  loop_.loopStart = intro;
  // For 2, 12 and 3 the loop starts at frame 2 and ends at frame 13, out of 17 in total.
  loop_.loopEnd = intro + loop - 1;
  loop_.total = total;
}

void cWorker::StepFrameLoop() {
  if (loop_.phase == kLoopOff || loop_.phase == kLoopDone) return;
  loop_.accumulator += kStep;
  if (loop_.accumulator < loop_.frameTime) return;
  // Moves on by at most one frame a step and carries the remainder over, so the frame rate holds
  // on average.
  loop_.accumulator -= loop_.frameTime;
  if (loop_.phase == kLoopEnding) {
    // The ending starts at loopEnd and stops on the last frame: with 17 frames it shows 13 to 16,
    // then stays on 16 as done.
    if (loop_.frame + 1 >= loop_.total) {
      loop_.frame = loop_.total - 1;
      loop_.phase = kLoopDone;
    } else {
      ++loop_.frame;
    }
    return;
  }
  ++loop_.frame;
  if (loop_.frame >= loop_.loopStart) loop_.phase = kLoopRepeating;
  // Reaching loopEnd wraps at once, so with a loop from 2 to 13 the repeated frames are 2 to 12,
  // and 13 opens the ending.
  if (loop_.frame >= loop_.loopEnd) loop_.frame = loop_.loopStart;
}

int32_t cWorker::GetShownFrame() const {
  return loop_.phase != kLoopOff ? loop_.frame : GetFrame();
}

// --- one step --------------------------------------------------------------------------

void cWorker::Update() {
  cObject::Update();
  // Comes before the mode's step, so that StepWorking sees a finished outro in the same step.
  StepFrameLoop();
  switch (mode_) {
    case kModeTrapped:
      StepTrapped();
      break;
    case kModeRunning:
      StepRunning();
      break;
    case kModeWorking:
      StepWorking();
      break;
    case kModeSteppingBack:
      StepBack();
      break;
    default:
      break;
  }
}

float cWorker::StepLength() const {
  const float bonus = Host().IsBonusActive(kBonusRun) ? kRunBonus : 1.0f;
  return speed_ * kStep * bonus;
}

void cWorker::StepTrapped() {
  if (!IsAnimationStopped()) return;
  // The second roll happens only when the first fails, which makes "wait270a" the usual choice and
  // "wait270b" the rarest.
  if (RandomRange(0, 100) > 80) {
    PlayAnimation(u"wait270", kFrameOnce, true);
  } else if (RandomRange(0, 100) > 80) {
    PlayAnimation(u"wait270b", kFrameOnce, true);
  } else {
    PlayAnimation(u"wait270a", kFrameOnce, true);
  }
}

void cWorker::StepRunning() {
  pathTime_ += StepLength();
  const int32_t n = path_.GetNumPoints();
  // Home is entered without walking the last stretch into the building.
  if (target_ != nullptr && target_->IsType(kTypeBase) && n >= 2 &&
      pathTime_ > path_.GetTime(n - 2) + 0.2f) {
    // With six points at times 0 to 5, a worker heading home jumps from just past 4.2 to 5 and so
    // finishes at once.
    pathTime_ = path_.LastTime();
  }
  if (path_.IsFinished(pathTime_)) {
    // The position is not moved to the last point: the worker works from where the previous step
    // left it.
    SetMode(kModeWorking);
    return;
  }
  SetPosition(path_.Evaluate(pathTime_));
  const bool laden = carriedItem_ != nullptr || !IsZeroResources(cargo_);
  PlayDirectional8(laden ? u"bag" : u"run", path_.Derivative(pathTime_));
}

bool cWorker::SoundsForTarget() const {
  if (jobSound_ != kSoundBuild || target_ == nullptr || target_->GetPlaces().size() < 2 ||
      GetOwner() == nullptr) {
    return true;
  }
  for (cObject* other : GetOwner()->GetLayer(6)) {
    // The first worker in layer 6 with this target speaks for the rest, so a shared site does not
    // play one sound several times over. It relies on Setup putting workers in that layer.
    if (other->IsType(kTypeWorker) && other->GetJobTarget() == target_) return other == this;
  }
  return true;
}

void cWorker::StepWorking() {
  if (loop_.phase == kLoopDone) {
    // Reported on every step until the level gives the next order.
    Host().PostEvent(this, kEventWorkerArrived, 0);
    return;
  }
  // The work is already done; calling DoWork during the outro would count further strokes.
  if (loop_.phase == kLoopEnding) return;
  if (target_ == nullptr || target_->DoWork(kStep)) {
    if (loop_.phase == kLoopIntro || loop_.phase == kLoopRepeating) {
      loop_.phase = kLoopEnding;
      // Cuts the repetition short wherever it stands, so the outro follows without waiting for the
      // round to finish.
      loop_.frame = loop_.loopEnd;
    } else if (target_ != nullptr && target_->IsType(kTypeBarrierDyn)) {
      // Leaving the working mode also sets jobSound_ to -1, so the sound test below is skipped in
      // this step.
      SetMode(kModeSteppingBack);
    } else {
      Host().PostEvent(this, kEventWorkerArrived, 0);
    }
  }
  if (jobSound_ >= 0 && strokeTimer_.Step(kStep) != kTweenMoving) {
    if (SoundsForTarget()) Host().PlaySound(jobSound_);
    strokeTimer_.value = 0.0f;
    strokeTimer_.Start(strokePeriod_);
  }
}

void cWorker::StepBack() {
  pathTime_ -= StepLength();
  const int32_t n = path_.GetNumPoints();
  // Only the last segment is walked back: on a path with times 0 to 5 the worker goes from 5 to 4
  // and is then set exactly on the point at 4.
  if (n >= 2 && pathTime_ > path_.GetTime(n - 2)) {
    SetPosition(path_.Evaluate(pathTime_));
    // The derivative points along the outward path, so it is negated to face the way the worker
    // now moves.
    PlayDirectional8(u"run", -path_.Derivative(pathTime_));
    return;
  }
  // A path of one point has no segment to step back along: the worker
  // stays where that point is.
  if (n >= 2) {
    SetPosition(path_.GetPoint(n - 2));
  } else if (n == 1) {
    SetPosition(path_.GetPoint(0));
  }
  // The mode stays as it is, so this repeats on each step, with the worker held in place, until a
  // new order changes it.
  Host().PostEvent(this, kEventWorkerArrived, 0);
}

// --- geometry and drawing ------------------------------------------------------------

rect cWorker::GetRect() {
  const SpriteInfo& sprite = GetAnimation();
  const int32_t frame = GetShownFrame();
  if (sprite.offsets == nullptr || sprite.sizes == nullptr || frame < 0 || frame >= sprite.count) {
    return {};
  }
  const vec2 p = GetPosition();
  return {p.x - sprite.offsets[frame].x, p.y - sprite.offsets[frame].y + 15.0f,
          sprite.sizes[frame].x, sprite.sizes[frame].y};
}

bool cWorker::HitTest(vec2 point) {
  return mode_ == kModeWorking && target_ != nullptr && target_->IsType(kTypeTunnelBuild) &&
         PointInRect(point, GetRect());
}

zel::cString cWorker::GetHint() { return zel::GetText(u"FreeWorker"); }

void cWorker::Draw() {
  cObjectHost& host = Host();
  const bool unseen = mode_ == kModeInBase || mode_ == kModeHidden;
  if (unseen && !host.IsEditor()) return;
  zel::cBatch* batch = host.Batch();
  if (batch == nullptr) return;
  if (mode_ == kModeHidden) {
    // A hidden worker gets this far only in the editor, where the grey box marks its place.
    zel::DrawQuad(*batch, nullptr, GetRect(), rect{0.0f, 0.0f, 1.0f, 1.0f}, 0xFFC0C0C0);
  }
  if (cGameServices* services = host.Services()) services->DrawShadow(GetPosition(), GetColour());
  // The base class draws by its own frame counter, so a hand-played frame has to be drawn here
  // from loop_.frame instead.
  if (loop_.phase == kLoopOff) {
    cObject::Draw();
    return;
  }
  rect uv;
  if (!CurrentFrameUV(loop_.frame, &uv)) return;
  zel::DrawSprite(*batch, GetAnimation().texture, GetRect(), uv, GetColour());
}
