// The parade at the end of a won level: walkers wait on their path's first
// point, set off after their delays, walk in order facing along the road,
// run off the screen (workers) or stay cheering (men and women).
#include <gtest/gtest.h>

#include "engine/math/string_util.h"
#include "tests/support/fake_object_host.h"
#include "tests/support/fake_services.h"
#include "world/base_widget.h"
#include "world/finish_man.h"

using testing_services::FakeServices;
using testing_world::FakeObjectHost;
using testing_world::RunSteps;

namespace {

// Points get the times 0, 1, 2 and so on, so one unit of path time is one stretch between
// neighbouring points, and a walker's speed is measured in such units per step.
curve_NURBS<vec2> Road(std::initializer_list<vec2> points) {
  curve_NURBS<vec2> path;
  float t = 0.0f;
  for (const vec2& p : points) path.AddPoint(p, t++);
  return path;
}

// Each walker is made by the factory, given its kind by Setup and sent off by Start with a path
// and a delay in seconds. Sprites are registered for eight headings, 45 degrees apart, so a test
// can read the way a walker faces from its animation name.
class FinishManTest : public ::testing::Test {
 protected:
  FinishManTest() {
    for (int d = 0; d < 360; d += 45) {
      const zel::cString degrees = zel::IntToString(d);
      services.AddSpriteEx(zel::cString(u"worker020_run") + degrees, 8, 30.0f, 40.0f);
      // The headings are split over two prefixes, and not at the same place: the man changes to
      // the second after 225 degrees, the woman after 180. Both therefore use the second one for
      // 270.
      services.AddSpriteEx((d <= 225 ? zel::cString(u"man013_m") : zel::cString(u"man014_m")) + degrees, 8,
                           30.0f, 40.0f);
      services.AddSpriteEx((d <= 180 ? zel::cString(u"man023_w") : zel::cString(u"man024_w")) + degrees, 8,
                           30.0f, 40.0f);
    }
    // Only the man and the woman get a cheer; the worker has none, which the test of the short
    // path relies on.
    services.AddSpriteEx(u"man011_alert", 6, 30.0f, 44.0f);
    services.AddSpriteEx(u"man021_alert", 6, 30.0f, 44.0f);
  }
  ~FinishManTest() override { container.Clear(); }

  cFinishMan* Make(const char16_t* kind) {
    auto* man = static_cast<cFinishMan*>(container.CreateObject(kTypeFinishMan));
    man->Setup(kind);
    return man;
  }

