// The object base: random numbers on the shared seed, animations, the frame
// rectangle and its hover footprint, approach points and work places.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/fake_object_host.h"
#include "tests/support/fake_services.h"
#include "game/services.h"
#include "test_objects.h"
#include "world/node.h"
#include "world/random.h"
#include "world/rect_util.h"

using testing_services::FakeServices;
using testing_world::FakeObjectHost;
using testing_world::TestContainer;
using testing_world::TestDecor;
using testing_world::TestWorker;

namespace {

// Runs objects through a test container with a fixed random seed and made-up sprites, then checks
// their state, their rectangles and the vertices they draw. Time passes only when a test calls
// RunSteps, and drawn vertices collect in the host's batch. The random numbers share one seed in
// the services, so tests also check how often it is advanced. Draws works that out on its own
// copy: it takes the seed by value, steps it n times and returns it, leaving the shared seed
// alone.
int32_t Draws(int32_t seed, int32_t n) {
  for (int32_t i = 0; i < n; ++i) NextRandom(seed);
  return seed;
}

class ObjectTest : public ::testing::Test {
 protected:
  // The numbers in the tests rest on these sprites: "walk" has 12 frames of 40 x 90 at 10 frames a
  // second, "idle" has 4 frames, and "guy" is an extended sprite of 30 x 50. The seed is fixed so
  // that every run draws the same values.
  ObjectTest() {
    services.seed = 12345;
    services.AddSprite(u"tex", u"walk", 12, 40.0f, 90.0f, 10.0f);
    services.AddSprite(u"tex", u"idle", 4, 20.0f, 20.0f, 10.0f);
    services.AddSpriteEx(u"guy", 3, 30.0f, 50.0f, 15.0f);
  }
  ~ObjectTest() override { container.Clear(); }

  // The cast is not checked, so T must be the class that the container builds for this type. The
  // container keeps the object and clears it at the end of the test, so tests must not delete it.
  template <class T>
  T* Make(uint32_t type) {
    return static_cast<T*>(container.CreateObject(type));
  }

