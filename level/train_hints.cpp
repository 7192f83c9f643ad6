// The seven training chains, one namespace each; every hint names its
// target, its text and what the player has to do, and makes the next hint
// of its chain.
#include <functional>
#include <string_view>

#include "game/services.h"
#include "level/level_widget.h"
#include "level/train.h"
#include "world/helicopter_item.h"
#include "world/medic_item.h"
#include "world/object.h"
#include "world/tunnel_build.h"
#include "world/worker.h"

namespace {

// The level's hint becomes a new one of class T.
template <class T>
void Replace(cLevelWidget* level) {
  // The level takes ownership of the new hint, whose constructor starts its own delay, so the
  // hints of a chain follow each other with a pause.
  if (level) level->SetTrainHint(std::make_unique<T>(level));
}

bool InState(cObject* object, int32_t state) { return object && object->GetState() == state; }

// The resource the bar-tree hint waits for: food, the second of the stock.
int32_t Food() {
  // Missing services or stock count as 0, which keeps the bar-tree hint waiting.
  cGameServices* services = GetServices();
  const ResourceVector* stock = services ? services->GetResources() : nullptr;
  return stock ? (*stock)[1] : 0;
}

// A hint at the nearest object of a mask and name, done when the target
// reaches a state (or, with a click, when acknowledged).
class cObjectHint : public cTrain {
 public:
  // The target is chosen once, when the hint is made, and kept even if another object comes nearer
  // later. With no match it stays null, and Show, if reached, ends the hint without calling Next.
  cObjectHint(cLevelWidget* level, uint32_t mask, const char16_t* name, const char16_t* text)
      : cTrain(level) {
    SetTarget(FindNearest(mask, name));
    SetTextId(text);
  }
};

// A hint at a control of the HUD, acknowledged by the player.
class cControlHint : public cTrain {
 public:
  cControlHint(cLevelWidget* level, const char16_t* control, const char16_t* text)
      : cTrain(level) {
    SetTarget(FindHudControl(control));
    SetTextId(text);
    // Makes the base IsDone false, so the hint stays shown until SetState moves it on from
    // outside.
    SetNeedsClick(true);
  }
};

}  // namespace

namespace train0 {

// Last hint of its chain. Within a chain the classes stand from last to first, because Next
// creates its successor through Replace, which needs that class declared above it.
class cBuildHouse : public cObjectHint {
 public:
  explicit cBuildHouse(cLevelWidget* level)
      : cObjectHint(level, kTypeBuild, u"house00", u"TrainBuildHouse") {
    // 12 has neither bit 1 nor bit 32, the two that Place tests, so the arrow stands right of the
    // target and above it.
    SetFlags(12);
  }
  bool IsDone() override { return InState(GetTargetObject(), kStateActive); }
  void Next() override { FinishChain(); }
};

class cLevelTime : public cControlHint {
 public:
  explicit cLevelTime(cLevelWidget* level) : cControlHint(level, u"time", u"TrainLevelTime") {}
  void Next() override { Replace<cBuildHouse>(Level()); }
};

class cPanelTask : public cControlHint {
 public:
  explicit cPanelTask(cLevelWidget* level)
      : cControlHint(level, u"task_frame00", u"TrainPanelTask") {}
  void Next() override { Replace<cLevelTime>(Level()); }
};

class cBuildBurger : public cObjectHint {
 public:
  explicit cBuildBurger(cLevelWidget* level)
      : cObjectHint(level, kTypeBuild, u"burger00", u"TrainBuildBurger") {}
  bool IsDone() override { return InState(GetTargetObject(), kStateActive); }
  void Next() override { Replace<cPanelTask>(Level()); }
};

class cSaveWorker : public cObjectHint {
 public:
  explicit cSaveWorker(cLevelWidget* level)
      : cObjectHint(level, kTypeWorker, u"in_barrier", u"TrainSaveWorker") {
    // The tree of the hint before may have freed the nearest worker
    // already; the hint shows one still cut off while there is one, so that
    // it is not over the moment it shows.
    if (cObject* trapped = FindNearest(kTypeWorker, u"in_barrier", [](cObject* object) {
          auto* worker = dynamic_cast<cWorker*>(object);
          return worker && worker->GetMode() == kModeTrapped;
        })) {
      // Replaces the base class's choice, which looks at the name and finished state but not at
      // the mode. If no trapped worker is left, that first choice stays, IsDone is true at once
      // and the chain moves on in the step that shows the hint.
      SetTarget(trapped);
    }
  }
  bool IsDone() override {
    auto* worker = dynamic_cast<cWorker*>(GetTargetObject());
    return !worker || worker->GetMode() != kModeTrapped;
  }
  void Next() override { Replace<cBuildBurger>(Level()); }
};

// Waits in kTrainWaiting until the stock holds at least 10 food; 9 is not enough. The stock is
// checked on each step after the delay, but no longer once the hint is shown, so spending food
// does not take it away.
class cBarTree : public cObjectHint {
 public:
  explicit cBarTree(cLevelWidget* level)
      : cObjectHint(level, kTypeBarrier, u"tree00", u"TrainBarTree") {}
  // Shown once the food pick-up has brought the food for the job.
  bool IsReady() override { return Food() > 9; }
  // Ends on kStateFinished, where the building hints end on kStateActive.
  bool IsDone() override { return InState(GetTargetObject(), kStateFinished); }
  void Next() override { Replace<cSaveWorker>(Level()); }
};

class cTakeFood : public cObjectHint {
 public:
  explicit cTakeFood(cLevelWidget* level)
      : cObjectHint(level, kTypeItem, u"food", u"TrainTakeFood") {
    // Replaces the default 0.6 s started by the cTrain constructor, about 30 updates instead of
    // 18.
    RestartDelay(1.0f);
  }
  bool IsDone() override { return InState(GetTargetObject(), kStateFinished); }
  void Next() override { Replace<cBarTree>(Level()); }
};

}  // namespace train0

