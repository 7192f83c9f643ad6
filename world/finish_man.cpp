#include "world/finish_man.h"

#include "game/services.h"
#include "world/heading.h"
#include "world/object_host.h"

namespace {

constexpr int32_t kDirections = 8;
constexpr int32_t kSectorDegrees = 45;

// The sprite of one direction of a kind: each kind's figure is drawn on two
// sheets, the later directions on the second.
struct DirectionalSprites {
  const char16_t* first;   // directions 0 .. lastOfFirst
  const char16_t* second;  // the rest
  int32_t lastOfFirst;     // in degrees
};

}  // namespace

cFinishMan::cFinishMan(cBaseWidget* owner) : cObject(owner) { SetStateField(kStateActive); }

cFinishMan::~cFinishMan() = default;

// --- set-up -----------------------------------------------------------------------

void cFinishMan::Setup(const zel::cString& name) {
  cObject::Setup(name);
  isWorker_ = 0;
  speed_ = kWalkerSpeed;
  const std::u16string& kind = name.Text();
  DirectionalSprites run{nullptr, nullptr, 0};
  const char16_t* alert = nullptr;
  if (kind == u"worker") {
    isWorker_ = 1;
    speed_ = kWorkerSpeed;
    run = {u"worker020_run", u"worker020_run", 315};
  } else if (kind == u"man") {
    run = {u"man013_m", u"man014_m", 225};
    alert = u"man011_alert";
  } else if (kind == u"woman") {
    run = {u"man023_w", u"man024_w", 180};
    alert = u"man021_alert";
  }
  if (run.first != nullptr) {
    for (int32_t sector = 0; sector < kDirections; ++sector) {
      const zel::cString degrees = HeadingAngle8(sector);
      AddAnimationEx(zel::cString(u"run") + degrees,
                     zel::cString(sector * kSectorDegrees <= run.lastOfFirst ? run.first : run.second) +
                         degrees);
    }
  }
  if (alert != nullptr) AddAnimationEx(u"alert", alert);
  SetLayer(6);
  // Nothing shows until the walker sets off.
  PlayAnimation(zel::cString(), kFrameLoop, false);
}

void cFinishMan::Start(const curve_NURBS<vec2>& path, float delay) {
  path_ = path;
  pathTime_ = 0.0f;
  delay_ = delay;
  if (isWorker_ != 0 && path_.GetNumPoints() >= 3) RunOffScreen();
  // It waits where its walk begins, so that its shadow is there already.
  if (!path_.IsEmpty()) cObject::SetPosition(path_.FirstPoint());
}

void cFinishMan::RunOffScreen() {
  path_.RemovePoint(path_.GetNumPoints() - 1);
  const int32_t n = path_.GetNumPoints();
  const vec2 step = path_.GetPoint(n - 1) - path_.GetPoint(n - 2);
  // A zero step would never leave the box.
  if (step.x != 0.0f || step.y != 0.0f) {
    for (vec2 next = path_.LastPoint() + step;
         next.x > kOffLeft && next.x < kOffRight && next.y > kOffBottom && next.y < kOffTop;
         next = next + step) {
      path_.AddPoint(next, path_.LastTime() + 1.0f);
    }
  }
  path_.SetUniformTimes(static_cast<float>(path_.GetNumPoints()));
}

// --- the step ---------------------------------------------------------------------

void cFinishMan::Update() {
  cObject::Update();
  delay_ -= kStep;
  if (delay_ > 0.0f) return;
  pathTime_ += speed_;
  if (!path_.IsFinished(pathTime_)) {
    cObject::SetPosition(path_.Evaluate(pathTime_));
    PlayDirectional8(u"run", path_.Derivative(pathTime_));
  } else if (animationName_ != zel::cString(u"alert")) {
    // Once: a worker has no cheer and so vanishes, off the screen by now.
    PlayAnimation(u"alert", kFrameLoop, true);
    animationName_ = u"alert";
  }
}

void cFinishMan::PlayDirectional8(const zel::cString& base, vec2 direction) {
  PlayDirectional(*this, &animationName_, DirectionalAlias8(Host(), base, direction));
}

// --- drawing ----------------------------------------------------------------------

rect cFinishMan::GetRect() {
  rect r = cObject::GetRect();
  r.y += kRectRaise;
  return r;
}

void cFinishMan::Draw() {
  if (cGameServices* services = Host().Services()) services->DrawShadow(GetPosition(), GetColour());
  cObject::Draw();
}
