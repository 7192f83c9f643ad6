#include "world/barrier.h"

#include <cmath>

#include "engine/core/text.h"
#include "world/object_host.h"
#include "world/rect_util.h"

namespace {

// A broken road of the old kind: "road" + two characters + "_br".
bool IsShortBrokenRoad(std::u16string_view name) {
  return name.size() == 9 && name.starts_with(u"road") && name.ends_with(u"_br");
}

bool IsBrokenRoadName(std::u16string_view name) {
  return (name.starts_with(u"road") || name.starts_with(u"new_road")) && name.ends_with(u"_br");
}

bool IsOneOf(std::u16string_view name, std::u16string_view a, std::u16string_view b) {
  return name == a || name == b;
}

}  // namespace

cBarrier::cBarrier(cBaseWidget* owner) : cObject(owner) {}

cBarrier::~cBarrier() = default;

void cBarrier::Setup(const zel::cString& name) {
  cObject::Setup(name);
  const std::u16string_view n = name.Text();
  // The kinds: "life" and "death" sprites, price (wood, food, gold, gas),
  // profit, work time, and whether the sprite is tall.
  price_ = {};
  profit_ = {};
  tallSelect_ = 0;
  float workTime = 1.0f;
  if (n == u"tree00") {
    AddAnimation(u"life", u"bar00", u"tree00");
    price_ = {0, 10, 0, 0};
    profit_ = {20, 0, 0, 0};
    workTime = 3.4f;
  } else if (n == u"stone00") {
    AddAnimation(u"life", u"bar00", u"stone00");
    price_ = {0, 50, 50, 0};
    workTime = 4.0f;
  } else if (n == u"stone_big00") {
    AddAnimation(u"life", u"bar00", u"stone_big00");
    price_ = {0, 100, 100, 0};
    workTime = 8.0f;
  } else if (n == u"meteor00") {
    // A meteor's rock: the level flies it in; cleared like a big stone.
    AddAnimation(u"life", u"bar00", u"meteor00");
    price_ = {0, 60, 60, 0};
    workTime = 6.0f;
  } else if (IsShortBrokenRoad(n)) {
    AddAnimation(u"life", u"bar00", n == u"road01_br" ? u"road01_br" : u"road00_br");
    price_ = {20, 20, 0, 0};
    workTime = 3.6f;
  } else if (IsOneOf(n, u"new_road00_br", u"new_road01_br")) {
    AddAnimationEx(u"life", name);
    price_ = {20, 20, 0, 0};
    workTime = 3.6f;
    tallSelect_ = n == u"new_road00_br" ? 1 : 0;
  } else if (IsOneOf(n, u"bridge_wood00", u"bridge_wood01")) {
    AddAnimation(u"life", u"bar00", name + u"_br");
    AddAnimation(u"death", u"bar00", name);
    price_ = {50, 50, 0, 0};
    workTime = 4.8f;
    tallSelect_ = 1;
  } else if (IsOneOf(n, u"bridge_auto00", u"bridge_auto01")) {
    AddAnimation(u"life", u"bar00", name + u"_br");
    AddAnimation(u"death", u"bar00", name);
    price_ = {100, 100, 0, 0};
    workTime = 5.6f;
    tallSelect_ = 1;
  }
  // Any other name: an invisible barrier that still blocks its tile.
  SetWorkTime(workTime);
  PlayAnimation(u"life", kFrameStopped, true);
  const SpriteInfo& sprite = GetAnimation();
  SetApproachRadius(std::min(sprite.width, sprite.height) * 0.5f);
}

void cBarrier::SetWorkTime(float seconds) {
  workTime_ = std::isfinite(seconds) && seconds > 0.0f ? seconds : 1.0f;
  workDone_ = 0.0f;
}

// --- states ----------------------------------------------------------------------

bool cBarrier::OnStateChange(int32_t oldState, int32_t newState) {
  (void)oldState;
  if (newState == kStateActive) PlayAnimation(u"life", kFrameStopped, true);
  if (newState == kStateFinished) {
    // Without a "death" sprite the barrier vanishes; a bridge shows itself
    // mended.
    PlayAnimation(u"death", kFrameLoop, true);
    Host().PostEvent(this, kEventObstacleCleared, 0);
  }
  return true;
}

void cBarrier::Update() {
  cObject::Update();
  if (GetState() == kStateNew) {
    SetState(kStateActive);
    return;
  }
  if (GetState() != kStateActive) return;
  if (ready_ != 0) {
    ready_ = 0;
    workDone_ = workTime_;
  }
  if (workDone_ >= workTime_) {
    SetState(kStateFinished);
    return;
  }
  // The sprite changes as the work goes on.
  SetFrame(static_cast<int32_t>(static_cast<float>(GetFrameCount()) * workDone_ / workTime_));
}

bool cBarrier::DoWork(float seconds) {
  if (GetState() != kStateActive) return true;
  workDone_ += seconds;
  if (workDone_ >= workTime_) {
    workDone_ = workTime_;
    ReleaseOwnPlace();
  }
  // The job ends only once the next step has cleared the barrier.
  return false;
}

// --- drawing and hover --------------------------------------------------------------

void cBarrier::Draw() {
  cObject::Draw();
  if (GetState() != kStateActive || workDone_ <= 0.0f) return;
  if (cGameServices* services = Host().Services()) {
    services->DrawProgressBar(GetPosition() - vec2(0.0f, 16.0f), workDone_ / workTime_);
  }
}

rect cBarrier::GetSelectRect() {
  const rect r = GetRect();
  if (tallSelect_ == 0 || !(r.h > r.w)) return cObject::GetSelectRect();
  const float wide = r.h / 0.7f;
  return {r.x + r.w * 0.5f - wide * 0.5f - 10.0f, r.y - 10.0f, wide + 20.0f, r.h + 20.0f};
}

bool cBarrier::HitTest(vec2 point) {
  // A barrier worked away gives its place back at once but is cleared only
  // at its next step: a click in between must not take (and charge) a job.
  return GetState() != kStateFinished && workDone_ < workTime_ && GetFreePlaces() > 0 &&
         PointInRect(point, GetRect());
}

zel::cString cBarrier::GetHint() {
  const std::u16string_view n = GetName().Text();
  zel::cString title;
  if (IsBrokenRoadName(n)) {
    title = zel::GetText(u"road_br");
  } else if (IsOneOf(n, u"bridge_wood00", u"bridge_wood01")) {
    title = zel::GetText(u"bridge_wood");
  } else if (IsOneOf(n, u"bridge_auto00", u"bridge_auto01")) {
    title = zel::GetText(u"bridge_auto");
  } else {
    title = zel::GetText(GetName());
  }
  zel::cString hint;
  if (!title.Empty()) hint += title + u"\n";
  if (!IsZeroResources(price_)) {
    hint += zel::GetText(u"Price") + FormatPrice(price_, Host().GetResources()) + u"\n";
  }
  if (!IsZeroResources(profit_)) {
    hint += zel::GetText(u"Profit") + FormatResources(profit_, true) + u"\n";
  }
  return hint;
}
