/*
 * Plays the walk of a delivered figure, one path at a time. SetPath starts a walk at once or,
 * during one, queues the path with its kind; Update moves the figure along the path, and EndWalk
 * reports the arrival and takes up the next queued walk. The mode is the switch between them:
 * Update moves the figure only in kPersonWalking.
 */
#include "world/person.h"

#include "game/services.h"
#include "world/heading.h"
#include "world/object_host.h"
#include "world/rect_util.h"

namespace {


}  // namespace

cPerson::cPerson(cBaseWidget* owner) : cObject(owner) { SetStateField(kStateActive); }

// --- set-up --------------------------------------------------------------------------

void cPerson::Setup(const zel::cString& name) {
  cObject::Setup(name);
  for (int32_t h = 0; h < 8; ++h) {
    // Each kind has its headings on two sheets: the man changes sheet at heading 6, the woman at
    // heading 5.
    const zel::cString angle = HeadingAngle8(h);
    AddAnimationEx(zel::cString(u"man") + angle,
                   zel::cString(h < 6 ? u"man013_m" : u"man014_m") + angle);
    AddAnimationEx(zel::cString(u"woman") + angle,
                   zel::cString(h < 5 ? u"man023_w" : u"man024_w") + angle);
  }
  PlayAnimation(u"man45", kFrameLoop, true);
  SetMode(kPersonWaiting);
}

rect cPerson::GetRect() {
  rect r = cObject::GetRect();
  r.y += 15.0f;
  return r;
}

// --- modes ---------------------------------------------------------------------------

void cPerson::SetMode(int32_t mode) {
  // OnModeChange runs while mode_ still holds the old mode, and asking for the present mode does
  // nothing.
  if (mode != mode_ && OnModeChange(mode_, mode)) mode_ = mode;
}

bool cPerson::OnModeChange(int32_t oldMode, int32_t newMode) {
  (void)oldMode;
  if (newMode == kPersonWalking) StartWalk();
  return true;
}

void cPerson::SetPath(const WalkPath& path) {
  if (mode_ == kPersonWalking) {
    // Another person delivered while this one walks: it walks next, so
    // both are counted.
    queued_.push_back({path, kind_});
    return;
  }
  // The path and its time must be set before SetMode, because the mode change runs StartWalk,
  // which reads both.
  path_ = path;
  pathTime_ = 0.0f;
  SetMode(kPersonWalking);
}

void cPerson::PlayDirectional8(const zel::cString& base, vec2 direction) {
  PlayDirectional(*this, &alias_, DirectionalAlias8(Host(), base, direction));
}

void cPerson::StartWalk() {
  SetPosition(path_.Evaluate(0.0f));
  PlayDirectional8(kind_, path_.Derivative(pathTime_));
}

// --- the step ------------------------------------------------------------------------

void cPerson::Update() {
  cObject::Update();
  if (mode_ != kPersonWalking) return;
  pathTime_ += speed_ * kStep;
  if (path_.IsFinished(pathTime_)) {
    EndWalk();
  } else {
    SetPosition(path_.Evaluate(pathTime_));
    PlayDirectional8(kind_, path_.Derivative(pathTime_));
  }
  // The walk ends at the base's picture rather than crossing it.
  cObject* base = Host().GetBase();
  // The mode is tested again because EndWalk may just have ended the last walk. The time only
  // jumps to the end here; the next Update decides whether the walk is over.
  if (mode_ == kPersonWalking && base != nullptr && !path_.IsEmpty() &&
      PointInRect(GetPosition(), base->GetRect())) {
    pathTime_ = path_.LastTime();
  }
}

void cPerson::EndWalk() {
  PlaySound(kSoundWorkerIn);
  Host().PostEvent(this, kEventTaskProgress, kTaskRescue);
  if (queued_.empty()) {
    SetMode(kPersonWaiting);
    return;
  }
  Walk next = std::move(queued_.front());
  queued_.pop_front();
  path_ = std::move(next.path);
  kind_ = next.kind;
  pathTime_ = 0.0f;
  // The mode is still kPersonWalking, so SetMode would do nothing and the start has to be called
  // directly.
  StartWalk();
}

// --- drawing -------------------------------------------------------------------------

void cPerson::Draw() {
  if (mode_ != kPersonWalking && !Host().IsEditor()) return;
  if (cGameServices* services = Host().Services()) services->DrawShadow(GetPosition(), GetColour());
  cObject::Draw();
}
