// Clicks that send the helicopter, the boat and the medics, on a small
// level without the application: a straight road, the stock of a profile
// and the units placed by the test.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "level/level_widget.h"
#include "tests/support/fake_services.h"
#include "tests/support/recording_log.h"
#include "world/barrier.h"
#include "world/boat.h"
#include "world/helicopter.h"
#include "world/medic.h"
#include "world/medic_item.h"
#include "world/road.h"
#include "world/vehicle_job.h"
#include "world/worker.h"

namespace leveltest {
namespace {

// A profile's stock that jobs are paid from.
class StockServices : public testing_services::FakeServices {
 public:
  ResourceVector* GetResources() override { return &stock; }
  // Every resource is compared on its own, so plenty of one never makes up for another; a stock
  // exactly equal to the price is enough.
  bool CanAfford(const ResourceVector& price) override {
    for (int32_t i = 0; i < kResourceCount; ++i) {
      if (stock[i] < price[i]) return false;
    }
    return true;
  }
  // All or nothing: the check runs before the first subtraction, so a refused payment leaves the
  // stock untouched and no resource goes below zero.
  bool Spend(const ResourceVector& price) override {
    if (!CanAfford(price)) return false;
    for (int32_t i = 0; i < kResourceCount; ++i) stock[i] -= price[i];
    return true;
  }
  // Starts at zero, so a job with a price is refused until the test fills the stock.
  ResourceVector stock{};
};

// The hospital stands in as a plain object of its type: the level only asks
// its state and position.
class Hospital : public cObject {
 public:
  explicit Hospital(cBaseWidget* owner) : cObject(owner) {}
  uint32_t GetType() const override { return kTypeHospital; }
};

// Nine road tiles from x 100 to 612 at y 300; the base at the left end.
class SmallLevel : public cLevelWidget {
 public:
  // NewLevel comes first because the road and the base are fetched from the level right after it.
  // Tile centres lie 64 apart: tile 0 at x 100, tile 4 at 356, tile 8 at 612.
  SmallLevel() {
    NewLevel();
    auto* road = static_cast<cRoad*>(GetRoad());
    for (int32_t i = 0; i < 9; ++i) road->AddTile(0, {100.0f + 64.0f * i, 300.0f}, 0.0f);
    GetBase()->SetPosition({100.0f, 360.0f});
  }
  // Clears while the object is still a SmallLevel, before the destructor of cLevelWidget starts.
  ~SmallLevel() override { Clear(); }
  // The cast is unchecked: T must be the class CreateObject makes for this type, or a base of it.
  // The returned pointer is for looking only; no test deletes it directly.
  template <class T>
  T* Make(uint32_t type, const char16_t* name, vec2 at) {
    auto* object = static_cast<T*>(CreateObject(type));
    object->Setup(name);
    object->SetPosition(at);
    return object;
  }
  // Hospital is a class of this test, so it is built by hand and then handed to the level with
  // AdoptObject. Its state is left for the caller to set.
  Hospital* MakeHospital(vec2 at) {
    auto* hospital = new Hospital(this);
    AdoptObject(hospital);
    hospital->SetPosition(at);
    return hospital;
  }
};

// Must keep the same formula as the tiles laid in SmallLevel, or objects placed with it would
// stand off the road.
vec2 Tile(int32_t i) { return {100.0f + 64.0f * i, 300.0f}; }

TEST(VehicleDispatchTest, AJobIsPaidAndTakenOnlyWhileItsVehicleIsDockedAndTheStockCoversIt) {
  struct Case {
    uint32_t vehicle;
    // A negative value skips creating the vehicle, so the mode constants in the table have to be
    // zero or above.
    int32_t mode;  // -1: the level has no such vehicle
    bool affordable;
    const char* refusal;  // "" when sent
  };
  const std::vector<Case> cases = {
      {kTypeHelicopter, kHeliLanded, true, ""},
      {kTypeHelicopter, kHeliOutOfService, true, "HelicopterIsHidden"},
      {kTypeHelicopter, kHeliFlying, true, "HelicopterIsBusy"},
      // The price is looked at before the vehicle.
      {kTypeHelicopter, kHeliOutOfService, false, "NeedMore"},
      {kTypeHelicopter, -1, true, ""},
      {kTypeBoat, kBoatDocked, true, ""},
      {kTypeBoat, kBoatOutOfService, true, "BoatIsHidden"},
      {kTypeBoat, kBoatSailing, true, "BoatIsBusy"},
      {kTypeBoat, kBoatOutOfService, false, "NeedMore"},
      {kTypeBoat, -1, true, ""},
  };
  for (const Case& c : cases) {
    // Each row gets a fresh stock, log and level, so no refusal or warning carries over. The
    // services are declared before the level and therefore outlive it.
    StockServices services;
    testing_log::RecordingLog log;
    SmallLevel level;
    const bool heli = c.vehicle == kTypeHelicopter;
    const std::string label = std::string(heli ? "helicopter " : "boat ") + std::to_string(c.mode) +
                              (c.affordable ? "" : " short");
    cObject* vehicle = nullptr;
    if (c.mode >= 0) {
      vehicle = level.Make<cObject>(c.vehicle, u"vehicle", Tile(8));
      if (heli) static_cast<cHelicopter*>(vehicle)->SetMode(c.mode);
      if (!heli) static_cast<cBoat*>(vehicle)->SetMode(c.mode);
    }
    auto* job = level.Make<cVehicleJob>(heli ? kTypeHelicopterItem : kTypeBoatItem,
                                        heli ? u"fire_tree" : u"wood", Tile(4));
    const ResourceVector price = job->GetPrice();
    // With a price of zero an empty stock would cover the job, and the rows expecting NeedMore
    // would prove nothing.
    ASSERT_NE(price, ResourceVector{}) << label;
    // Exactly the price, so a job that is sent must leave a stock of all zeros.
    if (c.affordable) services.stock = price;
    const ResourceVector before = services.stock;
    if (heli) {
      level.OnHelicopterHitTest(job);
    } else {
      level.OnBoatHitTest(job);
    }
    // Stays null when the level has no vehicle; the comparison with the job below is then false,
    // as those rows expect.
    cObject* target = nullptr;
    if (vehicle && heli) target = static_cast<cHelicopter*>(vehicle)->GetTarget();
    if (vehicle && !heli) target = static_cast<cBoat*>(vehicle)->GetTarget();
    // Looks at the mode alone, which holds while no row pairs a docked vehicle with a short stock.
    // The braces give both enumerators one type for the conditional.
    const bool sent = c.mode == (heli ? int32_t{kHeliLanded} : int32_t{kBoatDocked});
    EXPECT_EQ(level.GetLastRefusal().Utf8String(), c.refusal) << label;
    EXPECT_EQ(target == job, sent) << label;
    EXPECT_EQ(job->IsTaken(), sent) << label;
    EXPECT_EQ(services.stock, sent ? ResourceVector{} : before) << label;
    // A level without the vehicle gives no refusal to the player, only a warning in the log, so
    // that case is told apart by counting: exactly one warning without a vehicle, none with one.
    int32_t missing = 0;
    for (const auto& e : log.WithTag(zel::LogWarning)) {
      if (e.text == std::u16string(heli ? u"Helicopter" : u"Boat") + u" not found on level: ") ++missing;
    }
    EXPECT_EQ(missing, c.mode < 0 ? 1 : 0) << label;
  }
}

TEST(VehicleDispatchTest, OffersFollowTheLastVehicleAndTheStock) {
  StockServices services;
  SmallLevel level;
  auto* first = level.Make<cHelicopter>(kTypeHelicopter, u"first", Tile(8));
  // Created second and left in its initial mode, while the first one is landed. The offer must
  // stay off although a landed helicopter exists.
  auto* last = level.Make<cHelicopter>(kTypeHelicopter, u"last", Tile(7));
  first->SetMode(kHeliLanded);
  auto* job = level.Make<cVehicleJob>(kTypeHelicopterItem, u"fire_tree", Tile(4));
  services.stock = job->GetPrice();
  level.UpdateVehicleOffersNow();
  EXPECT_FALSE(job->GetOffer()) << "the last helicopter is out of service";
  last->SetMode(kHeliLanded);
  level.UpdateVehicleOffersNow();
  EXPECT_TRUE(job->GetOffer());
  services.stock = {};
  level.UpdateVehicleOffersNow();
  EXPECT_FALSE(job->GetOffer()) << "nothing to pay with";
}

// Medic A waits left of a tree, medic B beyond the patient; the patient lies
// on tile 6, the tree on tile 3.
class MedicDispatchTest : public ::testing::Test {
 public:
  // Compile runs once everything stands in its place; the tests rely on the tree and the patient
  // blocking tiles 3 and 6 afterwards. The stock is set to exactly one treatment, so a single
  // dispatch empties it.
  MedicDispatchTest() {
    hospital = level.MakeHospital({612.0f, 360.0f});
    hospital->SetState(kStateActive);
    tree = level.Make<cBarrier>(kTypeBarrier, u"tree00", Tile(3));
    patient = level.Make<cMedicItem>(kTypeMedicItem, u"person", Tile(6));
    a = level.Make<cMedic>(kTypeMedic, u"in_base", Tile(0));
    b = level.Make<cMedic>(kTypeMedic, u"in_base", Tile(8));
    level.Compile();
    services.stock = patient->GetPrice();
  }
  // Declared before the level so that it is destroyed after it. The pointers below belong to the
  // level.
  StockServices services;
  SmallLevel level;
  Hospital* hospital;
  cBarrier* tree;
  cMedicItem* patient;
  cMedic* a;
  cMedic* b;
};

TEST_F(MedicDispatchTest, TheFirstFreeMedicWithARoadToThePatientIsSentAndPaidFor) {
  // A is created first but the tree on tile 3 lies between it and tile 6, so the search has to go
  // on to B, which comes from tile 8 with nothing in between.
  level.OnMedicHitTest(patient);
  EXPECT_TRUE(level.GetLastRefusal().Empty());
  EXPECT_EQ(a->GetMode(), kModeInBase) << "cut off by the tree: never sent";
  EXPECT_EQ(b->GetMode(), kModeRunning);
  EXPECT_EQ(b->GetTarget(), patient);
  EXPECT_TRUE(patient->IsTaken());
  EXPECT_EQ(services.stock, ResourceVector{});
}

TEST_F(MedicDispatchTest, RefusalsLeaveStockMedicsAndPatientAsTheyWere) {
  struct Case {
    const char* label;
    // Takes the fixture by reference because the table's functions capture nothing; they reach its
    // members through this plain reference, which is why those members are public.
    std::function<void(MedicDispatchTest&)> arrange;
    const char* refusal;
  };
  const std::vector<Case> cases = {
      {"hospital not built", [](MedicDispatchTest& t) { t.hospital->SetState(kStateWaiting); },
       "NeedHospital"},
      {"short of gold", [](MedicDispatchTest& t) { t.services.stock = {}; }, "NeedMore"},
      // The only free medic is cut off while the busy one has a road.
      {"free medic cut off",
       [](MedicDispatchTest& t) {
         // Sending B to the hospital makes it busy without moving the tree, so A is the only one
         // left to choose.
         curve_NURBS<vec2> path;
         t.level.FindPath(path, t.b, t.hospital);
         t.b->GoTo(path, t.hospital);
       },
       "PathIsBlocked"},
      {"no free medic",
       [](MedicDispatchTest& t) {
         // One path serves both medics, since the row only needs neither of them to be waiting in
         // the base.
         curve_NURBS<vec2> path;
         t.level.FindPath(path, t.a, t.hospital);
         t.a->GoTo(path, t.hospital);
         t.b->GoTo(path, t.hospital);
       },
       "NeedMoreMedics"},
  };
  for (const Case& c : cases) {
    MedicDispatchTest& t = *this;
    // Taken before the row changes anything and used to restore the fixture; the copies taken
    // after arrange are what the click must leave unchanged.
    const ResourceVector stock = services.stock;
    const int32_t modeA = a->GetMode();
    c.arrange(t);
    const ResourceVector before = services.stock;
    const int32_t aBefore = a->GetMode();
    const int32_t bBefore = b->GetMode();
    level.OnMedicHitTest(patient);
    // Neighbouring rows expect different refusals, so one left over from the row before cannot
    // pass here.
    EXPECT_EQ(level.GetLastRefusal().Utf8String(), c.refusal) << c.label;
    EXPECT_EQ(services.stock, before) << c.label;
    EXPECT_EQ(a->GetMode(), aBefore) << c.label;
    EXPECT_EQ(b->GetMode(), bBefore) << c.label;
    EXPECT_FALSE(patient->IsTaken()) << c.label;
    // Back to the arrangement of the fixture.
    services.stock = stock;
    // The rows share one fixture, so whatever a row changes has to be undone here, or the next row
    // is refused for the wrong reason.
    hospital->SetState(kStateActive);
    a->SetMode(modeA);
    b->SetMode(kModeInBase);
  }
}

TEST_F(MedicDispatchTest, AMissingHospitalIsLoggedWithTheLevelId) {
  testing_log::RecordingLog log;
  // The fixture's hospital pointer must not be used after this.
  level.DeleteObject(hospital);
  level.OnMedicHitTest(patient);
  int32_t missing = 0;
  for (const auto& e : log.WithTag(zel::LogWarning)) {
    if (e.sender == u"cLevelWidget" && e.text == u"OnMedicHitTest.Hospital not found on level: ") ++missing;
  }
  EXPECT_EQ(missing, 1);
  EXPECT_FALSE(patient->IsTaken());
}

TEST_F(MedicDispatchTest, ATrappedMedicWalksToTheHospitalOnceItsRoadIsCleared) {
  // The patient is taken away: only the tree stands between A and home.
  static_cast<cRoad*>(level.GetRoad())->DetachBarrier(patient);
  // Set by hand, as no worker or medic is trapped by the fixture. The first attempt to free it
  // must fail, which shows that the later success comes from the cleared tree.
  a->SetMode(kModeTrapped);
  level.FreeTrappedWorkers();
  EXPECT_EQ(a->GetMode(), kModeTrapped) << "the tree still blocks its way";
  // The event is delivered directly instead of playing the clearing; handling it both opens tile 3
  // and tries the trapped medic again.
  level.OnObjectEvent(tree, kEventObstacleCleared, 0);
  EXPECT_EQ(a->GetMode(), kModeRunning);
  EXPECT_EQ(a->GetTarget(), hospital);
  // Stops the test here if nothing was queued, since back() on an empty queue is undefined.
  ASSERT_FALSE(level.GetQueue().empty());
  EXPECT_EQ(level.GetQueue().back().object, a);
  EXPECT_EQ(level.GetQueue().back().code, kEventTaskProgress);
  EXPECT_EQ(level.GetQueue().back().parameter, kTaskRescue);
}

TEST_F(MedicDispatchTest, ATreatedPatientFreesItsRoadAndWalksToTheBaseWhileTheMedicGoesHome) {
  level.OnMedicHitTest(patient);
  ASSERT_EQ(b->GetTarget(), patient);
  auto* road = static_cast<cRoad*>(level.GetRoad());
  ASSERT_TRUE(road->IsTileBlocked(6));
  // The same event is sent twice and its effect depends on the medic's target: with the patient it
  // ends the treatment and starts the way home, with the hospital it puts the medic back in the
  // base.
  level.OnObjectEvent(b, kEventMedicDone, 0);
  EXPECT_FALSE(road->IsTileBlocked(6));
  EXPECT_EQ(patient->GetMode(), kPatientWalking);
  EXPECT_EQ(b->GetTarget(), hospital);
  EXPECT_EQ(b->GetMode(), kModeRunning);
  // Back in the hospital the medic is free again.
  level.OnObjectEvent(b, kEventMedicDone, 0);
  EXPECT_EQ(b->GetMode(), kModeInBase);
}

TEST_F(MedicDispatchTest, AHealedWorkerAtTheBaseBringsItsHiddenWorkerHomeAndBothCount) {
  ObjectList workers;
  level.Collect(workers, kTypeWorker, 6);
  // The test needs exactly one worker, so that the one brought home can only be this one.
  ASSERT_EQ(workers.size(), 1u);
  auto* hidden = static_cast<cWorker*>(workers[0]);
  hidden->SetMode(kModeHidden);
  auto* healed = level.Make<cMedicItem>(kTypeMedicItem, u"worker", Tile(5));
  // Reads the whole queue, which nothing empties during the test, so the second event adds to the
  // first result: two entries become three.
  auto rescues = [&] {
    std::vector<cObject*> counted;
    for (const QueuedEvent& e : level.GetQueue()) {
      if (e.code == kEventTaskProgress && e.parameter == kTaskRescue) counted.push_back(e.object);
    }
    return counted;
  };
  level.OnObjectEvent(healed, kEventPatientAtBase, 0);
  EXPECT_EQ(hidden->GetMode(), kModeInBase);
  // The order counts too: the patient is queued before the worker it brings home.
  EXPECT_EQ(rescues(), (std::vector<cObject*>{healed, hidden}));
  // No worker hidden any more: the patient alone counts.
  level.OnObjectEvent(healed, kEventPatientAtBase, 0);
  EXPECT_EQ(rescues(), (std::vector<cObject*>{healed, hidden, healed}));
}

}  // namespace
}  // namespace leveltest
