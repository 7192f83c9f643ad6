// Tweens: a float or an int that moves from its current value towards a
// target at a constant speed (units per second), advanced by its owner.
//
// A tween is idle when elapsed equals duration (construction leaves both 0),
// moving after Start with a non-zero duration, and reports arrival once.
#pragma once

#include <cstdint>

// Results of Step.
enum TweenResult : int32_t { kTweenIdle = 0, kTweenMoving = 1, kTweenArrived = 2 };

struct cFloatTween {
  float start = 0.0f;
  float target = 0.0f;
  float value = 0.0f;
  float speed = 1.0f;  // units per second
  float elapsed = 0.0f;
  float duration = 0.0f;

  cFloatTween() = default;
  explicit cFloatTween(float speed_, float value_ = 0.0f) : value(value_), speed(speed_) {}

  // Starts from the current value; a move shorter than 0.0001 s jumps to
  // the target at once (and leaves the tween idle).
  void Start(float target_);
  // Advances by dt seconds: kTweenIdle, kTweenMoving or kTweenArrived.
  int Step(float dt);
  bool IsIdle() const { return elapsed == duration; }
};

struct cIntTween {
  int32_t start = 0;
  int32_t target = 0;
  int32_t value = 0;
  float speed = 1.0f;  // units per second
  float elapsed = 0.0f;
  float duration = 0.0f;

  cIntTween() = default;
  explicit cIntTween(float speed_, int32_t value_ = 0) : value(value_), speed(speed_) {}

  void Start(int32_t target_);
  // The moving value is truncated towards zero.
  int Step(float dt);
  // Stores the speed and restarts from the current value towards the same
  // target.
  void SetSpeed(float speed_);
  bool IsIdle() const { return elapsed == duration; }
};
