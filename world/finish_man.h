// A figure of the parade at the end of a won level: a worker who runs from
// the base along the road past the finish and off the screen, or a man or a
// woman who walks from a house, a burger stand or a sawmill to the road and
// stays there cheering. The level makes the walkers when the level is won;
// they are never stored in a file and take no part in play.
#pragma once

#include <cstdint>

#include "engine/math/curve.h"
#include "world/object.h"

class cFinishMan : public cObject {
 public:
  // Path time per fixed step.
  static constexpr float kWorkerSpeed = 5.2f / 30.0f;
  static constexpr float kWalkerSpeed = 2.2f / 30.0f;
  // A worker's path runs on in a straight line while it stays strictly
  // inside this box around the screen.
  static constexpr float kOffLeft = -150.0f;
  static constexpr float kOffRight = 1174.0f;
  static constexpr float kOffBottom = -150.0f;
  static constexpr float kOffTop = 918.0f;
  // The walker's feet stand below its rectangle's middle.
  static constexpr float kRectRaise = 15.0f;

  explicit cFinishMan(cBaseWidget* owner);
  ~cFinishMan() override;

  // After its delay the walker follows its path facing along it; at the
  // end a man or a woman cheers, a worker (off the screen by then)
  // vanishes.
  void Update() override;
  // The shadow (also while it waits and shows no sprite), then the figure.
  void Draw() override;
  uint32_t GetType() const override { return kTypeFinishMan; }
  // "worker", "man" or "woman": the directional run and the cheer; any
  // other name has none. Every walker goes to layer 6 and shows nothing
  // until it starts.
  void Setup(const zel::cString& name) override;
  // The frame's rectangle raised by 15.
  rect GetRect() override;

  // Plays base + the direction's sector ("run" + "135") looped, unless it
  // is the animation last started.
  virtual void PlayDirectional8(const zel::cString& base, vec2 direction);
  // Takes a copy of the path and waits delay seconds before it walks; it
  // waits standing on the path's first point. A worker's path of three or
  // more points is drawn on in a straight line until it leaves the screen.
  virtual void Start(const curve_NURBS<vec2>& path, float delay);

  bool IsWorker() const { return isWorker_ != 0; }
  float GetDelay() const { return delay_; }
  float GetPathTime() const { return pathTime_; }
  float GetSpeed() const { return speed_; }
  const curve_NURBS<vec2>& GetPath() const { return path_; }
  const zel::cString& GetAnimationName() const { return animationName_; }

 private:
  // Replaces the last point by points stepping on past the screen's edge.
  void RunOffScreen();

  float pathTime_ = 0.0f;
  curve_NURBS<vec2> path_;
  float delay_ = 0.0f;
  uint8_t isWorker_ = 0;
  zel::cString animationName_;
  float speed_ = kWalkerSpeed;
};
