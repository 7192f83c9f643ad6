// Barriers: the kinds and their values, the work that clears them with the
// progress bar, the ready flag, hints and hit tests; the avalanche with its
// gathering, fuse, blasts and dust, and the workers that prepare it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/text.h"
#include "game/particles.h"
#include "tests/support/fake_object_host.h"
#include "tests/support/fake_services.h"
#include "world/barrier.h"
#include "world/barrier_dyn.h"
#include "world/base_widget.h"
#include "world/worker.h"

using testing_services::FakeServices;
using testing_world::FakeObjectHost;
using testing_world::RunSteps;

namespace {

// Puts barriers and avalanches into a container with fake services and a recording host, steps
// them by hand, and reads the outcome from states, events, sounds, progress bars and vertex
// counts. A new object needs one step to become active; after that, work reaches it either
// straight through DoWork or from a worker sent along a path. Time is counted in steps of 1/30 s,
// so a duration in seconds times 30 gives the expected number of steps, with one more allowed
// where floats add up short. Recorded events and sounds pile up during a test, so checks compare
// counts before and after or clear the lists first.
class BarrierTest : public ::testing::Test {
 protected:
  BarrierTest() {
    services.AddSprite(u"bar00", u"tree00", 4, 48.0f, 64.0f);
    services.AddSprite(u"bar00", u"stone00", 4, 48.0f, 40.0f);
    services.AddSprite(u"bar00", u"road00_br", 3, 64.0f, 64.0f);
    services.AddSprite(u"bar00", u"road01_br", 3, 64.0f, 64.0f);
    services.AddSprite(u"bar00", u"bridge_wood00_br", 3, 60.0f, 100.0f);
    services.AddSprite(u"bar00", u"bridge_wood00", 1, 60.0f, 100.0f);
    services.AddSprite(u"bar01", u"avalanche00", 1, 120.0f, 80.0f);
    services.AddSprite(u"dynamite", u"icon00", 1, 32.0f, 32.0f);
    // The gathering time of an avalanche comes from this sprite: 12 frames at 12 frames a second.
    // Changing either number changes the step counts expected in the avalanche tests.
    services.AddSpriteEx(u"worker060_gather0", 12, 40.0f, 48.0f, 12.0f);  // 1 s of gathering
    for (const char16_t* h : {u"0", u"45", u"90", u"135", u"180", u"225", u"270", u"315"}) {
      services.AddSpriteEx(zel::cString(u"worker020_run") + h, 8, 40.0f, 48.0f);
      services.AddSpriteEx(zel::cString(u"worker060_gather") + h, 12, 40.0f, 48.0f, 12.0f);
    }
  }
  // The particle system is declared after the container and so is destroyed before it. Clearing
  // the container here removes the objects while the system holding their dust still exists. The
  // texts are global, and a name set by the hint test would otherwise reach the tests that run
  // later.
  ~BarrierTest() override {
    container.Clear();
    zel::ResetTexts();
  }

  // The cast is unchecked, so the type id has to match T. The object comes back still in its new
  // state; a test that needs it active runs one step first.
  template <class T>
  T* Make(uint32_t type, const char16_t* name, vec2 at = {400, 300}) {
    auto* o = static_cast<T*>(container.CreateObject(type));
    o->SetPosition(at);
    o->Setup(name);
    o->SetLayer(5);
    return o;
  }
  // Adds the truth value of the comparison, 1 or 0, for one object. Counting rather than searching
  // lets a test show that the event came exactly once.
  int32_t Cleared(cObject* who) const {
    int32_t n = 0;
    for (const auto& e : host.events) n += e.object == who && e.code == kEventObstacleCleared;
    return n;
  }
  // A blast may play any of the three explosion sounds, so the whole range of ids is counted; this
  // needs the three ids to stay consecutive. The total covers the whole test, which is why callers
  // compare it before and after a step.
  int32_t Explosions() const {
    return static_cast<int32_t>(std::count_if(services.sounds.begin(), services.sounds.end(), [](int32_t s) {
      return s >= kSoundExplosion00 && s <= kSoundExplosion02;
    }));
  }

