// Clicks on objects (job dispatch) and the handling of every queued object
// event.
#include "game/player.h"
#include "game/tolvar.h"
#include "level/hint_wf.h"
#include "level/level_wf.h"
#include "level/level_widget.h"
#include "level/level_windows.h"
#include "game/resources.h"
#include "world/boat.h"
#include "world/helicopter.h"
#include "world/medic.h"
#include "world/medic_item.h"
#include "world/object.h"
#include "world/person.h"
#include "world/road.h"
#include "world/worker.h"

namespace {

// An empty list gives null, which the callers can pass straight to dynamic_cast or SetTarget
// without a test of their own.
cObject* First(const ObjectList& list) { return list.empty() ? nullptr : list.front(); }

// Every person waiting at that port boards the vehicle in turn (the last
// one stays aboard); a job named "person" brings a man, "person1" a woman.
template <class Vehicle>
void BoardPassengers(const ObjectList& people, Vehicle* vehicle, const zel::cString& job,
                     const char16_t* port) {
  for (cObject* o : people) {
    // The unchecked cast relies on the callers passing a list collected for kTypePerson.
    auto* person = static_cast<cPerson*>(o);
    if (person->GetName() != port) continue;
    // The names are compared in full, so a job with any other name that merely begins with
    // "person" boards the people without changing their kind.
    if (job == zel::cString(u"person")) person->SetKind(u"man");
    if (job == zel::cString(u"person1")) person->SetKind(u"woman");
    vehicle->SetCargo(person);
  }
}

}  // namespace

void cLevelWidget::OnClick(cObject* object) {
  if (object->IsType(kTypeHelicopterItem)) {
    OnHelicopterHitTest(object);
  } else if (object->IsType(kTypeBoatItem)) {
    OnBoatHitTest(object);
  } else if (object->IsType(kTypeMedicItem)) {
    OnMedicHitTest(object);
  } else {
    OnWorkerHitTest(object);
  }
}

void cLevelWidget::PostObjectEvent(cObject* object, int32_t code, int32_t parameter) {
  cTolvar* app = GetTolvar();
  // The application's queue is used only when this widget is the application's current level;
  // otherwise the event goes into the widget's own queue.
  if (app && app->GetLevelWidget() == this) {
    app->PostEvent(object, code, parameter);
  } else {
    PostEvent(object, code, parameter);
  }
}

// The profile's totals and the level's counters of the result window.
void cLevelWidget::CountStatistics(cObject* object, int32_t taskKind) {
  cTolvar* app = GetTolvar();
  cPlayer* player = app ? app->GetPlayer() : nullptr;
  if (!player) return;
  switch (taskKind) {
    case kTaskBuilding:
      // Only the level's counter rises here; the profile's total of buildings is raised in
      // OnBuildingCompleted.
      ++player->levelBuildings;
      break;
    case kTaskRescue:
      ++player->levelPeople;
      ++player->people;
      break;
    case kTaskItem:
      if (object->GetName() == u"picture") ++player->pictures;
      break;
    case kTaskFire:
      ++player->levelFires;
      ++player->fires;
      break;
    default:
      break;
  }
}

void cLevelWidget::OnObjectEvent(cObject* object, int32_t code, int32_t parameter) {
  switch (code) {
    case kEventTaskProgress:
      if (object) {
        // A negative result means that no task of the level matches. The statistics below are
        // counted even then.
        const int32_t task = CountTask(tasks_, object->GetType(), object->GetName(), parameter);
        // The task panel anew; a task just done sparkles.
        if (cLevelWF* hud = GetHud(*this); hud && task >= 0) {
          hud->UpdateTasks(IsTaskDone(tasks_, task) ? task : -1);
        }
        CountStatistics(object, parameter);
      }
      break;
    case kEventHoverStarted:
      if (object) {
        if (cHintTLWF* hint = GetHint(*this)) hint->Show(object->GetHint(), object, true);
        UpdateClickable(object);
      }
      break;
    case kEventHoverEnded:
      // The object is not used here, so it may be null.
      if (cHintTLWF* hint = GetHint(*this)) hint->Hide();
      break;
    case kEventObstacleCleared:
      OnObstacleCleared(object);
      break;
    case kEventWorkerArrived:
      OnWorkerArrived(object);
      break;
    case kEventBuildingCompleted:
      OnBuildingCompleted(object);
      break;
    case kEventHeliJobDone:
      OnHelicopterJobDone(object);
      break;
    case kEventPassengerDelivered:
      OnPassengerDelivered(object);
      break;
    case kEventBoatJobDone:
      OnBoatJobDone(object);
      break;
    case kEventVehicleHome:
      UpdateVehicleOffers();
      break;
    case kEventMedicDone:
      OnMedicDone(object);
      break;
    case kEventPatientAtBase:
      OnPatientAtBase(object);
      break;
    default:
      break;
  }
}

