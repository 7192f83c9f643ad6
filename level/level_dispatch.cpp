// Road paths between objects, which units can reach a job, and the clicks
// that send workers, medics, the helicopter and the boat to their jobs.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/player.h"
#include "game/resources.h"
#include "game/tolvar.h"
#include "level/hint_wf.h"
#include "level/level_widget.h"
#include "level/level_windows.h"
#include "world/boat.h"
#include "world/build.h"
#include "world/helicopter.h"
#include "world/medic.h"
#include "world/object.h"
#include "world/road.h"
#include "world/vehicle_job.h"
#include "world/worker.h"

namespace {

cRoad* AsRoad(cObject* object) { return dynamic_cast<cRoad*>(object); }

cObject* First(const ObjectList& list) { return list.empty() ? nullptr : list.front(); }

// What differs between the helicopter's and the boat's job clicks.
struct VehicleTexts {
  const char16_t* busy;
  const char16_t* hidden;
  const char16_t* sender;
  const char16_t* missing;
};
constexpr VehicleTexts kHelicopterTexts{u"HelicopterIsBusy", u"HelicopterIsHidden",
                                        u"cLevelWidget::OnHelicopterHitTest",
                                        u"Helicopter not found on level: %s"};
constexpr VehicleTexts kBoatTexts{u"BoatIsBusy", u"BoatIsHidden", u"cLevelWidget::OnBoatHitTest",
                                  u"Boat not found on level: %s"};

// The price first, then the vehicle: docked, it takes the job and is paid
// for; out of service or away, the player is told.
template <class Vehicle>
void SendVehicle(cLevelWidget& level, cObject* item, uint32_t type, const VehicleTexts& texts) {
  cGameServices* services = GetServices();
  if (!services || !item) return;
  const ResourceVector price = item->GetPrice();
  if (!services->CanAfford(price)) {
    level.ShowShortfall(price, item);
    return;
  }
  auto* vehicle = dynamic_cast<Vehicle*>(First(level.CollectAll(type)));
  if (!vehicle) {
    zel::Log(zel::LogWarning, texts.sender, texts.missing, level.GetLevelId());
    return;
  }
  // The template serves both vehicles with plain numbers, so each class has to keep 1 for docked
  // and 0 for out of service; any other mode counts as busy.
  if (vehicle->GetMode() == 1) {
    item->TakePlace(vehicle);
    services->Spend(price);
    vehicle->SetTarget(item);
  } else if (vehicle->GetMode() == 0) {
    level.ShowRefusal(texts.hidden, item);
  } else {
    level.ShowRefusal(texts.busy, item);
  }
}

}  // namespace

// Runs from the road tile nearest to one object to the tile nearest to the other. False can mean
// that the road ended short of the goal tile, yet the path is then still filled and completed;
// only a null end or a missing road leaves it empty.
bool cLevelWidget::FindPath(curve_NURBS<vec2>& path, cObject* from, cObject* to) {
  path.Clear();
  cRoad* road = AsRoad(road_);
  if (!from || !to || !road) return false;
  const int32_t goal = road->NearestTileTo(to);
  const int32_t end = road->FindPath(path, road->NearestTileTo(from), goal);
  CompletePath(path, from, to);
  return end == goal;
}

