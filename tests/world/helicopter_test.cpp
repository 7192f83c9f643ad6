// The helicopter: called in from off screen to its heliport, a job flown
// with its profile (rotor, climb, flight, hover, descent), the passenger
// brought home; headings always within the body's frames; a burning tree's
// emitters held through checked handles.
#include <gtest/gtest.h>

#include <cmath>

#include "game/particles.h"
#include "game/services.h"
#include "vehicle_objects.h"
#include "world/heading.h"
#include "world/helicopter.h"
#include "world/helicopter_item.h"
#include "world/person.h"

using testing_world::EventsOf;
using testing_world::StandIn;
using testing_world::VehicleTest;

namespace {

// Supplies the landed helicopter that most of these tests start from. Each test sets a target and
// steps the world until a mode or an event appears, then compares the modes passed, the events in
// host and the sounds in services with the lists it expects.
class HelicopterTest : public VehicleTest {
 protected:
  // Called in by the completed heliport, flown in and landed there.
  cHelicopter* LandedHelicopter(StandIn* port) {
    // The position given here is not where the flight starts: the first step after SetTarget
    // places the helicopter on a circle outside the screen.
    cHelicopter* heli = Make<cHelicopter>(kTypeHelicopter, u"helicopter", {0.0f, 0.0f});
    heli->SetTarget(port);
    // EXPECT and not ASSERT: gtest's fatal checks return without a value, so they only compile in
    // functions returning void, and this one returns the helicopter.
    EXPECT_GT(StepUntil([&] { return heli->GetMode() == kHeliLanded; }), 0);
    // The call-in leaves its own event and sounds behind. They are dropped so that a test can
    // compare whole lists with what its own flight causes.
    host.events.clear();
    services.sounds.clear();
    return heli;
  }
};

TEST_F(HelicopterTest, CalledInItComesFromOffScreenAndLands) {
  StandIn* port = Port(kTypeHeliport, {500.0f, 300.0f});
  cHelicopter* heli = Make<cHelicopter>(kTypeHelicopter, u"helicopter", {0.0f, 0.0f});
  EXPECT_EQ(heli->GetLayer(), 8);
  heli->SetTarget(port);
  Steps(1);
  ASSERT_EQ(heli->GetMode(), kHeliFlying);
  // On the circle of half the body's diagonal + 640 about the centre.
  const float r = std::sqrt(96.0f * 96.0f + 48.0f * 48.0f) * 0.5f + 640.0f;
  // With the 96 x 48 body, r is 107.33 / 2 + 640, about 693.7. The origin, where the helicopter
  // was made, is 640 from the centre, so a tolerance of 12 still shows that it was moved out to
  // the circle.
  const float d = Distance(heli->GetPosition(), {512.0f, 384.0f});
  EXPECT_NEAR(d, r, 12.0f) << "one step of flight on";
  EXPECT_EQ(services.sounds.front(), kSoundHeliStart);
  // A mode is added only when it differs from the last one noted, so a mode that lasts many steps
  // appears once and the list reads as the order of phases.
  std::vector<int32_t> modes{heli->GetMode()};
  ASSERT_GT(StepUntil([&] {
              if (modes.back() != heli->GetMode()) modes.push_back(heli->GetMode());
              return heli->GetMode() == kHeliLanded;
            }),
            0);
  // The flight to the heliport goes from flying straight to descending. Hovering belongs to jobs
  // and must not appear here.
  EXPECT_EQ(modes, (std::vector<int32_t>{kHeliFlying, kHeliDescending, kHeliRotorStopping, kHeliLanded}));
  EXPECT_FLOAT_EQ(heli->GetAltitude(), 0.0f);
  EXPECT_TRUE(Distance(heli->GetPosition(), port->GetPosition()) < 0.01f);
  ASSERT_EQ(host.events.size(), 1u);
  EXPECT_EQ(host.events[0].code, kEventVehicleHome);
  // Landing lets go of the target, so the next job has to be given with a new SetTarget.
  EXPECT_EQ(heli->GetTarget(), nullptr);
}

TEST_F(HelicopterTest, ItFliesAPersonHomeWithTheFullProfile) {
  StandIn* port = Port(kTypeHeliport, {300.0f, 300.0f});
  cPerson* person = Make<cPerson>(kTypePerson, u"heliport", {300.0f, 300.0f});
  cHelicopterItem* job = Make<cHelicopterItem>(kTypeHelicopterItem, u"person", {700.0f, 300.0f});
  cHelicopter* heli = LandedHelicopter(port);
  job->TakePlace(nullptr);
  heli->SetTarget(job);

  std::vector<int32_t> modes{heli->GetMode()};
  // Starts at the greatest altitude the test allows, so hovering can only bring it down.
  float lowest = 100.0f;
  int32_t steps = 0;
  // Both the stop condition and a check at each sample: heading and altitude must stay in range
  // throughout the flight, not just at its end.
  auto watch = [&] {
    ++steps;
    if (modes.back() != heli->GetMode()) modes.push_back(heli->GetMode());
    EXPECT_GE(heli->GetHeadingFrame(), 0);
    EXPECT_LT(heli->GetHeadingFrame(), 8);
    EXPECT_GE(heli->GetAltitude(), 0.0f);
    EXPECT_LE(heli->GetAltitude(), 100.0f);
    if (heli->GetMode() == kHeliHovering) lowest = std::min(lowest, heli->GetAltitude());
    // Stops at the event and not at a change of mode, because the helicopter is still hovering
    // when it reports the job done. That is why the list of modes ends with kHeliHovering.
    return !EventsOf(host, kEventHeliJobDone).empty();
  };
  ASSERT_GT(StepUntil(watch), 0);
  EXPECT_EQ(modes, (std::vector<int32_t>{kHeliLanded, kHeliRotorStarting, kHeliClimbing, kHeliFlying,
                                         kHeliHovering}));
  EXPECT_EQ(services.sounds, (std::vector<int32_t>{kSoundHeliStart, kSoundPeopleJoy})) << "the rotor, the cheer";
  // From (300, 300) to (700, 300) the direction is (400, 0), and east is frame 0.
  EXPECT_EQ(heli->GetHeadingFrame(), 0) << "it flew east";
  // Altitude is seen only once a step, so the lowest sample may lie a little above the ground.
  EXPECT_NEAR(lowest, 0.0f, 0.7f) << "it sank to the person while the work went on";
  EXPECT_GE(heli->GetAltitude(), 40.0f) << "and climbed back before it reported";
  EXPECT_EQ(job->GetState(), kStateActive);
  EXPECT_EQ(job->GetAnimation().count, 0) << "the person got in";

  // The level: the heliport's person is the cargo; the helicopter goes home.
  person->SetKind(u"woman");
  // The test plays the level's part here. The cargo is set before the target, so the passenger is
  // aboard when the flight home begins.
  heli->SetCargo(person);
  heli->SetTarget(port);
  host.events.clear();
  ASSERT_GT(StepUntil([&] { return heli->GetMode() == kHeliLanded; }), 0);
  // The passenger is delivered first and the vehicle reported home second. The size is asserted
  // because both entries are indexed below.
  ASSERT_EQ(host.events.size(), 2u);
  EXPECT_EQ(host.events[0].code, kEventPassengerDelivered);
  EXPECT_EQ(host.events[0].object, person);
  EXPECT_EQ(host.events[1].code, kEventVehicleHome);
  EXPECT_EQ(heli->GetCargo(), nullptr);
  EXPECT_EQ(services.sounds.back(), kSoundHeliStop);
}

TEST_F(HelicopterTest, AShortFlightNeverBrakes) {
  StandIn* port = Port(kTypeHeliport, {300.0f, 300.0f});
  cHelicopterItem* job = Make<cHelicopterItem>(kTypeHelicopterItem, u"fire_tree", {300.0f, 340.0f});
  cHelicopter* heli = LandedHelicopter(port);
  heli->SetTarget(job);
  // The job is only 40 units away, too short to reach top speed. The largest speed seen on the way
  // must stay below kTopSpeed.
  float fastest = 0.0f;
  ASSERT_GT(StepUntil([&] {
              fastest = std::max(fastest, heli->GetSpeed());
              return heli->GetMode() == kHeliHovering;
            }),
            0);
  EXPECT_LT(fastest, cHelicopter::kTopSpeed);
  EXPECT_GT(heli->GetSpeed(), 19.0f) << "it arrives at the speed it reached";
  EXPECT_GT(heli->GetAltitude(), 40.0f) << "and hovers at the height it climbed to";
}

TEST_F(HelicopterTest, AFlightOfNoLengthEndsAtOnce) {
  StandIn* port = Port(kTypeHeliport, {300.0f, 300.0f});
  cHelicopterItem* job = Make<cHelicopterItem>(kTypeHelicopterItem, u"fire_tree", {300.0f, 300.0f});
  cHelicopter* heli = LandedHelicopter(port);
  heli->SetTarget(job);
  ASSERT_GT(StepUntil([&] { return heli->GetMode() == kHeliHovering; }), 0);
  EXPECT_FLOAT_EQ(heli->GetFlightLength(), 0.0f);
  // Progress along a flight of length zero invites a division by zero, which would show as NaN or
  // infinity in the position.
  EXPECT_TRUE(std::isfinite(heli->GetPosition().x) && std::isfinite(heli->GetPosition().y));
  EXPECT_TRUE(Distance(heli->GetPosition(), {300.0f, 300.0f}) < 0.01f);
}

// Services whose direction sector is out of range, as a faulty one might be.
class WildDirections : public testing_services::FakeServices {
 public:
  // Adds the count itself, so even offset 0 answers one past the last sector: 8 for a count of 8.
  int32_t GetDirectionIndex(vec2, int32_t count) override { return count + offset; }
  int32_t offset = 0;
};

TEST(Heading, AHeadingIsAlwaysBelowItsFrameCount) {
  testing_world::FakeObjectHost host;
  WildDirections services;
  // The answer must be wrapped into the range in both directions. Offset 3 gives 11 and frame 3;
  // offset -9 gives -1 and must become 7, which a bare % would leave at -1. A count of zero or
  // less has no frames to wrap into and yields 0.
  struct Case {
    int32_t offset, count, frame;
  } cases[] = {{0, 8, 0}, {3, 8, 3}, {-1, 8, 7}, {-9, 8, 7}, {0, 0, 0}, {5, -2, 0}, {0, 1, 0}};
  for (const Case& c : cases) {
    services.offset = c.offset;
    EXPECT_EQ(HeadingFrame(host, {1.0f, -1e-7f}, c.count), c.frame) << c.offset << " of " << c.count;
  }
  testing_services::FakeServices plain;
  // With ordinary services, a direction without an angle (NaN or zero length) falls back to frame
  // 0. Straight up is 90 degrees, and at 45 degrees a frame that is frame 2.
  EXPECT_EQ(HeadingFrame(host, {NAN, NAN}, 8), 0);
  EXPECT_EQ(HeadingFrame(host, {0.0f, 0.0f}, 8), 0);
  EXPECT_EQ(HeadingFrame(host, {0.0f, 1.0f}, 8), 2);
  EXPECT_EQ(DirectionalAlias8(host, u"run", {-1.0f, 0.0f}), zel::cString(u"run180"));
  EXPECT_EQ(DirectionalAlias4(host, u"work1", {0.0f, -1.0f}), zel::cString(u"work1_270"));
}

TEST_F(HelicopterTest, AFiresEmittersAreHeldThroughCheckedHandles) {
  cParticleSystem particles;
  host.particles = &particles;
  cHelicopterItem* fire = Make<cHelicopterItem>(kTypeHelicopterItem, u"fire_tree", {400.0f, 200.0f});
  EXPECT_TRUE(fire->GetFireEmitter().IsAlive());
  EXPECT_FALSE(fire->GetVapourEmitter().IsAlive());
  // DoWork answers false while work remains and true once the fire is out, as the call after the
  // loop shows.
  EXPECT_FALSE(fire->DoWork(cObject::kStep));
  EXPECT_TRUE(fire->GetVapourEmitter().IsAlive()) << "steam from the first stroke";
  EXPECT_FALSE(fire->DoWork(cObject::kStep));
  EXPECT_EQ(services.sounds, std::vector<int32_t>{kSoundStew}) << "one hiss";
  // Put out: task progress, the extinguished tree, both emitters ended.
  for (int32_t i = 0; i < 100 && fire->GetState() == kStateWaiting; ++i) {
    fire->DoWork(cObject::kStep);
    fire->Update();
  }
  ASSERT_EQ(fire->GetState(), kStateActive);
  // One more stroke on a finished job must not report progress again: the list below still holds a
  // single event.
  EXPECT_TRUE(fire->DoWork(cObject::kStep));
  ASSERT_EQ(host.events.size(), 1u);
  EXPECT_EQ(host.events[0].code, kEventTaskProgress);
  EXPECT_EQ(host.events[0].parameter, kTaskFire);
  EXPECT_FALSE(fire->GetFireEmitter().IsAlive());
  EXPECT_FALSE(fire->GetVapourEmitter().IsAlive());

  // A level cleared under a burning tree: the handles go stale, and putting
  // the fire out later touches nothing.
  cHelicopterItem* other = Make<cHelicopterItem>(kTypeHelicopterItem, u"fire_tree", {600.0f, 200.0f});
  other->DoWork(cObject::kStep);
  particles.Clear();
  EXPECT_FALSE(other->GetFireEmitter().IsAlive());
  other->SetState(kStateActive);
  // The fixture's host outlives this function and the local particle system does not, so the
  // pointer is taken back before the system is destroyed.
  host.particles = nullptr;
}

TEST_F(HelicopterTest, EachKindOfJobHasItsPriceAndWork) {
  struct Case {
    const char16_t* name;
    int32_t gas;
    float work;
    bool passenger;
  } cases[] = {{u"fire_tree", 80, 3.0f, false}, {u"person", 80, 2.0f, true},
               {u"person1", 80, 2.0f, true},    {u"tree", 0, 0.0f, false}};
  for (const Case& c : cases) {
    // The host is shared by all cases, so the event of an earlier job would otherwise be counted
    // for this one.
    host.events.clear();
    cHelicopterItem* job = Make<cHelicopterItem>(kTypeHelicopterItem, c.name, {200.0f, 200.0f});
    EXPECT_EQ(job->GetPrice()[kResourceGas], c.gas);
    EXPECT_FLOAT_EQ(job->GetWorkTime(), c.work);
    EXPECT_EQ(job->IsPassenger(), c.passenger);
    job->Update();
    // A job of no kind is done at its first step and counts as a fire.
    EXPECT_EQ(job->GetState(), c.gas == 0 ? kStateActive : kStateWaiting);
    EXPECT_EQ(EventsOf(host, kEventTaskProgress).size(), c.gas == 0 ? 1u : 0u);
  }
}

}  // namespace
