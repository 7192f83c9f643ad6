// Workers: set-up by name, the directional animations, running a path,
// working at trees and stones with the hand-played frame loop and the
// stroke sounds, carrying a pick-up home, reporting, and the work places
// they hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fake_object_host.h"
#include "engine/render/texture.h"
#include "tests/support/fake_services.h"
#include "world/barrier.h"
#include "world/base_widget.h"
#include "world/item.h"
#include "world/node.h"
#include "world/worker.h"

using testing_services::FakeServices;
using testing_world::FakeObjectHost;
using testing_world::RunSteps;

namespace {

// Suffixes in 45-degree steps, in sector order: sector i is i * 45 degrees, so sector 7 is 315.
// They are appended to a sheet's name to register one sprite for each heading.
constexpr const char16_t* kHeadings[] = {u"0", u"45", u"90", u"135", u"180", u"225", u"270", u"315"};

// A building of the level (cBuild), which never finishes its work here.
class TestBuilding : public cObject {
 public:
  using cObject::cObject;
  uint32_t GetType() const override { return kTypeBuild; }
  // Returning false means the work is still not done, so a worker here stays in kModeWorking until
  // the test gives it another order.
  bool DoWork(float) override { return false; }
};

// The player's base (cBase): arriving there is the whole job.
class TestBase : public cObject {
 public:
  using cObject::cObject;
  uint32_t GetType() const override { return kTypeBase; }
};

// The extended sprites of every worker animation: frames, fps.
void AddWorkerSprites(FakeServices& services, bool chopping = true) {
  struct Sheet {
    const char16_t* name;
    int32_t frames;
  } sheets[] = {{u"worker020_run", 8},   {u"worker030_bag", 8},     {u"worker040_wood", 21},
                {u"worker050_pick", 17}, {u"worker060_gather", 12}, {u"worker070_srepair", 21},
                {u"worker080_repair", 17}};
  for (const Sheet& s : sheets) {
    if (!chopping && zel::cString(s.name) == u"worker040_wood") continue;
    for (const char16_t* h : kHeadings) {
      services.AddSpriteEx(zel::cString(s.name) + h, s.frames, 40.0f, 48.0f);
    }
  }
  // Waiting exists for heading 270 alone, in three variants. At 15 fps the 10 frames last 20 steps
  // of 1/30 s.
  for (const char16_t* w : {u"worker010_wait270", u"worker010_wait270a", u"worker010_wait270b"}) {
    services.AddSpriteEx(w, 10, 40.0f, 48.0f, 15.0f);
  }
}

// A straight path from a to b through n + 1 points, one time unit each.
curve_NURBS<vec2> Path(vec2 a, vec2 b, int32_t n) {
  curve_NURBS<vec2> path;
  for (int32_t i = 0; i <= n; ++i) {
    path.AddPoint(a + (b - a) * (static_cast<float>(i) / static_cast<float>(n)), static_cast<float>(i));
  }
  return path;
}

// Workers, barriers, items and nodes come from the container and are left to its Clear();
// buildings and bases made by Own are deleted by the fixture itself.
class WorkerTest : public ::testing::Test {
 protected:
  WorkerTest() {
    AddWorkerSprites(services);
    services.AddSprite(u"bar00", u"tree00", 4, 48.0f, 64.0f);
    services.AddSprite(u"bar00", u"stone00", 4, 48.0f, 40.0f);
    services.AddSprite(u"icon00", u"food", 1, 32.0f, 32.0f);
  }
  // Clearing in the destructor's body drops the objects while host and services still exist,
  // because members are destroyed after the body has run.
  ~WorkerTest() override { container.Clear(); }

