/*
 * Checks motion that is advanced by elapsed seconds: tweens that move a number to a target at a
 * given speed, and a counter that steps through animation frames. A tween's Step returns 0 when
 * idle, 1 while moving and 2 on the call that arrives. The counter's Update returns how many frame
 * periods passed and carries the unused time over to the next call. The tests read the public
 * fields after each call, so the order of the calls matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/frame_counter.h"
#include "engine/math/tween.h"

namespace {

TEST(FloatTween, MovesArrivesThenIdles) {
  cFloatTween t(2.0f);  // 2 units per second
  EXPECT_EQ(t.Step(0.1f), 0);  // a new tween is idle
  t.Start(1.0f);
  // The duration is distance over speed: 1 / 2 = 0.5 s.
  EXPECT_FLOAT_EQ(t.duration, 0.5f);
  EXPECT_EQ(t.Step(0.25f), 1);
  EXPECT_FLOAT_EQ(t.value, 0.5f);
  EXPECT_EQ(t.Step(0.3f), 2);  // passes the end: lands on the target
  EXPECT_FLOAT_EQ(t.value, 1.0f);
  EXPECT_FLOAT_EQ(t.elapsed, t.duration);
  EXPECT_EQ(t.Step(0.1f), 0);
  EXPECT_FLOAT_EQ(t.value, 1.0f);

  t.Start(0.0f);  // back down
  EXPECT_EQ(t.Step(0.125f), 1);
  EXPECT_FLOAT_EQ(t.value, 0.75f);
  // 0.125 + 0.375 is exactly 0.5 in binary, so this checks that reaching the end precisely already
  // counts as arriving.
  EXPECT_EQ(t.Step(0.375f), 2);
  EXPECT_FLOAT_EQ(t.value, 0.0f);
}

TEST(FloatTween, ShortOrNoMoveJumps) {
  cFloatTween t(1.0f, 3.0f);
  t.Start(3.0f);
  EXPECT_FLOAT_EQ(t.duration, 0.0f);
  EXPECT_EQ(t.Step(0.1f), 0);
  // A move this short is finished inside Start. Step then returns 0 and never 2, so code that
  // waits for the arrival result would not see one.
  t.Start(3.00005f);  // 0.00005 s at speed 1
  EXPECT_FLOAT_EQ(t.value, 3.00005f);
  EXPECT_EQ(t.Step(0.1f), 0);
  cFloatTween still(0.0f, 1.0f);  // no speed and nowhere to go
  // Distance and speed are both zero, which must not lead to a division of 0 by 0.
  still.Start(1.0f);
  EXPECT_EQ(still.Step(0.1f), 0);
  EXPECT_FLOAT_EQ(still.value, 1.0f);
}

TEST(IntTween, TruncatesAndRestartsOnSpeedChange) {
  cIntTween t(10.0f);
  t.Start(10);
  EXPECT_EQ(t.Step(0.3f), 1);
  EXPECT_EQ(t.Step(0.25f), 1);
  EXPECT_EQ(t.value, 5);  // 5.5 truncated
  t.SetSpeed(20.0f);      // from 5 towards 10 at the new speed
  EXPECT_EQ(t.start, 5);
  // From the current 5 there are 5 units left, and 5 / 20 = 0.25 s. After 0.1 s the value is 5 + 5
  // * 0.4 = 7.
  EXPECT_FLOAT_EQ(t.duration, 0.25f);
  EXPECT_FLOAT_EQ(t.elapsed, 0.0f);
  EXPECT_EQ(t.Step(0.1f), 1);
  EXPECT_EQ(t.value, 7);
  EXPECT_EQ(t.Step(1.0f), 2);
  EXPECT_EQ(t.value, 10);
  EXPECT_EQ(t.Step(1.0f), 0);

  cIntTween down(15.0f, 10);
  down.Start(0);
  down.Step(0.1f);  // 10 - 1.5 = 8.5
  EXPECT_EQ(down.value, 8);
  down.SetSpeed(15.0f);
  // The restart begins at the truncated 8, not at 8.5, so the fraction is dropped.
  EXPECT_EQ(down.start, 8);
  cIntTween same(1.0f, 4);
  same.Start(4);
  EXPECT_EQ(same.Step(1.0f), 0);
}

// One call and the state expected after it. The mode is included because the run-once modes switch
// themselves to stopped, 0.
struct FrameStep {
  float dt;
  int32_t steps;
  int32_t frame;
  int32_t mode;
};

// The counter is shared by the whole script, so time left over from one entry counts in the next.
void Play(cFrameCounter& c, const std::vector<FrameStep>& script) {
  for (size_t i = 0; i < script.size(); ++i) {
    const FrameStep& s = script[i];
    EXPECT_EQ(c.Update(s.dt), s.steps) << "step " << i;
    EXPECT_EQ(c.frame, s.frame) << "step " << i;
    EXPECT_EQ(c.mode, s.mode) << "step " << i;
  }
}

TEST(FrameCounter, EveryMode) {
  // 10 frames per second: 0.1 s a frame (0.25 s is two frames and a half).
  cFrameCounter c;
  c.Init(kFrameStopped, 4, 10);
  Play(c, {{1.0f, 0, 0, 0}});

  c.Init(kFrameOnce, 4, 10);
  // The time adds up to 0.05, then 0.11 for one step with 0.01 left, then 0.26 for two steps with
  // 0.06 left. Reaching frame 3 does not stop the counter. Only the next step, which would pass
  // the end, sets mode 0 and keeps the frame.
  Play(c, {{0.05f, 0, 0, 1}, {0.06f, 1, 1, 1}, {0.25f, 2, 3, 1}, {0.1f, 1, 3, 0}});
  EXPECT_FLOAT_EQ(c.time, 0.0f);
  c.Init(kFrameOnce, 4, 10);
  // The result counts the periods in the elapsed time, 10, although the frame can move only three
  // times.
  Play(c, {{1.05f, 10, 3, 0}});

  c.Init(kFrameOnceBackwards, 4, 10);
  EXPECT_EQ(c.frame, 3);
  EXPECT_EQ(c.direction, -1);
  Play(c, {{0.1f, 1, 2, 2}, {0.35f, 3, 0, 0}, {0.5f, 0, 0, 0}});

  c.Init(kFrameLoop, 4, 10);
  // The six steps from frame 0 visit 1 2 3 0 1 2.
  Play(c, {{0.3f, 3, 3, 3}, {0.1f, 1, 0, 3}, {0.65f, 6, 2, 3}});

  c.Init(kFrameLoopBackwards, 4, 10);
  EXPECT_EQ(c.frame, 3);
  Play(c, {{0.2f, 2, 1, 4}, {0.5f, 5, 0, 4}, {0.1f, 1, 3, 4}});

  c.Init(kFramePingPong, 4, 10);
  Play(c, {{0.1f, 1, 1, 5},
           {0.1f, 1, 2, 5},
           {0.1f, 1, 3, 5},
           {0.1f, 1, 2, 5},
           {0.2f, 2, 0, 5},
           {0.1f, 1, 1, 5},
           {0.65f, 6, 1, 5}});  // 2 3 2 1 0 1
}

TEST(FrameCounter, PingPongOfTwoAlternates) {
  cFrameCounter c;
  c.Init(kFramePingPong, 2, 30);
  std::vector<int32_t> frames;
  for (int i = 0; i < 5; ++i) {
    // The small extra keeps rounding from leaving the time just short of a frame, which would lose
    // a step.
    c.Update(1.0f / 30.0f + 1e-5f);
    frames.push_back(c.frame);
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{1, 0, 1, 0, 1}));
}

TEST(FrameCounter, SingleFrameOrNoRateNeverMoves) {
  cFrameCounter c;
  c.Init(kFrameLoop, 1, 10);
  EXPECT_EQ(c.Update(5.0f), 0);
  EXPECT_EQ(c.frame, 0);
  EXPECT_FLOAT_EQ(c.time, 0.0f);
  c.Init(kFrameLoop, 0, 10);
  EXPECT_EQ(c.Update(5.0f), 0);
  // The last frame of none would be -1, so the start is held at 0.
  c.Init(kFrameOnceBackwards, 0, 10);
  EXPECT_EQ(c.frame, 0);  // never below 0
  c.Init(kFrameLoop, 4, 0);
  EXPECT_EQ(c.Update(5.0f), 0);
  EXPECT_EQ(c.frame, 0);
}

TEST(FrameCounter, SetMode) {
  cFrameCounter c;
  c.Init(kFrameLoop, 5, 10);
  c.Update(0.25f);  // frame 2, 0.05 s towards the next
  // Without rewind the frame and the partial time are kept, and only the direction turns.
  c.SetMode(kFrameLoopBackwards, false);
  EXPECT_EQ(c.frame, 2);
  EXPECT_EQ(c.direction, -1);
  EXPECT_NEAR(c.time, 0.05f, 1e-6f);
  c.SetMode(kFrameOnceBackwards, true);
  EXPECT_EQ(c.frame, 4);
  EXPECT_FLOAT_EQ(c.time, 0.0f);
  c.SetMode(kFrameOnce, true);
  EXPECT_EQ(c.frame, 0);
  EXPECT_EQ(c.direction, 1);
  c.Update(0.25f);
  // Stopping without rewind holds the frame but discards the partial time.
  c.SetMode(kFrameStopped, false);
  EXPECT_EQ(c.frame, 2);
  EXPECT_FLOAT_EQ(c.time, 0.0f);
  c.SetMode(kFrameStopped, true);
  EXPECT_EQ(c.frame, 0);

  c.Init(kFrameOnceBackwards, 3, 10);
  c.SetMode(kFramePingPong, false);  // keeps frame 2 and direction -1
  EXPECT_EQ(c.direction, -1);
  c.Update(0.1f);
  EXPECT_EQ(c.frame, 1);
  c.SetMode(kFramePingPong, true);
  EXPECT_EQ(c.frame, 0);
  EXPECT_EQ(c.direction, 1);
  c.SetMode(9, true);  // unknown modes are only stored
  EXPECT_EQ(c.mode, 9);
  EXPECT_EQ(c.frame, 0);
}

TEST(FrameCounter, PingPongAfterABackwardsEndStaysInRange) {
  // A once-backwards run ends on frame 0 moving down; switching to ping-pong
  // without rewind must turn there instead of running below 0.
  cFrameCounter c;
  c.Init(kFrameOnceBackwards, 3, 10);
  c.Update(1.0f);
  ASSERT_EQ(c.frame, 0);
  c.SetMode(kFramePingPong, false);
  std::vector<int32_t> frames;
  for (int i = 0; i < 4; ++i) {
    c.Update(0.1f + 1e-5f);
    frames.push_back(c.frame);
  }
  for (int32_t f : frames) {
    EXPECT_GE(f, 0);
    EXPECT_LE(f, 2);
  }
  // The first step only turns the direction, so frame 0 is shown once more before the climb.
  EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 2, 1}));
}

TEST(FrameCounter, HugeStepsAreBounded) {
  cFrameCounter c;
  c.Init(kFramePingPong, 4, 1000);
  // A million seconds at 1000 frames per second is 10^9 steps, which still fits in 32 bits. The
  // lower limit leaves room for the rounding of float time.
  EXPECT_GT(c.Update(1e6f), 999000000);  // float time, about 10^9 steps
  EXPECT_GE(c.frame, 0);
  EXPECT_LE(c.frame, 3);
}

}  // namespace
