// A point that moves in a straight line at a constant speed (units per
// second) towards its target: the flight of a meteor.
#pragma once

#include <cstdint>

#include "engine/math/tween.h"
#include "engine/math/vec.h"

struct cVec2Tween {
  vec2 from;
  vec2 to;
  vec2 position;
  float speed = 1.0f;
  float time = 0.0f;
  float duration = 0.0f;

  // From the current position towards target; a flight shorter than
  // 0.0001 s puts the position on the target at once (idle).
  void Start(vec2 target);
  // kTweenIdle when time equals duration, else kTweenMoving, or
  // kTweenArrived in the step that reaches the target.
  int32_t Step(float seconds);
};
