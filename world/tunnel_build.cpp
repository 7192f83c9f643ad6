/*
 * Turns the price of a dig into its progress: what has been paid counts as the work done. Setup
 * loads the whole price, then DoWork bills it in small shares until nothing is left. The fractions
 * and the remaining price belong to the tunnel, so several diggers add to the same totals and
 * finish sooner.
 */
#include "world/tunnel_build.h"

#include <algorithm>
#include <numeric>

#include "engine/core/text.h"
#include "world/object_host.h"
#include "world/rect_util.h"

namespace {

constexpr float kSmallest = 1.1920929e-7f;  // nothing paid yet below this

int32_t Sum(const ResourceVector& v) { return std::accumulate(v.begin(), v.end(), 0); }

}  // namespace

void cTunnelBuild::Setup(const zel::cString& name) {
  cObject::Setup(name);
  ResourceVector total{};
  payRate_ = {};
  if (name == zel::cString(u"tunnelbuild00")) {
    AddAnimationEx(u"broken", u"tunnelbuild00_br");
    AddAnimationEx(u"life", u"tunnelbuild00");
    total = {500, 0, 0, 0};
    payRate_[kResourceWood] = 1.5f;
  }
  SetPrice(total);
  priceLeft_ = total;
  // A tunnel struck down is dug again from nothing: what it had paid is
  // gone, so its work must not count as done.
  payFraction_ = {};
  paidUnshown_ = {};
  SetWork(1.0f, 0.0f);
  PlayAnimation(u"broken", kFrameLoop, true);
}

bool cTunnelBuild::HitTest(vec2 point) {
  return GetState() == kStateWaiting && PointInRect(point, GetRect());
}

ResourceVector cTunnelBuild::GetPrice() {
  ResourceVector part{};
  // Adding a half before the cast rounds to nearest: 1.5 becomes 2, so digging goes on only while
  // 2 wood can be afforded.
  for (int32_t i = 0; i < kResourceCount; ++i) part[i] = static_cast<int32_t>(payRate_[i] + 0.5f);
  return part;
}

bool cTunnelBuild::DoWork(float seconds) {
  (void)seconds;
  if (GetState() == kStateActive || !Host().CanAfford(GetPrice())) {
    // The worker goes: the tunnel can be clicked for another one.
    ReleaseOwnPlace();
    return true;
  }
  ResourceVector shares{};
  for (int32_t i = 0; i < kResourceCount; ++i) {
    // The rate is per second and per digger, so a stroke adds only a sliver. Whole units are taken
    // out once the sum passes 1, and the remainder waits for later strokes.
    payFraction_[i] += payRate_[i] * kStep;
    if (payFraction_[i] > 1.0f) {
      const int32_t n = static_cast<int32_t>(payFraction_[i]);
      shares[i] = n;
      payFraction_[i] -= static_cast<float>(n);
      priceLeft_[i] = std::max(0, priceLeft_[i] - n);
    }
  }
  // The base class is asked by name because the override here returns just one part. With 120 of
  // 500 wood left, the work stands at 380 of 500.
  const float workTime = static_cast<float>(Sum(cBuild::GetPrice()));
  SetWork(workTime, workTime - static_cast<float>(Sum(priceLeft_)));
  if (!IsZeroResources(shares)) {
    Host().Spend(shares);
    for (int32_t i = 0; i < kResourceCount; ++i) paidUnshown_[i] += shares[i];
    // More diggers, fewer and larger texts.
    const int32_t busy = GetBusyPlaces();
    const int32_t threshold = busy == 1 ? 2 : busy == 2 ? 3 : 4;
    if (Sum(paidUnshown_) >= threshold) {
      Host().AddFloatingText(GetPosition(), zel::cString(u"-") + FormatResources(paidUnshown_, false));
      paidUnshown_ = {};
    }
  }
  if (IsZeroResources(priceLeft_)) {
    // Other diggers find the active state on their own next stroke and leave then.
    SetState(kStateActive);
    ReleaseOwnPlace();
    return true;
  }
  return false;
}

zel::cString cTunnelBuild::GetHint() {
  zel::cString hint;
  if (GetFreePlaces() != 0 && GetBusyPlaces() != 0) hint += zel::GetText(u"AddWorker") + u"\n";
  hint += zel::GetText(GetName());
  if (GetState() != kStateActive) {
    hint += u"\n";
    hint += zel::GetText(GetWorkDone() < kSmallest ? u"Price" : u"PriceLeft");
    hint += FormatResources(priceLeft_, true);
  }
  return hint;
}