void cLevelWidget::OnBuildingCompleted(cObject* object) {
  if (object && object->IsType(kTypeHeliport)) {
    // Only the first helicopter is sent to the new heliport, and a level without one is left alone
    // because the cast of null gives null.
    if (auto* helicopter = dynamic_cast<cHelicopter*>(First(CollectAll(kTypeHelicopter)))) {
      helicopter->SetTarget(object);
    }
  } else if (object && object->IsType(kTypeSeaport)) {
    if (auto* boat = dynamic_cast<cBoat*>(First(CollectAll(kTypeBoat)))) boat->SetMode(kBoatDocked);
  }
  if (cTolvar* app = GetTolvar()) {
    // This counts each completed building, whatever its type, as long as there is a player.
    if (cPlayer* player = app->GetPlayer()) ++player->buildings;
  }
}

void cLevelWidget::OnHelicopterJobDone(cObject* object) {
  auto* helicopter = dynamic_cast<cHelicopter*>(object);
  if (!helicopter) return;
  // The target is still the finished job at this point, so the passengers must board before
  // SetTarget replaces it below.
  if (cObject* job = helicopter->GetTarget()) {
    if (job->GetName().Text().starts_with(u"person")) {
      BoardPassengers(CollectAll(kTypePerson), helicopter, job->GetName(), u"heliport");
    }
  }
  // Without a heliport the helicopter is left without a destination.
  helicopter->SetTarget(First(CollectAll(kTypeHeliport)));
}

void cLevelWidget::OnPassengerDelivered(cObject* object) {
  auto* person = dynamic_cast<cPerson*>(object);
  if (!person) return;
  // The person's name tells at which port they were set down, and the walk to the base starts from
  // there. Without that port, or without a path, the person gets no new route.
  cObject* port = nullptr;
  if (person->GetName() == u"heliport") port = First(CollectAll(kTypeHeliport));
  if (person->GetName() == u"seaport") port = First(CollectAll(kTypeSeaport));
  if (!port) return;
  curve_NURBS<vec2> path;
  FindPath(path, port, base_);
  if (path.GetNumPoints() > 0) person->SetPath(path);
}

void cLevelWidget::OnBoatJobDone(cObject* object) {
  auto* boat = dynamic_cast<cBoat*>(object);
  if (!boat || !boat->GetTarget()) return;
  cObject* target = boat->GetTarget();
  if (target->IsType(kTypeSeaport)) {
    // Back at the port: the catch is paid for.
    cObject* cargo = boat->GetCargo();
    // Passengers are also cargo but are kTypePerson, so the type test keeps them out of the
    // payment.
    if (cargo && cargo->IsType(kTypeBoatItem) && cargo->GetProfit() != ResourceVector{}) {
      if (cGameServices* services = GetServices()) services->Earn(cargo->GetProfit());
      AddFloatingText(target->GetPosition(), FormatResources(cargo->GetProfit(), false));
      // Cleared after both uses above, so the same catch cannot be paid for a second time.
      cargo->ClearProfit();
    }
    boat->SetTarget(nullptr);
    boat->SetCargo(nullptr);
    return;
  }
  if (target->GetName().Text().starts_with(u"person")) {
    BoardPassengers(CollectAll(kTypePerson), boat, target->GetName(), u"seaport");
  } else if (target->GetProfit() != ResourceVector{}) {
    // The item keeps its profit while aboard; it is earned when the boat reports again with the
    // seaport as its target.
    boat->SetCargo(target);
  }
  // Without a seaport the boat is left without a destination.
  boat->SetTarget(First(CollectAll(kTypeSeaport)));
}

