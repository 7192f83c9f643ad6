// Building sites: work counted stroke by stroke from the workers standing
// at them, completion with its events, fireworks and first pick-up, income,
// the respawn of the pick-up, boosts, and a building struck down that can
// be clicked and is counted again only when it is rebuilt. A small driver
// plays the workers: each takes a place and calls DoWork once a step, as a
// worker at its job does.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/text.h"
#include "game/particles.h"
#include "tests/support/fake_object_host.h"
#include "tests/support/fake_services.h"
#include "test_objects.h"
#include "world/base_widget.h"
#include "world/build.h"
#include "world/node.h"
#include "world/tunnel_build.h"

using testing_services::FakeServices;
using testing_world::FakeObjectHost;
using testing_world::RunSteps;
using testing_world::TestContainer;
using testing_world::TestWorker;

namespace {

// Runs buildings and tunnels against fake services and a host that records events, fireworks,
// sounds and floating texts. SendCrew takes places and Work then alternates a stroke from each
// worker still on the job with one step of the container, so work and time advance by the same
// 1/30 s and expected counts follow from seconds x 30 x workers. A site needs one step to go from
// new to waiting before it is worked on. Tests that need a standing building without workers set
// the ready flag and run two steps. The host's resources are the player's stock: income adds to
// them and digging a tunnel takes from them.
constexpr float kStep = cObject::kStep;

class BuildTest : public ::testing::Test {
 protected:
  // The _br sprites have several construction frames and the finished ones a single frame, so
  // GetFrameCount tells which of the two a building shows.
  BuildTest() {
    services.AddSprite(u"build00", u"house00_br", 5, 96.0f, 80.0f);
    services.AddSprite(u"build00", u"house00", 1, 96.0f, 80.0f);
    services.AddSprite(u"build00", u"burger00_br", 5, 80.0f, 70.0f);
    services.AddSprite(u"build00", u"burger00", 1, 80.0f, 70.0f);
    services.AddSpriteEx(u"tunnelbuild00_br", 4, 120.0f, 90.0f);
    services.AddSpriteEx(u"tunnelbuild00", 1, 120.0f, 90.0f);
    services.AddSprite(u"icon00", u"build0", 1, 32.0f, 32.0f);
    services.AddSprite(u"icon00", u"build1", 1, 32.0f, 32.0f);
    host.particles = &particles;
    // The first slot is wood. A tunnel stops taking work when this runs low, so the digging tests
    // set their own amount.
    host.resources = {100, 0, 0, 0};
  }
  ~BuildTest() override { container.Clear(); }

  // T must match the type id, as the cast does not check it. The building is returned in its new
  // state.
  template <class T = cBuild>
  T* Make(uint32_t type, const char16_t* name, vec2 at = {400.0f, 300.0f}) {
    auto* b = static_cast<T*>(container.CreateObject(type));
    b->SetPosition(at);
    b->Setup(name);
    return b;
  }
  // The cast relies on TestContainer creating a TestWorker for this type id.
  TestWorker* Worker() { return static_cast<TestWorker*>(container.CreateObject(kTypeWorker)); }
  // Each node added gives the building one more place for a worker; a building without nodes still
  // has room for one.
  cNode* Node(cObject* building, vec2 at) {
    auto* node = static_cast<cNode*>(container.CreateObject(kTypeNode));
    node->SetPosition(at);
    building->AddPlace(node);
    return node;
  }
  // A pick-up stand-in: only its state and position matter to a building.
  cObject* Item(vec2 at) {
    // It starts out active, that is visible, so that a test can see the building hide it.
    cObject* item = container.CreateObject(kTypeDecor);  // any object with a state
    item->SetPosition(at);
    item->SetState(kStateActive);
    return item;
  }
  // As the level's compile step sets the first building's period.
  static void SetPeriod(cBuild* b, float seconds) {
    cFloatTween& t = b->GetRespawnTimer();
    t.start = t.target = t.value = seconds;
    t.elapsed = t.duration = 0.0f;
  }

