// Clicks on objects (job dispatch) and the handling of every queued object
// event.
#include "game/tolvar.h"
#include "level/level_widget.h"
#include "world/object.h"

void cLevelWidget::OnClick(cObject* object) {
  // STAND-IN: the dispatch of workers, medics, the helicopter and the boat
  // (OnWorkerHitTest, OnMedicHitTest, OnHelicopterHitTest, OnBoatHitTest)
  // comes with the road, worker and vehicle classes.
  (void)object;
}

void cLevelWidget::OnObjectEvent(cObject* object, int32_t code, int32_t parameter) {
  switch (code) {
    case kEventTaskProgress:
      // STAND-IN: the HUD's task line (cLevelWF::UpdateTasks) and the
      // profile statistics with the level windows.
      if (object) CountTask(tasks_, object->GetType(), object->GetName(), parameter);
      break;
    default:
      // STAND-IN: the events of roads, buildings, workers and vehicles come
      // with their classes.
      break;
  }
}
