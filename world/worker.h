// One member of the player's crew. A worker waits in the base until the
// level sends it along a road path to a job (a barrier, a building site, an
// avalanche, a pick-up), works there with an animation and a job sound while
// the target counts the work, reports its arrival or the end of the work to
// the level (event 3), and carries cargo home. The level decides everything
// about jobs; the worker keeps its own modes, motion, animations and sounds.
#pragma once

#include <cstdint>

#include "engine/math/curve.h"
#include "engine/math/tween.h"
#include "game/resources.h"
#include "world/object.h"

// Where the hand-played frames of a work animation stand.
enum FrameLoopPhase : int32_t {
  kLoopOff = 0,
  kLoopIntro = 1,
  kLoopRepeating = 2,
  kLoopEnding = 3,
  kLoopDone = 4,
};

class cWorker : public cObject {
 public:
  static constexpr float kSpeed = 5.2f;        // path time units (road tiles) a second
  static constexpr float kRunBonus = 1.4f;     // while "bonus_run" lasts
  static constexpr float kStrokePeriod = 0.526f;

  explicit cWorker(cBaseWidget* owner);
  ~cWorker() override;

  // The frame loop, then the mode's own step.
  void Update() override;
  // In base or hidden only in the editor; a shadow, then the frame.
  void Draw() override;
  uint32_t GetType() const override { return kTypeWorker; }
  // Registers the animations, moves to layer 6, then by the name:
  // "in_base", "in_barrier" (trapped) or "hidden".
  void Setup(const zel::cString& name) override;
  // The frame's rectangle raised by 15 (the feet stand on the position);
  // empty when the frame is not one of the sprite's.
  rect GetRect() override;
  // Only while it works inside a tunnel building.
  bool HitTest(vec2 point) override;
  zel::cString GetHint() override;
  // The target while it runs to, works at or steps back from a job; null
  // in the base, trapped or hidden.
  cObject* GetJobTarget() const override;

  // Sounds, animation and timers of the new mode; never refuses.
  virtual bool OnModeChange(int32_t oldMode, int32_t newMode);
  virtual void SetMode(int32_t mode);
  virtual bool IsFree() const { return mode_ == kModeInBase; }
  // Takes a copy of the path from its start, remembers the target, runs.
  virtual void GoTo(const curve_NURBS<vec2>& path, cObject* target);
  virtual void SetCarriedItem(cObject* item) { carriedItem_ = item; }
  virtual void SetCargo(const ResourceVector& cargo) { cargo_ = cargo; }
  // Plays base + the direction's sector ("run" + "90") looped, unless it
  // plays already; any frame loop stops.
  virtual void PlayDirectional8(const zel::cString& base, vec2 direction);
  // Plays the current sprite by hand: intro frames once, the loop frames
  // until the work is done, then the outro. A sprite without the frames or
  // without a frame rate gets no loop (the job then ends with the work).
  virtual void SetFrameLoop(int32_t intro, int32_t loop, int32_t outro);

  int32_t GetMode() const { return mode_; }
  cObject* GetTarget() const { return target_; }
  cObject* GetCarriedItem() const { return carriedItem_; }
  const ResourceVector& GetCargo() const { return cargo_; }
  const curve_NURBS<vec2>& GetPath() const { return path_; }
  float GetPathTime() const { return pathTime_; }
  const zel::cString& GetAnimationName() const { return animationName_; }
  int32_t GetJobSound() const { return jobSound_; }
  FrameLoopPhase GetLoopPhase() const { return loop_.phase; }
  // The frame shown: the frame loop's while it runs, else the counter's.
  int32_t GetShownFrame() const;

 private:
  struct FrameLoop {
    FrameLoopPhase phase = kLoopOff;
    float frameTime = 0.0f;
    float accumulator = 0.0f;
    int32_t frame = 0;
    int32_t loopStart = 0;
    int32_t loopEnd = 0;
    int32_t total = 0;
  };

  void StepFrameLoop();
  void StepTrapped();
  void StepRunning();
  void StepWorking();
  void StepBack();
  float StepLength() const;
  // The job's animation, frame loop, stroke period and sound at the target.
  void StartJob();
  // Only one worker at a target with several places sounds the building.
  bool SoundsForTarget() const;
  void StopFrameLoop();

  float speed_ = kSpeed;
  curve_NURBS<vec2> path_;
  float pathTime_ = 0.0f;
  int32_t mode_ = kModeInBase;
  cObject* target_ = nullptr;
  ResourceVector cargo_{};
  cObject* carriedItem_ = nullptr;
  zel::cString animationName_;
  cFloatTween strokeTimer_{1.0f};
  float strokePeriod_ = 0.0f;
  int32_t jobSound_ = -1;
  FrameLoop loop_;
};