  // Gives a free worker in kModeInBase, ready for GoTo. Setup also puts it on layer 6, one above
  // the layer that Place uses.
  cWorker* Worker(vec2 at = {100, 300}) {
    auto* w = static_cast<cWorker*>(container.CreateObject(kTypeWorker));
    w->SetPosition(at);
    w->Setup(u"in_base");
    return w;
  }
  template <class T>
  T* Place(uint32_t type, const char16_t* name, vec2 at) {
    auto* o = static_cast<T*>(container.CreateObject(type));
    o->SetPosition(at);
    o->Setup(name);
    o->SetLayer(5);
    return o;
  }
  template <class T>
  T* Own(vec2 at) {
    // CreateObject takes a type constant, so the test's own classes are built directly here and
    // remembered in owned for TearDown.
    auto* o = new T(&container);
    o->SetPosition(at);
    owned.push_back(o);
    return o;
  }
  // Counts over the whole sound log, so a test that cares about a stretch of time takes the count
  // before and after it.
  int32_t Count(int32_t sound) const {
    return static_cast<int32_t>(std::count(services.sounds.begin(), services.sounds.end(), sound));
  }
  // Counts reports since host.events was last cleared. A test with a second trip clears the log
  // first, or the old report would be counted again.
  int32_t Arrivals(cObject* who) const {
    int32_t n = 0;
    for (const auto& e : host.events) n += e.object == who && e.code == kEventWorkerArrived;
    return n;
  }
  // Steps until the worker has reported once (at most limit); the steps.
  int32_t StepsUntilReport(cWorker* w, int32_t limit) {
    for (int32_t step = 1; step <= limit; ++step) {
      RunSteps(container, 1);
      if (Arrivals(w) > 0) return step;
    }
    return -1;
  }

  FakeServices services;
  FakeObjectHost host;
  // Declared after host because it keeps a pointer to it; members are destroyed in reverse order,
  // so the host outlives the container.
  cBaseWidget container{u"level", &host};
  std::vector<cObject*> owned;

