// The homes of the boat, the helicopter and the medics: sites that workers
// build like any other building, each with its own sprites and price,
// paying nothing once built; the built hospital shows one doctor's hat per
// medic at home.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/batch.h"
#include "tests/support/fake_object_host.h"
#include "tests/support/fake_services.h"
#include "world/heliport.h"
#include "world/hospital.h"
#include "world/medic.h"
#include "world/object_factory.h"
#include "world/seaport.h"
#include "vehicle_objects.h"

using testing_services::FakeServices;
using testing_world::FakeObjectHost;
using testing_world::RunSteps;
using testing_world::TestContainer;

namespace {

// Checks the seaport, heliport and hospital as building sites: their price and sprites, the work
// that completes them, and what they do once built. A home is made by type through the container,
// then Build alternates a stroke of work with a simulation step until its state turns active. The
// host records the events, floating texts and resources that the tests compare. Drawing is
// measured in vertices, which is how the hospital's hats are counted and located.
constexpr float kStep = cObject::kStep;
constexpr int32_t kQuad = 6;  // vertices of one drawn sprite

class ServiceBuildingTest : public ::testing::Test {
 protected:
  ServiceBuildingTest() {
    // The seaport and the hospital have five frames as a site and one when built, so the frame
    // count shows which sprite is in use. The heliport has one frame in either state.
    services.AddSprite(u"build00", u"seaport00_br", 5, 128.0f, 104.0f);
    services.AddSprite(u"build00", u"seaport00", 1, 128.0f, 104.0f);
    services.AddSprite(u"heliport", u"broken", 1, 128.0f, 96.0f);
    services.AddSprite(u"heliport", u"life", 1, 128.0f, 96.0f);
    services.AddSpriteEx(u"hospital00_br", 5, 128.0f, 112.0f);
    services.AddSpriteEx(u"hospital00", 1, 128.0f, 112.0f);
    services.AddSpriteEx(u"doctor_hat", 1, 14.0f, 12.0f);
    services.AddSprite(u"icon00", u"build0", 1, 32.0f, 32.0f);
    services.AddSprite(u"icon00", u"build1", 1, 32.0f, 32.0f);
    // The three prices add up to 180 of the first resource and 80 of the third, so 200 of each
    // covers one home of every kind.
    host.resources = {200, 0, 200, 0};
  }
  ~ServiceBuildingTest() override { container.Clear(); }

  template <class T = cBuild>
  T* Make(uint32_t type, const char16_t* name, vec2 at = {400.0f, 300.0f}) {
    // The cast is unchecked: T must match the class that the container makes for this type.
    auto* object = static_cast<T*>(container.CreateObject(type));
    object->SetPosition(at);
    object->Setup(name);
    return object;
  }
  // Works the site as one worker would, one stroke a step; the strokes
  // until it was complete.
  int32_t Build(cBuild* site, int32_t limit = 400) {
    // Each turn gives one step's worth of work and then runs one step before the state is read, so
    // the count returned is the number of strokes. Six seconds in about 180 strokes means a step
    // of 1/30 second.
    for (int32_t i = 1; i <= limit; ++i) {
      site->DoWork(kStep);
      RunSteps(container, 1);
      if (site->GetState() == kStateActive) return i;
    }
    // The site was not complete within the limit; -1 then fails the lower bound that the caller
    // checks.
    return -1;
  }
  int32_t DrawnVertices(cObject* object) {
    // Emptying the batch first makes the count cover this object alone. The vertices stay there
    // afterwards for a closer look.
    host.batch->Clear();
    object->Draw();
    return host.batch->GetVertexCount();
  }