// Joins the ends of a road path to the objects: the position of the first goes in before it and
// the approach point of the second after it. The borrowed times only fix that order, so a path
// timed 0 to 4 gets -1 and 5, and the last line spaces all points evenly. A point equal to its
// neighbour is left out, which avoids a stretch of no length.
void cLevelWidget::CompletePath(curve_NURBS<vec2>& path, cObject* from, cObject* to) {
  float start = 0.0f;
  float end = 1.0f;
  // The point from which the target is approached: the last road point, or the position of the
  // start object when there is no road path.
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

namespace {

// Keeps the objects of the list whose road path (from the tile startOf gives
// for each) reaches the goal tile, shortest path first, equal lengths in
// list order; trapped units (mode 2) are left out. False when none is kept.
template <class StartTile>
bool KeepByPath(ObjectList& list, cRoad& road, int32_t goal, bool goalMayBeBlocked,
                StartTile startOf) {
  struct Kept {
    cObject* object;
    int32_t points;
  };
  std::vector<Kept> kept;
  curve_NURBS<vec2> path;
  for (cObject* object : list) {
    auto* worker = dynamic_cast<cWorker*>(object);
    auto* medic = dynamic_cast<cMedic*>(object);
    if ((worker && worker->GetMode() == kModeTrapped) ||
        (medic && medic->GetMode() == kModeTrapped)) {
      continue;
    }
    if (road.FindPath(path, startOf(object), goal) != goal) continue;
    // A path may end on a blocked tile. That is wanted when the blockage is the job itself, as
    // with a barrier, and refused for other goals.
    if (!goalMayBeBlocked && road.IsTileBlocked(goal)) continue;
    kept.push_back({object, path.GetNumPoints()});
  }
  // Length means the number of path points, not distance. The stable sort keeps equal ones in list
  // order, which OnMedicHitTest counts on.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const Kept& a, const Kept& b) { return a.points < b.points; });
  list.clear();
  for (const Kept& k : kept) list.push_back(k.object);
  return !list.empty();
}

}  // namespace

// Free workers wait at the base, so every path starts there.
bool cLevelWidget::SortWorkersByPath(ObjectList& list, cObject* target) {
  // With one common start, the untrapped workers are either all kept or all dropped, in list
  // order. UpdateClickable passes the base alone in the list to ask just whether a road exists.
  cRoad* road = AsRoad(road_);
  if (!road || !base_ || !target) {
    list.clear();
    return false;
  }
  const int32_t home = road->NearestTileAt(base_->GetPosition());
  return KeepByPath(list, *road, road->NearestTileTo(target),
                    target->IsType(kTypeBarrier | kTypeBarrierDyn | kTypeMedicItem),
                    [home](cObject*) { return home; });
}

bool cLevelWidget::SortMedicsByPath(ObjectList& list, cObject* target) {
  cRoad* road = AsRoad(road_);
  if (!road || !target || !target->IsType(kTypeMedicItem)) {
    list.clear();
    return false;
  }
  // Unlike workers, medics are measured from where each one stands, so some may be kept while
  // others are cut off.
  return KeepByPath(list, *road, road->NearestTileTo(target), true,
                    [road](cObject* object) { return road->NearestTileTo(object); });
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
    // Without a whole path to the base the worker stays trapped and is tried again on the next
    // call.
    if (!FindPath(path, worker, base_)) continue;
    worker->GoTo(path, base_);
    PostObjectEvent(worker, kEventTaskProgress, kTaskRescue);
  }
  // Trapped medics walk to the first hospital; without one they stay.
  cObject* hospital = First(CollectAll(kTypeHospital));
  if (!hospital) return;
  for (cObject* object : layer) {
    auto* medic = dynamic_cast<cMedic*>(object);
    if (!medic || medic->GetMode() != kModeTrapped) continue;
    if (!FindPath(path, medic, hospital)) continue;
    medic->GoTo(path, hospital);
    PostObjectEvent(medic, kEventTaskProgress, kTaskRescue);
  }
}

void cLevelWidget::ShowRefusal(const zel::cString& textKey, cObject* object) {
  lastRefusal_ = textKey;
  if (cHintTLWF* hint = GetHint(*this)) hint->ShowLocalized(textKey, object);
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
  if (cHintTLWF* hint = GetHint(*this)) hint->Show(lastShortfall_, object, false);
}

// The tests run from the special cases to price, road and free worker, and no place is taken or
// paid for until they have passed. The answer is true in every case.
bool cLevelWidget::OnWorkerHitTest(cObject* object) {
  cGameServices* services = GetServices();
  if (!services || !object) return true;
  if (object->IsType(kTypeTunnelBuild) && object->GetFreePlaces() == 0) return true;
  // Nobody is sent to this barrier by a click on it. If dynamite lies on the level, the player is
  // told that it is needed; otherwise the click is silent.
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
    // Dynamite can be fetched only once a road leads from the base to the first such barrier.
    if (!FindPath(path, base_, barriers.front())) {
      ShowRefusal(u"ClearPathToBarrier", object);
      return true;
    }
  }
  if (auto* worker = dynamic_cast<cWorker*>(object)) {
    curve_NURBS<vec2> path;
    // The result is ignored: the worker sets off along whatever path was found, even one that ends
    // short of the base.
    FindPath(path, worker, base_);
    worker->GoTo(path, base_);
    return true;
  }
  // Read before TakePlace, which fills a place. Only the first worker needs the price: on a job
  // with two places the first click pays, the second finds one busy place and joins free.
  const bool firstOnTheJob = object->GetBusyPlaces() == 0;
  const ResourceVector price = object->GetPrice();
  if (firstOnTheJob && !services->CanAfford(price)) {
    ShowShortfall(price, object);
    return true;
  }
  // Busy workers go into the list too, so that an empty result points to the road (PathIsBlocked),
  // while a kept list with nobody free leads to NeedMoreWorkers.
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
  // A tunnel build has to be affordable but is not paid for here.
  if (firstOnTheJob && !object->IsType(kTypeTunnelBuild)) services->Spend(price);
  // The place is taken before the path is built, because the path leads to that place when there
  // is one. The object itself is still what GoTo receives as the goal.
  cObject* place = object->TakePlace(chosen);
  curve_NURBS<vec2> path;
  FindPath(path, chosen, place ? place : object);
  chosen->GoTo(path, object);
  return true;
}

bool cLevelWidget::OnHelicopterHitTest(cObject* item) {
  SendVehicle<cHelicopter>(*this, item, kTypeHelicopter, kHelicopterTexts);
  return true;
}

bool cLevelWidget::OnBoatHitTest(cObject* item) {
  SendVehicle<cBoat>(*this, item, kTypeBoat, kBoatTexts);
  return true;
}