  // The workers at their jobs: each stroke goes to the target while the
  // target says the job is on; then one step of every object.
  struct Crew {
    // The two vectors run in parallel: done[i] belongs to workers[i]. The workers themselves
    // belong to the container.
    std::vector<TestWorker*> workers;
    std::vector<bool> done;
  };
  // The count is not compared with the free places, so a test adds as many nodes as it sends
  // workers.
  Crew SendCrew(cObject* target, int32_t count) {
    Crew crew;
    for (int32_t i = 0; i < count; ++i) {
      TestWorker* w = Worker();
      w->target = target;
      target->TakePlace(w);
      crew.workers.push_back(w);
      crew.done.push_back(false);
    }
    return crew;
  }
  // Strokes and steps; returns how many steps until every worker was sent
  // away (or n when they work on).
  int32_t Work(Crew& crew, int32_t n) {
    for (int32_t step = 0; step < n; ++step) {
      bool anyOn = false;
      for (size_t i = 0; i < crew.workers.size(); ++i) {
        // A worker that was sent away has no target any more, so it must be skipped before the
        // target is used.
        if (crew.done[i]) continue;
        if (crew.workers[i]->target->DoWork(kStep)) {
          crew.done[i] = true;
          // DoWork only says that the job is over; giving up the place is the worker's part.
          crew.workers[i]->target->FreePlace(crew.workers[i]);
          crew.workers[i]->target = nullptr;
        } else {
          anyOn = true;
        }
      }
      // The step is run even when nobody is left working, so the building can act on the last
      // stroke.
      RunSteps(container, 1);
      if (!anyOn) return step;
    }
    return n;
  }
  int32_t Count(LevelEvent code) const {
    int32_t n = 0;
    for (const auto& e : host.events) n += e.code == code ? 1 : 0;
    return n;
  }