  FakeServices services;
  FakeObjectHost host;
  TestContainer container{u"objects", &host};
};

// --- random numbers ------------------------------------------------------------

TEST_F(ObjectTest, RandomRangeDrawsOnceUnlessTheRangeIsEmpty) {
  // Only a range with its low end above its high end is empty: it returns the low end and leaves
  // the seed alone. A range of one value, such as 3 to 3, still advances the seed, although the
  // result is certain.
  struct Case {
    int32_t lo, hi;
    int32_t draws;
  } cases[] = {{5, 4, 0}, {3, 3, 1}, {0, 100, 1}, {-7, 7, 1}};
  for (const Case& c : cases) {
    services.seed = 777;
    const int32_t value = RandomRange(c.lo, c.hi);
    EXPECT_EQ(services.seed, Draws(777, c.draws)) << c.lo << ", " << c.hi;
    if (c.draws == 0) {
      EXPECT_EQ(value, c.lo);
    } else {
      EXPECT_GE(value, c.lo);
      EXPECT_LE(value, c.hi);
    }
  }
  services.seed = 1;
  EXPECT_EQ(RandomRange(3, 3), 3);
  // One draw from seed 1 gives 1 * 69069 + 1 = 69070.
  EXPECT_EQ(services.seed, 69070);
}

TEST_F(ObjectTest, AKnownSeedGivesTheKnownSequence) {
  // s = s * 69069 + 1 (32-bit), r = s & 0x7FFF, from seed 0.
  services.seed = 0;
  EXPECT_EQ(RandomRange(0, 0x7FFF), 1);          // s = 1
  EXPECT_EQ(RandomRange(0, 0x7FFF), 69070 & 0x7FFF);  // s = 69070
  // The product is beyond 32 bits, so it is worked out unsigned, where wrapping is defined. It
  // wraps to 475628535, whose low 15 bits are 1015, and 1015 % 10 = 5 makes the expected value 15.
  const int32_t s3 = static_cast<int32_t>(69070u * 69069u + 1u);
  EXPECT_EQ(RandomRange(10, 19), 10 + (s3 & 0x7FFF) % 10);
  EXPECT_EQ(services.seed, s3);
  services.seed = 0;
  // Unlike an empty integer range, equal float ends still use up a draw, which moves the seed from
  // 0 to 1. The next draw gives 69070 & 0x7FFF = 3534, so the last result is 2 + 2 * 3534 / 32768,
  // about 2.216.
  EXPECT_FLOAT_EQ(RandomFloat(0.0f, 0.0f), 0.0f);
  EXPECT_EQ(services.seed, 1);
  EXPECT_FLOAT_EQ(RandomFloat(2.0f, 4.0f), 2.0f + 2.0f * (69070 & 0x7FFF) / 32768.0f);
}

TEST_F(ObjectTest, RandomFloatReachesLowButNeverHigh) {
  // The seed whose next value is 0 and one whose next value is 0x7FFF.
  services.seed = -1;  // -1 * 69069 + 1 = -69068 -> low 15 bits
  // The low 15 bits of -69068 are 29236, so the result is 1 + 29236 / 32768, about 1.892. The
  // largest possible r is 32767, and dividing by 32768 keeps the fraction below one.
  const int32_t r = Draws(-1, 1) & 0x7FFF;
  services.seed = -1;
  const float f = RandomFloat(1.0f, 2.0f);
  EXPECT_FLOAT_EQ(f, 1.0f + r / 32768.0f);
  EXPECT_LT(f, 2.0f);
}

// --- rectangle helpers ---------------------------------------------------------

TEST_F(ObjectTest, RectangleTestsAreStrict) {
  // The rectangle spans 10 to 40 across and 20 to 60 down. Its diagonal is 50, since 30, 40 and 50
  // form a right triangle, and its shorter side is 30, hence 25 and 15. Points exactly on an edge
  // count as outside.
  const rect r{10, 20, 30, 40};
  EXPECT_FLOAT_EQ(RectHalfDiagonal(r), 25.0f);
  EXPECT_FLOAT_EQ(RectHalfMinSide(r), 15.0f);
  struct Case {
    vec2 p;
    bool inside;
  } cases[] = {{{11, 21}, true}, {{10, 30}, false}, {{40, 30}, false}, {{20, 20}, false},
               {{20, 60}, false}, {{39.9f, 59.9f}, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(PointInRect(c.p, r), c.inside) << c.p.x << ", " << c.p.y;
    EXPECT_EQ(PointInRectXY(r, c.p.x, c.p.y), c.inside);
  }
  // The first rectangle reaches one unit inside the corner at (40, 60). The other two start
  // exactly on the right and bottom edges.
  EXPECT_TRUE(RectsOverlap(r, {39, 59, 5, 5}));
  EXPECT_FALSE(RectsOverlap(r, {40, 20, 5, 5}));  // touching edges do not overlap
  EXPECT_FALSE(RectsOverlap(r, {10, 60, 5, 5}));
}

// --- animations ----------------------------------------------------------------

TEST_F(ObjectTest, PlayingTheRunningAnimationAgainKeepsItsFrame) {
  TestDecor* o = Make<TestDecor>(kTypeDecor);
  ASSERT_TRUE(o->AddAnimation(u"walk", u"tex", u"walk"));
  o->PlayAnimation(u"walk", kFrameLoop, false);
  // Nine steps are 0.3 s, so a step is 1/30 s and a frame at 10 frames a second lasts three steps.
  // The later runs of six steps move the animation on to frame 2, so that a following frame 0
  // proves a fresh start.
  testing_world::RunSteps(container, 9);  // 0.3 s at 10 fps
  ASSERT_EQ(o->GetFrame(), 3);

  o->PlayAnimation(u"walk", kFrameLoop, false);
  EXPECT_EQ(o->GetFrame(), 3) << "same alias, same mode: continues";
  o->PlayAnimation(u"walk", kFrameOnce, false);
  EXPECT_EQ(o->GetFrame(), 0) << "another mode starts afresh";
  testing_world::RunSteps(container, 6);
  o->PlayAnimation(u"walk", kFrameOnce, true);
  EXPECT_EQ(o->GetFrame(), 0) << "restart starts afresh";
  testing_world::RunSteps(container, 6);
  ASSERT_TRUE(o->AddAnimation(u"idle", u"tex", u"idle"));
  o->PlayAnimation(u"idle", kFrameOnce, false);
  EXPECT_EQ(o->GetFrame(), 0) << "another frame count starts afresh";
  EXPECT_EQ(o->GetFrameCount(), 4);
}

// Repeating the running alias or asking for an unknown one costs a draw as well. The seed is
// shared, so skipping the draw in some cases would shift every random number that comes after it.
TEST_F(ObjectTest, EveryPlayDrawsOneRandomNumber) {
  TestDecor* o = Make<TestDecor>(kTypeDecor);
  o->AddAnimation(u"walk", u"tex", u"walk");
  for (const char16_t* alias : {u"walk", u"walk", u"nothing"}) {
    const int32_t before = services.seed;
    o->PlayAnimation(alias, kFrameLoop, false);
    EXPECT_EQ(services.seed, Draws(before, 1));
  }
}

// A frame is drawn as two triangles, which makes 6 vertices. After the unknown alias the object
// has no texture, its rectangle shrinks to its position with no size, and Draw adds nothing. The
// batch is not emptied between the two draws, so the count stays at 6.
TEST_F(ObjectTest, AnUnknownAliasMakesTheObjectInvisible) {
  TestDecor* o = Make<TestDecor>(kTypeDecor);
  o->SetPosition(300.0f, 200.0f);
  o->AddAnimation(u"walk", u"tex", u"walk");
  o->PlayAnimation(u"walk", kFrameLoop, false);
  o->Draw();
  EXPECT_EQ(host.batch->GetVertexCount(), 6);

  o->PlayAnimation(u"run", kFrameLoop, false);
  EXPECT_FALSE(o->GetAnimation().texture);
  const rect r = o->GetRect();
  EXPECT_FLOAT_EQ(r.x, 300.0f);
  EXPECT_FLOAT_EQ(r.y, 200.0f);
  EXPECT_FLOAT_EQ(r.w, 0.0f);
  EXPECT_FLOAT_EQ(r.h, 0.0f);
  o->Draw();
  EXPECT_EQ(host.batch->GetVertexCount(), 6) << "nothing more drawn";
}

TEST_F(ObjectTest, AMissingSpriteIsNotAdded) {
  TestDecor* o = Make<TestDecor>(kTypeDecor);
  EXPECT_FALSE(o->AddAnimation(u"walk", u"tex", u"nowhere"));
  EXPECT_FALSE(o->AddAnimationEx(u"walk", u"nobody"));
  EXPECT_TRUE(o->AddAnimationEx(u"guy", u"guy"));
  EXPECT_EQ(o->Animations().Count(), 1u);
}

// With 12 frames the valid range is 0 to 11, and a number outside it is moved to the nearest end.
// Each case plays the animation again with a restart, because the case before it has left the
// animation stopped.
TEST_F(ObjectTest, SetFrameStopsAndHoldsTheFrameWithinTheSprite) {
  TestDecor* o = Make<TestDecor>(kTypeDecor);
  o->AddAnimation(u"walk", u"tex", u"walk");
  struct Case {
    int32_t asked, shown;
  } cases[] = {{-3, 0}, {0, 0}, {5, 5}, {11, 11}, {12, 11}, {99, 11}};
  for (const Case& c : cases) {
    o->PlayAnimation(u"walk", kFrameLoop, true);
    o->SetFrame(c.asked);
    EXPECT_EQ(o->GetFrame(), c.shown) << c.asked;
    EXPECT_TRUE(o->IsAnimationStopped());
  }
  o->PlayAnimation(u"none", kFrameLoop, true);
  o->SetFrame(4);
  EXPECT_EQ(o->GetFrame(), 0) << "no frames: frame 0";
}

// An upper end of 0 switches the replay off, even with a lower end of 2. The 300 steps are 10 s,
// well past any pause that the lower end could suggest.
TEST_F(ObjectTest, ARandomRestartWithAZeroEndNeverReplays) {
  TestDecor* o = Make<TestDecor>(kTypeDecor);
  o->AddAnimation(u"walk", u"tex", u"walk");
  o->PlayAnimation(u"walk", kFrameOnce, true);
  o->SetFrame(11);
  o->SetRandomRestart(2.0f, 0.0f);
  testing_world::RunSteps(container, 300);
  EXPECT_TRUE(o->IsAnimationStopped());
  EXPECT_EQ(o->GetFrame(), 11);
}

TEST_F(ObjectTest, ARandomRestartReplaysFromTheFirstFrameAfterItsPause) {
  TestDecor* o = Make<TestDecor>(kTypeDecor);
  o->AddAnimation(u"walk", u"tex", u"walk");
  o->PlayAnimation(u"walk", kFrameOnce, true);
  o->SetFrame(11);
  // The seed is read after PlayAnimation, which makes a draw of its own. SetRandomRestart draws
  // the first pause at once and not when the animation ends.
  const int32_t seed = services.seed;
  o->SetRandomRestart(4.0f, 6.0f);
  const float pause = o->GetRestartCountdown();
  EXPECT_FLOAT_EQ(pause, 4.0f + 2.0f * (Draws(seed, 1) & 0x7FFF) / 32768.0f);
  // The division drops the part of a step left over. One step less than this is still inside the
  // pause, and the two steps that follow are enough to pass its end. By then the replay has run
  // for at most two steps, which is why the frame can be no more than 1.
  const int32_t steps = static_cast<int32_t>(pause / cObject::kStep);
  testing_world::RunSteps(container, steps - 1);
  EXPECT_TRUE(o->IsAnimationStopped());
  EXPECT_EQ(services.seed, Draws(seed, 1)) << "no draw while waiting";
  testing_world::RunSteps(container, 2);
  EXPECT_FALSE(o->IsAnimationStopped()) << "replaying once";
  EXPECT_LE(o->GetFrame(), 1);
  EXPECT_EQ(services.seed, Draws(seed, 2)) << "the next pause is drawn";
  EXPECT_GE(o->GetRestartCountdown(), 4.0f);
  EXPECT_LT(o->GetRestartCountdown(), 6.0f);
}

// --- rectangles ------------------------------------------------------------------

TEST_F(ObjectTest, TheHoverFootprintFollowsTheFrameWidth) {
  TestDecor* o = Make<TestDecor>(kTypeDecor);
  o->AddAnimation(u"walk", u"tex", u"walk");  // 40 x 90
  o->PlayAnimation(u"walk", kFrameStopped, true);
  o->SetPosition(120.0f, 245.0f);
  const rect r = o->GetRect();
  EXPECT_FLOAT_EQ(r.x, 100.0f);
  EXPECT_FLOAT_EQ(r.y, 200.0f);
  const rect s = o->GetSelectRect();
  EXPECT_FLOAT_EQ(s.x, 90.0f);
  EXPECT_FLOAT_EQ(s.y, 195.0f);
  EXPECT_FLOAT_EQ(s.w, 60.0f);
  EXPECT_FLOAT_EQ(s.h, 38.0f);
}

// An extended sprite is placed by its frame's own offset: 100 - 15 = 85 and 100 - 25 = 75.
TEST_F(ObjectTest, AnExtendedSpriteUsesItsFramesOffsetAndSize) {
  TestDecor* o = Make<TestDecor>(kTypeDecor);
  o->AddAnimationEx(u"guy", u"guy");  // 30 x 50, offset (15, 25)
  o->PlayAnimation(u"guy", kFrameLoop, true);
  o->SetPosition(100.0f, 100.0f);
  const rect r = o->GetRect();
  EXPECT_FLOAT_EQ(r.x, 85.0f);
  EXPECT_FLOAT_EQ(r.y, 75.0f);
  EXPECT_FLOAT_EQ(r.w, 30.0f);
  EXPECT_FLOAT_EQ(r.h, 50.0f);
}

TEST_F(ObjectTest, HighlightIsHeldBetweenZeroAndOne) {
  TestDecor* o = Make<TestDecor>(kTypeDecor);
  for (auto [given, kept] : {std::pair{-1, 0}, {0, 0}, {1, 1}, {5, 1}}) {
    o->SetHighlight(given);
    EXPECT_EQ(o->GetHighlight(), kept) << given;
  }
}

// Mirroring swaps the texture coordinates: without it v[0] would have 0.2 and v[1] 0.3.
TEST_F(ObjectTest, AMirroredFrameSwapsItsTextureEdges) {
  TestDecor* o = Make<TestDecor>(kTypeDecor);
  o->AddAnimation(u"walk", u"tex", u"walk");
  o->PlayAnimation(u"walk", kFrameStopped, true);
  o->SetFrame(2);  // u from 0.2 to 0.3
  o->Mirror() = 1;
  o->Draw();
  ASSERT_EQ(host.batch->GetVertexCount(), 6);
  const zel::Vertex2D* v = host.batch->GetVertices();
  EXPECT_FLOAT_EQ(v[0].u, 0.3f) << "the left edge shows the frame's right edge";
  EXPECT_FLOAT_EQ(v[1].u, 0.2f);
}

// --- approach point ------------------------------------------------------------

TEST_F(ObjectTest, AWorkerStopsAtTheApproachRadius) {
  TestDecor* o = Make<TestDecor>(kTypeDecor);
  o->SetPosition(100.0f, 100.0f);
  o->SetApproachRadius(10.0f);
  struct Case {
    vec2 from, stop;
  } cases[] = {{{103, 104}, {103, 104}},   // inside: the point itself
               {{110, 100}, {110, 100}},   // on the radius
               {{130, 140}, {106, 108}},   // outside: on the segment
               {{100, 50}, {100, 90}}};
  for (const Case& c : cases) {
    const vec2 p = o->GetApproachPoint(c.from.x, c.from.y);
    EXPECT_NEAR(p.x, c.stop.x, 1e-4f) << c.from.x << ", " << c.from.y;
    EXPECT_NEAR(p.y, c.stop.y, 1e-4f);
  }
  o->SetApproachRadius(0.0f);
  // Start and target coincide here, so the distance is 0. Dividing by it would give a value that
  // is not a number, and the comparison would fail.
  const vec2 at = o->GetApproachPoint(100.0f, 100.0f);
  EXPECT_FLOAT_EQ(at.x, 100.0f) << "from the position itself";
}

// --- work places -----------------------------------------------------------------

TEST_F(ObjectTest, AnObjectWithoutNodesIsItsOwnSingleWorkPlace) {
  TestDecor* o = Make<TestDecor>(kTypeDecor);
  TestWorker* w = Make<TestWorker>(kTypeWorker);
  TestDecor* notWorker = Make<TestDecor>(kTypeDecor);
  EXPECT_EQ(o->GetFreePlaces(), 1);
  EXPECT_EQ(o->TakePlace(notWorker), o);
  EXPECT_EQ(o->GetFreePlaces(), 1) << "non-workers are ignored";
  EXPECT_EQ(o->TakePlace(w), o);
  EXPECT_EQ(o->GetBusyPlaces(), 1);
  EXPECT_EQ(o->GetFreePlaces(), 0);
  EXPECT_EQ(o->TakePlace(w), o) << "a second take still returns the object";
  EXPECT_EQ(o->FreePlace(notWorker), o);
  EXPECT_EQ(o->GetBusyPlaces(), 1);
  EXPECT_EQ(o->FreePlace(w), o);
  EXPECT_EQ(o->GetFreePlaces(), 1);
}

// Once nodes are added, they alone are counted and the object is no longer a place of its own.
// Getting the building back from TakePlace means that no node was free, and w3 leaves the busy
// count at 2. FreePlace answers with the node that the worker held, or with the building if it
// held none.
TEST_F(ObjectTest, NodesAreHandedOutInOrder) {
  TestDecor* building = Make<TestDecor>(kTypeDecor);
  cNode* a = Make<cNode>(kTypeNode);
  cNode* b = Make<cNode>(kTypeNode);
  building->AddPlace(a);
  building->AddPlace(Make<TestDecor>(kTypeDecor));  // not a node: ignored
  building->AddPlace(b);
  ASSERT_EQ(building->GetPlaces().size(), 2u);
  EXPECT_EQ(a->GetOwnerObject(), building);
  TestWorker* w1 = Make<TestWorker>(kTypeWorker);
  TestWorker* w2 = Make<TestWorker>(kTypeWorker);
  TestWorker* w3 = Make<TestWorker>(kTypeWorker);
  EXPECT_EQ(building->TakePlace(w1), a);
  EXPECT_EQ(building->TakePlace(w2), b);
  EXPECT_EQ(building->TakePlace(w3), building) << "all taken: the object itself";
  EXPECT_EQ(building->GetFreePlaces(), 0);
  EXPECT_EQ(building->GetBusyPlaces(), 2);
  EXPECT_EQ(building->FreePlace(w3), building);
  EXPECT_EQ(building->FreePlace(w2), b);
  EXPECT_EQ(b->GetWorker(), nullptr);
  EXPECT_EQ(building->GetFreePlaces(), 1);
}

// Nobody calls FreePlace here: during a step, a place compares its worker's target with the object
// it belongs to and lets the worker go when they differ. The target therefore has to be set before
// the next step after TakePlace. The tree checks its own place, and the building's place is
// released through its node.
TEST_F(ObjectTest, AWorkPlaceIsReleasedWhenItsWorkerGetsAnotherTarget) {
  TestDecor* tree = Make<TestDecor>(kTypeDecor);
  TestDecor* building = Make<TestDecor>(kTypeDecor);
  TestDecor* elsewhere = Make<TestDecor>(kTypeDecor);
  cNode* node = Make<cNode>(kTypeNode);
  building->AddPlace(node);
  TestWorker* w1 = Make<TestWorker>(kTypeWorker);
  TestWorker* w2 = Make<TestWorker>(kTypeWorker);

  tree->TakePlace(w1);
  w1->target = tree;
  building->TakePlace(w2);
  w2->target = building;
  testing_world::RunSteps(container, 1);
  EXPECT_EQ(tree->GetBusyPlaces(), 1) << "still on its job";
  EXPECT_EQ(building->GetBusyPlaces(), 1);

  w1->target = elsewhere;
  w2->target = nullptr;  // recalled
  testing_world::RunSteps(container, 1);
  EXPECT_EQ(tree->GetFreePlaces(), 1) << "the own place frees itself";
  EXPECT_EQ(building->GetFreePlaces(), 1) << "the node frees itself";
}

// No step runs between TakePlace and the check, so it is Setup itself that frees the place and not
// the test of the worker's target.
TEST_F(ObjectTest, SetupFreesTheOwnWorkPlace) {
  TestDecor* tree = Make<TestDecor>(kTypeDecor);
  TestWorker* w = Make<TestWorker>(kTypeWorker);
  tree->TakePlace(w);
  tree->Setup(u"tree00");
  EXPECT_EQ(tree->GetFreePlaces(), 1);
  EXPECT_EQ(tree->GetName(), zel::cString(u"tree00"));
}

// --- states ------------------------------------------------------------------------

class PickyObject : public TestDecor {
 public:
  using TestDecor::TestDecor;
  // Notes each call before deciding, so refused changes are listed too. Returning false makes
  // SetState keep the old state.
  bool OnStateChange(int32_t oldState, int32_t newState) override {
    changes.push_back({oldState, newState});
    return newState != kStateWaiting;
  }
  std::vector<std::pair<int32_t, int32_t>> changes;
};

TEST_F(ObjectTest, AStateChangeCanBeRefusedAndASameStateIsNoChange) {
  // Built by hand because CreateObject makes the container's usual class for a type, not this one.
  // Adopt then puts the object into the container.
  auto* o = new PickyObject(&container);
  container.Adopt(o);
  o->SetState(kStateActive);
  o->SetState(kStateActive);
  o->SetState(kStateWaiting);
  EXPECT_EQ(o->GetState(), kStateActive);
  // Three SetState calls give two entries. The first goes from 0 to 2, the repeat of the same
  // state never reaches OnStateChange, and the refused one is noted as 2 to 1 while the state
  // stays at 2.
  ASSERT_EQ(o->changes.size(), 2u);
  EXPECT_EQ(o->changes[0], std::make_pair(0, 2));
  EXPECT_EQ(o->changes[1], std::make_pair(2, 1));
}

}  // namespace