namespace train1 {

class cCureMan : public cObjectHint {
 public:
  explicit cCureMan(cLevelWidget* level)
      : cObjectHint(level, kTypeMedicItem, u"person", u"TrainCureMan") {}
  // Anything but mode 1 ends the hint, so a patient in another mode when it is shown closes it in
  // the same step.
  bool IsDone() override {
    auto* patient = dynamic_cast<cMedicItem*>(GetTargetObject());
    return !patient || patient->GetMode() != 1;
  }
  void Next() override { FinishChain(); }
};

class cHospital : public cObjectHint {
 public:
  explicit cHospital(cLevelWidget* level)
      : cObjectHint(level, kTypeHospital, u"hospital00", u"TrainHospital") {
    // 36 is 32 + 4: bit 32 puts the arrow below the target, and the missing bit 1 puts it on the
    // right.
    SetFlags(36);
    SetNeedsClick(true);
  }
  void Next() override { Replace<cCureMan>(Level()); }
};

}  // namespace train1

namespace train2 {

class cGas : public cObjectHint {
 public:
  explicit cGas(cLevelWidget* level) : cObjectHint(level, kTypeItem, u"gas", u"TrainGas") {
    SetNeedsClick(true);
  }
  void Next() override { FinishChain(); }
};

class cFire : public cObjectHint {
 public:
  explicit cFire(cLevelWidget* level)
      : cObjectHint(level, kTypeHelicopterItem, u"fire_tree", u"TrainFire") {}
  // Ends once the job no longer reports a fire; a target of another class counts as done.
  bool IsDone() override {
    auto* job = dynamic_cast<cHelicopterItem*>(GetTargetObject());
    return !job || !job->IsFire();
  }
  void Next() override { Replace<cGas>(Level()); }
};

}  // namespace train2