// The first free medic that a road leads from to the patient goes (a free
// medic cut off behind a barrier is never paid for nor sent).
bool cLevelWidget::OnMedicHitTest(cObject* patient) {
  cGameServices* services = GetServices();
  if (!services || !patient) return true;
  cObject* hospital = First(CollectAll(kTypeHospital));
  if (!hospital) {
    zel::Log(zel::LogWarning, u"cLevelWidget", u"OnMedicHitTest.Hospital not found on level: %s",
             levelId_);
    return true;
  }
  if (hospital->GetState() != kStateActive) {
    ShowRefusal(u"NeedHospital", patient);
    return true;
  }
  const ResourceVector price = patient->GetPrice();
  if (!services->CanAfford(price)) {
    ShowShortfall(price, patient);
    return true;
  }
  // The free test comes before the road test, so the player is shown NeedMoreMedics when nobody is
  // free, and PathIsBlocked only when the free medics have no road.
  ObjectList medics;
  for (cObject* o : GetLayer(6)) {
    auto* medic = dynamic_cast<cMedic*>(o);
    if (medic && medic->IsFree()) medics.push_back(o);
  }
  if (medics.empty()) {
    ShowRefusal(u"NeedMoreMedics", patient);
    return true;
  }
  if (!SortMedicsByPath(medics, patient)) {
    ShowRefusal(u"PathIsBlocked", patient);
    return true;
  }
  // The sorted list keeps the list order among equals: the first free medic
  // with a road is the one nearest by road.
  auto* medic = static_cast<cMedic*>(medics.front());
  cObject* place = patient->TakePlace(medic);
  services->Spend(price);
  curve_NURBS<vec2> path;
  FindPath(path, medic, place ? place : patient);
  medic->GoTo(path, patient);
  return true;
}

// Tests the road from each building to the base and stores the answer in the building. It has to
// run again whenever barriers change the road, which is what AfterRoadChange is for.
int32_t cLevelWidget::UpdateReachability() {
  int32_t reachable = 0;
  curve_NURBS<vec2> path;
  for (cObject* object :
       CollectAll(kTypeBuild | kTypeHeliport | kTypeSeaport | kTypeTunnelBuild | kTypeHospital)) {
    auto* build = dynamic_cast<cBuild*>(object);
    if (!build) continue;
    const bool reached = FindPath(path, object, base_);
    build->SetReachable(reached ? 1 : 0);
    if (reached) ++reachable;
  }
  return reachable;
}

void cLevelWidget::UpdateVehicleOffersNow() {
  cGameServices* services = GetServices();
  const ObjectList helicopters = CollectAll(kTypeHelicopter);
  const ObjectList boats = CollectAll(kTypeBoat);
  auto* helicopter = helicopters.empty() ? nullptr : dynamic_cast<cHelicopter*>(helicopters.back());
  auto* boat = boats.empty() ? nullptr : dynamic_cast<cBoat*>(boats.back());
  auto offer = [&](uint32_t jobs, bool docked) {
    for (cObject* object : CollectAll(jobs)) {
      auto* job = dynamic_cast<cVehicleJob*>(object);
      // Each job is priced on its own, so several can be offered at once though the stock may pay
      // for one only.
      if (job) job->SetOffer(docked && services && services->CanAfford(job->GetPrice()));
    }
  };
  offer(kTypeHelicopterItem, helicopter && helicopter->GetMode() == kHeliLanded);
  offer(kTypeBoatItem, boat && boat->GetMode() == kBoatDocked);
}

// Asks much the same questions as the click handlers, without taking or paying anything, and sets
// the highlight to 0 when the job can be served and to 1 otherwise. Whether a worker or medic is
// free is not asked.
void cLevelWidget::UpdateClickable(cObject* object) {
  if (!object) return;
  cGameServices* services = GetServices();
  bool served = services && services->CanAfford(object->GetPrice());
  if (object->IsType(kTypeBoatItem)) {
    auto* boat = dynamic_cast<cBoat*>(First(CollectAll(kTypeBoat)));
    served = served && boat && boat->GetMode() == kBoatDocked;
  } else if (object->IsType(kTypeHelicopterItem)) {
    auto* helicopter = dynamic_cast<cHelicopter*>(First(CollectAll(kTypeHelicopter)));
    served = served && helicopter && helicopter->GetMode() == kHeliLanded;
  } else if (object->IsType(kTypeMedicItem)) {
    ObjectList hospitals = CollectAll(kTypeHospital);
    // The state is read first because the sort may drop or reorder the hospitals. The road is
    // tested from the hospitals, not from the medics.
    served = served && !hospitals.empty() && hospitals.front()->GetState() == kStateActive &&
             SortMedicsByPath(hospitals, object);
  } else {
    ObjectList list;
    if (base_) list.push_back(base_);
    served = served && SortWorkersByPath(list, object);
  }
  object->SetHighlight(served ? 0 : 1);
}
