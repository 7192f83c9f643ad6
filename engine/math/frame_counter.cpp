#include "engine/math/frame_counter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

int32_t LastFrame(int32_t count) { return count > 0 ? count - 1 : 0; }

// x mod n in 0..n-1 for any x (n > 0).
int32_t Wrap(int64_t x, int32_t n) {
  int64_t r = x % n;
  if (r < 0) r += n;
  return static_cast<int32_t>(r);
}

}  // namespace

void cFrameCounter::Init(int32_t mode_, int32_t count_, float fps_) {
  mode = mode_;
  count = count_;
  fps = fps_;
  frameTime = 1.0f / fps_;
  time = 0.0f;
  frame = 0;
  direction = 1;
  if (mode == kFrameOnceBackwards || mode == kFrameLoopBackwards) {
    frame = LastFrame(count);
    direction = -1;
  }
}

void cFrameCounter::SetMode(int32_t mode_, bool rewind) {
  mode = mode_;
  switch (mode) {
    case kFrameStopped:
      time = 0.0f;
      if (rewind) frame = 0;
      break;
    case kFrameOnce:
    case kFrameLoop:
      direction = 1;
      if (rewind) {
        frame = 0;
        time = 0.0f;
      }
      break;
    case kFrameOnceBackwards:
    case kFrameLoopBackwards:
      direction = -1;
      if (rewind) {
        frame = LastFrame(count);
        time = 0.0f;
      }
      break;
    case kFramePingPong:
      if (rewind) {
        direction = 1;
        frame = 0;
        time = 0.0f;
      }
      break;
    default:
      break;
  }
}

int32_t cFrameCounter::Update(float dt) {
  if (mode == kFrameStopped || count < 2) return 0;
  // A rate of 0 (or no rate) never reaches a frame step.
  if (!(frameTime > 0.0f) || !std::isfinite(frameTime)) return 0;
  time += dt;
  if (!(time >= frameTime)) return 0;
  const float steps = std::trunc(time / frameTime);
  const int32_t n = steps >= 2147483520.0f  // the largest float below 2^31
                        ? std::numeric_limits<int32_t>::max()
                        : static_cast<int32_t>(steps);
  time -= static_cast<float>(n) * frameTime;
  if (time < 0.0f) time = 0.0f;

  switch (mode) {
    case kFrameOnce:
      if (static_cast<int64_t>(frame) + n >= count) {
        frame = count - 1;
        time = 0.0f;
        mode = kFrameStopped;
      } else {
        frame += n;
      }
      break;
    case kFrameOnceBackwards:
      if (static_cast<int64_t>(frame) - n < 0) {
        frame = 0;
        time = 0.0f;
        mode = kFrameStopped;
      } else {
        frame -= n;
      }
      break;
    case kFrameLoop:
      frame = Wrap(static_cast<int64_t>(frame) + n, count);
      break;
    case kFrameLoopBackwards:
      frame = Wrap(static_cast<int64_t>(frame) - n, count);
      break;
    case kFramePingPong: {
      // One round trip (0 .. count-1 .. 0) brings back frame and direction,
      // so whole trips beyond the first are skipped.
      const int32_t period = 2 * (count - 1);
      int32_t left = n > period ? period + n % period : n;
      for (; left > 0; --left) {
        frame += direction;
        // The ends turn the direction; a frame that got past an end (after
        // a mode change without rewind) is brought back onto it.
        if (frame <= 0) {
          frame = 0;
          direction = 1;
        } else if (frame >= count - 1) {
          frame = count - 1;
          direction = -1;
        }
      }
      break;
    }
    default:
      break;
  }
  return n;
}