namespace train3 {

// Looks the tunnel up afresh rather than taking it from the hint before; a named search passes
// over a finished one.
class cMaxWorkers : public cObjectHint {
 public:
  explicit cMaxWorkers(cLevelWidget* level)
      : cObjectHint(level, kTypeTunnelBuild, u"tunnelbuild00", u"TrainMaxWorkers") {
    SetNeedsClick(true);
  }
  void Next() override { FinishChain(); }
};

// Points at a worker busy on the tunnel, not at the tunnel, so it derives from cTrain directly and
// searches in two stages: the nearest unfinished tunnel first, then a worker in layer 6 whose
// target is that tunnel.
class cFreeWorker : public cTrain {
 public:
  explicit cFreeWorker(cLevelWidget* level) : cTrain(level) {
    tunnel_ = FindNearest(kTypeTunnelBuild, u"tunnelbuild00");
    if (!tunnel_ || !level) return;
    for (cObject* object : level->GetLayer(6)) {
      auto* worker = dynamic_cast<cWorker*>(object);
      if (worker && worker->GetMode() == kModeWorking && worker->GetTarget() == tunnel_) {
        // Text and target are set together, so without a match both stay empty and IsReady keeps
        // answering false.
        SetTarget(object);
        SetTextId(u"TrainRemoveWorker");
        break;
      }
    }
  }
  // Checks the worker again on each waiting step, because it may have left since the constructor
  // chose it. Fewer than 3 busy places are needed: with 2 the hint shows, with 3 it waits.
  bool IsReady() override {
    auto* worker = dynamic_cast<cWorker*>(GetTargetObject());
    return worker && worker->GetMode() == kModeWorking && worker->GetTarget() &&
           worker->GetTarget()->IsType(kTypeTunnelBuild) &&
           worker->GetTarget()->GetBusyPlaces() < 3;
  }
  bool IsDone() override {
    auto* worker = dynamic_cast<cWorker*>(GetTargetObject());
    return !worker || worker->GetMode() != kModeWorking;
  }
  void Next() override { Replace<cMaxWorkers>(Level()); }

 private:
  cObject* tunnel_ = nullptr;
};

class cAddWorker : public cObjectHint {
 public:
  explicit cAddWorker(cLevelWidget* level)
      : cObjectHint(level, kTypeTunnelBuild, u"tunnelbuild00", u"TrainAddWorker") {}
  bool IsReady() override {
    cObject* tunnel = GetTargetObject();
    // Needs a tunnel already under way with room left: 1 busy and 2 free shows the hint, 0 busy
    // keeps it waiting.
    return tunnel && tunnel->GetFreePlaces() > 0 && tunnel->GetBusyPlaces() > 0;
  }
  bool IsDone() override {
    cObject* tunnel = GetTargetObject();
    // A second worker is enough. If two are there when the hint becomes ready, it is shown and
    // closed in one step.
    return !tunnel || tunnel->GetBusyPlaces() > 1;
  }
  void Next() override { Replace<cFreeWorker>(Level()); }
};

class cNeedWood : public cControlHint {
 public:
  explicit cNeedWood(cLevelWidget* level) : cControlHint(level, u"wood", u"TrainNeedWood") {}
  void Next() override { Replace<cAddWorker>(Level()); }
};

class cTunnelBuild : public cObjectHint {
 public:
  explicit cTunnelBuild(cLevelWidget* level)
      : cObjectHint(level, kTypeTunnelBuild, u"tunnelbuild00", u"TrainTunnelBuild") {}
  bool IsDone() override {
    auto* tunnel = dynamic_cast<cBuild*>(GetTargetObject());
    // The first bit of work ends the hint; the tunnel need not be finished.
    return !tunnel || tunnel->GetWorkDone() > 0.0f;
  }
  void Next() override { Replace<cNeedWood>(Level()); }
};

}  // namespace train3

namespace train4 {

class cBonusFood : public cObjectHint {
 public:
  explicit cBonusFood(cLevelWidget* level)
      : cObjectHint(level, kTypeItem, u"bonus_food", u"TrainBonusFood") {
    // 9 is 8 + 1: bit 1 puts the arrow on the left, and without bit 32 it stands above the target.
    SetFlags(9);
    SetNeedsClick(true);
  }
  void Next() override { FinishChain(); }
};

class cPicture : public cObjectHint {
 public:
  explicit cPicture(cLevelWidget* level)
      : cObjectHint(level, kTypeItem, u"picture", u"TrainPicture") {
    SetNeedsClick(true);
  }
  void Next() override { Replace<cBonusFood>(Level()); }
};

}  // namespace train4

