#include "tests/level/level_bot.h"

#include <algorithm>
#include <cstdio>

#include "engine/math/byte_stream.h"
#include "level/level_widget.h"
#include "world/boat.h"
#include "world/helicopter.h"
#include "world/medic.h"
#include "world/medic_item.h"
#include "world/object.h"
#include "world/object_records.h"
#include "world/object_types.h"
#include "world/worker.h"

namespace testing_bot {

namespace {

constexpr int64_t kRetrySteps = 90;   // 3 s before the same thing is pressed again
constexpr int64_t kTunnelSteps = 30;  // another hand for the tunnel after 1 s
constexpr int64_t kRefusedSteps = 300;  // 10 s after the level said no
constexpr int32_t kModeHome = 1;      // workers, medics, the helicopter and the boat at home
constexpr int32_t kPatientWaiting = 1;
constexpr float kScreenWidth = 1024.0f;  // the level's screen in GUI units
constexpr float kScreenHeight = 768.0f;

bool CanAfford(const ResourceVector& stock, const ResourceVector& price) {
  for (int k = 0; k < kResourceCount; ++k) {
    if (stock[k] < price[k]) return false;
  }
  return true;
}

bool NameIs(const cObject* o, const char16_t* name) { return o->GetName() == zel::cString(name); }

}  // namespace

LevelBot::LevelBot(cLevelWidget& level, std::function<ResourceVector()> stock, std::function<void(vec2)> press)
    : level_(level), stock_(std::move(stock)), press_(std::move(press)) {}

std::vector<cObject*> LevelBot::Plan() {
  auto first = [&](uint32_t type) -> cObject* {
    for (cObject* o : everything_) {
      if (o->GetType() == type) return o;
    }
    return nullptr;
  };
  auto count = [&](uint32_t type) {
    return std::count_if(everything_.begin(), everything_.end(), [&](cObject* o) { return o->GetType() == type; });
  };
  const bool workerFree = std::any_of(everything_.begin(), everything_.end(), [](cObject* o) {
    return o->GetType() == kTypeWorker && static_cast<cWorker*>(o)->IsFree();
  });
  const bool medicFree = std::any_of(everything_.begin(), everything_.end(), [](cObject* o) {
    return o->GetType() == kTypeMedic && static_cast<cMedic*>(o)->IsFree();
  });
  cObject* helicopter = first(kTypeHelicopter);
  cObject* boat = first(kTypeBoat);
  cObject* hospital = first(kTypeHospital);

  std::vector<cObject*> plan;
  auto add = [&](uint32_t type, auto&& keep) {
    for (cObject* o : everything_) {
      if (o->GetType() == type && keep(o)) plan.push_back(o);
    }
  };
  if (workerFree) {
    // What lies by the road costs nothing: the task's pictures first.
    add(kTypeItem, [](cObject* o) { return NameIs(o, u"picture"); });
    add(kTypeItem, [](cObject* o) { return !NameIs(o, u"picture"); });
    // The services the jobs need, then every building that pays.
    add(kTypeHospital, [&](cObject*) { return count(kTypeMedicItem) > 0; });
    add(kTypeHeliport, [&](cObject*) { return count(kTypeHelicopterItem) > 0; });
    add(kTypeSeaport, [&](cObject*) { return count(kTypeBoatItem) > 0; });
    for (const char16_t* kind : {u"sawmill00", u"burger00", u"house00", u"tower00"}) {
      add(kTypeBuild, [&](cObject* o) { return NameIs(o, kind); });
    }
    // Trees pay back in wood; then whatever else closes a road.
    add(kTypeBarrier, [](cObject* o) { return NameIs(o, u"tree00"); });
    add(kTypeBarrier, [](cObject* o) { return !NameIs(o, u"tree00"); });
    add(kTypeTunnelBuild, [&](cObject*) { return now_[kResourceWood] >= 2; });
  }
  if (medicFree && hospital && hospital->GetState() == kStateActive) {
    add(kTypeMedicItem, [](cObject* o) { return static_cast<cMedicItem*>(o)->GetMode() == kPatientWaiting; });
  }
  if (helicopter && static_cast<cHelicopter*>(helicopter)->GetMode() == kModeHome) {
    add(kTypeHelicopterItem, [](cObject* o) { return o->GetState() == kStateWaiting; });
  }
  if (boat && static_cast<cBoat*>(boat)->GetMode() == kModeHome) {
    // The cargo that pays for the rest first, then the people.
    auto person = [](cObject* o) { return NameIs(o, u"person") || NameIs(o, u"person1"); };
    add(kTypeBoatItem, [&](cObject* o) { return o->GetState() == kStateWaiting && !person(o); });
    add(kTypeBoatItem, [&](cObject* o) { return o->GetState() == kStateWaiting && person(o); });
  }
  return plan;
}

void LevelBot::Decide(int64_t step) {
  everything_.clear();
  for (int32_t layer = kLayerCount - 1; layer >= 0; --layer) {
    ObjectList list;
    level_.Collect(list, kAllObjectTypes, layer);
    everything_.insert(everything_.end(), list.begin(), list.end());
  }
  now_ = stock_();
  for (cObject* o : Plan()) {
    if (step < nextTry_[o]) continue;
    const bool tunnel = o->GetType() == kTypeTunnelBuild;  // paid stroke by stroke
    if (!tunnel && !CanAfford(now_, o->GetPrice())) continue;
    vec2 at;
    if (!PressPoint(o, &at)) continue;
    const int32_t busy = o->GetBusyPlaces();
    press_(at);
    ++presses_;
    // A job taken holds a place at once; a refused one (no road yet, no free
    // hand) waits longer, so that what closes the road gets its turn.
    const bool taken = o->GetBusyPlaces() > busy;
    nextTry_[o] = step + (!taken ? kRefusedSteps : tunnel ? kTunnelSteps : kRetrySteps);
    return;
  }
}

cObject* LevelBot::HitAt(vec2 point) const {
  for (cObject* o : everything_) {
    if (o->HitTest(point)) return o;
  }
  return nullptr;
}

bool LevelBot::PressPoint(cObject* object, vec2* at) const {
  const rect r = object->GetRect();
  for (const vec2 f : {vec2{0.5f, 0.5f}, vec2{0.25f, 0.75f}, vec2{0.75f, 0.75f}, vec2{0.25f, 0.25f},
                       vec2{0.75f, 0.25f}, vec2{0.5f, 0.9f}, vec2{0.1f, 0.5f}, vec2{0.9f, 0.5f}}) {
    const vec2 p{r.x + r.w * f.x, r.y + r.h * f.y};
    // A player's pointer stays on the screen: a meteor still in the sky
    // waits off it, out of reach.
    if (p.x < 0.0f || p.y < 0.0f || p.x >= kScreenWidth || p.y >= kScreenHeight) continue;
    if (HitAt(p) == object) {
      *at = p;
      return true;
    }
  }
  return false;
}

std::string WhatTheGameCannotShowYet(const zel::cByteStream& record, cLevelWidget& level) {
  zel::cByteStream in = record;
  in.SetReadPosition(0);
  ObjectFileImage image;
  ReadObjectFile(in, ObjectFileKind::kLevel, &image);
  for (const FileRecord& r : image.records) {
    ObjectList made;
    level.Collect(made, r.type, -1);
    if (made.empty()) {
      char what[96];
      std::snprintf(what, sizeof what, "the game cannot make objects of type 0x%X (%s) yet", r.type,
                    r.base.name.Utf8String().c_str());
      return what;
    }
  }
  constexpr uint32_t kPressed = kTypeBarrier | kTypeBuild | kTypeItem | kTypeHeliport | kTypeHelicopterItem |
                                kTypeSeaport | kTypeBoatItem | kTypeTunnelBuild | kTypeHospital | kTypeMedicItem;
  ObjectList pressed;
  level.Collect(pressed, kPressed, -1);
  for (cObject* o : pressed) {
    const rect r = o->GetRect();
    // Pick-ups a building holds back, and what the disasters bring later,
    // show nothing yet.
    const bool later = o->GetState() == kStateFinished || o->HasFlag(kFlagTremble | kFlagMeteor);
    if (!later && (r.w <= 0.0f || r.h <= 0.0f)) return o->GetName().Utf8String() + " has no picture yet";
  }
  return {};
}

}  // namespace testing_bot