  FakeServices services;
  FakeObjectHost host;
  TestContainer container{u"level", &host};
};

TEST_F(ServiceBuildingTest, EachHomeIsASiteOfItsOwnPriceAndSpritesWhateverItsName) {
  struct Case {
    uint32_t type;
    ResourceVector price;
    float siteWidth;  // tells the sprite of the kind apart
    int32_t siteFrames;
  } cases[] = {
      {kTypeSeaport, {50, 0, 0, 0}, 128.0f, 5},
      {kTypeHeliport, {50, 0, 0, 0}, 128.0f, 1},
      {kTypeHospital, {80, 0, 80, 0}, 128.0f, 5},
  };
  for (const Case& c : cases) {
    // The type decides what a home is, so an empty name or that of another building must change
    // nothing.
    for (const char16_t* name : {u"", u"house00", u"anything"}) {
      SCOPED_TRACE(testing::Message() << std::hex << c.type << " named " << zel::cString(name).ToUtf8());
      ASSERT_NE(FindObjectMaker(c.type), nullptr) << "the factory makes it";
      cBuild* home = Make(c.type, name);
      EXPECT_EQ(home->GetType(), c.type);
      EXPECT_TRUE(home->IsType(c.type));
      EXPECT_FALSE(home->IsType(kTypeBuild)) << "a home is no producing building for the level";
      EXPECT_EQ(home->GetPrice(), c.price);
      EXPECT_TRUE(IsZeroResources(home->GetProfitVector()));
      EXPECT_FLOAT_EQ(home->GetWorkTime(), 6.0f);
      EXPECT_EQ(home->GetFrameCount(), c.siteFrames) << "shows its site";
      EXPECT_FLOAT_EQ(home->GetRect().w, c.siteWidth);
    }
  }
}

TEST_F(ServiceBuildingTest, SixSecondsOfWorkCompleteAHomeWhichThenPaysNothing) {
  for (uint32_t type : {kTypeSeaport, kTypeHeliport, kTypeHospital}) {
    SCOPED_TRACE(type);
    // The host is shared by the three homes, and the counts below are for one home at a time.
    host.events.clear();
    host.floatingTexts.clear();
    cBuild* home = Make(type, u"home");
    RunSteps(container, 1);
    ASSERT_EQ(home->GetState(), kStateWaiting);
    EXPECT_TRUE(home->HitTest(home->GetPosition())) << "a site can be clicked";
    const int32_t strokes = Build(home);
    // Six seconds at 1/30 second a stroke is 180 strokes; the range leaves up to two more.
    EXPECT_GE(strokes, 180);
    EXPECT_LE(strokes, 182);
    // Exactly two events, in this order: the completion, then the progress of the building task.
    ASSERT_EQ(host.events.size(), 2u);
    EXPECT_EQ(host.events[0].code, kEventBuildingCompleted);
    EXPECT_EQ(host.events[0].object, home);
    EXPECT_EQ(host.events[1].code, kEventTaskProgress);
    EXPECT_EQ(host.events[1].parameter, kTaskBuilding);
    EXPECT_EQ(home->GetFrameCount(), 1) << "\"life\"";
    EXPECT_FALSE(home->HitTest(home->GetPosition())) << "a home built cannot be clicked";

    const ResourceVector before = host.resources;
    home->CollectIncome();
    EXPECT_EQ(host.resources, before);
    // The list was emptied before the home was made, so this one text also shows that completing
    // it added none.
    ASSERT_EQ(host.floatingTexts.size(), 1u) << "the plain building shows its (empty) income";
  }
}

TEST_F(ServiceBuildingTest, TheHospitalShowsOneHatPerMedicAtHomeOnceBuilt) {
  cHospital* hospital = Make<cHospital>(kTypeHospital, u"hospital00", {300.0f, 200.0f});
  cMedic* first = Make<cMedic>(kTypeMedic, u"in_base", {300.0f, 200.0f});
  cMedic* second = Make<cMedic>(kTypeMedic, u"in_base", {300.0f, 200.0f});
  // A medic elsewhere than on the walkers' layer is not counted.
  Make<cMedic>(kTypeMedic, u"in_base", {300.0f, 200.0f})->SetLayer(4);
  RunSteps(container, 1);
  ASSERT_EQ(hospital->GetState(), kStateWaiting);
  // Three medics stand at the hospital, but the one moved to layer 4 does not count.
  EXPECT_EQ(hospital->CountMedicsAtHome(), 2);
  // Serves as the count without hats for the finished building too, since site and building each
  // draw the same number of vertices.
  const int32_t site = DrawnVertices(hospital);
  Build(hospital);
  ASSERT_EQ(hospital->GetState(), kStateActive);

  const int32_t bothHome = DrawnVertices(hospital);
  EXPECT_EQ(bothHome, site + 2 * kQuad) << "no hats on the site, two on the building";
  // The hats stand in a row from 20 above the centre, 15 apart, their top
  // left corner on the point.
  const zel::Vertex2D* v = host.batch->GetVertices();
  // The building is drawn first, so the first hat begins at the index equal to the building's
  // vertex count and the second one quad later.
  const int32_t hat = site;
  // Taking the smaller x of two corners gives the left edge whichever corner comes first. The
  // larger y is the top, 200 + 20 = 220, and the second hat starts at 300 + 15 = 315.
  EXPECT_FLOAT_EQ(std::min(v[hat].x, v[hat + 1].x), 300.0f);
  EXPECT_FLOAT_EQ(std::max(v[hat].y, v[hat + 2].y), 220.0f);
  EXPECT_FLOAT_EQ(std::min(v[hat + kQuad].x, v[hat + kQuad + 1].x), 315.0f);

  const auto path = testing_world::PathThrough({{300.0f, 200.0f}, {340.0f, 200.0f}});
  // No step runs between sending the medic and drawing, so the hat must go as soon as GoTo is
  // called, not when the medic has moved away.
  first->GoTo(path, nullptr);
  EXPECT_EQ(DrawnVertices(hospital), site + kQuad) << "one medic out";
  second->GoTo(path, nullptr);
  EXPECT_EQ(DrawnVertices(hospital), site) << "all medics out: no hats";
}

}  // namespace
