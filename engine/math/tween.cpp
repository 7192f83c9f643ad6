#include "engine/math/tween.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr float kJumpBelow = 0.0001f;

// A duration that is too short (or not a number, as with a speed of 0 and
// no distance to go) means a jump.
float CheckedDuration(float distance, float speed) {
  const float duration = distance / speed;
  return duration >= kJumpBelow ? duration : 0.0f;
}

// Moves the clock of a moving tween on by dt, stopping at its duration:
// kTweenIdle when it was not moving, kTweenArrived when it reaches the end.
int AdvanceClock(float& elapsed, float duration, float dt) {
  if (elapsed == duration) return kTweenIdle;
  elapsed += dt;
  if (elapsed >= duration) {
    elapsed = duration;
    return kTweenArrived;
  }
  return kTweenMoving;
}

}  // namespace

void cFloatTween::Start(float target_) {
  start = value;
  target = target_;
  duration = CheckedDuration(std::fabs(target - start), speed);
  elapsed = 0.0f;
  if (duration == 0.0f) value = target;
}

int cFloatTween::Step(float dt) {
  const int result = AdvanceClock(elapsed, duration, dt);
  if (result == kTweenIdle) return result;
  if (result == kTweenArrived) {
    value = target;
    return result;
  }
  value = start + (target - start) * (elapsed / duration);
  return kTweenMoving;
}

void cIntTween::Start(int32_t target_) {
  start = value;
  target = target_;
  const int64_t distance = std::llabs(static_cast<int64_t>(target) - start);
  duration = CheckedDuration(static_cast<float>(distance), speed);
  elapsed = 0.0f;
  if (duration == 0.0f) value = target;
}

int cIntTween::Step(float dt) {
  const int result = AdvanceClock(elapsed, duration, dt);
  if (result == kTweenIdle) return result;
  if (result == kTweenArrived) {
    value = target;
    return result;
  }
  const float span = static_cast<float>(static_cast<int64_t>(target) - start);
  const float moved = static_cast<float>(start) + span * elapsed / duration;
  value = static_cast<int32_t>(std::trunc(moved));
  return kTweenMoving;
}

void cIntTween::SetSpeed(float speed_) {
  speed = speed_;
  Start(target);
}