 public:
  // GoogleTest calls this before the fixture's destructor, so the objects from Own are deleted
  // first and the container is cleared afterwards.
  void TearDown() override {
    for (cObject* o : owned) delete o;
  }
};

// A name that is none of the three special ones starts like in_base. For it the sprite is not
// checked, which the null animation marks.
TEST_F(WorkerTest, TheNameDecidesWhereAWorkerStarts) {
  struct Case {
    const char16_t* name;
    int32_t mode;
    bool free;
    const char16_t* animation;  // the sprite shown
  } cases[] = {
      {u"in_base", kModeInBase, true, u"worker020_run90"},
      {u"in_barrier", kModeTrapped, false, u"worker010_wait270a"},
      {u"hidden", kModeHidden, false, u"worker020_run90"},
      {u"someone", kModeInBase, true, nullptr},
  };
  for (const Case& c : cases) {
    // Each char16_t is cut down to a char for the trace message, which keeps these plain ASCII
    // names intact.
    SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
    auto* w = static_cast<cWorker*>(container.CreateObject(kTypeWorker));
    w->Setup(c.name);
    EXPECT_EQ(w->GetMode(), c.mode);
    EXPECT_EQ(w->IsFree(), c.free);
    EXPECT_EQ(w->GetLayer(), 6);
    EXPECT_EQ(w->GetJobTarget(), nullptr);
    if (c.animation != nullptr) {
      EXPECT_EQ(w->GetAnimation().texture->GetName(), zel::cString(c.animation));
    }
    // The batch is emptied first so that the vertex count below comes from this worker's Draw
    // alone.
    host.batch->Clear();
    w->Draw();
    EXPECT_EQ(host.batch->GetVertexCount() > 0, c.mode == kModeTrapped) << "only a trapped one shows";
  }
  EXPECT_TRUE(services.sounds.empty());
}

// A sector is 45 degrees wide and centred on its heading. The direction (1, -0.45) lies at about
// 335.8 degrees, just under the 337.5 border, so it gives 315. A hair below the x axis the angle
// is almost 360 and has to wrap to 0, and the zero vector also gives 0.
TEST_F(WorkerTest, TheDirectionPicksOneOfEightHeadings) {
  cWorker* w = Worker();
  struct Case {
    vec2 direction;
    const char16_t* animation;
  } cases[] = {
      {{0, 1}, u"run90"},       {{1, 0}, u"run0"},    {{-1, 0}, u"run180"},
      {{1, 1}, u"run45"},       {{-1, -1}, u"run225"}, {{0, -1}, u"run270"},
      {{1, -1e-7f}, u"run0"},   // just below the x axis
      {{1, -0.45f}, u"run315"}, {{0, 0}, u"run0"},
  };
  for (const Case& c : cases) {
    w->PlayDirectional8(u"run", c.direction);
    EXPECT_EQ(w->GetAnimationName(), zel::cString(c.animation)) << c.direction.x << "," << c.direction.y;
  }
}

// Services that answer a sector out of range.
class WildSectors : public FakeServices {
 public:
  // Ignores the direction and the count and hands back the number the test has set.
  int32_t GetDirectionIndex(vec2, int32_t) override { return answer; }
  int32_t answer = 0;
};

// The index must be wrapped into 0..7 from both sides: 8 becomes 0, 9 becomes 1 (45 degrees) and
// -1 becomes 7 (315 degrees).
TEST(WorkerDirection, ADirectionIndexIsAlwaysBelowItsCount) {
  WildSectors services;
  AddWorkerSprites(services);
  FakeObjectHost host;
  cBaseWidget container(u"level", &host);
  auto* w = static_cast<cWorker*>(container.CreateObject(kTypeWorker));
  w->Setup(u"in_base");
  struct Case {
    int32_t answer;
    const char16_t* animation;
  } cases[] = {{8, u"run0"}, {9, u"run45"}, {-1, u"run315"}, {7, u"run315"}};
  for (const Case& c : cases) {
    services.answer = c.answer;
    w->PlayDirectional8(u"run", {1, 0});
    EXPECT_EQ(w->GetAnimationName(), zel::cString(c.animation)) << c.answer;
    // The texture shows that the wrapped name belongs to a registered sprite; an unwrapped 9 would
    // ask for a heading of 405, which has none.
    EXPECT_TRUE(w->GetAnimation().texture);
  }
  container.Clear();
}

// Without the bonus 17 steps reach time 2.95, short of 3, and the 18th reaches 3.12. Arriving in
// 13 steps means the bonus lifts the gain per step to between 3/13 and 3/12, about 0.23 to 0.25.
TEST_F(WorkerTest, AWorkerReachesTheEndOfItsPathAtItsSpeed) {
  // Last point at time 3: 18 steps of 5.2 / 30 (13 with the run bonus).
  for (BonusKind bonus : {kBonusNone, kBonusRun}) {
    host.bonus = bonus;
    // The log is emptied for each round because the check after GoTo compares the whole list with
    // a single worker_out sound.
    services.sounds.clear();
    cWorker* w = Worker();
    TestBuilding* site = Own<TestBuilding>({300, 300});
    w->GoTo(Path({100, 300}, {292, 300}, 3), site);
    EXPECT_EQ(w->GetMode(), kModeRunning);
    EXPECT_EQ(w->GetJobTarget(), site);
    EXPECT_EQ(services.sounds, std::vector<int32_t>{kSoundWorkerOut});
    int32_t steps = 0;
    // The cap of 100 ends the loop if the worker never arrives; the step count then fails the
    // check below.
    while (w->GetMode() == kModeRunning && steps < 100) {
      RunSteps(container, 1);
      ++steps;
    }
    EXPECT_EQ(steps, bonus == kBonusRun ? 13 : 18);
    EXPECT_EQ(w->GetMode(), kModeWorking);
    // The path ends at x = 292 and the site is at 300, so the worker looks along +x, heading 0.
    EXPECT_EQ(w->GetAnimationName(), zel::cString(u"repair0")) << "facing the site";
  }
}

TEST_F(WorkerTest, AWorkerSentToATreeChopsItWithAStrokeEveryHalfSecondAndReports) {
  cWorker* w = Worker({100, 300});
  auto* tree = Place<cBarrier>(kTypeBarrier, u"tree00", {228, 300});
  RunSteps(container, 1);  // the tree becomes active
  // TakePlace returns the object that holds the place. A barrier is its own place, while a
  // building hands out one of its nodes.
  ASSERT_EQ(tree->TakePlace(w), tree);
  w->GoTo(Path({100, 300}, {164, 300}, 1), tree);
  int32_t steps = 0;
  while (w->GetMode() == kModeRunning) {
    RunSteps(container, 1);
    ++steps;
  }
  EXPECT_EQ(w->GetAnimationName(), zel::cString(u"wood0"));
  EXPECT_EQ(w->GetLoopPhase(), kLoopIntro);
  // The strokes: one every 16 steps (0.533 s, the first step past 0.526 s).
  std::vector<int32_t> strokes;
  // -1 means not seen yet, so both variables keep the first step at which their event shows.
  int32_t cleared = -1, reported = -1;
  for (int32_t step = 1; step <= 200 && reported < 0; ++step) {
    const int32_t before = Count(kSoundBarTree);
    RunSteps(container, 1);
    if (Count(kSoundBarTree) > before) strokes.push_back(step);
    if (cleared < 0 && tree->GetState() == kStateFinished) cleared = step;
    if (Arrivals(w) > 0) reported = step;
  }
  ASSERT_GE(strokes.size(), 6u);
  for (size_t i = 0; i < strokes.size(); ++i) {
    // Exact multiples of 16 mean the timer restarts from zero at each stroke. If it carried the
    // remainder over, the fifth stroke would fall at 5 * 15.78 = 78.9, on step 79 instead of 80.
    EXPECT_EQ(strokes[i], 16 * static_cast<int32_t>(i + 1)) << "stroke " << i;
  }
  // 3.4 s of work at 1/30 s a call, then the tree's next step clears it.
  EXPECT_GE(cleared, 102);
  EXPECT_LE(cleared, 104);
  // The place is given back by the time of the report, without waiting for the worker's next
  // order.
  EXPECT_FALSE(tree->IsOccupied()) << "the tree's place is free once the work is done";
  // The outro: from the loop's end (frame 16) to the last frame (20), one
  // frame a step at 30 fps, then the report.
  EXPECT_EQ(reported, cleared + 1 + 4);
  EXPECT_EQ(w->GetShownFrame(), 20);
  int32_t obstacleEvents = 0;
  for (const auto& e : host.events) obstacleEvents += e.object == tree && e.code == kEventObstacleCleared;
  EXPECT_EQ(obstacleEvents, 1);
  // Until the level gives the next order it keeps reporting, and no more strokes.
  const int32_t strokesSoFar = Count(kSoundBarTree);
  RunSteps(container, 3);
  EXPECT_EQ(Arrivals(w), 4);
  EXPECT_EQ(Count(kSoundBarTree), strokesSoFar);
}

TEST_F(WorkerTest, AtAStoneTheIntroPlaysOnceTheLoopRepeatsAndTheOutroEndsTheJob) {
  cWorker* w = Worker({164, 300});
  auto* stone = Place<cBarrier>(kTypeBarrier, u"stone00", {228, 300});
  RunSteps(container, 1);
  // Start and end are the same, so the worker stays put while the path's clock runs: five steps
  // give 0.87 and the sixth 1.04, past the last point's time of 1.
  w->GoTo(Path({164, 300}, {164, 300}, 1), stone);
  RunSteps(container, 6);  // one path unit: in at the sixth step
  ASSERT_EQ(w->GetMode(), kModeWorking);
  std::vector<int32_t> shown;
  while (Arrivals(w) == 0 && shown.size() < 400) {
    RunSteps(container, 1);
    shown.push_back(w->GetShownFrame());
  }
  // Frames 0 and 1 once (frame 0 shows on arrival), 2..12 over and over
  // for the 4 s of work, then 13..16.
  ASSERT_GT(shown.size(), 20u);
  EXPECT_EQ(std::vector<int32_t>(shown.begin(), shown.begin() + 13),
            (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 2}));
  // The last frame stays for the step that reports.
  const std::vector<int32_t> tail(shown.end() - 5, shown.end());
  EXPECT_EQ(tail, (std::vector<int32_t>{13, 14, 15, 16, 16}));
  // Skips the first entry, still the intro's frame 1, and the last five, which are the outro.
  // Writing i + 5 on the left avoids an unsigned subtraction.
  for (size_t i = 1; i + 5 < shown.size(); ++i) {
    EXPECT_GE(shown[i], 2);
    EXPECT_LE(shown[i], 12);
  }
  EXPECT_EQ(w->GetAnimationName(), zel::cString(u"pick0"));
  EXPECT_GT(Count(kSoundBarStone), 0);
}