void cLevelWidget::OnMedicDone(cObject* object) {
  auto* medic = dynamic_cast<cMedic*>(object);
  if (!medic || !medic->GetTarget()) return;
  cObject* target = medic->GetTarget();
  // The same event arrives twice in a round: first with the patient as target, then with the
  // hospital, where the medic goes back to base mode.
  if (target->IsType(kTypeHospital)) {
    medic->SetMode(kModeInBase);
    return;
  }
  auto* patient = dynamic_cast<cMedicItem*>(target);
  if (!patient) return;
  // The healed patient frees its road and walks to the base.
  if (cRoad* road = dynamic_cast<cRoad*>(road_)) road->DetachBarrier(patient);
  // The barrier is detached before this, so that reachability and the path searches below work on
  // the opened road.
  UpdateReachability();
  FreeTrappedWorkers();
  curve_NURBS<vec2> path;
  FindPath(path, patient, base_);
  patient->SetPath(path);
  patient->ClearProfit();
  if (cObject* hospital = First(CollectAll(kTypeHospital))) {
    // The path variable is reused, which is why the patient is given its route before this search
    // overwrites it.
    FindPath(path, medic, hospital);
    medic->GoTo(path, hospital);
  }
}

void cLevelWidget::OnPatientAtBase(cObject* object) {
  if (!object) return;
  // A patient named "worker" can count as two rescues: one posted here and one for the hidden
  // worker found below.
  PostObjectEvent(object, kEventTaskProgress, kTaskRescue);
  if (object->GetName() != u"worker") return;
  // The worker who was hidden with the patient is home again.
  for (cObject* o : GetLayer(6)) {
    auto* worker = dynamic_cast<cWorker*>(o);
    if (!worker || worker->GetMode() != kModeHidden) continue;
    worker->SetMode(kModeInBase);
    PostObjectEvent(worker, kEventTaskProgress, kTaskRescue);
    // One patient brings back one hidden worker, so the search ends with the first match and
    // others stay hidden.
    break;
  }
}

void cLevelWidget::OnObstacleCleared(cObject* object) {
  if (cRoad* road = dynamic_cast<cRoad*>(road_)) road->DetachBarrier(object);
  UpdateReachability();
  FreeTrappedWorkers();
}

void cLevelWidget::OnWorkerArrived(cObject* object) {
  auto* worker = dynamic_cast<cWorker*>(object);
  if (!worker) return;
  cObject* target = worker->GetTarget();
  cGameServices* services = GetServices();
  curve_NURBS<vec2> path;
  // The first test keeps a worker without a target from matching a base that is null as well.
  if (target && target == base_) {
    if (cObject* item = worker->GetCarriedItem()) {
      // The event must be posted while the item is still known, before the worker lets go of it.
      PostObjectEvent(item, kEventTaskProgress, kTaskItem);
      worker->SetCarriedItem(nullptr);
    }
    const ResourceVector cargo = worker->GetCargo();
    if (cargo != ResourceVector{}) {
      if (services) services->Earn(cargo);
      AddFloatingText(base_->GetPosition(), FormatResources(cargo, false));
    }
    worker->SetCargo({});
    worker->SetMode(kModeInBase);
    return;
  }
  if (!target) return;
  if (target->IsType(kTypeItem) && target->GetName() == u"dynamite") {
    const ObjectList barriers = CollectAll(kTypeBarrierDyn);
    if (barriers.empty()) return;
    // When no place is given, the worker heads for the barrier itself.
    cObject* place = barriers.front()->TakePlace(worker);
    FindPath(path, worker, place ? place : barriers.front());
    // The goal is the barrier even when the path ends at a place beside it, so the next arrival
    // reports the barrier as target.
    worker->GoTo(path, barriers.front());
    return;
  }
  // The profit is copied before ClearProfit empties the target. A target worth 5 wood gives the
  // worker a cargo of 5 wood, which is earned and shown on arrival at the base.
  const ResourceVector profit = target->GetProfit();
  if (profit != ResourceVector{}) {
    worker->SetCargo(profit);
  } else if (target->IsType(kTypeItem)) {
    // An item named for a bonus starts it; every other item is carried home.
    const BonusKind bonus = BonusKindFromName(target->GetName());
    if (bonus != kBonusNone) {
      ActivateBonus(bonus, target);
    } else {
      worker->SetCarriedItem(target);
    }
  }
  target->ClearProfit();
  // The way home is shared by each case that gets this far: cargo loaded, bonus started, item
  // picked up, or a target that had nothing to give.
  FindPath(path, worker, base_);
  worker->GoTo(path, base_);
}
