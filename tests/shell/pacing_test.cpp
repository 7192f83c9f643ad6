// The main loop never spins: the frame pacer's ticks, the device's watch over
// its swaps, and the real loop sleeping to the refresh rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "backend/swap_pacing.h"
#include "engine/platform/frame_pacer.h"
#include "engine/render/render.h"
#include "tests/support/harness.h"

namespace testing_shell {
namespace {

constexpr uint64_t kMicro = 1000000;  // counter ticks per second in these tests

TEST(FramePacerTest, AnUnknownOrOddRefreshRateCountsAsSixtyHertz) {
  const std::pair<uint32_t, uint64_t> cases[] = {
      {0, kMicro / 60},   {5, kMicro / 60},   {5000, kMicro / 60},
      {60, kMicro / 60},  {75, kMicro / 75},  {144, kMicro / 144},
  };
  for (const auto& [rate, period] : cases) {
    EXPECT_EQ(zel::cFramePacer(rate, kMicro).PeriodTicks(), period) << rate;
  }
  // A counter of no frequency cannot make a period of 0.
  EXPECT_GE(zel::cFramePacer(60, 0).PeriodTicks(), 1u);
}

struct PaceCase {
  const char* name;
  // Each pass: how long it took (ticks of the counter) and whether the
  // display paced its swap.
  std::vector<std::pair<uint64_t, bool>> passes;
  std::vector<uint64_t> sleeps;
};

TEST(FramePacerTest, PassesSleepToTheNextTickUnlessTheDisplayPacedThem) {
  const uint64_t p = kMicro / 60;  // 16666
  const PaceCase cases[] = {
      {"quick passes sleep to each tick",
       {{1000, false}, {1000, false}, {4000, false}},
       {0, p - 1000, p - 4000}},
      {"a paced display sets the beat and no sleep comes",
       {{100, true}, {100, true}, {100, true}},
       {0, 0, 0}},
      {"an overrun within a tick keeps the beat",
       {{1000, false}, {p + 2000, false}, {1000, false}},
       {0, 0, p - 3000}},
      {"an overrun of more than a tick starts the beat again",
       {{1000, false}, {5 * p, false}, {1000, false}},
       {0, 0, p - 1000}},
      {"a display that stops pacing hands the beat to the loop",
       {{p, true}, {1000, false}, {1000, false}},
       {0, p - 1000, p - 1000}},
  };
  for (const PaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    zel::cFramePacer pacer(60, kMicro);
    uint64_t now = 5000000;
    std::vector<uint64_t> sleeps;
    for (const auto& [took, paced] : c.passes) {
      now += took;
      const uint64_t sleep = pacer.FrameDone(now, paced);
      sleeps.push_back(sleep);
      now += sleep;
    }
    EXPECT_EQ(sleeps, c.sleeps);
  }
}

TEST(SwapPacingTest, OnlySwapsSeenToWaitWithVsyncPaceTheLoop) {
  const uint64_t period = 1000000000ull / 60;
  struct Case {
    const char* name;
    bool vsync;
    std::vector<uint64_t> swaps;  // nanoseconds each swap took
    bool paced;
  };
  const Case cases[] = {
      {"nothing seen yet", true, {}, false},
      {"vsync and a swap that waits", true, {period - 1000000}, true},
      {"vsync but swaps that return at once", true, std::vector<uint64_t>(40, 200000), false},
      {"a copy of a few milliseconds is no wait", true, std::vector<uint64_t>(40, 4000000), false},
      {"no vsync, whatever the swap took", false, {period, period}, false},
      {"queued frames: one wait in every few swaps", true,
       {200000, 200000, period, 200000, 200000, 200000}, true},
      {"the last wait long ago", true,
       [&] {
         std::vector<uint64_t> v(1, period);
         v.resize(1 + backend::SwapPacing::kWindow, 100000);
         return v;
       }(),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend::SwapPacing pacing(c.vsync, 60);
    for (uint64_t ns : c.swaps) pacing.OnSwap(ns);
    EXPECT_EQ(pacing.IsPaced(), c.paced);
  }
  EXPECT_EQ(backend::SwapPacing(true, 0).PeriodNanoseconds(), period);
}

TEST(PacingLoopTest, TheLoopSleepsToTheRefreshRateWhenTheDisplayDoesNotPaceIt) {
  // Passes of 4 ms on the fake clock, on the offscreen display, which paces
  // nothing: every pass but the first sleeps the rest of its 1/60 s.
  Harness h("pacing");
  h.SetFrameSeconds(0.004);
  std::vector<uint64_t> sleeps;
  h.SetPaceSleep([&](uint64_t microseconds) {
    sleeps.push_back(microseconds);
    h.Clock().AdvanceTicks(microseconds);  // the fake clock's microseconds
  });
  bool paced = true;
  h.SetEveryFrame([&](int64_t, cGame&) { paced = paced && DX8IsPresentPaced(); });
  ASSERT_EQ(h.Run(20), 0);
  ASSERT_FALSE(paced);
  // On a loaded machine a swap can take long enough to look like the
  // display's own wait; such a pass counts as paced and does not sleep. Most
  // passes still sleep, and every sleep keeps the beat.
  ASSERT_LE(sleeps.size(), 19u);
  ASSERT_GE(sleeps.size(), 10u);
  for (uint64_t us : sleeps) EXPECT_NEAR(static_cast<double>(us), 16666.0 - 4000.0, 2.0);
}

TEST(PacingLoopTest, AnIdleScreenIsDrawnAfterEachStepAndEachMessageOnly) {
  // Passes of 1/60 s: the fixed step of 1/30 s runs every second pass, so an
  // idle screen draws every second pass, plus the pass that handles a
  // message (the mouse moved on an odd pass).
  Harness h("idle_draw");
  h.SetDrawEveryFrame(false);
  h.SetFrameSeconds(1.0 / 60.0);
  h.SetPaceSleep([](uint64_t) {});
  h.MouseMove(41, 300, 200);
  ASSERT_EQ(h.Run(60), 0);
  const std::vector<int64_t>& drawn = h.DrawnFrames();
  EXPECT_GE(drawn.size(), 28u);
  EXPECT_LE(drawn.size(), 33u);
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), 41), drawn.end());
  EXPECT_EQ(drawn.front(), 0);

  Harness every("every_draw");
  every.SetFrameSeconds(1.0 / 60.0);
  every.SetPaceSleep([](uint64_t) {});
  ASSERT_EQ(every.Run(20), 0);
  EXPECT_EQ(every.DrawnFrames().size(), 20u);
}

}  // namespace
}  // namespace testing_shell