  FakeServices services;
  FakeObjectHost host;
  cBaseWidget container{u"level", &host};
};

TEST_F(FinishManTest, EachKindWalksAtItsSpeedWithItsSprites) {
  struct Case {
    const char16_t* kind;
    float speed;
    bool worker;
    const char16_t* run270;  // the sprite that faces down
  } cases[] = {
      {u"worker", 5.2f / 30.0f, true, u"worker020_run270"},
      {u"man", 2.2f / 30.0f, false, u"man014_m270"},
      {u"woman", 2.2f / 30.0f, false, u"man024_w270"},
      {u"ghost", 2.2f / 30.0f, false, nullptr},
  };
  for (const Case& c : cases) {
    cFinishMan* man = Make(c.kind);
    EXPECT_FLOAT_EQ(man->GetSpeed(), c.speed);
    EXPECT_EQ(man->IsWorker(), c.worker);
    EXPECT_EQ(man->GetLayer(), 6);
    EXPECT_EQ(man->GetState(), kStateActive);
    EXPECT_FALSE(man->GetAnimation().texture) << "nothing shows before it sets off";
    services.lookups.clear();
    // Falling y means heading down the screen, which is 270 degrees. With no delay, one step is
    // enough to set off and pick the sprite.
    man->Start(Road({{300, 400}, {300, 340}, {300, 280}, {300, 220}}), 0.0f);
    RunSteps(container, 1);
    if (c.run270 == nullptr) {
      EXPECT_FALSE(man->GetAnimation().texture);
    } else {
      EXPECT_TRUE(man->GetAnimation().texture);
      EXPECT_EQ(man->GetAnimationName(), zel::cString(u"run270"));
    }
    // The walker is removed so that the next kind is stepped alone.
    container.DeleteObject(man);
  }
}

// Waiting walkers stand where their walk begins: their shadows are on the
// road, not in the screen's corner.
TEST_F(FinishManTest, AWaitingWalkerStandsOnItsPathsFirstPoint) {
  cFinishMan* man = Make(u"worker");
  man->Start(Road({{128, 372}, {128, 300}, {192, 300}}), 2.0f);
  // No step has run yet, so it is Start itself that puts the walker on the first point.
  EXPECT_EQ(man->GetPosition(), vec2(128.0f, 372.0f));
  man->Draw();
  ASSERT_EQ(services.shadows.size(), 1u);
  EXPECT_EQ(services.shadows[0].first, vec2(128.0f, 372.0f));
}

TEST_F(FinishManTest, AWorkerWaitsItsDelayThenRunsAtItsSpeed) {
  cFinishMan* man = Make(u"worker");
  man->Start(Road({{100, 300}, {164, 300}, {228, 300}, {292, 300}, {356, 300}}), 2.0f);
  // A delay of 2 seconds is 60 steps. Looking after 59 and after 61 leaves a step on either side
  // for rounding in the summed time.
  RunSteps(container, 59);
  EXPECT_EQ(man->GetPosition(), vec2(100.0f, 300.0f));
  EXPECT_FLOAT_EQ(man->GetPathTime(), 0.0f);
  RunSteps(container, 2);
  EXPECT_GT(man->GetPathTime(), 0.0f);
  const float t = man->GetPathTime();
  RunSteps(container, 10);
  // Ten steps at 5.2 / 30 add about 1.73 to the path time.
  EXPECT_NEAR(man->GetPathTime() - t, 10 * 5.2f / 30.0f, 1e-4f);
  EXPECT_GT(man->GetPosition().x, 100.0f);
  EXPECT_EQ(man->GetAnimationName(), zel::cString(u"run0")) << "facing along the road";
}

TEST_F(FinishManTest, AWorkersPathRunsOnInAStraightLineOffTheScreen) {
  cFinishMan* man = Make(u"worker");
  man->Start(Road({{372, 300}, {436, 300}, {500, 300}, {564, 300}}), 0.0f);
  const curve_NURBS<vec2>& path = man->GetPath();
  // 372, 436, 500, then 564, 628, ... 1140: the last x below 1174.
  ASSERT_EQ(path.GetNumPoints(), 3 + 10);
  for (int i = 0; i < path.GetNumPoints(); ++i) {
    EXPECT_FLOAT_EQ(path.GetPoint(i).x, 372.0f + 64.0f * static_cast<float>(i)) << i;
    EXPECT_FLOAT_EQ(path.GetPoint(i).y, 300.0f) << i;
  }
  // The thirteen points are spread evenly from 0 to 13. That leaves twelve gaps, so the second
  // point lies at 13 / 12 and not at 1.
  EXPECT_FLOAT_EQ(path.LastTime(), 13.0f) << "uniform times over the point count";
  EXPECT_FLOAT_EQ(path.GetTime(1), 13.0f / 12.0f);
}

TEST_F(FinishManTest, AShortWorkerPathIsNotExtendedAndTheWorkerVanishesAtItsEnd) {
  cFinishMan* man = Make(u"worker");
  man->Start(Road({{800, 300}, {864, 300}}), 0.0f);
  EXPECT_EQ(man->GetPath().GetNumPoints(), 2);
  // Three steps reach 0.52 of a path that ends at 1, so the worker is still running and visible.
  RunSteps(container, 3);
  EXPECT_TRUE(man->GetAnimation().texture);
  RunSteps(container, 10);  // 13 x 0.173 > 1: at the end
  // The animation name changes to the cheer even though no sprite is found for it, and that is
  // what makes the worker vanish.
  EXPECT_EQ(man->GetAnimationName(), zel::cString(u"alert"));
  EXPECT_FALSE(man->GetAnimation().texture) << "a worker has no cheer";
}

TEST_F(FinishManTest, AManOrAWomanCheersAtTheEndAndKeepsCheering) {
  for (const char16_t* kind : {u"man", u"woman"}) {
    cFinishMan* man = Make(kind);
    man->Start(Road({{600, 500}, {600, 420}, {600, 360}}), 0.0f);
    RunSteps(container, 40);  // 2 / (2.2 / 30) = 27.3 steps
    EXPECT_EQ(man->GetAnimationName(), zel::cString(u"alert"));
    ASSERT_TRUE(man->GetAnimation().texture);
    // The cheer has 6 frames and the walk 8, so the count tells the two apart.
    EXPECT_EQ(man->GetAnimation().count, 6);
    const vec2 at = man->GetPosition();
    RunSteps(container, 31);
    EXPECT_EQ(man->GetPosition(), at) << "standing";
    EXPECT_EQ(man->GetAnimation().count, 6) << "still cheering";
    EXPECT_NE(man->GetFrame(), 0) << "the cheer plays on and is not restarted every step";
    container.DeleteObject(man);
  }
}

TEST_F(FinishManTest, WalkersSetOffInTheOrderOfTheirDelays) {
  cFinishMan* first = Make(u"worker");
  cFinishMan* second = Make(u"worker");
  cFinishMan* third = Make(u"worker");
  const curve_NURBS<vec2> road = Road({{128, 300}, {192, 300}, {256, 300}, {320, 300}});
  first->Start(road, 0.0f);
  second->Start(road, 0.5f);
  third->Start(road, 1.0f);
  // After 20 steps the first has run from the start, the second for about 5 steps after its
  // 15-step delay, and the third still waits out its 30. The tolerance below allows for that.
  RunSteps(container, 20);
  EXPECT_GT(first->GetPosition().x, second->GetPosition().x);
  EXPECT_GT(second->GetPosition().x, third->GetPosition().x - 1e-3f);
  RunSteps(container, 20);
  EXPECT_GT(first->GetPosition().x, second->GetPosition().x);
  EXPECT_GT(second->GetPosition().x, third->GetPosition().x);
  // The road is carried on to x 1152, seventeen points with a last time of 17, which takes about
  // 98 steps. Even the third walker has then had about 210.
  RunSteps(container, 200);
  for (cFinishMan* man : {first, second, third}) {
    EXPECT_EQ(man->GetAnimationName(), zel::cString(u"alert")) << "every walk ends";
    EXPECT_GT(man->GetPosition().x, 1024.0f) << "off the screen";
  }
}

TEST_F(FinishManTest, AWalkersRectangleIsRaisedByFifteen) {
  cFinishMan* man = Make(u"man");
  man->Start(Road({{500, 300}, {500, 200}, {500, 100}}), 0.0f);
  RunSteps(container, 1);
  const rect r = man->GetRect();
  const vec2 p = man->GetPosition();
  EXPECT_FLOAT_EQ(r.x, p.x - 15.0f);
  // Half the height of 40 goes down from the position and 15 comes back up, so the bottom lies 5
  // below it. The raise moves the rectangle without changing its size.
  EXPECT_FLOAT_EQ(r.y, p.y - 20.0f + 15.0f);
  EXPECT_FLOAT_EQ(r.h, 40.0f);
}

}  // namespace