  FakeServices services;
  FakeObjectHost host;
  cBaseWidget container{u"level", &host};
  cParticleSystem particles;
};

TEST_F(BarrierTest, EachKindHasItsSpritePriceProfitAndWorkTime) {
  // Roads are matched by the form of the name: roadxy_br has nine characters like road00_br and
  // falls back to its sprite, while road000_br with ten gets the defaults of an unknown name, no
  // price and one second of work.
  struct Case {
    const char16_t* name;
    const char16_t* sprite;  // area of bar00 shown, null: invisible
    ResourceVector price, profit;
    float workTime;
    bool tall;
  } cases[] = {
      {u"tree00", u"tree00", {0, 10, 0, 0}, {20, 0, 0, 0}, 3.4f, false},
      {u"stone00", u"stone00", {0, 50, 50, 0}, {}, 4.0f, false},
      {u"road00_br", u"road00_br", {20, 20, 0, 0}, {}, 3.6f, false},
      {u"road01_br", u"road01_br", {20, 20, 0, 0}, {}, 3.6f, false},
      {u"roadxy_br", u"road00_br", {20, 20, 0, 0}, {}, 3.6f, false},
      {u"road000_br", nullptr, {}, {}, 1.0f, false},  // ten characters: no row
      {u"bridge_wood00", u"bridge_wood00_br", {50, 50, 0, 0}, {}, 4.8f, true},
      {u"bridge_auto01", nullptr, {100, 100, 0, 0}, {}, 5.6f, true},  // sprite not in this test
      {u"boulder", nullptr, {}, {}, 1.0f, false},
  };
  for (const Case& c : cases) {
    // Traces the length of the name, not the name: 13 stands for a bridge, 9 for one of the three
    // road rows.
    SCOPED_TRACE(std::u16string(c.name).size());
    auto* b = Make<cBarrier>(kTypeBarrier, c.name);
    EXPECT_EQ(b->GetPrice(), c.price);
    EXPECT_EQ(b->GetProfit(), c.profit);
    EXPECT_FLOAT_EQ(b->GetWorkTime(), c.workTime);
    EXPECT_EQ(b->IsTallSelect(), c.tall);
    EXPECT_EQ(b->GetFrame(), 0);
    // The animation must stand still because the frame follows the work done, not the clock.
    EXPECT_EQ(b->IsAnimationStopped(), true);
    if (c.sprite != nullptr) {
      EXPECT_EQ(b->GetAnimation().frames, services.GetSpriteInfo(u"bar00", c.sprite).frames);
    } else {
      EXPECT_FALSE(b->GetAnimation().texture);
    }
  }
}

TEST_F(BarrierTest, ATreeWorkedAwayShowsItsProgressThenVanishesWithOneEvent) {
  auto* tree = Make<cBarrier>(kTypeBarrier, u"tree00");
  EXPECT_EQ(tree->GetState(), kStateNew);
  RunSteps(container, 1);
  EXPECT_EQ(tree->GetState(), kStateActive);
  // 24 is half the sprite's width of 48.
  EXPECT_FLOAT_EQ(tree->GetApproachRadius(), 24.0f);
  int32_t workSteps = 0;
  std::vector<int32_t> frames;
  // The limit of 200 ends the loop if the tree fails to finish; about 102 strokes are expected.
  while (tree->GetState() == kStateActive && workSteps < 200) {
    // Even the stroke that completes the work returns false. The step after it changes the state,
    // and from then on DoWork returns true.
    EXPECT_FALSE(tree->DoWork(cObject::kStep));
    ++workSteps;
    RunSteps(container, 1);
    frames.push_back(tree->GetFrame());
    // Emptied before the drawing, so that the single bar found below belongs to this step.
    services.progressBars.clear();
    tree->Draw();
    if (tree->GetState() == kStateActive) {
      ASSERT_EQ(services.progressBars.size(), 1u);
      EXPECT_EQ(services.progressBars[0].first, vec2(400, 284));
      // The bar shows the share of the work time done: after 51 strokes that is 51 / 30 / 3.4 =
      // 0.5.
      EXPECT_NEAR(services.progressBars[0].second, workSteps * cObject::kStep / 3.4f, 1e-4);
    }
  }
  // 3.4 s at 30 strokes a second are 102; the sum of float steps may fall just short and need one
  // more.
  EXPECT_GE(workSteps, 102);
  EXPECT_LE(workSteps, 103);
  EXPECT_EQ(frames.front(), 0);
  // Halfway through the work, four frames x 0.5 gives frame 2.
  EXPECT_EQ(frames[frames.size() / 2], 2) << "the sprite changes with the work";
  EXPECT_EQ(tree->GetState(), kStateFinished);
  EXPECT_FALSE(tree->GetAnimation().texture) << "a tree has no death sprite";
  EXPECT_TRUE(tree->DoWork(cObject::kStep)) << "nothing more to do";
  // Further steps after the end would show an event that is sent again.
  RunSteps(container, 5);
  EXPECT_EQ(Cleared(tree), 1);
  EXPECT_FALSE(tree->HitTest(tree->GetPosition()));
}

TEST_F(BarrierTest, AReadyBarrierIsClearedAtItsFirstActiveStep) {
  auto* stone = Make<cBarrier>(kTypeBarrier, u"stone00");
  // Set before the first step, yet the first step still just activates the stone. The flag is
  // applied, and spent, by the second.
  stone->SetReady(true);
  RunSteps(container, 1);
  EXPECT_EQ(stone->GetState(), kStateActive);
  RunSteps(container, 1);
  EXPECT_EQ(stone->GetState(), kStateFinished);
  EXPECT_FALSE(stone->IsReady());
  EXPECT_EQ(Cleared(stone), 1);
}

TEST_F(BarrierTest, AWorkTimeOfNothingIsOneSecond) {
  auto* stone = Make<cBarrier>(kTypeBarrier, u"stone00");
  // NaN fails every ordered comparison, so a plain test for "not above zero" has to be written to
  // catch it, and an infinite time would leave a barrier that no amount of work clears.
  for (float t : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    stone->SetWorkTime(t);
    EXPECT_EQ(stone->GetWorkTime(), 1.0f) << t;
  }
  stone->SetWorkTime(2.5f);
  EXPECT_EQ(stone->GetWorkTime(), 2.5f);
  EXPECT_EQ(stone->GetWorkDone(), 0.0f);
}

TEST_F(BarrierTest, AMendedBridgeShowsItsWholeSprite) {
  auto* bridge = Make<cBarrier>(kTypeBarrier, u"bridge_wood00");
  // The ready flag saves the 4.8 s of strokes: one step activates the bridge, the next finishes
  // it.
  bridge->SetReady(true);
  RunSteps(container, 2);
  ASSERT_EQ(bridge->GetState(), kStateFinished);
  // The finished sprite is found under the name without _br. The tree has no such second sprite
  // and ends up showing nothing.
  EXPECT_EQ(bridge->GetAnimation().frames, services.GetSpriteInfo(u"bar00", u"bridge_wood00").frames);
  // Tall (60 x 100): the hover is as wide as the sprite is tall / 0.7.
  const rect r = bridge->GetRect();
  const rect s = bridge->GetSelectRect();
  // 100 / 0.7 is about 142.9, and a margin of 10 on both sides makes 162.9. The area keeps the
  // sprite's middle and grows by the same 10 above and below, to a height of 120.
  EXPECT_FLOAT_EQ(s.w, 100.0f / 0.7f + 20.0f);
  EXPECT_FLOAT_EQ(s.x + s.w * 0.5f, r.x + r.w * 0.5f);
  EXPECT_FLOAT_EQ(s.y, r.y - 10.0f);
  EXPECT_FLOAT_EQ(s.h, r.h + 20.0f);
}

TEST_F(BarrierTest, TheHintNamesTheBarrierAndItsPriceAgainstTheStock) {
  zel::SetText(u"tree00", u"Tree");
  zel::SetText(u"road_br", u"Broken road");
  zel::SetText(u"Price", u"Price: ");
  zel::SetText(u"Profit", u"Profit: ");
  // The stock has to be set before the hint is asked for, since the price is formatted against it.
  host.resources = {0, 5, 0, 0};
  auto* tree = Make<cBarrier>(kTypeBarrier, u"tree00");
  EXPECT_EQ(tree->GetHint(), zel::cString(u"Tree\nPrice: ") + FormatPrice({0, 10, 0, 0}, {0, 5, 0, 0}) +
                                 u"\nProfit: " + FormatResources({20, 0, 0, 0}, true) + u"\n");
  // Both sides of the comparison above use FormatPrice, so an empty result would go unnoticed
  // there; this checks that the amount really appears in it.
  EXPECT_TRUE(FormatPrice({0, 10, 0, 0}, {0, 5, 0, 0}).Text().find(u"10") != std::u16string::npos);
  // Roads share the text road_br instead of having one for each name, and a barrier without profit
  // leaves out the profit line.
  auto* road = Make<cBarrier>(kTypeBarrier, u"road01_br");
  EXPECT_EQ(road->GetHint(), zel::cString(u"Broken road\nPrice: ") +
                                 FormatPrice({20, 20, 0, 0}, {0, 5, 0, 0}) + u"\n");
}

TEST_F(BarrierTest, ABarrierWhosePlaceIsTakenCannotBeClicked) {
  auto* stone = Make<cBarrier>(kTypeBarrier, u"stone00");
  RunSteps(container, 1);
  EXPECT_TRUE(stone->HitTest({400, 300}));
  // The sprite is 48 wide around x = 400, so 424 is its right edge, which lies outside.
  EXPECT_FALSE(stone->HitTest({424, 300})) << "on the edge";
  auto* w = static_cast<cWorker*>(container.CreateObject(kTypeWorker));
  curve_NURBS<vec2> path;
  path.AddPoint({300, 300}, 0.0f);
  path.AddPoint({360, 300}, 1.0f);
  // Taking the place is what blocks the click; the worker is not stepped here and does not arrive.
  stone->TakePlace(w);
  w->GoTo(path, stone);
  EXPECT_FALSE(stone->HitTest({400, 300}));
  // Worked away: the place is free again, but until its next step clears
  // it the stone takes no second job.
  while (!stone->DoWork(cObject::kStep) && stone->GetWorkDone() < 4.0f) {
  }
  // The loop above calls DoWork without stepping the container, so the stone is still active with
  // its full 4 s done. A free place alone must not make it clickable in this gap.
  EXPECT_EQ(stone->GetState(), kStateActive);
  EXPECT_GT(stone->GetFreePlaces(), 0);
  EXPECT_FALSE(stone->HitTest({400, 300})) << "the work is done";
  RunSteps(container, 1);
  EXPECT_EQ(stone->GetState(), kStateFinished);
}

// --- the avalanche ---------------------------------------------------------------------

TEST_F(BarrierTest, TheAvalancheGathersForTheGatheringAnimationThenBurnsItsFuseAndBlows) {
  // The dust is an emitter in this system, so the host must have it before the fuse burns down.
  host.particles = &particles;
  auto* avalanche = Make<cBarrierDyn>(kTypeBarrierDyn, u"avalanche00");
  RunSteps(container, 1);
  ASSERT_EQ(avalanche->GetState(), kStateActive);
  EXPECT_FLOAT_EQ(avalanche->GetGatheringLeft(), 1.0f) << "12 frames at 12 fps";
  EXPECT_TRUE(avalanche->HitTest({400, 300}));

  // A worker delivers the dynamite: one second of gathering, then it steps back.
  auto* w = static_cast<cWorker*>(container.CreateObject(kTypeWorker));
  w->SetPosition({300, 300});
  w->Setup(u"in_base");
  curve_NURBS<vec2> path;
  path.AddPoint({236, 300}, 0.0f);
  path.AddPoint({300, 300}, 1.0f);
  w->GoTo(path, avalanche);
  RunSteps(container, 6);
  ASSERT_EQ(w->GetMode(), kModeWorking);
  // The path runs along +x, which picks the sprite of direction 0.
  EXPECT_EQ(w->GetAnimationName(), zel::cString(u"gather0"));
  int32_t gathering = 0;
  // One second of gathering is 30 steps; the limit of 100 ends the loop if the worker stays at its
  // job.
  while (w->GetMode() == kModeWorking && gathering < 100) {
    RunSteps(container, 1);
    ++gathering;
  }
  EXPECT_GE(gathering, 30);
  EXPECT_LE(gathering, 31);
  EXPECT_EQ(w->GetMode(), kModeSteppingBack);
  EXPECT_TRUE(avalanche->IsLit());

  // The fuse: 5 s at 1/30 s a step. Blasts while it is between 1 and 4.5 s,
  // one every 0.3 s; the dust once, in the first step below 2 s.
  host.batch->Clear();
  avalanche->Draw();
  // Each sprite is two triangles, six vertices, so two sprites make 12.
  EXPECT_EQ(host.batch->GetVertexCount(), 12) << "the avalanche and the dynamite";
  bool stepped_back = false;
  int32_t steps = 0;
  int32_t dustAt = -1;
  std::vector<int32_t> blastSteps;
  while (avalanche->GetState() == kStateActive && steps < 400) {
    const int32_t before = Explosions();
    RunSteps(container, 1);
    ++steps;
    // Records the step numbers, not the sounds, so that the distances between blasts can be
    // checked below.
    if (Explosions() > before) blastSteps.push_back(steps);
    if (dustAt < 0 && avalanche->HasDust()) {
      dustAt = steps;
      ASSERT_TRUE(avalanche->GetDust().IsAlive());
      EXPECT_FLOAT_EQ(avalanche->GetDust().Get()->period, cObject::kStep);
      EXPECT_EQ(avalanche->GetDust().Get()->position.x, 400.0f);
    }
    for (const auto& e : host.events) stepped_back |= e.object == w && e.code == kEventWorkerArrived;
    if (steps == 30) {
      // A second delivery while the fuse burns does not light it again.
      const float fuse = avalanche->GetFuse();
      // The answer is true at once, which sends the second worker back without another second of
      // gathering.
      EXPECT_TRUE(avalanche->DoWork(cObject::kStep));
      EXPECT_EQ(avalanche->GetFuse(), fuse);
    }
  }
  EXPECT_TRUE(stepped_back);
  // 5 s x 30 steps, with one more for rounding. By the same sum the dust is due after 3 s, at step
  // 90, and the first blast after 0.5 s, at step 15.
  EXPECT_GE(steps, 150);
  EXPECT_LE(steps, 151);
  EXPECT_EQ(avalanche->GetState(), kStateFinished);
  EXPECT_GE(dustAt, 90);
  EXPECT_LE(dustAt, 91);
  ASSERT_FALSE(blastSteps.empty());
  EXPECT_GE(blastSteps.front(), 15) << "not before 4.5 s are left";
  EXPECT_LE(blastSteps.front(), 17);
  EXPECT_LE(blastSteps.back(), 121) << "none in the last second";
  for (size_t i = 1; i < blastSteps.size(); ++i) {
    // 0.3 s, counted down by whole steps (the float count may take one more).
    EXPECT_GE(blastSteps[i] - blastSteps[i - 1], 10);
    EXPECT_LE(blastSteps[i] - blastSteps[i - 1], 11);
  }
  EXPECT_EQ(Cleared(avalanche), 1);
  // One sheet cloud a blast; the dust cloud stopped with the explosion.
  EXPECT_FALSE(avalanche->GetDust().IsAlive());
  particles.Update(cObject::kStep);
  EXPECT_EQ(particles.GetPool(ParticlePool1).GetEmitterCount(), 0) << "the dust is removed";
  EXPECT_FALSE(avalanche->GetAnimation().texture) << "gone";
  EXPECT_FALSE(avalanche->HitTest({400, 300}));
}

TEST_F(BarrierTest, AWorkerSentToAnExplodedAvalancheComesBack) {
  auto* avalanche = Make<cBarrierDyn>(kTypeBarrierDyn, u"avalanche00");
  RunSteps(container, 1);
  // Two halves make up the one second of gathering. Unlike a tree, the avalanche answers true on
  // the very stroke that completes the work.
  EXPECT_FALSE(avalanche->DoWork(0.5f));
  EXPECT_TRUE(avalanche->DoWork(0.5f));
  // The fuse needs 150 or 151 steps, so 160 leave it exploded for certain.
  RunSteps(container, 160);
  ASSERT_EQ(avalanche->GetState(), kStateFinished);
  EXPECT_TRUE(avalanche->DoWork(cObject::kStep)) << "nothing left to do";
  auto* w = static_cast<cWorker*>(container.CreateObject(kTypeWorker));
  w->Setup(u"in_base");
  curve_NURBS<vec2> path;
  path.AddPoint({236, 300}, 0.0f);
  path.AddPoint({300, 300}, 1.0f);
  w->GoTo(path, avalanche);
  host.events.clear();
  // In the test above six steps were enough for the same 64 units, so 20 leave time to go there
  // and back.
  RunSteps(container, 20);
  bool back = false;
  for (const auto& e : host.events) back |= e.object == w && e.code == kEventWorkerArrived;
  EXPECT_TRUE(back);
  EXPECT_EQ(w->GetPosition(), vec2(236, 300));
}

TEST_F(BarrierTest, ADustCloudThatIsGoneAlreadyIsLeftAlone) {
  host.particles = &particles;
  auto* avalanche = Make<cBarrierDyn>(kTypeBarrierDyn, u"avalanche00");
  RunSteps(container, 1);
  EXPECT_TRUE(avalanche->DoWork(1.0f));
  RunSteps(container, 100);  // 1.7 s left: the dust is there
  ASSERT_TRUE(avalanche->GetDust().IsAlive());
  // Kills the emitter while the avalanche still holds its handle. The handle must then count as
  // dead, even if the new emitter takes over the same slot.
  particles.Clear();  // the level lost its focus
  cEmitterHandle other = particles.AddEmitterSlow(10.0f);  // the slot may come back
  RunSteps(container, 60);
  EXPECT_EQ(avalanche->GetState(), kStateFinished);
  ASSERT_TRUE(other.IsAlive()) << "the explosion stopped nothing of anyone else";
  // Being alive is not enough: an avalanche that stopped whatever is in its old slot would leave
  // this flag on the other emitter.
  EXPECT_FALSE(other.Get()->Has(EmitterFlags::Stopped));
}

TEST_F(BarrierTest, WithoutTheGatheringSpriteTheAvalancheIsPreparedAtOnce) {
  // It is not handed to anything; the test counts on the newest FakeServices being the one that
  // answers sprite lookups.
  FakeServices bare;
  bare.AddSprite(u"bar01", u"avalanche00", 1, 120.0f, 80.0f);
  bare.AddSpriteEx(u"worker060_gather0", 12, 40.0f, 48.0f, 0.0f);
  auto* zeroFps = Make<cBarrierDyn>(kTypeBarrierDyn, u"avalanche00");
  // 12 frames at 0 frames a second have no usable length. The fallback of 0.01 s is shorter than a
  // step of 1/30 s, so a single stroke prepares the avalanche.
  EXPECT_FLOAT_EQ(zeroFps->GetGatheringLeft(), 0.01f);
  FakeServices none;
  auto* missing = Make<cBarrierDyn>(kTypeBarrierDyn, u"avalanche00");
  EXPECT_FLOAT_EQ(missing->GetGatheringLeft(), 0.01f);
  auto* other = Make<cBarrierDyn>(kTypeBarrierDyn, u"avalanche01");
  EXPECT_FALSE(other->GetAnimation().texture);
}

}  // namespace