  FakeServices services;
  FakeObjectHost host;
  cParticleSystem particles;
  TestContainer container{u"level", &host};
};

TEST_F(BuildTest, EachKindHasItsPriceProfitAndWorkTime) {
  struct Case {
    const char16_t* name;
    ResourceVector price, profit;
    float workTime;
  } cases[] = {
      {u"house00", {60, 0, 0, 0}, {0, 0, 10, 0}, 4.5f},
      {u"burger00", {40, 0, 0, 0}, {0, 10, 0, 0}, 4.5f},
      {u"sawmill00", {20, 0, 0, 0}, {10, 0, 0, 0}, 4.5f},
      {u"tower00", {70, 0, 0, 0}, {0, 0, 0, 10}, 4.5f},
      {u"shed", {0, 0, 0, 0}, {0, 0, 0, 0}, 1.0f},
  };
  // No sprites are registered for the sawmill, the tower or the shed; prices and times come from
  // the name alone. An unknown name costs nothing and takes one second.
  for (const Case& c : cases) {
    cBuild* b = Make(kTypeBuild, c.name);
    EXPECT_EQ(b->GetPrice(), c.price);
    EXPECT_EQ(b->GetProfitVector(), c.profit);
    EXPECT_TRUE(IsZeroResources(b->GetProfit())) << "profit reaches the player only as income";
    EXPECT_FLOAT_EQ(b->GetWorkTime(), c.workTime);
  }
}

TEST_F(BuildTest, ASiteBuiltByTwoWorkersCompletesPaysAndBringsItsPickUpBack) {
  cBuild* house = Make(kTypeBuild, u"house00");
  Node(house, {350.0f, 260.0f});
  Node(house, {450.0f, 260.0f});
  house->SetReachable(1);
  cObject* item = Item({400.0f, 220.0f});
  // Handing over the pick-up hides it at once, before any step is run.
  house->SetRespawnItem(item);
  SetPeriod(house, 22.0f);
  EXPECT_EQ(item->GetState(), kStateFinished) << "hidden until the house stands";
  RunSteps(container, 1);
  ASSERT_EQ(house->GetState(), kStateWaiting);

  Crew crew = SendCrew(house, 2);
  EXPECT_EQ(house->GetFreePlaces(), 0);
  // 30 rounds x 2 workers x 1/30 s are 2 s of work out of 4.5.
  Work(crew, 30);  // one second of two workers
  EXPECT_NEAR(house->GetWorkDone(), 2.0f, 1e-3f);
  EXPECT_EQ(house->GetState(), kStateWaiting);
  EXPECT_EQ(house->GetFrame(), 2) << "5 construction frames x 2 / 4.5";
  EXPECT_TRUE(house->GetDust().IsAlive()) << "the first stroke raised the dust";
  services.progressBars.clear();
  house->Draw();
  ASSERT_EQ(services.progressBars.size(), 1u);
  EXPECT_NEAR(services.progressBars[0].second, 2.0f / 4.5f, 1e-3f);
  EXPECT_TRUE(host.events.empty());

  // 4.5 s are 135 strokes, or 68 rounds of two, of which 30 are done. The crew of 100 rounds is a
  // limit, not the expected number.
  const int32_t steps = Work(crew, 100);
  EXPECT_EQ(house->GetState(), kStateActive);
  EXPECT_LE(30 + steps, 70) << "4.5 s of work by two is 68 strokes";
  ASSERT_EQ(host.events.size(), 2u);
  // The order matters here: the completion is reported before the progress of the task.
  EXPECT_EQ(host.events[0].code, kEventBuildingCompleted);
  EXPECT_EQ(host.events[0].parameter, 0);
  EXPECT_EQ(host.events[1].code, kEventTaskProgress);
  EXPECT_EQ(host.events[1].parameter, kTaskBuilding);
  ASSERT_EQ(host.fireworks.size(), 1u);
  // 40 below the building's point, half the sprite's height of 80. The income text below appears
  // at the same spot.
  EXPECT_EQ(host.fireworks[0].at, vec2(400.0f, 340.0f));
  EXPECT_EQ(host.fireworks[0].count, 5);
  // The dust is only stopped by the completion; its emitter goes away with the next update of the
  // particle system.
  particles.Update(kStep);
  EXPECT_FALSE(house->GetDust().IsAlive()) << "the dust settles";
  EXPECT_EQ(house->GetFrameCount(), 1) << "\"life\"";

  // The pick-up shows 0.1 s after completion, without the sound.
  RunSteps(container, 4);
  EXPECT_EQ(item->GetState(), kStateActive);
  EXPECT_TRUE(services.sounds.empty());

  house->CollectIncome();
  EXPECT_EQ(host.resources[kResourceGold], 10);
  ASSERT_EQ(host.floatingTexts.size(), 1u);
  EXPECT_EQ(host.floatingTexts[0].first, vec2(400.0f, 340.0f));

  // Taken by a worker: back one period later, with the sound.
  item->SetState(kStateFinished);
  // The period of 22 s is 660 steps. At 655 the pick-up must still be hidden, and ten more carry
  // it past the mark.
  RunSteps(container, 22 * 30 - 5);
  EXPECT_EQ(item->GetState(), kStateFinished);
  RunSteps(container, 10);
  EXPECT_EQ(item->GetState(), kStateActive);
  // A single sound in the whole test: the first appearance was silent, the return was not.
  ASSERT_EQ(services.sounds.size(), 1u);
  EXPECT_EQ(services.sounds[0], kSoundRespawn);
}

TEST_F(BuildTest, AReadyBuildingCompletesAtItsSecondStepWithoutFireworks) {
  cBuild* burger = Make(kTypeBuild, u"burger00");
  cObject* item = Item({400.0f, 220.0f});
  burger->SetRespawnItem(item);
  SetPeriod(burger, 30.0f);
  burger->SetReady(true);
  // The first step still leads to waiting, like that of an ordinary site; the flag takes effect in
  // the second.
  RunSteps(container, 1);
  EXPECT_EQ(burger->GetState(), kStateWaiting);
  RunSteps(container, 1);
  EXPECT_EQ(burger->GetState(), kStateActive);
  // Fireworks are for work done by hand, but the events below are sent all the same, so a ready
  // building counts for the level.
  EXPECT_TRUE(host.fireworks.empty());
  EXPECT_EQ(Count(kEventBuildingCompleted), 1);
  EXPECT_EQ(Count(kEventTaskProgress), 1);
  EXPECT_FALSE(burger->IsReady()) << "spent once applied";
  // Here the first appearance takes the full 30 s instead of 0.1 s: hidden after 895 steps, back
  // by 905, and with the sound.
  RunSteps(container, 30 * 30 - 5);
  EXPECT_EQ(item->GetState(), kStateFinished) << "a full period after completion";
  RunSteps(container, 10);
  EXPECT_EQ(item->GetState(), kStateActive);
  EXPECT_EQ(services.sounds, std::vector<int32_t>{kSoundRespawn});
}

// A meteor strikes: the level sets the building up again and puts it back
// to state 0.
TEST_F(BuildTest, ABuildingStruckDownCanBeClickedAgainAndCountsOnlyWhenRebuilt) {
  cBuild* house = Make(kTypeBuild, u"house00");
  house->SetReady(true);
  TestWorker* visitor = Worker();
  visitor->target = house;
  // The house has no nodes, so this visitor takes its one place and would block any later click if
  // the place were not freed.
  house->TakePlace(visitor);  // a worker had been sent to it
  RunSteps(container, 2);
  ASSERT_EQ(house->GetState(), kStateActive);
  ASSERT_EQ(Count(kEventBuildingCompleted), 1);

  // Setup alone does not restart the building; the state has to be put back to new as well.
  house->Setup(house->GetName());
  house->SetState(kStateNew);
  EXPECT_FALSE(house->IsOccupied());
  RunSteps(container, 1);
  ASSERT_EQ(house->GetState(), kStateWaiting);
  EXPECT_TRUE(house->HitTest(house->GetPosition())) << "the player can send workers again";
  // Two steps would be enough to complete a building whose ready flag had survived the strike, so
  // three seconds of waiting show that it was spent.
  RunSteps(container, 90);
  EXPECT_EQ(house->GetState(), kStateWaiting) << "it does not rebuild itself";
  EXPECT_EQ(Count(kEventBuildingCompleted), 1);
  EXPECT_EQ(Count(kEventTaskProgress), 1);

  Crew crew = SendCrew(house, 1);
  EXPECT_FALSE(house->HitTest(house->GetPosition())) << "its one place is taken";
  // 4.5 s by one worker are 135 strokes, well within 200.
  Work(crew, 200);
  EXPECT_EQ(house->GetState(), kStateActive);
  EXPECT_EQ(Count(kEventBuildingCompleted), 2);
  EXPECT_EQ(Count(kEventTaskProgress), 2);
  EXPECT_EQ(host.fireworks.size(), 1u) << "built by workers this time";
}

TEST_F(BuildTest, ABuildingPutBackToStateZeroFreesItsOwnPlace) {
  cBuild* house = Make(kTypeBuild, u"house00");
  RunSteps(container, 1);
  Crew crew = SendCrew(house, 1);
  // Ten strokes are a third of a second, so the worker is still at the job and holds the place.
  Work(crew, 10);
  ASSERT_TRUE(house->IsOccupied());
  // No Setup this time: the change of state by itself frees the place and brings back the
  // construction sprite.
  house->SetState(kStateNew);
  EXPECT_FALSE(house->IsOccupied());
  EXPECT_EQ(house->GetFrameCount(), 5) << "\"broken\" again";
}

TEST_F(BuildTest, AnUnknownKindShowsNothingAndOneSecondOfWorkCompletesIt) {
  cBuild* shed = Make(kTypeBuild, u"shed");
  RunSteps(container, 1);
  Crew crew = SendCrew(shed, 1);
  const int32_t steps = Work(crew, 60);
  EXPECT_EQ(shed->GetState(), kStateActive);
  // The default work time of one second is 30 strokes. A building without a sprite completes and
  // reports like any other, it just draws no vertices.
  EXPECT_NEAR(steps, 30, 1);
  EXPECT_EQ(Count(kEventBuildingCompleted), 1);
  EXPECT_EQ(Count(kEventTaskProgress), 1);
  host.batch->Clear();
  shed->Draw();
  EXPECT_EQ(host.batch->GetVertexCount(), 0);
}

TEST_F(BuildTest, AWorkTimeNotAboveZeroBecomesOneSecond) {
  cBuild* b = Make(kTypeBuild, u"house00");
  RunSteps(container, 1);
  b->DoWork(1.0f);
  struct Case {
    float given, kept;
  } cases[] = {{0.0f, 1.0f}, {-3.0f, 1.0f}, {2.5f, 2.5f}};
  for (const Case& c : cases) {
    // Some work is put in before each change, so that the zero below proves the reset and not just
    // an untouched site.
    b->DoWork(0.5f);
    b->SetWorkTime(c.given);
    EXPECT_FLOAT_EQ(b->GetWorkTime(), c.kept) << c.given;
    EXPECT_FLOAT_EQ(b->GetWorkDone(), 0.0f) << c.given;
  }
}

TEST_F(BuildTest, ABuildingWithoutProfitLeavesThePickUpAlone) {
  cBuild* shed = Make(kTypeBuild, u"shed");
  cObject* item = Item({400.0f, 220.0f});
  // Without profit the building does not take the pick-up over. Hiding it would be wrong, as
  // nothing would then bring it back.
  shed->SetRespawnItem(item);
  EXPECT_EQ(item->GetState(), kStateActive);
  EXPECT_EQ(shed->GetRespawnItem(), nullptr);
}

TEST_F(BuildTest, NoPickUpComesBackWhileTheLevelIsNotPlaying) {
  cBuild* house = Make(kTypeBuild, u"house00");
  cObject* item = Item({400.0f, 220.0f});
  house->SetRespawnItem(item);
  SetPeriod(house, 1.0f);
  house->SetReady(true);
  host.levelState = kLevelComplete;
  // Nearly 7 s against a period of 1 s: the building completes although the level is over, but the
  // pick-up stays hidden.
  RunSteps(container, 200);
  EXPECT_EQ(house->GetState(), kStateActive);
  EXPECT_EQ(item->GetState(), kStateFinished);
  host.levelState = kLevelPlaying;
  // 35 steps cover the whole period of 30, even if none of it was counted while the level was
  // over.
  RunSteps(container, 35);
  EXPECT_EQ(item->GetState(), kStateActive);
}

TEST_F(BuildTest, ASiteWithoutAFreePlaceCannotBeClickedATunnelAlwaysCan) {
  cBuild* house = Make(kTypeBuild, u"house00");
  auto* tunnel = Make<cTunnelBuild>(kTypeTunnelBuild, u"tunnelbuild00", {700.0f, 300.0f});
  RunSteps(container, 1);
  EXPECT_TRUE(house->HitTest({400.0f, 300.0f}));
  // The sprite is 96 wide, so 48 from the middle is its edge.
  EXPECT_FALSE(house->HitTest({400.0f + 48.0f, 300.0f})) << "an edge is outside";
  SendCrew(house, 1);
  // Both now have their one place taken, which closes the house to clicks but not the tunnel.
  SendCrew(tunnel, 1);
  EXPECT_FALSE(house->HitTest({400.0f, 300.0f}));
  EXPECT_TRUE(tunnel->HitTest({700.0f, 300.0f}));
}

TEST_F(BuildTest, ABoostedBuildingPulsesAndBurstsWhenTheBoostStartsAndEnds) {
  cBuild* burger = Make(kTypeBuild, u"burger00");
  const cQuadPool& bursts = particles.GetPool(ParticlePool2);
  burger->SetBoosted(true);
  burger->SetBoosted(false);
  EXPECT_EQ(bursts.GetEmitterCount(), 0) << "a site does not burst";
  burger->SetReady(true);
  RunSteps(container, 2);
  ASSERT_EQ(burger->GetState(), kStateActive);
  // Measured before the boost starts, as the pulse changes the size that GetRect returns.
  const rect plain = burger->GetRect();
  burger->SetBoosted(true);
  EXPECT_EQ(bursts.GetEmitterCount(), 1);
  // Three steps are 0.1 s, so the pulse runs at 5 radians a second. The width then grows by 6 x
  // cos 0.5, about 5.3, and the height by 6 x sin 0.5, about 2.9.
  RunSteps(container, 3);  // 0.5 radians
  const rect pulsed = burger->GetRect();
  EXPECT_NEAR(pulsed.w - plain.w, 6.0f * std::cos(0.5f), 1e-3f);
  EXPECT_NEAR(pulsed.h - plain.h, 6.0f * std::sin(0.5f), 1e-3f);
  EXPECT_NEAR(pulsed.x + pulsed.w * 0.5f, plain.x + plain.w * 0.5f, 1e-3f) << "about its middle";
  burger->SetBoosted(false);
  // The particle system is not updated in this test, so the first burst is still counted beside
  // the second.
  EXPECT_EQ(bursts.GetEmitterCount(), 2);
  EXPECT_EQ(burger->GetRect().w, plain.w);
}

TEST_F(BuildTest, TheHintAsksForMoreWorkersOrTellsPriceAndProfit) {
  zel::SetText(u"AddWorker", u"Send a worker");
  zel::SetText(u"TaskRemain", u"places:");
  zel::SetText(u"Price", u"Price: ");
  zel::SetText(u"Profit", u"Profit: ");
  zel::SetText(u"house00", u"House");
  cBuild* house = Make(kTypeBuild, u"house00");
  // Two places are needed: with one worker sent, the hint has one left to ask for.
  Node(house, {350.0f, 260.0f});
  Node(house, {450.0f, 260.0f});
  RunSteps(container, 1);
  const zel::cString hint = house->GetHint();
  EXPECT_EQ(hint, zel::cString(u"House\nPrice: ") + FormatPrice({60, 0, 0, 0}, host.resources) +
                      u"\nProfit: " + FormatResources({0, 0, 10, 0}, true) + u"\n");
  // Once somebody is on the way, the request for more workers replaces the name, price and profit.
  SendCrew(house, 1);
  EXPECT_EQ(house->GetHint(), zel::cString(u"Send a worker (places: 1)"));
}

// --- the tunnel -------------------------------------------------------------------

TEST_F(BuildTest, ATunnelIsPaidStrokeByStrokeInWholeUnits) {
  auto* tunnel = Make<cTunnelBuild>(kTypeTunnelBuild, u"tunnelbuild00");
  EXPECT_EQ(tunnel->GetPrice(), (ResourceVector{2, 0, 0, 0})) << "the price of one part";
  RunSteps(container, 1);
  host.resources = {1000, 0, 0, 0};
  Crew crew = SendCrew(tunnel, 1);
  // 14 s at 1.5 wood a second are 21, less what has not yet grown into a whole unit.
  Work(crew, 14 * 30);
  // 1.5 wood a second, a unit once the share is above 1: one every 20 or
  // 21 strokes (about 0.7 s).
  const int32_t paid = 1000 - host.resources[kResourceWood];
  EXPECT_NEAR(paid, 20, 1);
  EXPECT_EQ(tunnel->GetPriceLeft()[kResourceWood], 500 - paid);
  // A tunnel measures its work in wood, not in seconds: 500 units in all, and the work done equals
  // the units paid.
  EXPECT_FLOAT_EQ(tunnel->GetWorkTime(), 500.0f);
  EXPECT_FLOAT_EQ(tunnel->GetWorkDone(), static_cast<float>(paid));
  // About 20 units are paid and shown two at a time, which makes ten texts.
  ASSERT_EQ(host.floatingTexts.size(), 10u) << "minus 2 wood about every 1.4 s";
  EXPECT_EQ(host.floatingTexts[0].second,
            zel::cString(u"-") + FormatResources({2, 0, 0, 0}, false));
}

TEST_F(BuildTest, MoreDiggersShowTheirPaymentInLargerSums) {
  // The sum shown is one more than the number of diggers, up to 4.
  struct Case {
    int32_t diggers, shown;
  } cases[] = {{1, 2}, {2, 3}, {3, 4}, {4, 4}};
  for (const Case& c : cases) {
    auto* tunnel = Make<cTunnelBuild>(kTypeTunnelBuild, u"tunnelbuild00");
    // One node for each digger, so that every one of them has a place.
    for (int32_t i = 0; i < c.diggers; ++i) Node(tunnel, {650.0f + 20.0f * i, 260.0f});
    RunSteps(container, 1);
    host.resources = {1000, 0, 0, 0};
    host.floatingTexts.clear();
    Crew crew = SendCrew(tunnel, c.diggers);
    Work(crew, 300);
    // Stops the test if no text came, since the next check reads the first one.
    ASSERT_FALSE(host.floatingTexts.empty()) << c.diggers;
    EXPECT_EQ(host.floatingTexts[0].second,
              zel::cString(u"-") + FormatResources({c.shown, 0, 0, 0}, false))
        << c.diggers;
    container.DeleteObject(tunnel);
  }
}

TEST_F(BuildTest, ATunnelSendsItsWorkerAwayWhenThePlayerRunsOutAndCanBeClickedAgain) {
  auto* tunnel = Make<cTunnelBuild>(kTypeTunnelBuild, u"tunnelbuild00");
  RunSteps(container, 1);
  host.resources = {5, 0, 0, 0};
  Crew crew = SendCrew(tunnel, 1);
  EXPECT_TRUE(tunnel->IsOccupied());
  // Four units are paid one by one, then the 1 wood left is below the price of a part, 2, and
  // DoWork sends the worker away.
  const int32_t steps = Work(crew, 400);
  EXPECT_LT(steps, 400) << "turned away";
  EXPECT_EQ(host.resources[kResourceWood], 1) << "less than the next part of 2";
  EXPECT_EQ(tunnel->GetPriceLeft()[kResourceWood], 496) << "what was paid stays paid";
  EXPECT_EQ(tunnel->GetState(), kStateWaiting);
  EXPECT_FALSE(tunnel->IsOccupied());
  EXPECT_TRUE(tunnel->HitTest(tunnel->GetPosition()));
  host.resources = {50, 0, 0, 0};
  // A new crew is needed, because the worker of the first is marked as done and has no target.
  Crew again = SendCrew(tunnel, 1);
  // 60 strokes at 0.05 wood each come to 3, enough to see at least one more unit paid.
  Work(again, 60);
  EXPECT_LT(tunnel->GetPriceLeft()[kResourceWood], 496) << "digging on where it stopped";
}

TEST_F(BuildTest, ATunnelsHintTellsThePriceUntilTheFirstUnitIsPaidThenWhatIsLeft) {
  zel::SetText(u"Price", u"Price: ");
  zel::SetText(u"PriceLeft", u"Left: ");
  zel::SetText(u"tunnelbuild00", u"Tunnel");
  auto* tunnel = Make<cTunnelBuild>(kTypeTunnelBuild, u"tunnelbuild00");
  RunSteps(container, 1);
  EXPECT_EQ(tunnel->GetHint(), zel::cString(u"Tunnel\nPrice: ") + FormatResources({500, 0, 0, 0}, true));
  Crew crew = SendCrew(tunnel, 1);
  // Five strokes are a quarter of a unit, so nothing has been taken and the hint keeps the full
  // price.
  Work(crew, 5);
  EXPECT_EQ(tunnel->GetHint(), zel::cString(u"Tunnel\nPrice: ") + FormatResources({500, 0, 0, 0}, true))
      << "nothing paid yet";
  // 35 strokes in all are 1.75 wood: one unit is paid and the second is still growing, which
  // leaves 499.
  Work(crew, 30);
  EXPECT_EQ(tunnel->GetHint(), zel::cString(u"Tunnel\nLeft: ") + FormatResources({499, 0, 0, 0}, true));
}

TEST_F(BuildTest, ATunnelPaidInFullIsComplete) {
  auto* tunnel = Make<cTunnelBuild>(kTypeTunnelBuild, u"tunnelbuild00");
  RunSteps(container, 1);
  host.resources = {1000, 0, 0, 0};
  Crew crew = SendCrew(tunnel, 1);
  // A unit takes at most 21 strokes, so 500 x 21 is the upper limit, with one second to spare.
  Work(crew, 500 * 21 + 30);
  EXPECT_EQ(tunnel->GetState(), kStateActive);
  // Exactly the price is taken from the 1000, with nothing lost to rounding over the many strokes.
  EXPECT_EQ(host.resources[kResourceWood], 500);
  EXPECT_EQ(Count(kEventBuildingCompleted), 1);
  EXPECT_FALSE(tunnel->IsOccupied());
}

}  // namespace
