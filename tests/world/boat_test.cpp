// The boat: into service at the dock, a trip along its route through the
// numbered nodes to a job and home with the passenger, timed by the arc
// length; its jobs and their kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/services.h"
#include "vehicle_objects.h"
#include "world/boat.h"
#include "world/boat_item.h"
#include "world/boat_node.h"
#include "world/person.h"

using testing_world::EventsOf;
using testing_world::StandIn;
using testing_world::VehicleTest;

namespace {

class BoatTest : public VehicleTest {
 protected:
  cBoatNode* Node(int32_t number, vec2 at) {
    return Make<cBoatNode>(kTypeBoatNode, zel::cString(std::u16string(1, u'0' + number)), at);
  }
  // A boat put into service by its seaport (the level's answer to the
  // port's completion), docked at node 1.
  cBoat* DockedBoat(StandIn* port) {
    cBoat* boat = Make<cBoat>(kTypeBoat, u"boat", {600.0f, 600.0f});
    boat->SetTarget(port);
    Steps(1);
    return boat;
  }
  bool Near(vec2 a, vec2 b, float tolerance = 0.5f) { return Distance(a, b) <= tolerance; }
};

TEST_F(BoatTest, TheFirstDockingPutsTheBoatAtNodeOneSilently) {
  Node(2, {200.0f, 100.0f});
  Node(1, {100.0f, 100.0f});
  StandIn* port = Port(kTypeSeaport, {60.0f, 100.0f});
  cBoat* boat = Make<cBoat>(kTypeBoat, u"boat", {600.0f, 600.0f});
  EXPECT_EQ(boat->GetMode(), kBoatOutOfService);
  boat->SetTarget(port);
  Steps(1);
  EXPECT_EQ(boat->GetMode(), kBoatDocked);
  EXPECT_TRUE(Near(boat->GetPosition(), {100.0f, 100.0f}));
  EXPECT_EQ(boat->GetTarget(), nullptr);
  EXPECT_EQ(host.vehicleOfferRefreshes, 1);
  EXPECT_TRUE(host.events.empty()) << "no cargo: nothing to report";
  EXPECT_TRUE(services.sounds.empty());
  Steps(5);
  EXPECT_EQ(boat->GetMode(), kBoatDocked) << "without a target it stays";
}

TEST_F(BoatTest, ABoatSailsToAJobAndHomeWithAPassenger) {
  Node(1, {100.0f, 100.0f});
  Node(2, {200.0f, 100.0f});
  StandIn* port = Port(kTypeSeaport, {80.0f, 100.0f});
  cPerson* person = Make<cPerson>(kTypePerson, u"seaport", {80.0f, 100.0f});
  cBoatItem* job = Make<cBoatItem>(kTypeBoatItem, u"person", {300.0f, 100.0f});
  cBoat* boat = DockedBoat(port);

  // The player clicks the job: the level takes it and sends the boat.
  ASSERT_TRUE(job->HitTest(job->GetPosition()));
  EXPECT_EQ(job->TakePlace(nullptr), job);
  EXPECT_FALSE(job->HitTest(job->GetPosition())) << "a job on its way cannot be clicked again";
  boat->SetTarget(job);
  Steps(1);
  ASSERT_EQ(boat->GetMode(), kBoatSailing);
  EXPECT_EQ(services.sounds, std::vector<int32_t>{kSoundShipStart});
  // The route (100 .. 300 along y = 100) is timed by its length: 90 units a
  // second from the dock.
  struct At {
    int32_t steps;
    float x;
  } along[] = {{10, 130.0f}, {40, 250.0f}, {16, 298.0f}};
  for (const At& a : along) {
    Steps(a.steps);
    EXPECT_TRUE(Near(boat->GetPosition(), {a.x, 100.0f}))
        << boat->GetPosition().x << ", " << boat->GetPosition().y << " expected x " << a.x;
    EXPECT_EQ(boat->GetDirectionFrame(), 0) << "heading east";
  }
  Steps(1);  // trip time 201 of 200
  EXPECT_EQ(boat->GetMode(), kBoatWorking);
  EXPECT_TRUE(Near(boat->GetPosition(), {300.0f, 100.0f}));

  // Two seconds of work; the job vanishes and the boat reports, every step
  // until the level answers.
  const int32_t worked = StepUntil([&] { return !EventsOf(host, kEventBoatJobDone).empty(); });
  EXPECT_GE(worked, 60);
  EXPECT_LE(worked, 62);
  EXPECT_EQ(job->GetState(), kStateActive);
  EXPECT_EQ(EventsOf(host, kEventBoatJobDone)[0].object, boat);
  Steps(1);
  EXPECT_EQ(EventsOf(host, kEventBoatJobDone).size(), 2u);

  // The level's answer: the port's person is the cargo; the boat goes home.
  person->SetKind(u"man");
  boat->SetCargo(person);
  boat->SetTarget(port);
  host.events.clear();
  services.sounds.clear();
  Steps(1);
  ASSERT_EQ(boat->GetMode(), kBoatSailing);
  // Home runs back through the nodes to node 1 (a route of 200) in the time
  // of the straight line to the port (220 / 3 steps): a little faster.
  const int32_t home = StepUntil([&] { return boat->GetMode() == kBoatDocked; });
  EXPECT_EQ(home, 74);
  EXPECT_TRUE(Near(boat->GetPosition(), {100.0f, 100.0f}));
  ASSERT_EQ(host.events.size(), 2u);
  EXPECT_EQ(host.events[0].code, kEventPassengerDelivered);
  EXPECT_EQ(host.events[0].object, person);
  EXPECT_EQ(host.events[1].code, kEventVehicleHome);
  EXPECT_EQ(host.events[1].object, boat);
  EXPECT_EQ(services.sounds, (std::vector<int32_t>{kSoundShipStart, kSoundShipStop}));
  EXPECT_EQ(boat->GetTarget(), nullptr);
  EXPECT_EQ(boat->GetCargo(), nullptr);
}

TEST_F(BoatTest, AnyRouteTakesTheTimeOfTheStraightLine) {
  // Out through a wide detour and back; the bonus makes it 1.5 times as fast.
  struct Case {
    BonusKind bonus;
    int32_t steps;
  } cases[] = {{kBonusNone, 67}, {kBonusBoat, 45}, {kBonusHelicopter, 67}};
  for (const Case& c : cases) {
    container.Clear();
    host.bonus = c.bonus;
    Node(1, {100.0f, 100.0f});
    Node(2, {200.0f, 400.0f});
    StandIn* port = Port(kTypeSeaport, {60.0f, 100.0f});
    cBoatItem* job = Make<cBoatItem>(kTypeBoatItem, u"wood", {300.0f, 100.0f});
    cBoat* boat = DockedBoat(port);
    boat->SetTarget(job);
    Steps(1);
    float highest = 0.0f;
    const int32_t steps = StepUntil([&] {
      highest = std::max(highest, boat->GetPosition().y);
      EXPECT_GE(boat->GetDirectionFrame(), 0);
      EXPECT_LT(boat->GetDirectionFrame(), 8);
      return boat->GetMode() == kBoatWorking;
    });
    EXPECT_EQ(steps, c.steps) << "bonus " << c.bonus;
    EXPECT_GT(highest, 200.0f) << "it sailed the detour";
    EXPECT_TRUE(Near(boat->GetPosition(), {300.0f, 100.0f}));
  }
}

TEST_F(BoatTest, ABoatAtItsTargetHasARouteOfNoLength) {
  // The job lies on the dock: the route has no length and the trip ends at
  // its first step, on the spot, with no number lost on the way.
  Node(1, {100.0f, 100.0f});
  StandIn* port = Port(kTypeSeaport, {60.0f, 100.0f});
  cBoatItem* job = Make<cBoatItem>(kTypeBoatItem, u"fish", {100.0f, 100.0f});
  cBoat* boat = DockedBoat(port);
  boat->SetTarget(job);
  Steps(2);
  EXPECT_EQ(boat->GetMode(), kBoatWorking);
  const vec2 p = boat->GetPosition();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_TRUE(Near(p, {100.0f, 100.0f}));
  EXPECT_EQ(boat->GetDirectionFrame(), 0);
  for (int32_t i = 0; i < boat->GetRoute().GetNumPoints(); ++i) {
    EXPECT_TRUE(std::isfinite(boat->GetRoute().GetTime(i)));
  }
}

TEST_F(BoatTest, ABoatWithoutItsSpriteShowsFrameZero) {
  Node(1, {100.0f, 100.0f});
  StandIn* port = Port(kTypeSeaport, {60.0f, 100.0f});
  cBoatItem* job = Make<cBoatItem>(kTypeBoatItem, u"wood", {100.0f, 300.0f});
  cBoat* boat = DockedBoat(port);
  boat->PlayAnimation(u"missing", kFrameStopped, true);
  ASSERT_EQ(boat->GetAnimation().count, 0);
  boat->SetTarget(job);
  Steps(20);
  EXPECT_EQ(boat->GetMode(), kBoatSailing);
  EXPECT_EQ(boat->GetDirectionFrame(), 0);
  boat->Draw();  // draws nothing, reads nothing past the frames
}

TEST_F(BoatTest, DockingWithAJobsCargoLeavesItForTheLevelToPay) {
  Node(1, {100.0f, 100.0f});
  StandIn* port = Port(kTypeSeaport, {60.0f, 100.0f});
  cBoatItem* job = Make<cBoatItem>(kTypeBoatItem, u"wood", {160.0f, 100.0f});
  cBoat* boat = DockedBoat(port);
  boat->SetTarget(job);
  ASSERT_GT(StepUntil([&] { return !EventsOf(host, kEventBoatJobDone).empty(); }), 0);
  boat->SetCargo(job);
  boat->SetTarget(port);
  host.events.clear();
  ASSERT_GT(StepUntil([&] { return boat->GetMode() == kBoatDocked; }), 0);
  ASSERT_EQ(host.events.size(), 2u);
  EXPECT_EQ(host.events[0].code, kEventBoatJobDone);
  EXPECT_EQ(host.events[1].code, kEventVehicleHome);
  EXPECT_EQ(boat->GetCargo(), job) << "the level pays the profit, then clears";
  EXPECT_EQ(boat->GetTarget(), port);
  EXPECT_EQ(job->GetProfit()[kResourceWood], 80);
}

TEST_F(BoatTest, EachKindOfJobHasItsPriceProfitAndWork) {
  struct Case {
    const char16_t* name;
    int32_t gas, wood, food;
    bool passenger, fish;
    int32_t stateAfterAStep;
  } cases[] = {
      {u"person", 80, 0, 0, true, false, kStateWaiting},
      {u"person1", 80, 0, 0, true, false, kStateWaiting},
      {u"wood", 80, 80, 0, false, false, kStateWaiting},
      {u"fish", 80, 0, 80, false, true, kStateWaiting},
      {u"Fish", 0, 0, 0, false, false, kStateActive},  // names compare exactly
      {u"", 0, 0, 0, false, false, kStateActive},
  };
  for (const Case& c : cases) {
    cBoatItem* job = Make<cBoatItem>(kTypeBoatItem, c.name, {300.0f, 300.0f});
    EXPECT_EQ(job->GetPrice()[kResourceGas], c.gas) << zel::cString(c.name).Utf8String();
    EXPECT_EQ(job->GetProfit()[kResourceWood], c.wood);
    EXPECT_EQ(job->GetProfit()[kResourceFood], c.food);
    EXPECT_EQ(job->IsPassenger(), c.passenger);
    EXPECT_EQ(job->IsFish(), c.fish);
    EXPECT_FLOAT_EQ(job->GetWorkTime(), c.gas != 0 ? 2.0f : 0.0f);
    EXPECT_GE(job->GetPhase(), 0.0f);
    EXPECT_LT(job->GetPhase(), 6.2831855f);
    job->Update();
    EXPECT_EQ(job->GetState(), c.stateAfterAStep);
    EXPECT_EQ(job->HitTest(job->GetPosition()), c.stateAfterAStep == kStateWaiting && c.gas != 0);
    job->ClearProfit();
    EXPECT_TRUE(IsZeroResources(job->GetProfit()));
  }
}

TEST_F(BoatTest, TheBoatNodeIsItsNumber) {
  struct Case {
    const char16_t* name;
    int32_t number;
  } cases[] = {{u"1", 1}, {u"12", 12}, {u"x", 0}, {u"-3", -3}};
  for (const Case& c : cases) {
    cBoatNode* node = Make<cBoatNode>(kTypeBoatNode, c.name, {50.0f, 50.0f});
    EXPECT_EQ(node->GetNumber(), c.number);
    EXPECT_FLOAT_EQ(node->GetRect().w, 14.0f);
    EXPECT_FLOAT_EQ(node->GetRect().x, 43.0f);
  }
}

}  // namespace