namespace train5 {

class cTower : public cObjectHint {
 public:
  explicit cTower(cLevelWidget* level)
      : cObjectHint(level, kTypeBuild, u"tower00", u"TrainTower") {
    // Adds the click line to the panel; the override below still ends the hint without a click
    // when the tower turns active.
    SetNeedsClick(true);
  }
  // Built, or read and acknowledged.
  bool IsDone() override { return InState(GetTargetObject(), kStateActive); }
  void Next() override { FinishChain(); }
};

class cFishing : public cObjectHint {
 public:
  explicit cFishing(cLevelWidget* level)
      : cObjectHint(level, kTypeBoatItem, u"fish", u"TrainFishing") {}
  bool IsDone() override { return InState(GetTargetObject(), kStateActive); }
  void Next() override { Replace<cTower>(Level()); }
};

class cBoatWood : public cObjectHint {
 public:
  explicit cBoatWood(cLevelWidget* level)
      : cObjectHint(level, kTypeBoatItem, u"wood", u"TrainBoatWood") {}
  bool IsDone() override { return InState(GetTargetObject(), kStateActive); }
  void Next() override { Replace<cFishing>(Level()); }
};

class cBuildSeaport : public cObjectHint {
 public:
  explicit cBuildSeaport(cLevelWidget* level)
      : cObjectHint(level, kTypeSeaport, u"seaport", u"TrainBuildSeaport") {}
  bool IsDone() override { return InState(GetTargetObject(), kStateActive); }
  void Next() override { Replace<cBoatWood>(Level()); }
};

}  // namespace train5

namespace train6 {

// A chain of one hint: Next finishes it without a successor.
class cSavePeople : public cObjectHint {
 public:
  explicit cSavePeople(cLevelWidget* level)
      : cObjectHint(level, kTypeHelicopterItem, u"person", u"TrainSavePeople") {
    SetNeedsClick(true);
  }
  void Next() override { FinishChain(); }
};

}  // namespace train6

namespace {

// Gives each class a plain function of one signature, since the address of a constructor cannot be
// taken for the table.
template <class T>
std::unique_ptr<cTrain> Make(cLevelWidget* level) {
  return std::make_unique<T>(level);
}

struct HintClass {
  std::u16string_view name;
  std::unique_ptr<cTrain> (*make)(cLevelWidget*);
};

// Every hint by its class name; the setup table names the first of each
// chain.
const HintClass kHints[] = {
    {u"train0::cTakeFood", &Make<train0::cTakeFood>},
    {u"train0::cBarTree", &Make<train0::cBarTree>},
    {u"train0::cSaveWorker", &Make<train0::cSaveWorker>},
    {u"train0::cBuildBurger", &Make<train0::cBuildBurger>},
    {u"train0::cPanelTask", &Make<train0::cPanelTask>},
    {u"train0::cLevelTime", &Make<train0::cLevelTime>},
    {u"train0::cBuildHouse", &Make<train0::cBuildHouse>},
    {u"train1::cHospital", &Make<train1::cHospital>},
    {u"train1::cCureMan", &Make<train1::cCureMan>},
    {u"train2::cFire", &Make<train2::cFire>},
    {u"train2::cGas", &Make<train2::cGas>},
    {u"train3::cTunnelBuild", &Make<train3::cTunnelBuild>},
    {u"train3::cNeedWood", &Make<train3::cNeedWood>},
    {u"train3::cAddWorker", &Make<train3::cAddWorker>},
    {u"train3::cFreeWorker", &Make<train3::cFreeWorker>},
    {u"train3::cMaxWorkers", &Make<train3::cMaxWorkers>},
    {u"train4::cPicture", &Make<train4::cPicture>},
    {u"train4::cBonusFood", &Make<train4::cBonusFood>},
    {u"train5::cBuildSeaport", &Make<train5::cBuildSeaport>},
    {u"train5::cBoatWood", &Make<train5::cBoatWood>},
    {u"train5::cFishing", &Make<train5::cFishing>},
    {u"train5::cTower", &Make<train5::cTower>},
    {u"train6::cSavePeople", &Make<train6::cSavePeople>},
};

}  // namespace

// Searches the table from the top for an exact, case-sensitive match. A null level still yields a
// hint, but one without an object target.
std::unique_ptr<cTrain> MakeTrainHint(const zel::cString& name, cLevelWidget* level) {
  for (const HintClass& hint : kHints) {
    if (name.Text() == hint.name) return hint.make(level);
  }
  return nullptr;
}