// The job's end must not hang on the animation: when the sheet cannot be played through, the work
// still clears the tree and the report still comes.
TEST_F(WorkerTest, AWorkerWithoutAPlayableWorkAnimationStillFinishesItsJob) {
  struct Case {
    const char* rule;
    bool present;
    float fps;
    int32_t frames;
  } cases[] = {
      {"no frame rate", true, 0.0f, 21},
      {"a frame rate that is no number", true, std::numeric_limits<float>::quiet_NaN(), 21},
      {"too few frames for the loop", true, 30.0f, 10},
      {"no frames", true, 30.0f, 0},
      {"no sprite at all", false, 30.0f, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // The fixture's services already hold a good worker040_wood, so each case builds its own
    // services, host and level.
    FakeServices local;
    AddWorkerSprites(local, false);
    local.AddSprite(u"bar00", u"tree00", 4, 48.0f, 64.0f);
    for (const char16_t* h : kHeadings) {
      const zel::cString name = zel::cString(u"worker040_wood") + h;
      // With 10 frames the sheet stops short of frame 16, where the chopping loop ends. When
      // present is false nothing is registered under this name.
      if (c.present) local.AddSpriteEx(name, c.frames, 40.0f, 48.0f, c.fps);
    }
    FakeObjectHost localHost;
    cBaseWidget level(u"level", &localHost);
    auto* tree = static_cast<cBarrier*>(level.CreateObject(kTypeBarrier));
    tree->SetPosition({228, 300});
    tree->Setup(u"tree00");
    tree->SetLayer(5);
    auto* w = static_cast<cWorker*>(level.CreateObject(kTypeWorker));
    w->SetPosition({164, 300});
    w->Setup(u"in_base");
    RunSteps(level, 1);
    w->GoTo(Path({164, 300}, {164, 300}, 1), tree);
    bool reported = false;
    // 200 steps are ample: 6 for the path and about 102 for the 3.4 s of work leave room for an
    // outro.
    for (int32_t step = 0; step < 200 && !reported; ++step) {
      RunSteps(level, 1);
      for (const auto& e : localHost.events) reported |= e.object == w && e.code == kEventWorkerArrived;
      // Drawing never reads past the sprite's frames.
      w->Draw();
    }
    EXPECT_TRUE(reported);
    EXPECT_EQ(tree->GetState(), kStateFinished);
    level.Clear();
  }
}

TEST_F(WorkerTest, AWorkerPicksUpAnItemAndCarriesItHomeInItsBag) {
  cWorker* w = Worker({100, 300});
  TestBase* base = Own<TestBase>({80, 340});
  auto* food = Place<cItem>(kTypeItem, u"food", {228, 260});
  RunSteps(container, 1);
  ASSERT_EQ(food->TakePlace(w), food);
  w->GoTo(Path({100, 300}, {228, 300}, 2), food);
  const int32_t pickedAt = StepsUntilReport(w, 60);
  ASSERT_GT(pickedAt, 0);
  EXPECT_EQ(food->GetState(), kStateFinished) << "picked up in the first working step";
  EXPECT_EQ(Count(kSoundTake), 1);
  EXPECT_FALSE(food->HitTest(food->GetPosition()));
  // The item lies straight up from the worker, so turning to face it would give 270; heading 0 is
  // still that of the walk.
  EXPECT_EQ(w->GetAnimationName(), zel::cString(u"run0")) << "a pick-up keeps the running look";

  // The level's answer: the item goes home with the worker.
  w->SetCarriedItem(food);
  host.events.clear();
  w->GoTo(Path({228, 300}, {100, 300}, 4), base);
  RunSteps(container, 2);
  EXPECT_EQ(w->GetAnimationName(), zel::cString(u"bag180"));
  EXPECT_EQ(food->GetOccupant(), nullptr) << "the item's place went with the job";
  // Beyond the second-to-last point + 0.2 it is in: 3.2 / 0.1733 -> the 19th step.
  int32_t home = 2;
  while (w->GetMode() == kModeRunning && home < 60) {
    RunSteps(container, 1);
    ++home;
  }
  EXPECT_EQ(home, 19);
  RunSteps(container, 1);
  EXPECT_EQ(Arrivals(w), 1) << "at the base the job is its arrival";
  // Going into the base is the level's move, made here by hand: it plays the sound, drops the job
  // target and makes the worker free again.
  w->SetMode(kModeInBase);
  EXPECT_EQ(Count(kSoundWorkerIn), 1);
  EXPECT_TRUE(w->IsFree());
  EXPECT_EQ(w->GetJobTarget(), nullptr);
}

// AddPlace lets a second building take over a node, so TakePlace has to make the building that
// gives it out its owner again. Otherwise the worker's place would be tied to the wrong building.
TEST_F(WorkerTest, ANodeSharedByTwoBuildingsStaysWithTheOneThatGaveItOut) {
  TestBuilding* first = Own<TestBuilding>({300, 300});
  TestBuilding* second = Own<TestBuilding>({340, 300});
  auto* node = Place<cNode>(kTypeNode, u"", {320, 280});
  first->AddPlace(node);
  second->AddPlace(node);  // the last to take it, in the level's compile step
  cWorker* w1 = Worker();
  ASSERT_EQ(first->TakePlace(w1), node);
  EXPECT_EQ(node->GetOwnerObject(), first);
  w1->GoTo(Path({100, 300}, {320, 280}, 3), first);
  // The walk takes 18 steps, so the worker has been working for about 22 when the place is
  // checked.
  RunSteps(container, 40);
  ASSERT_EQ(w1->GetMode(), kModeWorking);
  EXPECT_EQ(node->GetWorker(), w1) << "the working worker keeps its place";
  EXPECT_EQ(second->GetFreePlaces(), 0) << "so no second worker is sent (and paid for) there";
  cWorker* w2 = Worker();
  // With no free place left TakePlace returns the building itself instead of a node, and the
  // node's worker is not replaced.
  EXPECT_EQ(second->TakePlace(w2), second);
  EXPECT_EQ(node->GetWorker(), w1);
}

// A place is held by the job, so a new GoTo must give it back even when the work is unfinished;
// otherwise the site and the stone would stay full with nobody there.
TEST_F(WorkerTest, ARecalledWorkerReleasesThePlaceItHeld) {
  TestBase* base = Own<TestBase>({80, 340});
  TestBuilding* site = Own<TestBuilding>({300, 300});
  auto* node = Place<cNode>(kTypeNode, u"", {280, 300});
  site->AddPlace(node);
  auto* stone = Place<cBarrier>(kTypeBarrier, u"stone00", {228, 300});
  RunSteps(container, 1);
  cWorker* atSite = Worker();
  cWorker* atStone = Worker();
  ASSERT_EQ(site->TakePlace(atSite), node);
  ASSERT_EQ(stone->TakePlace(atStone), stone);
  atSite->GoTo(Path({100, 300}, {280, 300}, 3), site);
  atStone->GoTo(Path({100, 300}, {164, 300}, 1), stone);
  // Long enough for both to arrive, after 18 and 6 steps, and too short for the stone's 4 s of
  // work, which would free the place by itself.
  RunSteps(container, 30);
  EXPECT_EQ(site->GetFreePlaces(), 0);
  EXPECT_FALSE(stone->HitTest(stone->GetPosition())) << "its one place is taken";
  // Both called home before their work is done.
  atSite->GoTo(Path({280, 300}, {100, 300}, 3), base);
  atStone->GoTo(Path({164, 300}, {100, 300}, 1), base);
  RunSteps(container, 1);
  EXPECT_EQ(site->GetFreePlaces(), 1);
  EXPECT_EQ(node->GetWorker(), nullptr);
  EXPECT_TRUE(stone->HitTest(stone->GetPosition()));
}

// The sound is shared by the building's workers: 150 steps at a 0.5 s period give 10 strokes in
// all, where one sound per worker would give 20.
TEST_F(WorkerTest, TwoWorkersAtATwoPlaceBuildingMakeOneStrokeSound) {
  TestBuilding* site = Own<TestBuilding>({300, 300});
  auto* n1 = Place<cNode>(kTypeNode, u"", {280, 300});
  auto* n2 = Place<cNode>(kTypeNode, u"", {320, 300});
  site->AddPlace(n1);
  site->AddPlace(n2);
  cWorker* w1 = Worker({280, 300});
  cWorker* w2 = Worker({320, 300});
  ASSERT_EQ(site->TakePlace(w1), n1);
  ASSERT_EQ(site->TakePlace(w2), n2);
  w1->GoTo(Path({280, 300}, {280, 300}, 1), site);
  w2->GoTo(Path({320, 300}, {320, 300}, 1), site);
  RunSteps(container, 6);
  ASSERT_EQ(w1->GetMode(), kModeWorking);
  ASSERT_EQ(w2->GetMode(), kModeWorking);
  // Taken once both are working, so the difference covers just the five seconds that follow.
  const int32_t before = Count(kSoundBuild);
  RunSteps(container, 150);  // five seconds at a 0.5 s period
  EXPECT_EQ(Count(kSoundBuild) - before, 10);
  EXPECT_EQ(w1->GetAnimationName(), zel::cString(u"repair0"));
  EXPECT_EQ(w2->GetAnimationName(), zel::cString(u"repair180"));
}

// Stepping back runs the path's clock from the last point to the one before it, then reports. With
// four points it goes from time 3 to 2 and ends at x = 164. A single point has none before it, so
// the worker ends on that point.
TEST_F(WorkerTest, SteppingBackEndsOnTheSecondToLastPointEvenOnAOnePointPath) {
  struct Case {
    std::vector<vec2> points;
    vec2 end;
  } cases[] = {
      {{{164, 300}}, {164, 300}},
      {{{100, 300}, {164, 300}}, {100, 300}},
      {{{36, 300}, {100, 300}, {164, 300}, {228, 300}}, {164, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points.size());
    host.events.clear();
    cWorker* w = Worker({0, 0});
    TestBuilding* site = Own<TestBuilding>({300, 300});
    curve_NURBS<vec2> path;
    for (size_t i = 0; i < c.points.size(); ++i) path.AddPoint(c.points[i], static_cast<float>(i));
    w->GoTo(path, site);
    // The modes are set by hand to skip the walk, so the path time checked below comes from the
    // change of mode and not from steps.
    w->SetMode(kModeWorking);
    w->SetMode(kModeSteppingBack);
    EXPECT_EQ(w->GetPathTime(), static_cast<float>(c.points.size() - 1));
    EXPECT_GT(StepsUntilReport(w, 20), 0);
    // An exact comparison: the worker must end on the point itself, not a fraction of a step
    // before or past it.
    EXPECT_EQ(w->GetPosition(), c.end);
  }
}

TEST_F(WorkerTest, ATrappedWorkerCheersWhenItIsLetOut) {
  auto* w = static_cast<cWorker*>(container.CreateObject(kTypeWorker));
  w->SetPosition({400, 300});
  w->Setup(u"in_barrier");
  // Two seconds, about three runs of a 10-frame waiting sheet. The mode must not change by itself,
  // and the sound check at the end also shows that the waiting was silent.
  RunSteps(container, 60);  // fidgets through its waiting animations
  EXPECT_EQ(w->GetMode(), kModeTrapped);
  TestBase* base = Own<TestBase>({80, 340});
  w->GoTo(Path({400, 300}, {100, 300}, 5), base);
  EXPECT_EQ(services.sounds, std::vector<int32_t>{kSoundPeopleJoy}) << "and not worker_out";
}

}  // namespace
