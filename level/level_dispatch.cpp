// Road paths between objects, which units can reach a job, and the clicks
// that send workers to their jobs.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/player.h"
#include "game/resources.h"
#include "game/tolvar.h"
#include "level/level_widget.h"
#include "world/road.h"
#include "world/worker.h"
#include "world/object.h"

namespace {

cRoad* AsRoad(cObject* object) { return dynamic_cast<cRoad*>(object); }

}  // namespace

bool cLevelWidget::FindPath(curve_NURBS<vec2>& path, cObject* from, cObject* to) {
  path.Clear();
  cRoad* road = AsRoad(road_);
  if (!from || !to || !road) return false;
  const int32_t goal = road->NearestTileTo(to);
  const int32_t end = road->FindPath(path, road->NearestTileTo(from), goal);
  CompletePath(path, from, to);
  return end == goal;
}

void cLevelWidget::CompletePath(curve_NURBS<vec2>& path, cObject* from, cObject* to) {
  float start = 0.0f;
  float end = 1.0f;
  vec2 reference = from ? from->GetPosition() : vec2{0.0f, 0.0f};
  if (!path.IsEmpty()) {
    start = path.FirstTime() - 1.0f;
    end = path.LastTime() + 1.0f;
    reference = path.LastPoint();
  }
  if (from) {
    const vec2 at = from->GetPosition();
    if (path.IsEmpty() || path.FirstPoint().x != at.x || path.FirstPoint().y != at.y) {
      path.AddPoint(at, start);
    }
  }
  if (to) {
    const vec2 approach = to->GetApproachPoint(reference.x, reference.y);
    if (approach.x != reference.x || approach.y != reference.y) path.AddPoint(approach, end);
  }
  path.SetUniformTimes(static_cast<float>(path.GetNumPoints()));
}

bool cLevelWidget::SortWorkersByPath(ObjectList& list, cObject* target) {
  cRoad* road = AsRoad(road_);
  if (!road || !base_ || !target) {
    list.clear();
    return false;
  }
  const int32_t goal = road->NearestTileTo(target);
  const bool clearsTheRoad = target->IsType(kTypeBarrier | kTypeBarrierDyn | kTypeMedicItem);
  struct Kept {
    cObject* object;
    int32_t points;
  };
  std::vector<Kept> kept;
  curve_NURBS<vec2> path;
  for (cObject* object : list) {
    auto* worker = dynamic_cast<cWorker*>(object);
    if (worker && worker->GetMode() == kModeTrapped) continue;
    const int32_t start = road->NearestTileAt(base_->GetPosition());
    const bool reached = road->FindPath(path, start, goal) == goal;
    if (!reached || (!clearsTheRoad && road->IsTileBlocked(goal))) continue;
    kept.push_back({object, path.GetNumPoints()});
  }
  std::stable_sort(kept.begin(), kept.end(),
                   [](const Kept& a, const Kept& b) { return a.points < b.points; });
  list.clear();
  for (const Kept& k : kept) list.push_back(k.object);
  return !list.empty();
}

bool cLevelWidget::AllWorkersIdle() {
  for (cObject* object : GetLayer(6)) {
    auto* worker = dynamic_cast<cWorker*>(object);
    if (!worker) continue;
    // A worker hidden with its patient waits too: an uncured patient must
    // not hold back the end of the level.
    const int32_t mode = worker->GetMode();
    if (mode != kModeInBase && mode != kModeTrapped && mode != kModeHidden) return false;
  }
  return true;
}

void cLevelWidget::FreeTrappedWorkers() {
  curve_NURBS<vec2> path;
  const ObjectList layer = GetLayer(6);
  for (cObject* object : layer) {
    auto* worker = dynamic_cast<cWorker*>(object);
    if (!worker || worker->GetMode() != kModeTrapped) continue;
    if (!FindPath(path, worker, base_)) continue;
    worker->GoTo(path, base_);
    PostEvent(worker, kEventTaskProgress, kTaskRescue);
  }
  // STAND-IN: trapped medics walk to the first hospital once the medic
  // classes are on main.
}

void cLevelWidget::ShowRefusal(const zel::cString& textKey, cObject* object) {
  lastRefusal_ = textKey;
  (void)object;
  // STAND-IN: cHintTLWF::ShowLocalized (key, object) with the hint bubble.
}

void cLevelWidget::ShowShortfall(const ResourceVector& price, cObject* object) {
  ResourceVector stock{};
  if (cGameServices* services = GetServices()) {
    if (ResourceVector* own = services->GetResources()) stock = *own;
  }
  ResourceVector deficit{};
  ResourceDeficit(deficit, price, stock);
  lastRefusal_ = u"NeedMore";
  lastShortfall_ = zel::GetText(u"NeedMore") + FormatResources(deficit, true);
  (void)object;
  // STAND-IN: cHintTLWF::Show (text, object, 0) with the hint bubble.
}

bool cLevelWidget::OnWorkerHitTest(cObject* object) {
  cGameServices* services = GetServices();
  if (!services || !object) return true;
  if (object->IsType(kTypeTunnelBuild) && object->GetFreePlaces() == 0) return true;
  if (object->IsType(kTypeBarrierDyn)) {
    for (cObject* item : CollectAll(kTypeItem)) {
      if (item->GetName() == u"dynamite") {
        ShowRefusal(u"NeedDynamite", object);
        break;
      }
    }
    return true;
  }
  if (object->IsType(kTypeItem) && object->GetName() == u"dynamite") {
    const ObjectList barriers = CollectAll(kTypeBarrierDyn);
    if (barriers.empty()) return true;
    curve_NURBS<vec2> path;
    if (!FindPath(path, base_, barriers.front())) {
      ShowRefusal(u"ClearPathToBarrier", object);
      return true;
    }
  }
  if (auto* worker = dynamic_cast<cWorker*>(object)) {
    curve_NURBS<vec2> path;
    FindPath(path, worker, base_);
    worker->GoTo(path, base_);
    return true;
  }
  const bool firstOnTheJob = object->GetBusyPlaces() == 0;
  const ResourceVector price = object->GetPrice();
  if (firstOnTheJob && !services->CanAfford(price)) {
    ShowShortfall(price, object);
    return true;
  }
  ObjectList workers;
  for (cObject* o : GetLayer(6)) {
    if (o->IsType(kTypeWorker)) workers.push_back(o);
  }
  if (!SortWorkersByPath(workers, object)) {
    ShowRefusal(u"PathIsBlocked", object);
    return true;
  }
  cWorker* chosen = nullptr;
  for (cObject* o : workers) {
    auto* worker = dynamic_cast<cWorker*>(o);
    if (worker && worker->IsFree()) {
      chosen = worker;
      break;
    }
  }
  if (!chosen) {
    ShowRefusal(u"NeedMoreWorkers", object);
    return true;
  }
  if (firstOnTheJob && !object->IsType(kTypeTunnelBuild)) services->Spend(price);
  cObject* place = object->TakePlace(chosen);
  curve_NURBS<vec2> path;
  FindPath(path, chosen, place ? place : object);
  chosen->GoTo(path, object);
  return true;
}

int32_t cLevelWidget::UpdateReachability() {
  // STAND-IN: cBuild::SetReachable on every building, heliport, seaport,
  // tunnel build and hospital once the building classes are on main.
  return 0;
}
