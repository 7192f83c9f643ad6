/*
 * Start turns the distance into a duration, and Step places the point by its share of that time,
 * so rounding errors do not add up along the way.
 */
#include "level/vec2_tween.h"

#include <cmath>

void cVec2Tween::Start(vec2 target) {
  from = position;
  to = target;
  time = 0.0f;
  const vec2 d = to - from;
  const float distance = std::sqrt(d.x * d.x + d.y * d.y);
  duration = speed > 0.0f ? distance / speed : 0.0f;
  // Written as a negation so that a NaN duration also lands on the target; Step would never arrive
  // with one.
  if (!(duration >= 0.0001f)) {
    position = to;
    duration = 0.0f;
  }
}

int32_t cVec2Tween::Step(float seconds) {
  if (time == duration) return kTweenIdle;
  time += seconds;
  if (time >= duration) {
    position = to;
    time = duration;
    return kTweenArrived;
  }
  position = from + (to - from) * (time / duration);
  return kTweenMoving;
}
