// Clicks on objects (job dispatch) and the handling of every queued object
// event.
#include "game/player.h"
#include "game/tolvar.h"
#include "level/level_widget.h"
#include "game/resources.h"
#include "world/object.h"
#include "world/road.h"
#include "world/worker.h"

void cLevelWidget::OnClick(cObject* object) {
  // STAND-IN: helicopter jobs, boat jobs and patients go to their own hit
  // tests once the vehicle and medic classes are on main.
  if (object->IsType(kTypeHelicopterItem | kTypeBoatItem | kTypeMedicItem)) return;
  OnWorkerHitTest(object);
}

// The profile's totals and the level's counters of the result window.
void cLevelWidget::CountStatistics(cObject* object, int32_t taskKind) {
  cTolvar* app = GetTolvar();
  cPlayer* player = app ? app->GetPlayer() : nullptr;
  if (!player) return;
  switch (taskKind) {
    case kTaskBuilding:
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
        // STAND-IN: the HUD's task line (cLevelWF::UpdateTasks) with the
        // level windows.
        CountTask(tasks_, object->GetType(), object->GetName(), parameter);
        CountStatistics(object, parameter);
      }
      break;
    case kEventObstacleCleared:
      OnObstacleCleared(object);
      break;
    case kEventWorkerArrived:
      OnWorkerArrived(object);
      break;
    case kEventBuildingCompleted:
      // STAND-IN: a finished heliport or seaport sends its vehicle home
      // once the vehicle classes are on main.
      if (cTolvar* app = GetTolvar()) {
        if (cPlayer* player = app->GetPlayer()) ++player->buildings;
      }
      break;
    default:
      // STAND-IN: the events of roads, buildings, workers and vehicles come
      // with their classes.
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
  if (target && target == base_) {
    if (cObject* item = worker->GetCarriedItem()) {
      PostEvent(item, kEventTaskProgress, kTaskItem);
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
    cObject* place = barriers.front()->TakePlace(worker);
    FindPath(path, worker, place ? place : barriers.front());
    worker->GoTo(path, barriers.front());
    return;
  }
  const ResourceVector profit = target->GetProfit();
  if (profit != ResourceVector{}) {
    worker->SetCargo(profit);
  } else if (target->IsType(kTypeItem)) {
    // STAND-IN: an item named for a bonus starts it (ActivateBonus) with the
    // bonuses; every other item is carried home.
    worker->SetCarriedItem(target);
  }
  target->ClearProfit();
  FindPath(path, worker, base_);
  worker->GoTo(path, base_);
}
