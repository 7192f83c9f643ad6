// The medic and the people it and the vehicles help: a treatment from the
// hospital and back, the healed patient walking to the base and counted, a
// medic sent nowhere going home, and rescued people walking to safety, each
// one counted even when two are delivered within one walk.
#include <gtest/gtest.h>

#include "game/services.h"
#include "vehicle_objects.h"
#include "world/medic.h"
#include "world/medic_item.h"
#include "world/person.h"

using testing_world::EventsOf;
using testing_world::PathThrough;
using testing_world::StandIn;
using testing_world::VehicleTest;

namespace {

using MedicTest = VehicleTest;

TEST_F(MedicTest, AMedicTreatsAPatientWhoWalksToTheBaseAndIsCounted) {
  StandIn* hospital = Port(kTypeHospital, {100.0f, 100.0f});
  cMedic* medic = Make<cMedic>(kTypeMedic, u"in_base", {100.0f, 100.0f});
  cMedicItem* patient = Make<cMedicItem>(kTypeMedicItem, u"worker", {200.0f, 100.0f});
  EXPECT_EQ(medic->GetMode(), kModeInBase);
  EXPECT_EQ(medic->GetLayer(), 6);
  EXPECT_EQ(patient->GetLayer(), 6);
  EXPECT_EQ(patient->GetPrice()[kResourceGold], 70);

  // The player clicks the patient: the level takes it and sends the medic.
  ASSERT_TRUE(patient->HitTest(patient->GetPosition()));
  patient->TakePlace(nullptr);
  EXPECT_FALSE(patient->HitTest(patient->GetPosition()));
  medic->GoTo(PathThrough({{100.0f, 100.0f}, {140.0f, 100.0f}, {180.0f, 100.0f}}), patient);
  EXPECT_EQ(services.sounds, (std::vector<int32_t>{kSoundWorkerOut, kSoundDoctorStart}));
  // Two path units at 5.2 a second.
  const int32_t run = StepUntil([&] { return medic->GetMode() == kModeWorking; });
  EXPECT_EQ(run, 12);
  EXPECT_EQ(medic->GetDirectionalAlias(), zel::cString(u"work1_0")) << "facing the patient";

  // Nine seconds of treatment, then the cheer and the medic's report.
  const int32_t treated = StepUntil([&] { return !EventsOf(host, kEventMedicDone).empty(); });
  EXPECT_GE(treated, 270);
  EXPECT_LE(treated, 272);
  EXPECT_EQ(patient->GetMode(), kPatientHealed);
  EXPECT_EQ(services.sounds.back(), kSoundPeopleJoy);

  // The level: the patient walks to the base, the medic to the hospital.
  host.events.clear();
  services.sounds.clear();
  patient->SetPath(PathThrough({{200.0f, 100.0f}, {200.0f, 140.0f}, {200.0f, 180.0f}}));
  medic->GoTo(PathThrough({{180.0f, 100.0f}, {140.0f, 100.0f}, {100.0f, 100.0f}}), hospital);
  EXPECT_EQ(services.sounds, std::vector<int32_t>{}) << "running on, no patient ahead";
  ASSERT_GT(StepUntil([&] { return !EventsOf(host, kEventMedicDone).empty(); }), 0);
  // It vanishes into the hospital 0.2 units after the second-to-last point.
  EXPECT_LT(medic->GetPosition().x, 140.0f);
  EXPECT_GT(medic->GetPosition().x, 120.0f);
  Steps(1);
  EXPECT_EQ(EventsOf(host, kEventMedicDone).size(), 2u) << "until the level sets it home";
  medic->SetMode(kModeInBase);
  EXPECT_EQ(services.sounds.back(), kSoundWorkerIn);

  ASSERT_GT(StepUntil([&] { return patient->GetMode() == kPatientArrived; }), 0);
  const auto arrived = EventsOf(host, kEventPatientAtBase);
  ASSERT_EQ(arrived.size(), 1u);
  EXPECT_EQ(arrived[0].object, patient);
  EXPECT_EQ(patient->GetDirectionalAlias().Text().substr(0, 3), u"run");
  Steps(5);
  EXPECT_EQ(EventsOf(host, kEventPatientAtBase).size(), 1u) << "counted once";
}

TEST_F(MedicTest, AMedicWithoutATargetGoesHome) {
  cMedic* medic = Make<cMedic>(kTypeMedic, u"in_base", {100.0f, 100.0f});
  medic->GoTo(PathThrough({{100.0f, 100.0f}, {140.0f, 100.0f}}), nullptr);
  ASSERT_EQ(medic->GetMode(), kModeRunning);
  services.sounds.clear();
  ASSERT_GT(StepUntil([&] { return medic->GetMode() != kModeRunning; }), 0);
  EXPECT_EQ(medic->GetMode(), kModeInBase);
  EXPECT_EQ(services.sounds, std::vector<int32_t>{kSoundWorkerIn});
  EXPECT_TRUE(host.events.empty());
  Steps(10);
  EXPECT_EQ(medic->GetMode(), kModeInBase);
}

TEST_F(MedicTest, ATrappedMedicFidgetsUntilFreed) {
  StandIn* hospital = Port(kTypeHospital, {100.0f, 100.0f});
  cMedic* medic = Make<cMedic>(kTypeMedic, u"in_barrier", {300.0f, 100.0f});
  ASSERT_EQ(medic->GetMode(), kModeTrapped);
  Steps(200);
  EXPECT_FALSE(medic->IsAnimationStopped());
  medic->GoTo(PathThrough({{300.0f, 100.0f}, {100.0f, 100.0f}}), hospital);
  EXPECT_EQ(services.sounds, std::vector<int32_t>{kSoundPeopleJoy});
  Steps(1);
  EXPECT_EQ(medic->GetDirectionalAlias(), zel::cString(u"run180"));
}

TEST_F(MedicTest, EachKindOfPatientHasItsLookAndTreatment) {
  struct Case {
    int32_t seed;
    const char16_t* name;
    const char16_t* idleFirstSprite;  // the looks differ by their run sprites
    float work;
  } cases[] = {{1, u"worker", u"worker020_run0", 9.0f},
               {0, u"nurse", nullptr, 0.0f}};
  for (const Case& c : cases) {
    services.seed = c.seed;
    cMedicItem* patient = Make<cMedicItem>(kTypeMedicItem, c.name, {300.0f, 300.0f});
    EXPECT_FLOAT_EQ(patient->GetWorkTime(), c.work);
    patient->Update();
    EXPECT_EQ(patient->GetMode(), c.work > 0.0f ? kPatientWaiting : kPatientHealed);
  }
  // A person is a man or a woman, drawn once at set-up from the shared seed.
  int32_t men = 0;
  for (int32_t seed = 0; seed < 40; ++seed) {
    services.seed = seed;
    services.lookups.clear();
    Make<cMedicItem>(kTypeMedicItem, u"person", {300.0f, 300.0f});
    bool man = false, woman = false;
    for (const auto& [texture, name] : services.lookups) {
      man |= name == u"man_idle_270";
      woman |= name == u"woman_idle_270";
    }
    EXPECT_NE(man, woman);
    men += man ? 1 : 0;
  }
  EXPECT_GT(men, 5);
  EXPECT_LT(men, 35);
}

// --- people brought to safety ---------------------------------------------------------

class PersonTest : public VehicleTest {
 protected:
  cPerson* person = Make<cPerson>(kTypePerson, u"seaport", {80.0f, 100.0f});
  curve_NURBS<vec2> toBase = PathThrough({{80.0f, 100.0f}, {120.0f, 100.0f}, {160.0f, 100.0f}});
};

TEST_F(PersonTest, APersonWalksToTheBaseAndIsCounted) {
  person->SetKind(u"man");
  person->Draw();
  EXPECT_TRUE(services.shadows.empty()) << "invisible while waiting";
  person->SetPath(toBase);
  EXPECT_EQ(person->GetMode(), kPersonWalking);
  EXPECT_EQ(person->GetDirectionalAlias(), zel::cString(u"man0"));
  // Two path units at 4.5 a second.
  EXPECT_EQ(StepUntil([&] { return person->GetMode() == kPersonWaiting; }), 14);
  const auto counted = EventsOf(host, kEventTaskProgress);
  ASSERT_EQ(counted.size(), 1u);
  EXPECT_EQ(counted[0].parameter, kTaskRescue);
  EXPECT_EQ(counted[0].object, person);
  EXPECT_EQ(services.sounds, std::vector<int32_t>{kSoundWorkerIn});
}

TEST_F(PersonTest, TwoDeliveriesWithinOneWalkAreBothCounted) {
  person->SetKind(u"man");
  person->SetPath(toBase);
  Steps(4);
  person->SetKind(u"woman");
  person->SetPath(toBase);  // the second boat trip lands while the first walks
  EXPECT_EQ(person->GetQueuedWalks(), 1u);
  EXPECT_EQ(StepUntil([&] { return !EventsOf(host, kEventTaskProgress).empty(); }), 10);
  EXPECT_EQ(person->GetMode(), kPersonWalking) << "the second walk starts at the port";
  EXPECT_EQ(person->GetKind(), zel::cString(u"woman"));
  EXPECT_EQ(person->GetDirectionalAlias(), zel::cString(u"woman0"));
  EXPECT_LT(person->GetPosition().x, 81.0f);
  ASSERT_GT(StepUntil([&] { return person->GetMode() == kPersonWaiting; }), 0);
  EXPECT_EQ(EventsOf(host, kEventTaskProgress).size(), 2u);
  Steps(30);
  EXPECT_EQ(EventsOf(host, kEventTaskProgress).size(), 2u);
}

TEST_F(PersonTest, AWalkThatReachesTheBasePictureEndsAStepLater) {
  StandIn base(&container, kTypeBase, rect{110.0f, 60.0f, 100.0f, 80.0f});
  host.base = &base;
  person->SetKind(u"woman");
  person->SetPath(toBase);
  // Inside the picture from x > 110 (0.75 units in, at step 6): the walk
  // ends at step 7 instead of step 14.
  EXPECT_EQ(StepUntil([&] { return person->GetMode() == kPersonWaiting; }), 7);
  EXPECT_EQ(EventsOf(host, kEventTaskProgress).size(), 1u);
  host.base = nullptr;
}

TEST_F(PersonTest, APersonOfNoKindShowsNothingYetCounts) {
  person->SetPath(toBase);
  EXPECT_EQ(person->GetAnimation().count, 0);
  ASSERT_GT(StepUntil([&] { return person->GetMode() == kPersonWaiting; }), 0);
  EXPECT_EQ(EventsOf(host, kEventTaskProgress).size(), 1u);
}

}  // namespace
